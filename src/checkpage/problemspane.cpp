/*
 * Shows the problems of one page, or of a whole site, in a dock, and keeps its title, height and
 * chosen row in step with the check behind them. For a page, ProblemsModel arranges the checker's
 * row numbers as a two-level tree; the checker's signals rebuild it, and choosing, opening or
 * fixing a row goes back to the checker by number. For a site, rows are copied out of CSiteCheck
 * once it has finished, each carrying its path and place. Both lists live in the same dock, and
 * showingSite() decides which one the title and height follow.
 */
#include "problemspane.h"
#include "pagechecker.h"
#include "problemhelp.h"
#include "sitecheck.h"
#include "core/commandids.h"
#include "framework/commandtable.h"
#include "framework/placelists.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QIcon>
#include <QMenu>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QTreeView>

// The checker's list, read in place: a row per cause, with the rows that
// follow from it beneath it.
class ProblemsModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Null is allowed and empties the tree: Group() clears both lists before it looks at the
    // checker.
    void SetChecker(CPageChecker *checker)
    {
        beginResetModel();
        checker_ = checker;
        Group();
        endResetModel();
    }
    // Regroups after the checker's list has changed. The model reset makes the view forget its
    // chosen row and opened branches, and indexes taken before it must not be used again.
    void Refresh()
    {
        beginResetModel();
        Group();
        endResetModel();
    }

    // The problem a row shows; -1 for none.
    int ProblemAt(const QModelIndex &index) const
    {
        if (!index.isValid() || !checker_) return -1;
        // The internal id says where an index sits: 0 is a cause, g + 1 a row beneath cause g. So
        // row 1 with id 1 is the second row that follows from the first cause.
        const quintptr group = index.internalId();
        if (group == 0) return index.row() < causes_.size() ? causes_[index.row()] : -1;
        const QList<int> &rows = following_[group - 1];
        return index.row() < rows.size() ? rows[index.row()] : -1;
    }
    // The reverse of ProblemAt, in column 0. A number that is in no group, such as -1, gives an
    // invalid index.
    QModelIndex IndexOf(int problem) const
    {
        for (int g = 0; g < causes_.size(); ++g) {
            if (causes_[g] == problem) return index(g, 0);
            const int i = int(following_[g].indexOf(problem));
            if (i >= 0) return createIndex(i, 0, quintptr(g + 1));
        }
        return {};
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (row < 0 || column < 0 || column >= kColumns) return {};
        if (!parent.isValid()) return row < causes_.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
        // Rows beneath a cause have no children of their own, so the tree is never more than two
        // levels deep.
        if (parent.internalId() != 0 || row >= following_[parent.row()].size()) return {};
        return createIndex(row, column, quintptr(parent.row() + 1));
    }
    // Undoes the id set by index(): a child with id 3 lies under top-level row 2. The parent is
    // given in column 0, the one column for which rowCount() reports children.
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid() || child.internalId() == 0) return {};
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &parent) const override
    {
        if (!parent.isValid()) return int(causes_.size());
        if (parent.internalId() != 0 || parent.column() != 0) return 0;
        return int(following_[parent.row()].size());
    }
    int columnCount(const QModelIndex &) const override { return kColumns; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const kTitles[] = {"Level", "Line", "Column", "Description", "What to do"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
        return QString::fromLatin1(kTitles[section]);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int row = ProblemAt(index);
        // The groups date from the last reset, while the problems are read live from the checker,
        // so a row number may be past the end of a list that has since become shorter.
        if (row < 0 || row >= checker_->problems().size()) return {};
        const PageProblem &p = checker_->problems()[row];
        if (role == Qt::ForegroundRole && p.stale) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        // Tested before the plain words, so an edited place says that it is out of date instead of
        // offering advice.
        if (role == Qt::ToolTipRole && p.stale) return QStringLiteral("The text here was edited after the check.");
        if (role == Qt::ToolTipRole) return PlainWords(p.code).isEmpty() ? QVariant() : QVariant(PlainWords(p.code));
        if (role == Qt::DecorationRole && index.column() == 0) return LevelIcon(p.level);
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
        case 0: return LevelName(p.level);
        // A problem without a line leaves both the line and the column cell blank rather than
        // showing 0.
        case 1: return p.line > 0 ? QVariant(p.line) : QVariant();
        case 2: return p.line > 0 ? QVariant(p.column) : QVariant();
        case 3: return p.text;
        default: return PlainWords(p.code);
        }
    }

    static QString LevelName(ProblemLevel level)
    {
        switch (level) {
        case ProblemLevel::Error: return QStringLiteral("Error");
        case ProblemLevel::Warning: return QStringLiteral("Warning");
        case ProblemLevel::Info: return QStringLiteral("Info");
        }
        return {};
    }
    static QIcon LevelIcon(ProblemLevel level)
    {
        // Indexed by the level's number, so the order must stay that of ProblemLevel: error,
        // warning, info. The icons are built at the first call and shared by both lists.
        static const QIcon icons[] = {QIcon(":/icons/problem-error.svg"), QIcon(":/icons/problem-warning.svg"),
                                      QIcon(":/icons/problem-info.svg")};
        return icons[int(level)];
    }

