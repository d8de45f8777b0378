#include "wizardcommands.h"
#include "core/commandids.h"
#include "editor/chtmlview.h"
#include "wizards/dynamicimagedlg.h"
#include "wizards/fontdlg.h"
#include "wizards/formdlg.h"
#include "wizards/forminputdlg.h"
#include "wizards/formwizard.h"
#include "wizards/framedlg.h"
#include "wizards/imagewizard.h"
#include "wizards/linkdlg.h"
#include "wizards/marqueedlg.h"
#include "wizards/tabledlg.h"
#include "wizards/wizardrun.h"
#include <functional>

namespace {

using Wizard = std::function<std::optional<WizardText>(CHTMLView *, const WizardContext &)>;

// A wizard whose dialog `Dlg` runs on its record for the program run and whose
// text `build` makes from that record, the tag case and the page's markup.
template <class Dlg, class Info, class Text> Wizard TagWizard(Text (*build)(const Info &, int, PageMarkup))
{
    return [build](CHTMLView *v, const WizardContext &c) { return RunTagWizard<Dlg>(v, c, WizardRecord<Info>(), build); };
}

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
        {ID_OBJECT_DYNAMIC_IMAGE, TagWizard<CDynamicImageDlg>(BuildDynamicImageTag)},
        {ID_OBJECT_LINK, TagWizard<CLinkDlg>(BuildLinkTags)},
        {ID_OBJECT_MARQUEE, TagWizard<CMarqueeDlg>(BuildMarqueeTags)},
        {ID_OBJECT_FRAME, TagWizard<CFrameDlg>(BuildFrameTag)},
        {ID_OBJECT_TABLE, TagWizard<CTableDlg>(BuildTableTags)},
        {ID_STYLE_FONT, TagWizard<CChangeFontDlg>(BuildFontTags)},
        {ID_OBJECT_FORM, TagWizard<CFormDlg>(BuildFormTags)},
        {ID_OBJECT_FORM_SELECT,
         [](CHTMLView *w, const WizardContext &c) { return RunFormSelectWizard(w, c, WizardRecord<FormSelectTagInfo>()); }},
        {ID_OBJECT_FORM_INPUT, TagWizard<CFormInputDlg>(BuildFormInputTag)},
    };
    for (const auto &w : wizards) {
        Wizard run = w.run;
        view.commands().On(w.id, [v, run] {
            if (const std::optional<WizardText> t = run(v, v->wizardContext())) v->WrapSelection(t->start, t->end);
        });
    }
}
