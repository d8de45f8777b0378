/*
 * Runs the custom tag list dialog and the Edit Tag dialog without a user, then checks both the
 * widgets and the tag data. Widgets are found by numeric id, and buttons are mostly replaced by
 * direct calls such as OnAdd or accept. Dialogs and message boxes that open on the way take queued
 * steps and answers, so these have to be queued before the call that needs them. The list dialog
 * works on the fixture's list, while the Edit Tag tests hand the dialog a single tag by address
 * and look at what OK wrote to it.
 */
#include "core/stringids.h"
#include "customtags/customtaglist.h"
#include "customtags/customtaglistdlg.h"
#include "customtags/edittagdlg.h"
#include "editor/dialogsupport.h"
#include "framework/strings.h"
#include "support/customtagprint.h"
#include "support/fakes.h"
#include <QHeaderView>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so the list, the queued steps and the recorded
// messages start afresh.
class CustomTagDialogs : public ::testing::Test {
protected:
    // The tag's fields come in another order than the parameters: start, end, name, and then a
    // number, which stays 0 here.
    void Add(const QString &name, const QString &start, const QString &end) { list.Append({start, end, name, 0}); }
    static QTreeWidget *Rows(QWidget *dlg) { return DialogItem<QTreeWidget>(dlg, 1078); }
    static bool Enabled(QWidget *dlg, int id) { return DialogItem<QPushButton>(dlg, id)->isEnabled(); }
    // Column `column` of every row, top to bottom.
    static QStringList Column(QWidget *dlg, int column)
    {
        QStringList texts;
        for (int i = 0; i < Rows(dlg)->topLevelItemCount(); ++i) texts << Rows(dlg)->topLevelItem(i)->text(column);
        return texts;
    }
    // Replaces the selection, so an empty list of rows leaves nothing selected. The numbers are
    // positions on screen, which can differ from positions in the tag list.
    static void Select(QWidget *dlg, std::initializer_list<int> rows)
    {
        Rows(dlg)->clearSelection();
        for (int r : rows) Rows(dlg)->topLevelItem(r)->setSelected(true);
    }
    // Reads the tag list and not the rows, so a test can tell a change of the data from a change
    // of the display.
    QStringList Names() const
    {
        QStringList names;
        for (const CCustomTag &t : list) names << t.name;
        return names;
    }
    // The Edit Tag dialog's next run fills it and presses OK, or Cancel when `ok` is false.
    void NextEdit(const QString &name, const QString &start, const QString &end, bool ok = true)
    {
        // Captures by value because the step runs later, when the dialog opens, and the strings
        // passed in may be gone by then.
        dialogs.steps << [=](QDialog &d) {
            DialogItem<QLineEdit>(&d, 1070)->setText(name);
            DialogItem<QPlainTextEdit>(&d, 1001)->setPlainText(start);
            DialogItem<QPlainTextEdit>(&d, 1002)->setPlainText(end);
            // Comes last because it ends the dialog. The texts are filled in before a Cancel too,
            // so there is something for it to discard.
            ok ? d.accept() : d.reject();
        };
    }

    // The list dialog changes this very list, so its effects can be read here while the dialog is
    // still open.
    CCustomTagList list;
    ScriptedDialogs dialogs;
    // Takes its answers from `answers` and records each message's text, icon and buttons at the
    // same index.
    ScriptedMessages messages;
};

TEST_F(CustomTagDialogs, OpensWithOneRowPerTagOrderedByName)
{
    Add("zeta", "<z>", "</z>");
    // The stored break is two characters, CR and LF, but the row shows a single mark for it.
    Add("Beta", "<b>\r\n", "");
    Add("alpha", "<a>", "</a>");
    CCustomTagListDlg dlg(nullptr, list);
    EXPECT_EQ(Column(&dlg, 0), QStringList({"Beta", "alpha", "zeta"}));
    EXPECT_EQ(Column(&dlg, 1), QStringList({"<b>\u21b5", "<a>", "<z>"}));   // a line break shows as a mark
    EXPECT_EQ(Column(&dlg, 2), QStringList({"", "</a>", "</z>"}));
    const QTreeWidgetItem *header = Rows(&dlg)->headerItem();
    EXPECT_EQ(QStringList({header->text(0), header->text(1), header->text(2)}),
              QStringList({"Name", "Start Tag", "End Tag"}));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Rows(&dlg)->header()->sectionSize(c), 125);
    EXPECT_EQ(Names(), QStringList({"zeta", "Beta", "alpha"}));   // the list keeps its order
}

