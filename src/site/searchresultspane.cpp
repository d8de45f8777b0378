/*
 * Lists the matches of a search in a table and lets the user open them, step through them or tick
 * them for replacement. A run goes through Begin, then Add and ShowProgress as results come in,
 * then End; ShowReplaced empties the list once a replacement is done. The matches live in
 * SearchResultsModel in the order they arrived, and a row number is the index into that list,
 * which the delegate, Step and the check boxes rely on. Opening, stopping and replacing are only
 * asked for by signal. The pane claims the shared step keys when its first matches arrive or its
 * filled table gains the focus.
 */
#include "searchresultspane.h"
#include "framework/placelists.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

// Rows are only appended or all removed together, so the row numbers kept in unchecked_ stay right
// until the next Reset. Inserting, removing or sorting single rows would break that.
class SearchResultsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Reset(const QString &folder, bool checkable)
    {
        beginResetModel();
        checkable_ = checkable;
        unchecked_.clear();
        hits_.clear();
        files_.clear();
        folder_ = QDir(folder);
        endResetModel();
    }
    void Add(const QList<SiteSearchHit> &hits)
    {
        // An empty batch would announce a last row that lies before the first, which
        // beginInsertRows does not allow.
        if (hits.isEmpty()) return;
        // Announces the first and last new row, both included, before the list grows: with 10
        // matches listed and 5 added, these are rows 10 and 14.
        beginInsertRows({}, int(hits_.size()), int(hits_.size() + hits.size() - 1));
        hits_ += hits;
        for (const SiteSearchHit &h : hits) files_.insert(h.path);
        endInsertRows();
    }
    const QList<SiteSearchHit> &hits() const { return hits_; }
    // Walks the rows in order, so the result keeps the order of the list. Without check boxes
    // unchecked_ is empty and each match is returned.
    QList<SiteSearchHit> Checked() const
    {
        QList<SiteSearchHit> out;
        for (int i = 0; i < hits_.size(); ++i)
            if (!unchecked_.contains(i)) out << hits_[i];
        return out;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (checkable_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // In a plain search there is nothing to tick, so the call is refused and the list stays as
        // it is.
        if (!checkable_ || role != Qt::CheckStateRole || index.column() != 0) return false;
        // Only cleared rows are remembered, which makes matches that arrive later ticked from the
        // start without any entry.
        if (value.toInt() == Qt::Checked) unchecked_.remove(index.row());
        else unchecked_.insert(index.row());
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    // Counts files with at least one match: the set holds a path once, however many matches it
    // has.
    int files() const { return int(files_.size()); }

    // The rows have no children, so any valid parent has none to report.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(hits_.size()); }
    int columnCount(const QModelIndex &) const override { return 3; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const kTitles[] = {"File", "Line", "Text"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2) return {};
        return QString::fromLatin1(kTitles[section]);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.row() >= hits_.size()) return {};
        const SiteSearchHit &h = hits_[index.row()];
        if (role == Qt::ToolTipRole && index.column() == 0) return QDir::toNativeSeparators(h.path);
        // Without check boxes this role falls through to an empty value below, and the view then
        // draws no box.
        if (role == Qt::CheckStateRole && checkable_ && index.column() == 0)
            return unchecked_.contains(index.row()) ? Qt::Unchecked : Qt::Checked;
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
        // Shown relative to the searched folder to keep the column short; the tool tip above has
        // the full path.
        case 0: return QDir::toNativeSeparators(folder_.relativeFilePath(h.path));
        case 1: return h.line;
        default: return h.lineText;
        }
    }

private:
    QList<SiteSearchHit> hits_;
    QSet<QString> files_;
    QSet<int> unchecked_;
    bool checkable_ = false;
    QDir folder_;
};

namespace {

// The line's text with the match on the highlight colour.
class MarkedTextDelegate : public QStyledItemDelegate {
public:
    MarkedTextDelegate(const SearchResultsModel *model, QObject *parent) : QStyledItemDelegate(parent), model_(model) {}

