#include "fontdialog.h"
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

FontChooser &chooser()
{
    static FontChooser c = RealDialog;
    return c;
}

} // namespace

FontChooser SetFontChooser(FontChooser c)
{
    FontChooser old = chooser();
    chooser() = c ? std::move(c) : FontChooser(RealDialog);
    return old;
}

std::optional<QFont> ChooseFont(const QFont &initial, QWidget *parent) { return chooser()(initial, parent); }
