/*
 * Turns the outcome of two modal dialogs into text for the view: a command handler passes a
 * remembered record to its runner, and a result goes to WrapSelection, while Cancel leaves the
 * document alone. The records are function statics, so every view shares them.
 */
#include "charcolorcommands.h"
#include "core/commandids.h"
#include "editor/chtmlview.h"
#include "editor/colorcodedlg.h"
#include "editor/insertchardlg.h"
#include "framework/dialogrunner.h"

std::optional<WizardText> RunCharacterWizard(QWidget *parent, const WizardContext &ctx, CharEntityInfo &record)
{
    CInsertCharDlg dlg(parent, &record, ctx.encoding);
    if (RunModal(dlg) != QDialog::Accepted) return std::nullopt;
    // If the text is empty too, WrapSelection returns early and the selection stays.
    return WizardText{record.text, QString()};
}

std::optional<WizardText> RunColorCodeWizard(QWidget *parent, const WizardContext &ctx, COLORREF &color)
{
    CColorCodeDlg dlg(parent, color, ctx.profile);
    if (RunModal(dlg) != QDialog::Accepted) return std::nullopt;
    // Formatted only after OK, when `color` holds the chosen colour.
    return WizardText{FormatColorCode(color), QString()};
}

CharEntityInfo &CharacterWizardRecord()
{
    static CharEntityInfo record;
    return record;
}

COLORREF &ColorCodeWizardColor()
{
    static COLORREF color = 0;
    return color;
}

void RegisterCharColorCommands(CHTMLView &view)
{
    // The handlers run after this function returns, so they copy a pointer.
    CHTMLView *v = &view;
    // Each text takes the place of the selection.
    view.commands().On(ID_OBJECT_CHARACTER, [v] {
        if (const std::optional<WizardText> t = RunCharacterWizard(v, v->wizardContext(), CharacterWizardRecord()))
            v->WrapSelection(t->start, t->end);
    });
    view.commands().On(ID_OBJECT_COLOR_CODE, [v] {
        if (const std::optional<WizardText> t = RunColorCodeWizard(v, v->wizardContext(), ColorCodeWizardColor()))
            v->WrapSelection(t->start, t->end);
    });
}