    // Paints in three layers: the style's own cell without text, the colour behind the match, then
    // the whole line on top. The selection therefore still comes from the style.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The row is used directly as an index into the matches, so the table must show the model
        // itself and not a sorting or filtering proxy.
        const SiteSearchHit &h = model_->hits()[index.row()];
        // Cleared so that the style draws only the background; otherwise the text would be painted
        // twice.
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QRect r = opt.rect.adjusted(3, 0, -3, 0);
        const QString before = h.lineText.left(h.markStart), mark = h.lineText.mid(h.markStart, h.markLength);
        // The mark starts after the width of the text before it. For "say foo now" with markStart
        // 4 and markLength 3, that is the width of "say ", and the mark is as wide as "foo".
        const int x0 = r.left() + opt.fontMetrics.horizontalAdvance(before);
        const int width = opt.fontMetrics.horizontalAdvance(mark);
        // The pen is changed below, and the painter is shared with the cells drawn next, so its
        // state is put back at the end.
        painter->save();
        painter->fillRect(QRect(x0, r.top() + 1, width, r.height() - 2), opt.palette.brush(QPalette::Highlight).color().lighter(150));
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(r, Qt::AlignVCenter | Qt::TextSingleLine, h.lineText);
        painter->restore();
    }

private:
    const SearchResultsModel *model_;
};

} // namespace

