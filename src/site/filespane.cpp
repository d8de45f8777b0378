/*
 * Shows a folder as a tree by stacking three objects: a file system model reads the disk, a proxy
 * puts its entries in order, and the tree view displays the proxy. Indexes from the tree belong to
 * the proxy, so FilePath maps them back before it asks the model for a path. Activation and the
 * context menu both go through FilePath, ignore an empty answer, and otherwise emit a signal that
 * leaves the action to whoever is connected. SetRoot picks the folder and may be called again
 * whenever it changes.
 */
#include "filespane.h"
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTreeView>

namespace {

// Folders first, then files, each by name as people read it.
class FoldersFirst : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        // The cast is unchecked, so this proxy may sit on nothing but a QFileSystemModel.
        const auto *files = static_cast<const QFileSystemModel *>(sourceModel());
        const bool leftDir = files->isDir(left), rightDir = files->isDir(right);
        if (leftDir != rightDir) return leftDir;
        // Both names are lowered first, so that "Zebra.html" sorts after "apple.html" whatever the
        // locale does with case.
        return QString::localeAwareCompare(files->fileName(left).toLower(), files->fileName(right).toLower()) < 0;
    }
};

} // namespace

CFilesPane::CFilesPane(QWidget *parent)
    : QDockWidget(QStringLiteral("Files"), parent), model_(new QFileSystemModel(this)),
      sorted_(new FoldersFirst(this)), tree_(new QTreeView(this))
{
    setObjectName("FilesPane");
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);   // no QDir::Hidden
    model_->setReadOnly(true);
    sorted_->setSourceModel(model_);
    sorted_->setDynamicSortFilter(true);
    tree_->setModel(sorted_);
    tree_->setHeaderHidden(true);
    // Column 0 is the name; the model's further columns would crowd a narrow pane.
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->setSortingEnabled(true);
    tree_->sortByColumn(0, Qt::AscendingOrder);
    tree_->setDragEnabled(true);   // a file dragged onto a page becomes a link there
    tree_->setDragDropMode(QAbstractItemView::DragOnly);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    setWidget(tree_);
    connect(tree_, &QTreeView::activated, this, [this](const QModelIndex &index) {
        const QString path = FilePath(index);
        if (!path.isEmpty()) emit openRequested(path);
    });
    connect(tree_, &QWidget::customContextMenuRequested, this, &CFilesPane::ShowMenu);
    SetRoot(QString());
}

void CFilesPane::SetRoot(const QString &folder)
{
    // An unchanged folder is left alone, so the tree stays as the user has it. The empty folder
    // goes through every time: root_ starts out empty, and the constructor's call must still
    // disable the tree and set the title.
    if (folder == root_ && !folder.isEmpty()) return;
    root_ = folder;
    // An empty root path would show the whole file system.
    const QModelIndex source = folder.isEmpty() ? QModelIndex() : model_->setRootPath(folder);
    tree_->setRootIndex(folder.isEmpty() ? sorted_->index(-1, -1) : sorted_->mapFromSource(source));
    tree_->setEnabled(!folder.isEmpty());
    setWindowTitle(folder.isEmpty() ? QStringLiteral("Files") : QStringLiteral("Files - ") + QDir::toNativeSeparators(folder));
}

QString CFilesPane::FilePath(const QModelIndex &index) const
{
    const QModelIndex source = sorted_->mapToSource(index);
    // A place below the last entry gives an invalid index, which is answered like a folder, so
    // callers need just one test.
    if (!source.isValid() || model_->isDir(source)) return {};
    return model_->filePath(source);
}

void CFilesPane::ShowMenu(const QPoint &at)
{
    const QString path = FilePath(tree_->indexAt(at));
    if (path.isEmpty()) return;
    QMenu menu(this);
    // Each action holds its own copy of the path, so a tree that changes while the menu is open
    // cannot switch the file it acts on.
    connect(menu.addAction(QStringLiteral("&Open")), &QAction::triggered, this, [this, path] { emit openRequested(path); });
    connect(menu.addAction(QStringLiteral("Open with the &Desktop's Program")), &QAction::triggered, this,
            [this, path] { emit openWithDesktopRequested(path); });
    connect(menu.addAction(QStringLiteral("Insert &Link Here")), &QAction::triggered, this,
            [this, path] { emit insertLinkRequested(path); });
    connect(menu.addAction(QStringLiteral("Copy &Relative Path")), &QAction::triggered, this,
            [this, path] { emit copyRelativePathRequested(path); });
    menu.exec(tree_->viewport()->mapToGlobal(at));
}
