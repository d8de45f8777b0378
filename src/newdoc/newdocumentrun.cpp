#include "newdocumentrun.h"
#include "core/stringids.h"
#include "editor/chtmlview.h"
#include "framework/clock.h"
#include "framework/dialogrunner.h"
#include "framework/strings.h"
#include "newdoc/cnewdocumentwizard.h"

bool RunNewDocumentWizard(CHTMLView &view, NewDocumentTarget &document, const WizardContext &ctx)
{
    NewDocumentInfo info(CurrentDateTime().date());
    CNewDocumentWizard wizard(&view, info, document, ctx);
    if (RunModal(wizard) != QDialog::Accepted) return false;
    ApplyPageTemplate(view, BuildPageTemplate(info, ctx.tagCase, LoadString(IDS_PAGE_BANNER)), document);
    return true;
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
