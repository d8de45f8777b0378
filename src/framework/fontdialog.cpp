#include "fontdialog.h"
#include "seam.h"
#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>

namespace {

std::optional<QFont> RealDialog(const QFont &initial, QWidget *parent)
{
    QFontDialog dlg(parent);
    dlg.setOptions(QFontDialog::DontUseNativeDialog);
    dlg.setCurrentFont(initial);   // after setOptions, so the dialog applies it
    // Screen fonts only: the underline and strike-out choices are not offered.
    for (QGroupBox *group : dlg.findChildren<QGroupBox *>())
        if (!group->findChildren<QCheckBox *>().isEmpty()) group->hide();
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.selectedFont();
}

Seam<FontChooser> &chooser()
{
    static Seam<FontChooser> s(RealDialog);
    return s;
}

} // namespace

FontChooser SetFontChooser(FontChooser c) { return chooser().Replace(std::move(c)); }

std::optional<QFont> ChooseFont(const QFont &initial, QWidget *parent) { return (*chooser())(initial, parent); }
