#include "charcolorcommands.h"
#include "editor/insertchardlg.h"
#include "framework/dialogrunner.h"
#include "wizards/colorcodedlg.h"

std::optional<WizardText> RunCharacterWizard(QWidget *parent, const WizardContext &ctx, CharEntityInfo &record)
{
    CInsertCharDlg dlg(parent, &record, ctx.encoding);
    if (RunModal(dlg) != QDialog::Accepted) return std::nullopt;
    return WizardText{record.text, QString()};
}

std::optional<WizardText> RunColorCodeWizard(QWidget *parent, const WizardContext &ctx, COLORREF &color)
{
    CColorCodeDlg dlg(parent, color, ctx.profile);
    if (RunModal(dlg) != QDialog::Accepted) return std::nullopt;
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
