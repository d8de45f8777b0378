#pragma once
#include <QDockWidget>

class QFileSystemModel;
class QSortFilterProxyModel;
class QTreeView;

// The dockable "Files" pane: the site folder as a tree, folders first, then
// files by name, hidden entries left out. Enter or a double click opens a file;
// the context menu offers the other things to do with it.
class CFilesPane : public QDockWidget {
    Q_OBJECT
public:
    explicit CFilesPane(QWidget *parent = nullptr);

    void SetRoot(const QString &folder);   // empty shows nothing
    QString root() const { return root_; }
    QTreeView *tree() const { return tree_; }
    QString FilePath(const QModelIndex &index) const;   // empty for a folder

signals:
    void openRequested(const QString &path);
    void openWithDesktopRequested(const QString &path);
    void insertLinkRequested(const QString &path);
    void copyRelativePathRequested(const QString &path);

private:
    void ShowMenu(const QPoint &at);

    QString root_;
    QFileSystemModel *model_;
    QSortFilterProxyModel *sorted_;
    QTreeView *tree_;
};
