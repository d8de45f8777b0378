#include "problemspane.h"
#include "pagechecker.h"
#include "framework/placelists.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QTreeView>

// The checker's list as table rows, read in place.
class ProblemsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetChecker(CPageChecker *checker)
    {
        beginResetModel();
        checker_ = checker;
        endResetModel();
    }
    void Refresh()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || !checker_ ? 0 : int(checker_->problems().size());
    }
    int columnCount(const QModelIndex &) const override { return 4; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const kTitles[] = {"Level", "Line", "Column", "Description"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3) return {};
        return QString::fromLatin1(kTitles[section]);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checker_ || index.row() >= checker_->problems().size()) return {};
        const PageProblem &p = checker_->problems()[index.row()];
        if (role == Qt::ForegroundRole && p.stale) return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        if (role == Qt::ToolTipRole && p.stale) return QStringLiteral("The text here was edited after the check.");
        if (role == Qt::DecorationRole && index.column() == 0) return LevelIcon(p.level);
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
        case 0: return LevelName(p.level);
        case 1: return p.line > 0 ? QVariant(p.line) : QVariant();
        case 2: return p.line > 0 ? QVariant(p.column) : QVariant();
        default: return p.text;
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
    QPointer<CPageChecker> checker_;
};

CProblemsPane::CProblemsPane(QWidget *parent)
    : QDockWidget(parent), model_(new ProblemsModel(this)), list_(new QTreeView(this))
{
    setObjectName("ProblemsPane");
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);   // keeps a list of many thousands quick
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 90);
    list_->setColumnWidth(1, 60);
    list_->setColumnWidth(2, 60);
    setWidget(list_);
    connect(list_, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (checker_) checker_->GoTo(index.row());
    });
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
            list_->setCurrentIndex(model_->index(row, 0));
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
}