CSearchResultsPane::CSearchResultsPane(QWidget *parent)
    : QDockWidget(parent), model_(new SearchResultsModel(this)), list_(new QTableView(this)),
      status_(new QLabel(this)), bar_(new QProgressBar(this)), stop_(new QPushButton(QStringLiteral("&Stop"), this)),
      replace_(new QPushButton(QStringLiteral("&Replace..."), this))
{
    // QMainWindow identifies a dock by this name when it saves and restores its layout, so
    // changing it loses the place the user gave the pane.
    setObjectName("SearchResultsPane");
    // A table, not a tree: a tree lays out every row again after each insert, which a long list feels.
    list_->setModel(model_);
    list_->setShowGrid(false);
    list_->setWordWrap(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    // Every row has the same fixed height, so the view need not measure the text of a long list.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, 200);
    list_->setColumnWidth(1, 60);
    list_->setItemDelegateForColumn(2, new MarkedTextDelegate(model_, this));
    bar_->setMaximumSize(160, 14);
    bar_->setTextVisible(false);
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addWidget(status_, 1);
    row->addWidget(bar_);
    row->addWidget(stop_);
    row->addWidget(replace_);
    layout->addLayout(row);
    layout->addWidget(list_);
    setWidget(box);
    bar_->hide();
    stop_->hide();
    replace_->hide();
    connect(replace_, &QPushButton::clicked, this, &CSearchResultsPane::replaceRequested);
    connect(stop_, &QPushButton::clicked, this, &CSearchResultsPane::stopRequested);
    connect(list_, &QTableView::activated, this, [this](const QModelIndex &index) {
        // Opening a match also claims the step keys, so the next press goes on from this row.
        MakeCurrent();
        list_->setCurrentIndex(index);
        emit openRequested(model_->hits()[index.row()]);
    });
    // The focus goes to the table and not to the pane, so the pane has to watch the table's
    // events.
    list_->installEventFilter(this);
    UpdateTitle();
}

// Withdraws the step function under the same owner that MakeCurrent registered it with.
CSearchResultsPane::~CSearchResultsPane() { ClearPlaceStep(this); }

bool CSearchResultsPane::eventFilter(QObject *watched, QEvent *event)
{
    // An empty list does not claim the keys, as it would have nowhere to step. The event is passed
    // on, so the table still handles its focus.
    if (watched == list_ && event->type() == QEvent::FocusIn && !model_->hits().isEmpty()) MakeCurrent();
    return QDockWidget::eventFilter(watched, event);
}

void CSearchResultsPane::MakeCurrent()
{
    // The registered function is kept elsewhere and might be called after the pane is gone; the
    // guarded pointer turns such a call into nothing.
    QPointer<CSearchResultsPane> self(this);
    SetPlaceStep(
        [self](bool next) {
            if (self) self->Step(next);
        },
        this);
}

void CSearchResultsPane::Begin(const QString &folder, bool replacing)
{
    model_->Reset(folder, replacing);
    replacing_ = replacing;
    // Stays away while the list is still filling; End brings it back when there is something to
    // replace.
    replace_->hide();
    status_->setText(QStringLiteral("Searching..."));
    // A range of 0 to 0 shows a busy bar, since the number of files is not known until
    // ShowProgress.
    bar_->setRange(0, 0);
    bar_->show();
    stop_->show();
    UpdateTitle(QStringLiteral("searching"));
    show();
    raise();
}

void CSearchResultsPane::Add(const QList<SiteSearchHit> &hits)
{
    // Only the batch that fills an empty list claims the keys. Later batches leave them alone, so
    // another list the user has turned to during the search keeps them.
    const bool first = model_->hits().isEmpty();
    model_->Add(hits);
    if (first && !model_->hits().isEmpty()) MakeCurrent();
}

void CSearchResultsPane::ShowProgress(int filesDone, int filesTotal)
{
    bar_->setRange(0, filesTotal);
    bar_->setValue(filesDone);
    status_->setText(QStringLiteral("Searching... %1 of %2 files, %3 matches")
                         .arg(filesDone)
                         .arg(filesTotal)
                         .arg(model_->hits().size()));
}

void CSearchResultsPane::End(bool stopped, bool cut, int filesSearched)
{
    bar_->hide();
    stop_->hide();
    // A stopped or cut search can be replaced from as well; it then covers just the matches
    // listed.
    replace_->setVisible(replacing_ && !model_->hits().isEmpty());
    QString text = QStringLiteral("%1 matches in %2 files, %3 files searched")
                       .arg(model_->hits().size())
                       .arg(model_->files())
                       .arg(filesSearched);
    if (stopped) text += QStringLiteral("; stopped before the end");
    // The cut is made before the matches get here, so the number listed is also the limit that was
    // reached.
    if (cut) text += QStringLiteral("; only the first %1 matches are listed").arg(model_->hits().size());
    status_->setText(text);
    UpdateTitle(stopped ? QStringLiteral("stopped") : QString());
}

const QList<SiteSearchHit> &CSearchResultsPane::hits() const { return model_->hits(); }

int CSearchResultsPane::current() const { return list_->currentIndex().isValid() ? list_->currentIndex().row() : -1; }

void CSearchResultsPane::Step(bool next)
{
    const int n = int(model_->hits().size());
    if (n == 0) return;
    const int at = current();
    // Wraps around at both ends. With 5 matches, next from row 4 gives 5 % 5 = 0, and previous
    // from row 0 gives (0 + 4) % 5 = 4; adding n - 1 instead of subtracting 1 avoids a negative
    // remainder. With no current row, next starts at the first match and previous at the last.
    const int row = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    list_->setCurrentIndex(model_->index(row, 0));
    // Making a row current does not activate it, so the request to open is sent here.
    emit openRequested(model_->hits()[row]);
}

void CSearchResultsPane::UpdateTitle(const QString &state)
{
    QString title = QStringLiteral("Search Results");
    // A state takes precedence over the count: "Search Results (searching)" while running, "Search
    // Results (12)" after a full run with 12 matches, and the bare title when there are none.
    if (!state.isEmpty()) title += QStringLiteral(" (") + state + u')';
    else if (!model_->hits().isEmpty()) title += QStringLiteral(" (%1)").arg(model_->hits().size());
    setWindowTitle(title);
}

QList<SiteSearchHit> CSearchResultsPane::CheckedHits() const { return model_->Checked(); }

void CSearchResultsPane::SetChecked(int row, bool checked)
{
    // A row outside the list gives an invalid index, whose column is -1, and setData turns it
    // down.
    model_->setData(model_->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void CSearchResultsPane::ShowReplaced(const QString &text)
{
    // The listed byte offsets no longer fit files that have been changed, so the matches must not
    // stay open to a click or a second replacement.
    model_->Reset(QString(), false);
    replace_->hide();
    replacing_ = false;
    status_->setText(text);
    UpdateTitle();
}