TEST_F(CustomTagDialogs, RowsFirstFollowTheMenusOrderAndTheNameHeaderSortsByBytes)
{
    const QLocale before;
    // The first order of the rows depends on the default locale. English puts alpha before Beta,
    // while by bytes Beta comes first, as "B" is 66 and "a" is 97.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Add("zeta", "<z>", "");
    Add("Beta", "<b>", "");
    CCustomTagListDlg dlg(nullptr, list);
    NextEdit("alpha", "<a>", "");
    dlg.OnAdd();
    // The default locale belongs to the whole process, so it is put back before the checks. It has
    // to stay until after OnAdd, which places the new row by it.
    QLocale::setDefault(before);
    EXPECT_EQ(Column(&dlg, 0), QStringList({"alpha", "Beta", "zeta"}));
    emit Rows(&dlg)->header()->sectionClicked(0);
    EXPECT_EQ(Column(&dlg, 0), QStringList({"Beta", "alpha", "zeta"}));
}

TEST_F(CustomTagDialogs, EditNeedsExactlyOneRowAndRemoveAtLeastOne)
{
    CCustomTagListDlg empty(nullptr, list);
    EXPECT_FALSE(Enabled(&empty, 1010));
    EXPECT_FALSE(Enabled(&empty, 1007));

    Add("a", "<a>", "");
    Add("b", "<b>", "");
    CCustomTagListDlg dlg(nullptr, list);
    const struct {
        std::initializer_list<int> selected;
        bool edit, remove;
    } cases[] = {{{0}, true, true}, {{0, 1}, false, true}, {{}, false, false}, {{1}, true, true}};
    // One dialog goes through all the cases, so the buttons have to switch off and on again: the
    // last case follows an empty selection.
    for (const auto &c : cases) {
        Select(&dlg, c.selected);
        EXPECT_EQ(Enabled(&dlg, 1010), c.edit) << c.selected.size();
        EXPECT_EQ(Enabled(&dlg, 1007), c.remove) << c.selected.size();
    }
}

TEST_F(CustomTagDialogs, RemoveAsksThenDeletesEverySelectedTagAndRow)
{
    Add("a", "<a>", "");
    Add("b", "<b>", "");
    Add("c", "<c>", "");
    CCustomTagListDlg dlg(nullptr, list);
    // Rows 0 and 2 are not neighbours, so the removal has to cope with positions that shift as
    // rows go.
    Select(&dlg, {0, 2});
    messages.answers << MessageAnswer::No;
    dlg.OnRemove();
    EXPECT_EQ(Names(), QStringList({"a", "b", "c"}));
    ASSERT_EQ(messages.texts, QStringList{"Are you sure you want to remove the selected tag(s)?"});
    EXPECT_EQ(messages.icons[0], MessageIcon::Question);
    EXPECT_EQ(messages.buttons[0], MessageButtons::YesNo);

    // Nothing is selected anew: the selection has to survive the No for this Yes to remove "a" and
    // "c".
    messages.answers << MessageAnswer::Yes;
    dlg.OnRemove();
    EXPECT_EQ(Names(), QStringList{"b"});
    EXPECT_EQ(Column(&dlg, 0), QStringList{"b"});
    EXPECT_FALSE(Enabled(&dlg, 1007));

    // Without a selection the question still comes, and Yes removes nothing.
    messages.answers << MessageAnswer::Yes;
    dlg.OnRemove();
    // One question for the No and one for each Yes.
    EXPECT_EQ(messages.texts.size(), 3);
    EXPECT_EQ(Names(), QStringList{"b"});
}

