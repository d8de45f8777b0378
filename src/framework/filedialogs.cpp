/*
 * Turns a file dialog request into a configured QFileDialog and hands back the chosen paths.
 * RunFileDialog() calls whichever runner the seam holds; the default one builds the dialog, lets
 * SetUpFileDialog() apply the request and runs it. RunSaveDialog() only fills in a request and
 * takes the same path, so a replaced runner answers it too. Outside Windows, a request may also
 * put in a proxy model that judges the rows of the first filter by their executable bit.
 */
#include "filedialogs.h"
#include "seam.h"
#include "core/filefilter.h"
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace {

#ifndef Q_OS_WIN
// While the dialog's first filter is selected, shows folders, files matching
// that filter's own patterns and files marked executable; the file system model
// beneath is given "*" for that filter so nothing is hidden before this decides.
class ExecutablesFilter : public QSortFilterProxyModel {
public:
    // The dialog is also the parent, which ties the proxy's life to the reference it keeps.
    ExecutablesFilter(QFileDialog &dialog, QString firstFilter, QString firstLabel, QStringList patterns)
        : QSortFilterProxyModel(&dialog), dialog_(dialog), firstFilter_(std::move(firstFilter)),
          firstLabel_(std::move(firstLabel)), patterns_(std::move(patterns))
    {
        // The answer depends on the selected filter, so a change of filter must have the rows
        // judged again.
        connect(&dialog, &QFileDialog::filterSelected, this, [this] { invalidateFilter(); });
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // Without the details shown, the dialog names its filter by the label alone.
        const QString selected = dialog_.selectedNameFilter();
        // Under another filter the file system model has already applied the patterns, so its rows
        // pass.
        if (selected != firstFilter_ && selected != firstLabel_) return true;
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (!files) return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index)) return true;
        const QFileInfo info = files->fileInfo(index);
        return info.isExecutable() || QDir::match(patterns_, info.fileName());
    }

private:
    QFileDialog &dialog_;
    QString firstFilter_;
    QString firstLabel_;
    QStringList patterns_;
};

// Works on its own copy of the list; false leaves the dialog untouched, and the caller then sets
// the filters the plain way.
bool OfferExecutables(QFileDialog &dlg, QStringList filters)
{
    QString &first = filters.first();
    const qsizetype open = first.lastIndexOf(" (");
    if (open < 0 || !first.endsWith(')')) return false;
    // "Programs (*.exe *.com)" has its " (" at 8 and is 22 long, so 11 characters from 10 on give
    // "*.exe" and "*.com"; the entry becomes "Programs (*)".
    const QStringList patterns = first.mid(open + 2, first.size() - open - 3).split(' ', Qt::SkipEmptyParts);
    const QString label = first.left(open);
    first = label + " (*)";
    // The patterns shown would no longer tell the truth, so the list shows names only.
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    dlg.setOption(QFileDialog::DontUseNativeDialog);   // a proxy model needs Qt's own dialog
    dlg.setProxyModel(new ExecutablesFilter(dlg, first, label, patterns));
    dlg.setNameFilters(filters);
    return true;
}
#endif

QStringList RealDialog(const FileDialogRequest &r)
{
    QFileDialog dlg(r.parent, r.caption);
    SetUpFileDialog(dlg, r);
    if (dlg.exec() != QDialog::Accepted) return {};
    return dlg.selectedFiles();
}

Seam<FileDialogRunner> &runner()
{
    static Seam<FileDialogRunner> s(RealDialog);
    return s;
}

} // namespace

FileDialogRunner SetFileDialogRunner(FileDialogRunner r) { return runner().Replace(std::move(r)); }

QStringList RunFileDialog(const FileDialogRequest &request) { return (*runner())(request); }

QString RunSaveDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix, const QString &initialPath)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Save;
    request.parent = parent;
    request.filter = filter;
    request.defaultSuffix = defaultSuffix;
    request.initialPath = initialPath;
    // A cancelled dialog gives an empty list, for which value(0) is an empty string rather than an
    // out-of-range access.
    return RunFileDialog(request).value(0);
}

void SetUpFileDialog(QFileDialog &dlg, const FileDialogRequest &r)
{
    const QString filters = FilterStringToQt(r.filter);
    bool filtersSet = false;
#ifndef Q_OS_WIN
    filtersSet = r.offerExecutables && OfferExecutables(dlg, filters.split(";;"));
#endif
    if (!filtersSet) dlg.setNameFilter(filters);
    dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.initialPath.isEmpty()) dlg.selectFile(r.initialPath);
    switch (r.mode) {
    case FileDialogRequest::Open: dlg.setFileMode(QFileDialog::ExistingFile); break;
    case FileDialogRequest::OpenMany: dlg.setFileMode(QFileDialog::ExistingFiles); break;
    case FileDialogRequest::Save:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogRequest::Folder:
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
}
