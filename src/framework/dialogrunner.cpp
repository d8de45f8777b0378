/*
 * Sends modal dialog runs through one replaceable function, at first QDialog's own exec(), and
 * passes its result back.
 */
#include "dialogrunner.h"
#include "seam.h"
#include <QDialog>

namespace {

int Exec(QDialog &dialog) { return dialog.exec(); }

Seam<DialogRunner> &runner()
{
    static Seam<DialogRunner> s(Exec);
    return s;
}

} // namespace

DialogRunner SetDialogRunner(DialogRunner r) { return runner().Replace(std::move(r)); }

int RunModal(QDialog &dialog) { return (*runner())(dialog); }
