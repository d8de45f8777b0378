#include "fontdialog.h"
#include "seam.h"
#include <QFontDialog>

namespace {

std::optional<QFont> RealDialog(const QFont &initial, QWidget *parent)
{
    QFontDialog dlg(parent);
    dlg.setOptions(QFontDialog::DontUseNativeDialog);
    dlg.setCurrentFont(initial);   // after setOptions, so the dialog applies it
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