TEST_F(CustomTagDialogs, AHeaderClickSortsThatColumnByBytesAndOnlyAscending)
{
    Add("one", "<b>", "3");
    Add("two", "<B>", "1");
    Add("three", "<a>", "2");
    CCustomTagListDlg dlg(nullptr, list);
    Select(&dlg, {0});   // "one"
    // The second click would turn the order round if the header toggled between ascending and
    // descending.
    for (int click = 0; click < 2; ++click) {
        emit Rows(&dlg)->header()->sectionClicked(1);
        EXPECT_EQ(Column(&dlg, 1), QStringList({"<B>", "<a>", "<b>"}));   // upper case first
    }
    EXPECT_EQ(Rows(&dlg)->selectedItems().value(0)->text(0), "one");   // the selection moves with its row
    emit Rows(&dlg)->header()->sectionClicked(2);
    EXPECT_EQ(Column(&dlg, 0), QStringList({"two", "three", "one"}));
    emit Rows(&dlg)->header()->sectionClicked(0);
    EXPECT_EQ(Column(&dlg, 0), QStringList({"one", "three", "two"}));
    EXPECT_EQ(Names(), QStringList({"one", "two", "three"}));
}

TEST_F(CustomTagDialogs, AddAppendsAnUnnumberedTagOnOkAndNothingOnCancel)
{
    Add("m", "<m>", "");
    CCustomTagListDlg dlg(nullptr, list);
    // This run ends in Cancel, yet it counts in `dialogs.runs`, which is why 2 is expected at the
    // end.
    NextEdit("new", "<n>", "</n>", false);
    dlg.OnAdd();
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(Column(&dlg, 0), QStringList{"m"});

    NextEdit("a", "<a>", "</a>");
    dlg.OnAdd();
    ASSERT_EQ(list.count(), 2);
    // The new tag is second in the list though its row is first: adding appends to the data and
    // sorts only the display.
    EXPECT_EQ(*std::next(list.begin()), (CCustomTag{"<a>", "</a>", "a", 0}));
    EXPECT_EQ(Column(&dlg, 0), QStringList({"a", "m"}));   // the new row goes where its name belongs
    EXPECT_EQ(dialogs.runs, 2);
}

TEST_F(CustomTagDialogs, AddRefusesATagBeyondTheLastCommandId)
{
    // Fills the list to exactly the limit, so the next tag is the first one too many.
    for (int i = 0; i < kMaxCustomTags; ++i) Add(QString::number(i), "<t>", "");
    CCustomTagListDlg dlg(nullptr, list);
    NextEdit("one too many", "<x>", "");
    dlg.OnAdd();
    EXPECT_EQ(list.count(), kMaxCustomTags);
    EXPECT_EQ(dialogs.runs, 0);   // refused before anything is typed
    ASSERT_EQ(messages.texts, QStringList{LoadString(IDS_TOO_MANY_TAGS)});
    EXPECT_TRUE(messages.texts[0].contains("999"));
    EXPECT_EQ(messages.icons[0], MessageIcon::Warning);
}

TEST_F(CustomTagDialogs, EditShowsTheChangeAtOnceAndCancelLeavesTheRow)
{
    Add("a", "<a>", "</a>");
    Add("b", "<b>", "</b>");
    CCustomTagListDlg dlg(nullptr, list);
    Select(&dlg, {1});
    // Only the end text differs, and only in case, so a comparison that ignores case would miss
    // the change.
    NextEdit("b", "<b>", "</B>");
    dlg.OnEdit();
    EXPECT_EQ(Column(&dlg, 2), QStringList({"</a>", "</B>"}));
    EXPECT_EQ(std::next(list.begin())->endText, "</B>");

    NextEdit("b", "<b>", "changed", false);
    emit Rows(&dlg)->itemDoubleClicked(Rows(&dlg)->topLevelItem(1), 0);   // a double click edits too
    EXPECT_EQ(dialogs.runs, 2);
    EXPECT_EQ(Column(&dlg, 2), QStringList({"</a>", "</B>"}));

    Rows(&dlg)->clearSelection();
    dlg.OnEdit();
    EXPECT_EQ(dialogs.runs, 2);   // no row, no dialog
}

// ---- Edit Tag ---------------------------------------------------------------

