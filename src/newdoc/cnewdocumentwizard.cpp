/*
 * Builds the wizard from its eight pages and gives them their common ground: the record they fill,
 * the document they name and the options of the run. Record and document are held by reference, so
 * both must outlive the wizard.
 */
#include "cnewdocumentwizard.h"
#include "core/stringids.h"
#include "framework/strings.h"
#include "newdoc/ndwpages.h"
#include <QFontDatabase>

CNewDocumentWizard::CNewDocumentWizard(QWidget *parent, NewDocumentInfo &info, NewDocumentTarget &document,
                                       const WizardContext &ctx)
    : QWizard(parent), fontFamilies([] { return QFontDatabase::families(); }), info_(info), document_(document),
      ctx_(ctx)
{
    setWindowTitle(LoadString(IDS_NEW_DOC_WIZARD));
    setWizardStyle(ClassicStyle);   // the pages draw their own picture; no header above them
    // A page is filled once, when first reached; Back leaves its controls as they are.
    setOption(IndependentPages);
    // The ids ascend in the order of the run, since QWizard by default goes on to the next higher
    // id.
    setPage(FirstPage, new CNDWFirstPage(this));
    setPage(TitlePage, new CNDWTitlePage(this));
    setPage(BackgroundPage, new CNDWBackgroundPage(this));
    setPage(SoundPage, new CNDWSoundPage(this));
    setPage(ColorPage, new CNDWColorPage(this));
    setPage(FontPage, new CNDWFontPage(this));
    setPage(AuthorPage, new CNDWAuthorPage(this));
    setPage(LastPage, new CNDWLastPage(this));
    // The title bar follows the page shown.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (auto *p = dynamic_cast<CNDWPage *>(page(id))) setWindowTitle(p->caption());
    });
}

WizardContext CNewDocumentWizard::context() const
{
    WizardContext ctx = ctx_;
    // Asked anew on each call, because the first page names the document while the wizard is
    // running.
    ctx.documentPath = document_.PathName();
    return ctx;
}
