#include "filedialogs.h"
#include "core/filefilter.h"
#include <QFileDialog>

namespace {

QStringList RealDialog(const FileDialogRequest &r)
{
    QFileDialog dlg(r.parent, r.caption);
    dlg.setNameFilter(FilterStringToQt(r.filter));
    dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.initialPath.isEmpty()) dlg.selectFile(r.initialPath);
    switch (r.mode) {
    case FileDialogRequest::Open: dlg.setFileMode(QFileDialog::ExistingFile); break;
    case FileDialogRequest::OpenMany: dlg.setFileMode(QFileDialog::ExistingFiles); break;
    case FileDialogRequest::Save:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        break;
    }
    if (dlg.exec() != QDialog::Accepted) return {};
    return dlg.selectedFiles();
}

FileDialogRunner &runner()
{
    static FileDialogRunner r = RealDialog;
    return r;
}

} // namespace

FileDialogRunner SetFileDialogRunner(FileDialogRunner r)
{
    FileDialogRunner old = runner();
    runner() = r ? std::move(r) : FileDialogRunner(RealDialog);
    return old;
}

QStringList RunFileDialog(const FileDialogRequest &request) { return runner()(request); }
