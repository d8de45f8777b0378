#pragma once
#include "newdoc/pagetemplate.h"

class CHTMLView;
class NewDocumentTarget;
class ProfileStore;
struct WizardContext;

// Runs the New Document Wizard on the new, empty `document` shown by `view`.
// Finish: the page skeleton becomes the view's text and the document is saved
// under the name chosen on the first page; true. Cancel, Escape or the close
// box: nothing is written; false, and the caller closes the document.
bool RunNewDocumentWizard(CHTMLView &view, NewDocumentTarget &document, const WizardContext &ctx);

// Makes `page` the whole text of `view`, puts the caret at its caret offset with
// nothing selected and in sight, and saves `document`. False when the save
// failed: it was reported, and the text stays in the view, modified.
bool ApplyPageTemplate(CHTMLView &view, const PageTemplate &page, NewDocumentTarget &document);

// The document type the wizard offers first: the one of the last Finish,
// kept in "Settings" as "New Document Type" (0 HTML5, the default; 1 classic).
PageMarkup StoredNewDocumentType(const ProfileStore &profile);
void StoreNewDocumentType(ProfileStore &profile, PageMarkup type);