private:
    static constexpr int kColumns = 5;

    // Splits the checker's rows into causes and followers. If CauseRows gives 0, 0, 2, then
    // causes_ becomes 0, 2 and following_ becomes one list holding 1 and one empty list. The two
    // lists always have the same length, which index() and rowCount() rely on.
    void Group()
    {
        causes_.clear();
        following_.clear();
        if (!checker_) return;
        const QList<int> cause = CauseRows(checker_->problems());
        for (int i = 0; i < cause.size(); ++i) {
            if (cause[i] == i) {
                causes_ << i;
                following_.append(QList<int>());
            } else {
                // There is a group to append to because row 0 can have no earlier cause and so
                // opens the first one.
                following_.last() << i;
            }
        }
    }

    // Becomes null by itself when the checker is destroyed, which is why the lookups test it
    // before use.
    QPointer<CPageChecker> checker_;
    QList<int> causes_;               // the first row of each cause
    QList<QList<int>> following_;     // per cause, the rows that follow from it
};

namespace {

// Where a site row points: its file, and its problem's place.
constexpr int kPathRole = Qt::UserRole + 1;
// A line of 0 stands for the file as a whole, as on the file rows.
constexpr int kLineRole = Qt::UserRole + 2;
constexpr int kColumnRole = Qt::UserRole + 3;

// Takes the counts in the order error, warning, info: 1, 0, 3 gives "1 error, 0 warnings, 3 info".
QString CountText(const int counts[3])
{
    const auto count = [](int n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    return QStringLiteral("%1, %2, %3")
        .arg(count(counts[0], "error", "errors"), count(counts[1], "warning", "warnings"), count(counts[2], "info", "info"));
}

// One row of a site problem, under its file's row.
QList<QStandardItem *> SiteRow(const QString &path, const PageProblem &p)
{
    static const char *const kLevels[] = {"Error", "Warning", "Info"};
    QList<QStandardItem *> row;
    const QString words = PlainWords(p.code);
    // One value per column, in the order of the header labels set in MakeSiteView.
    for (const QVariant &v : {QVariant(QString::fromLatin1(kLevels[int(p.level)])), p.line > 0 ? QVariant(p.line) : QVariant(),
                              p.line > 0 ? QVariant(p.column) : QVariant(), QVariant(p.text), QVariant(words)}) {
        auto *item = new QStandardItem;
        item->setData(v, Qt::DisplayRole);
        // Every cell carries the path and place, so a row can be opened from whichever column was
        // activated.
        item->setData(path, kPathRole);
        item->setData(p.line, kLineRole);
        item->setData(p.column, kColumnRole);
        if (!words.isEmpty()) item->setToolTip(words);
        item->setEditable(false);
        row << item;
    }
    row[0]->setIcon(ProblemsModel::LevelIcon(p.level));
    return row;
}

} // namespace

CProblemsPane::CProblemsPane(QWidget *parent)
    : QDockWidget(parent), model_(new ProblemsModel(this)), list_(new QTreeView(this))
{
    setObjectName("ProblemsPane");
    list_->setModel(model_);
    list_->setUniformRowHeights(true);   // keeps a list of many thousands quick
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(true);
    // The level's word after the tree's branch mark and the level's icon.
    list_->setColumnWidth(0, list_->indentation() + 16 + list_->fontMetrics().horizontalAdvance(QStringLiteral("Warning")) + 24);
    list_->setColumnWidth(1, 60);
    list_->setColumnWidth(2, 60);
    // One of the two lists shows; a hidden one takes no room.
    auto *lists = new QWidget(this);
    auto *layout = new QVBoxLayout(lists);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    siteView_ = MakeSiteView();
    siteView_->hide();
    layout->addWidget(siteView_);
    setWidget(lists);
    list_->setColumnWidth(3, 280);
    // Enter or a double click. An index that shows no problem is passed on as -1.
    connect(list_, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (checker_) checker_->GoTo(model_->ProblemAt(index));
    });
    // Connected after setModel(), because the view gets a new selection model whenever its model
    // is set.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        if (checker_) checker_->SetCurrent(model_->ProblemAt(index));
        emit stateChanged();
    });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &CProblemsPane::ShowRowMenu);
    UpdateTitle();
    // The main window's separators are its own: a drag of one arrives there.
    if (parent) parent->installEventFilter(this);
    list_->installEventFilter(this);
}

