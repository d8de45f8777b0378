/*
 * Ties each object wizard to its command: the handler gathers the options and document details
 * into a WizardContext, runs the wizard with it, and puts the text that comes back around the
 * selection.
 */
#include "wizardcommands.h"
#include "chtmlview.h"
#include "core/commandids.h"
#include "editor/charcolorcommands.h"
#include "wizards/imagewizard.h"
#include <functional>

namespace {

// Called at each run rather than at registration, so a wizard gets the current options, document
// path and encoding.
WizardContext ContextFor(const CHTMLView &v)
{
    ViewHost &host = v.host();
    const AppSettings &s = host.settings();
    return WizardContext{host.profile(),
                         host.documentPath(),
                         s.tagCase,
                         s.relativePaths != 0,
                         s.forceForwardSlashes != 0,
                         v.encoding()};
}

using Wizard = std::function<std::optional<WizardText>(CHTMLView *, const WizardContext &)>;

} // namespace

void RegisterWizardCommands(CHTMLView &view)
{
    CHTMLView *v = &view;
    // Each wizard reads nothing of the selection; on OK its text wraps it.
    const struct {
        int id;
        Wizard run;
    } wizards[] = {
        {ID_OBJECT_IMAGE, [](CHTMLView *w, const WizardContext &c) { return RunImageWizard(w, c, ImageWizardRecord()); }},
        {ID_OBJECT_CHARACTER,
         [](CHTMLView *w, const WizardContext &c) { return RunCharacterWizard(w, c, CharacterWizardRecord()); }},
        {ID_OBJECT_COLOR_CODE,
         [](CHTMLView *w, const WizardContext &c) { return RunColorCodeWizard(w, c, ColorCodeWizardColor()); }},
    };
    for (const auto &w : wizards) {
        // The handler captures its own copy, because the table is a local array that is gone once
        // registration returns.
        Wizard run = w.run;
        view.commands().On(w.id, [v, run] {
            // A wizard that returns no value leaves the document and selection untouched.
            if (const std::optional<WizardText> t = run(v, ContextFor(*v))) v->WrapSelection(t->start, t->end);
        });
    }
}
