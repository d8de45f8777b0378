#include "newdocumentrun.h"
#include "core/profilestore.h"
#include "core/stringids.h"
#include "editor/chtmlview.h"
#include "framework/clock.h"
#include "framework/dialogrunner.h"
#include "framework/strings.h"
#include "newdoc/cnewdocumentwizard.h"

bool RunNewDocumentWizard(CHTMLView &view, NewDocumentTarget &document, const WizardContext &ctx)
{
    NewDocumentInfo info(CurrentDateTime().date());
    info.documentType = StoredNewDocumentType(ctx.profile);
    CNewDocumentWizard wizard(&view, info, document, ctx);
    if (RunModal(wizard) != QDialog::Accepted) return false;
    StoreNewDocumentType(ctx.profile, info.documentType);
    ApplyPageTemplate(view, BuildPageTemplate(info, ctx.tagCase, LoadString(IDS_PAGE_BANNER), info.documentType), document);
    return true;
}

// "New Document Type" in "Settings": 0 HTML5, 1 classic.
PageMarkup StoredNewDocumentType(const ProfileStore &profile)
{
    return profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("New Document Type"), 0) == 1
               ? PageMarkup::Classic
               : PageMarkup::Html5;
}

void StoreNewDocumentType(ProfileStore &profile, PageMarkup type)
{
    profile.WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("New Document Type"),
                            type == PageMarkup::Html5 ? 0 : 1);
}

bool ApplyPageTemplate(CHTMLView &view, const PageTemplate &page, NewDocumentTarget &document)
{
    view.selectAll();
    view.ReplaceSelection(page.text);   // a change, so the document is modified
    // The caret offset counts characters; the view counts bytes of its encoding.
    const qsizetype caret = view.ToDocumentBytes(page.text.left(page.caretOffset)).size();
    view.SetSelection(caret, caret);   // also scrolls the caret into view
    return document.Save();
}
