/*
 * Shows the tags of a list as rows and lets the user add, edit, remove and reorder them. tagOf_
 * ties each row to its element in the list, and the edit dialog writes through that pointer, so
 * there is no step that copies changes back. This holds only while the elements stay in place: the
 * list must not be sorted and numbered while the dialog is open. The order of the rows is the
 * dialog's own; sorting by a column leaves the list's order alone.
 */
#include "customtaglistdlg.h"
#include "core/stringids.h"
#include "customtags/customtaglist.h"
#include "customtags/customtagmenu.h"
#include "customtags/edittagdlg.h"
#include "editor/dialogsupport.h"
#include "framework/dialogrunner.h"
#include "framework/messages.h"
#include "framework/strings.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The order matches the column numbers of TagText.
const char *const kColumnTitles[] = {"Name", "Start Tag", "End Tag"};
constexpr int kColumnWidth = 125;
const QString kRemoveQuestion = QStringLiteral("Are you sure you want to remove the selected tag(s)?");

// The text of `column`: 0 the name, 1 the start text, 2 the end text.
const QString &TagText(const CCustomTag &tag, int column)
{
    return column == 1 ? tag.startText : column == 2 ? tag.endText : tag.name;
}

// Byte by byte, case-sensitive: upper-case letters before lower-case ones.
bool BytesLess(const QString &a, const QString &b) { return a.toUtf8() < b.toUtf8(); }

// A row has one line; a line break shows as a mark.
QString OneLine(const QString &text)
{
    // Works on a copy, so the tag keeps its breaks: "a\r\nb" is shown as three characters, the
    // mark between the letters.
    return QString(text).replace(QLatin1String("\r\n"), QString(QChar(0x21B5)));
}

} // namespace

CCustomTagListDlg::CCustomTagListDlg(QWidget *parent, CCustomTagList &list, const QFont *displayFont)
    : QDialog(parent), list_(list), displayFont_(displayFont)
{
    setWindowTitle(tr("Custom Tag List"));
    rows_ = WithId(new QTreeWidget(this), 1078);
    rows_->setRootIsDecorated(false);
    rows_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rows_->setColumnCount(3);
    rows_->setHeaderLabels({tr(kColumnTitles[0]), tr(kColumnTitles[1]), tr(kColumnTitles[2])});
    rows_->header()->setStretchLastSection(false);
    rows_->header()->setSectionsClickable(true);
    rows_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < 3; ++c) rows_->header()->resizeSection(c, kColumnWidth);
    rows_->setIconSize(QSize(16, 16));

    auto *add = WithId(new QPushButton(tr("&Add"), this), 1006);
    edit_ = WithId(new QPushButton(tr("&Edit"), this), 1010);
    remove_ = WithId(new QPushButton(tr("&Remove"), this), 1007);
    auto *close = WithId(new QPushButton(tr("C&lose"), this), 1);
    close->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(edit_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rows_, 1);
    layout->addLayout(buttons);
    resize(3 * kColumnWidth + 40, 300);

    connect(add, &QPushButton::clicked, this, &CCustomTagListDlg::OnAdd);
    connect(edit_, &QPushButton::clicked, this, &CCustomTagListDlg::OnEdit);
    connect(remove_, &QPushButton::clicked, this, &CCustomTagListDlg::OnRemove);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(rows_, &QTreeWidget::itemDoubleClicked, this, &CCustomTagListDlg::OnEdit);
    connect(rows_, &QTreeWidget::itemSelectionChanged, this, &CCustomTagListDlg::UpdateButtons);
    connect(rows_->header(), &QHeaderView::sectionClicked, this, &CCustomTagListDlg::SortByColumn);

    const QCollator order = NameCollator();
    for (CCustomTag &tag : list_) InsertRow(&tag, order);
    // Nothing is selected yet and no selection signal has come, so this call is what first
    // disables Edit and Remove.
    UpdateButtons();
}