// Builds the site's half of the dock: a status line with progress bar and Stop button above the
// tree. It reads the width of list_'s first column, so that column must be sized before this is
// called.
QWidget *CProblemsPane::MakeSiteView()
{
    auto *view = new QWidget(this);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *bar = new QHBoxLayout;
    siteStatus_ = new QLabel(view);
    siteBar_ = new QProgressBar(view);
    siteBar_->setMaximumHeight(16);
    stop_ = new QPushButton(QStringLiteral("Stop"), view);
    stop_->setObjectName("SiteCheckStop");
    bar->addWidget(siteStatus_, 1);
    bar->addWidget(siteBar_);
    bar->addWidget(stop_);
    layout->addLayout(bar);
    siteModel_ = new QStandardItemModel(0, 5, this);
    siteModel_->setHorizontalHeaderLabels({QStringLiteral("Level"), QStringLiteral("Line"), QStringLiteral("Column"),
                                           QStringLiteral("Description"), QStringLiteral("What to do")});
    siteList_ = new QTreeView(view);
    siteList_->setObjectName("SiteProblems");
    siteList_->setModel(siteModel_);
    siteList_->setUniformRowHeights(true);
    siteList_->setAllColumnsShowFocus(true);
    siteList_->setSelectionMode(QAbstractItemView::SingleSelection);
    siteList_->header()->setStretchLastSection(true);
    siteList_->setColumnWidth(0, list_->columnWidth(0) + siteList_->indentation());   // problems sit a level below their file
    siteList_->setColumnWidth(1, 60);
    siteList_->setColumnWidth(2, 60);
    siteList_->setColumnWidth(3, 280);
    layout->addWidget(siteList_);
    connect(stop_, &QPushButton::clicked, this, [this] {
        // The check may have been deleted since it was shown; site_ is then null and the button
        // does nothing.
        if (site_) site_->Stop();
    });
    connect(siteList_, &QTreeView::activated, this, [this](const QModelIndex &index) {
        const QString path = index.data(kPathRole).toString();
        if (!path.isEmpty()) emit siteProblemActivated(path, index.data(kLineRole).toInt(), index.data(kColumnRole).toInt());
    });
    return view;
}

// Asks whether the view itself was hidden, not whether it can be seen, so the answer also holds
// while the whole dock is closed.
bool CProblemsPane::showingSite() const { return !siteView_->isHidden(); }

// Switches back to the page's list. The site's rows stay in their model until the next ShowSite.
void CProblemsPane::ShowPageList()
{
    if (!showingSite()) return;
    siteView_->hide();
    list_->show();
    UpdateTitle();
}

void CProblemsPane::ShowSite(CSiteCheck *check, const QString &folder)
{
    // Cuts off the check shown before, so that its late signals cannot change this one's rows or
    // title. It also prevents double connections when the same check is shown again.
    if (site_) site_->disconnect(this);
    site_ = check;
    siteFolder_ = folder;
    // Removes the rows but keeps the header labels, which clear() would drop as well.
    siteModel_->removeRows(0, siteModel_->rowCount());
    list_->hide();
    siteView_->show();
    connect(check, &CSiteCheck::progress, this, &CProblemsPane::UpdateSiteTitle);
    // The rows are filled in here, not while the check runs, because problems found by the link
    // check are added to the results at the very end.
    connect(check, &CSiteCheck::finished, this, [this] {
        FillSite();
        UpdateSiteTitle();
        SetPlaceStep({});
        FitHeight();
    });
    UpdateSiteTitle();
    show();
    raise();
}