TEST_F(CustomTagDialogs, EndTextIsEnabledOnlyWithAStartText)
{
    CCustomTag tag{"<p>", "</p>", "p", 10001};
    CEditTagDlg dlg(nullptr, &tag);
    auto *start = DialogItem<QPlainTextEdit>(&dlg, 1001);
    auto *end = DialogItem<QPlainTextEdit>(&dlg, 1002);
    EXPECT_TRUE(end->isEnabled());
    start->clear();
    EXPECT_FALSE(end->isEnabled());
    start->setPlainText("<q>");
    EXPECT_TRUE(end->isEnabled());

    // A tag without a start text must have the end box disabled from the moment the dialog is
    // built, not just after an edit.
    CCustomTag blank;
    CEditTagDlg fresh(nullptr, &blank);
    EXPECT_FALSE(DialogItem<QPlainTextEdit>(&fresh, 1002)->isEnabled());
}

TEST_F(CustomTagDialogs, TheTextBoxesUseTheDisplayFontAndTheNameKeepsTheDialogs)
{
    CCustomTag tag;
    // Has to differ from the dialog's own font, or the check on the name box would prove nothing.
    QFont display("Courier", 17);
    CEditTagDlg dlg(nullptr, &tag, &display);
    EXPECT_EQ(DialogItem<QPlainTextEdit>(&dlg, 1001)->font(), display);
    EXPECT_EQ(DialogItem<QPlainTextEdit>(&dlg, 1002)->font(), display);
    EXPECT_EQ(DialogItem<QLineEdit>(&dlg, 1070)->font(), dlg.font());
}

TEST_F(CustomTagDialogs, OkRefusesAnEmptyNameOrStartTextAndFocusesIt)
{
    const struct {
        const char *label;
        QString name, start;
        // `message` is a string id and `focused` the id of the widget that should get the focus.
        int message, focused;
    } cases[] = {{"no name", "", "<p>", IDS_NEED_TAG_NAME, 1070}, {"no start", "p", "", IDS_EMPTY_TAG, 1001}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Starts from a complete tag, so that a refused OK has something it could spoil.
        CCustomTag tag{"<x>", "</x>", "x", 10001};
        const CCustomTag before = tag;
        CEditTagDlg dlg(nullptr, &tag);
        DialogItem<QLineEdit>(&dlg, 1070)->setText(c.name);
        DialogItem<QPlainTextEdit>(&dlg, 1001)->setPlainText(c.start);
        // Both cases share the fixture's record, and each expects only its own message in it.
        messages.texts.clear();
        dlg.accept();
        EXPECT_EQ(messages.texts, QStringList{LoadString(c.message)});
        // focusWidget() gives the child that last took the focus within the dialog, so this works
        // without the window being shown or active.
        EXPECT_EQ(dlg.focusWidget(), DialogItem<QWidget>(&dlg, c.focused));
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(tag, before);
    }
}

TEST_F(CustomTagDialogs, TextsAreTakenAsTypedWithCrLfLineBreaks)
{
    // Qt's toPlainText() turns a no-break space into an ordinary one, so the third case fails if
    // the dialog takes the text that way.
    const struct {
        const char *label;
        QString typed, stored;
    } cases[] = {
        {"line breaks", "<table>\n<tr>\n", "<table>\r\n<tr>\r\n"},
        {"spaces kept", "  <p> ", "  <p> "},
        {"no-break space kept", "a\u00a0b", "a\u00a0b"},
        {"case kept", "<DiV>", "<DiV>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CCustomTag tag;
        CEditTagDlg dlg(nullptr, &tag);
        // The spaces around the name are expected back as well: it is not trimmed.
        DialogItem<QLineEdit>(&dlg, 1070)->setText(" name ");
        DialogItem<QPlainTextEdit>(&dlg, 1001)->setPlainText(c.typed);
        DialogItem<QPlainTextEdit>(&dlg, 1002)->setPlainText(c.typed);
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(tag, (CCustomTag{c.stored, c.stored, " name ", 0}));
    }
}

TEST_F(CustomTagDialogs, OkWithoutChangesKeepsStoredLineBreaks)
{
    // The text box holds each break as a single line end, so OK has to restore CR LF without
    // doubling the CR. Breaks at the start and end of a text count too, and the number 10004 has
    // to come through unchanged.
    CCustomTag tag{"<ul>\r\n<li>", "\r\n</ul>\r\n", "list", 10004};
    const CCustomTag before = tag;
    CEditTagDlg dlg(nullptr, &tag);
    dlg.accept();
    EXPECT_EQ(tag, before);
}

} // namespace
