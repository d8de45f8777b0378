#include "problemspane.h"
#include "pagechecker.h"
#include "problemhelp.h"
#include "core/commandids.h"
#include "framework/commandtable.h"
#include "framework/placelists.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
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

    void SetChecker(CPageChecker *checker)
    {
        beginResetModel();
        checker_ = checker;
        Group();
        endResetModel();
    }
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
        const quintptr group = index.internalId();
        if (group == 0) return index.row() < causes_.size() ? causes_[index.row()] : -1;
        const QList<int> &rows = following_[group - 1];
        return index.row() < rows.size() ? rows[index.row()] : -1;
    }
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
        if (parent.internalId() != 0 || row >= following_[parent.row()].size()) return {};
        return createIndex(row, column, quintptr(parent.row() + 1));
    }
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
        if (row < 0 || row >= checker_->problems().size()) return {};
        const PageProblem &p = checker_->problems()[row];
        if (role == Qt::ForegroundRole && p.stale) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        if (role == Qt::ToolTipRole && p.stale) return QStringLiteral("The text here was edited after the check.");
        if (role == Qt::ToolTipRole) return PlainWords(p.code).isEmpty() ? QVariant() : QVariant(PlainWords(p.code));
        if (role == Qt::DecorationRole && index.column() == 0) return LevelIcon(p.level);
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
        case 0: return LevelName(p.level);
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
        static const QIcon icons[] = {QIcon(":/icons/problem-error.svg"), QIcon(":/icons/problem-warning.svg"),
                                      QIcon(":/icons/problem-info.svg")};
        return icons[int(level)];
    }

private:
    static constexpr int kColumns = 5;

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
                following_.last() << i;
            }
        }
    }

    QPointer<CPageChecker> checker_;
    QList<int> causes_;               // the first row of each cause
    QList<QList<int>> following_;     // per cause, the rows that follow from it
};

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
    setWidget(list_);
    list_->setColumnWidth(3, 280);
    connect(list_, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (checker_) checker_->GoTo(model_->ProblemAt(index));
    });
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

void CProblemsPane::showEvent(QShowEvent *event)
{
    QDockWidget::showEvent(event);
    FitHeight();
}

bool CProblemsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list_ && event->type() == QEvent::FocusIn) SetPlaceStep({});
    if (watched == parent() && isVisible() && !isFloating()) {
        if (event->type() == QEvent::MouseButtonPress)
            heightAtPress_ = height();
        else if (event->type() == QEvent::MouseButtonRelease && heightAtPress_ >= 0) {
            if (height() != heightAtPress_) userSized_ = true;
            heightAtPress_ = -1;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

void CProblemsPane::FitHeight()
{
    auto *win = qobject_cast<QMainWindow *>(parentWidget());
    if (!win || userSized_ || isFloating()) return;
    const Qt::DockWidgetArea area = win->dockWidgetArea(this);
    if (area != Qt::BottomDockWidgetArea && area != Qt::TopDockWidgetArea) return;
    const int rows = std::max(1, model_->rowCount({}));
    const int rowHeight = model_->rowCount({}) > 0 ? list_->sizeHintForRow(0) : list_->fontMetrics().height() + 4;
    const int listHeight = list_->header()->sizeHint().height() + rows * rowHeight + 2 * list_->frameWidth();
    const int titleHeight = sizeHint().height() - list_->sizeHint().height();   // the dock's own bar and frame
    win->resizeDocks({this}, {std::min(titleHeight + listHeight, win->height() / 3)}, Qt::Vertical);
}

void CProblemsPane::ShowChecker(CPageChecker *checker)
{
    if (checker == checker_) return;
    if (checker_) checker_->disconnect(this);
    checker_ = checker;
    model_->SetChecker(checker);
    if (checker) {
        connect(checker, &CPageChecker::problemsChanged, this, [this] {
            model_->Refresh();
            UpdateTitle();
        });
        connect(checker, &CPageChecker::started, this, &CProblemsPane::UpdateTitle);
        connect(checker, &CPageChecker::finished, this, &CProblemsPane::OnFinished);
        connect(checker, &CPageChecker::currentChanged, this, [this](int row) {
            const QModelIndex index = model_->IndexOf(row);
            if (index.parent().isValid()) list_->expand(index.parent());
            list_->setCurrentIndex(index);
        });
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
    if (reveal || !checker_->problems().isEmpty()) {
        show();
        raise();
        FitHeight();   // its rows have changed
    }
}

void CProblemsPane::UpdateTitle()
{
    QString title = QStringLiteral("Problems");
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
    const int row = model_->ProblemAt(list_->indexAt(at));
    if (!checker_ || row < 0) return;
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