// A row per file with problems, in name order, its problems beneath it.
void CProblemsPane::FillSite()
{
    // Pointers into the check's own results, which spares copying every problem list; they are
    // used only within this call.
    std::vector<const SitePageResult *> pages;
    for (const SitePageResult &r : site_->results())
        if (!r.problems.isEmpty()) pages.push_back(&r);
    std::sort(pages.begin(), pages.end(), [](auto *a, auto *b) { return a->path < b->path; });
    const QDir folder(siteFolder_);
    for (const SitePageResult *r : pages) {
        auto *file = new QStandardItem(
            QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(folder.relativeFilePath(r->path)), CountText(r->counts)));
        file->setData(r->path, kPathRole);
        file->setData(0, kLineRole);
        file->setEditable(false);
        // The file's icon is that of its worst level: one error outweighs any number of warnings.
        file->setIcon(ProblemsModel::LevelIcon(r->counts[0] ? ProblemLevel::Error
                                               : r->counts[1] ? ProblemLevel::Warning
                                                              : ProblemLevel::Info));
        for (const PageProblem &p : r->problems) file->appendRow(SiteRow(r->path, p));
        siteModel_->appendRow(file);
        // Must follow appendRow, since the view can span only a row that already exists.
        siteList_->setFirstColumnSpanned(siteModel_->rowCount() - 1, {}, true);
    }
    // Only the first file starts open; FitHeight counts on this when it adds up the rows.
    if (siteModel_->rowCount() > 0) siteList_->expand(siteModel_->index(0, 0));
}

void CProblemsPane::UpdateSiteTitle()
{
    if (!site_) return;
    const int total = int(site_->results().size());
    const bool running = site_->busy();
    // At least 1, because a progress bar with the range 0 to 0 shows an endless busy animation.
    siteBar_->setRange(0, std::max(1, total));
    siteBar_->setValue(site_->pagesDone());
    siteBar_->setVisible(running);
    stop_->setVisible(running);
    // Added up afresh from all pages at each call, so no running totals have to be kept in step.
    int counts[3] = {0, 0, 0}, failed = 0;
    for (const SitePageResult &r : site_->results()) {
        for (int i = 0; i < 3; ++i) counts[i] += r.counts[i];
        failed += !r.failure.isEmpty();
    }
    if (running) {
        siteStatus_->setText(QStringLiteral("Checking %1 of %2 pages of %3...")
                                 .arg(site_->pagesDone()).arg(total).arg(QDir::toNativeSeparators(siteFolder_)));
        setWindowTitle(QStringLiteral("Problems (checking site...)"));
    } else {
        QString status = QStringLiteral("%1 pages of %2 checked").arg(site_->pagesDone()).arg(QDir::toNativeSeparators(siteFolder_));
        if (site_->stopped()) status += QStringLiteral("; stopped before the rest");
        if (failed > 0) status += QStringLiteral("; %1 could not be checked").arg(failed);
        siteStatus_->setText(status + u'.');
        setWindowTitle(QStringLiteral("Problems (site: %1)").arg(CountText(counts)));
    }
    emit stateChanged();
}

void CProblemsPane::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    FitHeight();
}

