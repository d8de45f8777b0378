#include "dialogrunner.h"
#include <QDialog>

namespace {

int Exec(QDialog &dialog) { return dialog.exec(); }

DialogRunner &runner()
{
    static DialogRunner r = Exec;
    return r;
}

} // namespace

DialogRunner SetDialogRunner(DialogRunner r)
{
    DialogRunner old = runner();
    runner() = r ? std::move(r) : DialogRunner(Exec);
    return old;
}

int RunModal(QDialog &dialog) { return runner()(dialog); }
