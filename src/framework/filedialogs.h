#pragma once
#include <QString>
#include <QStringList>
#include <functional>
class QFileDialog;
class QWidget;

// A file dialog request; `filter` is in the "|"-separated form of the string table.
struct FileDialogRequest {
    enum Mode { Open, OpenMany, Save, Folder } mode = Open;
    QWidget *parent = nullptr;
    QString caption;
    QString filter;
    QString defaultSuffix;   // without the dot; added to a name typed without one
    QString initialPath;
    // Where programs carry an executable bit rather than a name (not Windows),
    // the first filter also shows every file marked executable.
    bool offerExecutables = false;
};

// Every file dialog goes through this seam. The answer is the chosen files in
// the dialog's order; empty when the user cancelled.
using FileDialogRunner = std::function<QStringList(const FileDialogRequest &)>;
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);   // empty restores the real dialogs
QStringList RunFileDialog(const FileDialogRequest &request);

// A save dialog owned by `parent`: the chosen full path, or empty when cancelled.
// `defaultSuffix` is added to a name typed without an extension.
QString RunSaveDialog(QWidget *parent, const QString &filter, const QString &defaultSuffix,
                      const QString &initialPath = QString());

// Sets up `dialog` for `request` as the real dialogs do (all but its parent and
// caption), without running it.
void SetUpFileDialog(QFileDialog &dialog, const FileDialogRequest &request);