// Watches two objects: the page list for focus, and the main window for a press and release that
// changed this dock's height. It only observes and passes every event on to the base class.
bool CProblemsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::FocusIn) SetPlaceStep({});
    if (watched == parent() && isVisible() && !isFloating()) {
        if (event->type() == QEvent::MouseButtonPress)
            heightAtPress_ = height();
        else if (event->type() == QEvent::MouseButtonRelease && heightAtPress_ >= 0) {
            // A click that left the height alone does not count as sizing. Once set, this stops
            // FitHeight for good.
            if (height() != heightAtPress_) userSized_ = true;
            heightAtPress_ = -1;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

// Sizes the dock to its rows, but only when docked at the top or bottom and not yet sized by the
// user; at the sides or floating, the height is left alone.
void CProblemsPane::FitHeight()
{
    auto *win = qobject_cast<QMainWindow *>(parentWidget());
    if (!win || userSized_ || isFloating()) return;
    const Qt::DockWidgetArea area = win->dockWidgetArea(this);
    if (area != Qt::BottomDockWidgetArea && area != Qt::TopDockWidgetArea) return;
    QTreeView *list = showingSite() ? siteList_ : list_;
    const QAbstractItemModel *model = list->model();
    // The site's files open below their first: room for it and its problems.
    const int rows = std::max(1, model->rowCount({}) + (showingSite() && model->rowCount({}) > 0 ? model->rowCount(model->index(0, 0)) : 0));
    // An empty list has no row to measure, so the font's height with a little padding stands in.
    const int rowHeight = model->rowCount({}) > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height() + 4;
    const int listHeight = list->header()->sizeHint().height() + rows * rowHeight + 2 * list->frameWidth() +
                           (showingSite() ? siteStatus_->sizeHint().height() + 2 : 0);
    const int titleHeight = sizeHint().height() - widget()->sizeHint().height();   // the dock's own bar and frame
    // Never more than a third of the window: in one 900 pixels high, a long list gets 300.
    win->resizeDocks({this}, {std::min(titleHeight + listHeight, win->height() / 3)}, Qt::Vertical);
}

void CProblemsPane::ShowChecker(CPageChecker *checker)
{
    // Showing the same checker again must not connect its signals a second time.
    if (checker == checker_) return;
    if (checker_) checker_->disconnect(this);
    checker_ = checker;
    model_->SetChecker(checker);
    if (checker) {
        connect(checker, &CPageChecker::problemsChanged, this, [this] {
            model_->Refresh();
            UpdateTitle();
        });
        connect(checker, &CPageChecker::started, this, [this] {
            ShowPageList();   // a page check brings the page's list back
            UpdateTitle();
        });
        connect(checker, &CPageChecker::finished, this, &CProblemsPane::OnFinished);
        // Follows the checker when it moves to another problem. The cause is opened first so that
        // a row beneath it can be seen; the list's own currentChanged then hands the same row back
        // to the checker.
        connect(checker, &CPageChecker::currentChanged, this, [this](int row) {
            const QModelIndex index = model_->IndexOf(row);
            if (index.parent().isValid()) list_->expand(index.parent());
            list_->setCurrentIndex(index);
        });
        // checker_ has already become null here, so a later ShowChecker(nullptr) would return
        // early; the tree has to be emptied now.
        connect(checker, &QObject::destroyed, this, [this] {
            model_->SetChecker(nullptr);
            UpdateTitle();
        });
    }
    UpdateTitle();
}

void CProblemsPane::OnFinished(bool reveal)
{
    SetPlaceStep({});   // the keys step through the problems just found
    // With reveal the pane comes up even when nothing was found; without it, a check that found
    // nothing leaves a closed pane closed.
    if (reveal || !checker_->problems().isEmpty()) {
        show();
        raise();
        FitHeight();   // its rows have changed
    }
}

void CProblemsPane::UpdateTitle()
{
    // While the site is listed the title belongs to it, but whether the page checker is busy is
    // still reported.
    if (showingSite()) {
        emit busyChanged(checker_ && checker_->busy());
        return UpdateSiteTitle();
    }
    QString title = QStringLiteral("Problems");
    // The order matters: a running check comes before an earlier failure, and a failure before the
    // counts.
    if (checker_ && checker_->busy()) {
        title += QStringLiteral(" (checking...)");
    } else if (checker_ && !checker_->failure().isEmpty()) {
        title += QStringLiteral(" (the check could not finish)");
    } else if (checker_ && checker_->checked()) {
        const auto count = [this](ProblemLevel level, const char *one, const char *many) {
            const int n = checker_->Count(level);
            return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
        };
        title += QStringLiteral(" (%1, %2, %3%4)")
                     .arg(count(ProblemLevel::Error, "error", "errors"),
                          count(ProblemLevel::Warning, "warning", "warnings"), count(ProblemLevel::Info, "info", "info"),
                          checker_->AllListed() ? QString()
                                                : QStringLiteral("; the first %1 listed").arg(checker_->problems().size()));
    }
    setWindowTitle(title);
    emit busyChanged(checker_ && checker_->busy());
    emit stateChanged();
}

void CProblemsPane::ShowRowMenu(const QPoint &at)
{
    // A click below the last row gives -1, and no menu opens.
    const int row = model_->ProblemAt(list_->indexAt(at));
    if (!checker_ || row < 0) return;
    // Makes the clicked row the checker's current one before the menu opens, so that list and menu
    // speak of the same problem.
    checker_->SetCurrent(row);
    QMenu menu(this);
    menu.addAction(QStringLiteral("&Go to Problem"), this, [this, row] { checker_->GoTo(row); })
        ->setEnabled(checker_->problems()[row].position >= 0);
    QAction *fix = menu.addAction(FixName(checker_->problems()[row]), this, [this, row] { checker_->Fix(row, false); });
    fix->setShortcut(MenuKey(ID_PROBLEM_FIX));   // shown only: the window's own key does it
    fix->setEnabled(checker_->CanFix(row));
    menu.addAction(QStringLiteral("Fix &All of This Kind"), this, [this, row] { checker_->Fix(row, true); })
        ->setEnabled(checker_->CanFix(row));
    menu.exec(list_->viewport()->mapToGlobal(at));
}
