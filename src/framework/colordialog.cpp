#include "colordialog.h"
#include "seam.h"
#include <QColorDialog>

namespace {

// QColorDialog keeps its custom colours process-wide and would save them to a
// file of its own; ours are set before each run and read back after OK.
ColorDialogAnswer RealDialog(const ColorDialogRequest &r)
{
    for (int i = 0; i < QColorDialog::customCount() && i < r.customColors.size(); ++i)
        QColorDialog::setCustomColor(i, r.customColors[i]);
    QColorDialog dlg(r.initial, r.parent);
    if (dlg.exec() != QDialog::Accepted) return {};
    ColorDialogAnswer answer{true, dlg.selectedColor(), {}};
    for (int i = 0; i < QColorDialog::customCount(); ++i) answer.customColors << QColorDialog::customColor(i);
    return answer;
}

Seam<ColorDialogRunner> &runner()
{
    static Seam<ColorDialogRunner> s(RealDialog);
    return s;
}

} // namespace

ColorDialogRunner SetColorDialogRunner(ColorDialogRunner r) { return runner().Replace(std::move(r)); }

ColorDialogAnswer RunColorDialog(const ColorDialogRequest &request) { return (*runner())(request); }