// Walks past every row whose name sorts before or equal to the new one: "c" among "b" and "d"
// stops at 1. After a sort by another column the names may be out of order, and the row then lands
// before the first name that sorts after it.
void CCustomTagListDlg::InsertRow(CCustomTag *tag, const QCollator &order)
{
    // A new row goes where its name belongs, after the rows of equal names.
    int at = 0;
    while (at < rows_->topLevelItemCount() && order.compare(tagOf_.value(rows_->topLevelItem(at))->name, tag->name) <= 0)
        ++at;
    auto *row = new QTreeWidgetItem;
    row->setIcon(0, CustomTagImage());
    // The entry must exist before ShowTag, which looks the tag up by its row.
    tagOf_.insert(row, tag);
    ShowTag(row);
    rows_->insertTopLevelItem(at, row);
}

void CCustomTagListDlg::ShowTag(QTreeWidgetItem *row)
{
    const CCustomTag *tag = tagOf_.value(row);
    for (int c = 0; c < 3; ++c) row->setText(c, OneLine(TagText(*tag, c)));
}

void CCustomTagListDlg::UpdateButtons()
{
    const qsizetype selected = rows_->selectedItems().size();
    edit_->setEnabled(selected == 1);
    remove_->setEnabled(selected >= 1);
}

// The dialog fills a local tag that reaches the list only after OK, so Cancel leaves no empty
// entry behind. The row is given the address of the list's element, not of the local one, which
// ends with this method.
void CCustomTagListDlg::OnAdd()
{
    if (list_.isFull()) {
        ShowMessage(LoadString(IDS_TOO_MANY_TAGS), MessageIcon::Warning, MessageButtons::Ok, this);
        return;
    }
    CCustomTag tag;
    CEditTagDlg dlg(this, &tag, displayFont_);
    if (RunModal(dlg) != QDialog::Accepted) return;
    InsertRow(&list_.Append(tag), NameCollator());
}

// Takes the row from the selection, also after a double click. The dialog changes the list's own
// tag, so the row's texts, which are copies, are set again afterwards; after Cancel they come out
// the same. A row whose name changed keeps its place.
void CCustomTagListDlg::OnEdit()
{
    for (int i = 0; i < rows_->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = rows_->topLevelItem(i);
        if (!row->isSelected()) continue;
        CEditTagDlg dlg(this, tagOf_.value(row), displayFont_);
        RunModal(dlg);
        ShowTag(row);
        return;
    }
}

void CCustomTagListDlg::OnRemove()
{
    if (ShowMessage(kRemoveQuestion, MessageIcon::Question, MessageButtons::YesNo, this) != MessageAnswer::Yes) return;
    // selectedItems returns a list of its own, so deleting rows does not disturb the loop. The map
    // entry is taken out before its row is deleted, which leaves no key for a row that is gone.
    for (QTreeWidgetItem *row : rows_->selectedItems()) {
        list_.Remove(tagOf_.take(row));
        delete row;
    }
}

// Compares the full texts of the tags, not the one-line form in the rows. By bytes "Zebra" comes
// before "apple", since Z is 0x5A and a is 0x61, so a sort by name can differ from the menu's
// order. Rows with equal texts keep the order they had, so sorting by one column and then another
// groups them.
void CCustomTagListDlg::SortByColumn(int column)
{
    QList<QTreeWidgetItem *> rows;
    // Both are noted before the rows are taken out. Taking a row does not delete it, so these
    // pointers and the keys of tagOf_ stay valid.
    QList<QTreeWidgetItem *> selected = rows_->selectedItems();
    QTreeWidgetItem *current = rows_->currentItem();
    while (rows_->topLevelItemCount() > 0) rows << rows_->takeTopLevelItem(0);
    std::stable_sort(rows.begin(), rows.end(), [this, column](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return BytesLess(TagText(*tagOf_.value(a), column), TagText(*tagOf_.value(b), column));
    });
    rows_->addTopLevelItems(rows);
    // Taking the rows out cleared the selection; the user's stays as it was.
    if (current) rows_->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem *row : selected) row->setSelected(true);
}
