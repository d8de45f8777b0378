/*
 * Tests the form and form-select wizards at three levels: the tag text built from a record, a
 * dialog driven through its control ids, and a whole run that shows the dialog and returns the
 * tag. The dialog tests share the fixture's store and recorded messages, while a queue of scripted
 * steps answers the dialogs that a run opens. A step must be queued before its run starts. The
 * record is passed by reference from run to run, which is how the tests see what is remembered and
 * what a refused or repeated OK does to it.
 */
#include "core/combohistory.h"
#include "core/profilestore.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include "framework/strings.h"
#include "framework/updowncontrol.h"
#include "support/wizardtest.h"
#include "wizards/formdlg.h"
#include "wizards/formtag.h"
#include "wizards/formwizard.h"
#include "wizards/wizardrun.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// ---- The tags ---------------------------------------------------------------

TEST(FormTag, ActionAsTypedMethodCased)
{
    // Tag case 0 gives lower case and 1 upper case, for the markup and the method word alike. The
    // action keeps the letters typed, because a server may tell "Send.PL" from "send.pl".
    EXPECT_EQ(BuildFormTags({"/cgi-bin/mail", true}, 0).start, R"(<form action="/cgi-bin/mail" method=post>)");
    EXPECT_EQ(BuildFormTags({"/cgi-bin/mail", true}, 1).start, R"(<FORM ACTION="/cgi-bin/mail" METHOD=POST>)");
    EXPECT_EQ(BuildFormTags({"Send.PL", false}, 0).start, R"(<form action="Send.PL" method=get>)");
    EXPECT_EQ(BuildFormTags({"Send.PL", false}, 1).start, R"(<FORM ACTION="Send.PL" METHOD=GET>)");
    // The end tag does not depend on the record, so an empty one is enough here.
    EXPECT_EQ(BuildFormTags({}, 0).end, "</form>");
    EXPECT_EQ(BuildFormTags({}, 1).end, "</FORM>");
}

TEST(FormSelectTag, ItemsMakeTheWholeElementNoItemsWrap)
{
    // The record's fields come in the order name, size, multiple, items. With items, start holds
    // the element up to its closing tag and end is empty; without them, the two tags are split
    // between start and end. Equal items each get their own option line, and so does an empty one.
    const struct {
        FormSelectTagInfo info;
        int tagCase;
        const char *start, *end;
    } cases[] = {
        {{"colour", 3, 1, {"red", "green"}}, 0,
         "<select name=\"colour\" size=3 multiple>\r\n<option value=\"red\">red\r\n"
         "<option value=\"green\">green\r\n</select>",
         ""},
        {{"Colour", 3, 1, {"Red"}}, 1,
         "<SELECT NAME=\"Colour\" SIZE=3 MULTIPLE>\r\n<OPTION VALUE=\"Red\">Red\r\n</SELECT>", ""},
        {{"x", 1, 0, {}}, 0, "<select name=\"x\" size=1>", "</select>"},
        {{"x", 0, 0, {}}, 1, "<SELECT NAME=\"x\" SIZE=0>", "</SELECT>"},
        {{"q", 2, 0, {"a\"b", "a\"b", ""}}, 0,
         "<select name=\"q\" size=2>\r\n<option value=\"a\"b\">a\"b\r\n<option value=\"a\"b\">a\"b\r\n"
         "<option value=\"\">\r\n</select>",
         ""},
    };
    for (const auto &c : cases) {
        // As std::string, the results are compared with the expected texts by content and print
        // readably when they differ.
        const WizardText t = BuildFormSelectTags(c.info, c.tagCase);
        EXPECT_EQ(t.start.toStdString(), c.start);
        EXPECT_EQ(t.end.toStdString(), c.end);
    }
}

// ---- The dialogs ------------------------------------------------------------

class FormDialogs : public WizardDialogTest {
protected:
    // Hides the base fixture's Context() so that a test can ask for upper-case tags with 1.
    // Contexts made here share the fixture's store, so history saved by one run is there for the
    // next.
    WizardContext Context(int tagCase = 0) { return WizardContext{store, "", tagCase, false, false}; }
    // Reads the rows from top to bottom, so a comparison checks order and duplicates as well as
    // content.
    static QStringList Items(QWidget *dlg)
    {
        QStringList out;
        auto *list = Item<QListWidget>(dlg, 1078);
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Enters the items through the text field and the Add button, as a user would. The texts must
    // not be empty, since the button is disabled while the field is.
    static void AddItems(QWidget *dlg, const QStringList &texts)
    {
        for (const QString &t : texts) {
            Item<QLineEdit>(dlg, 1127)->setText(t);
            Click(dlg, 1006);
        }
    }

    // Answers the dialogs opened by the run functions; a test that constructs its dialog directly
    // needs no step.
    ScriptedDialogs dialogs;
};

// Control 1145 holds the action, 1146 is the GET button and 1147 the POST button.
TEST_F(FormDialogs, FormFirstUseIsEmptyWithGet)
{
    FormTagInfo record;
    CFormDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Item<QComboBox>(&dlg, 1145)->currentText(), "");
    EXPECT_TRUE(Item<QRadioButton>(&dlg, 1146)->isChecked());
    EXPECT_FALSE(Item<QRadioButton>(&dlg, 1147)->isChecked());
}

TEST_F(FormDialogs, FormEmptyActionIsRefusedAndNothingWritten)
{
    // The record starts with values that differ from what the step enters, so even a partial write
    // would show: the click on GET would turn true into false.
    FormTagInfo record{"kept", true};
    dialogs.steps << [](QDialog &dlg) {
        Item<QComboBox>(&dlg, 1145)->setEditText("");
        Click(&dlg, 1146);
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1145));
        // The refused OK leaves the dialog open, so the step must close it itself or the run would
        // go on waiting.
        dlg.reject();
    };
    EXPECT_FALSE(RunTagWizard<CFormDlg>(nullptr, Context(), record, BuildFormTags));
    EXPECT_EQ(messages.texts, QStringList(LoadString(IDS_NEED_ACTION)));
    EXPECT_EQ(messages.texts[0], "You must specify an action for this form");
    EXPECT_EQ(messages.icons[0], MessageIcon::Warning);
    EXPECT_EQ(record, (FormTagInfo{"kept", true}));
    EXPECT_TRUE(store.writeLog().isEmpty());
}

TEST_F(FormDialogs, FormSecondUseShowsTheLastOkAndTheHistoryNewestFirst)
{
    FormTagInfo record;
    // Both runs use the same record, so the second OK replaces "/first" there and the older action
    // survives only in the history.
    for (const char *action : {"/first", "/cgi-bin/mail"}) {
        dialogs.steps << [action](QDialog &dlg) {
            Item<QComboBox>(&dlg, 1145)->setEditText(action);
            Click(&dlg, 1147);
            dlg.accept();
        };
        ASSERT_TRUE(RunTagWizard<CFormDlg>(nullptr, Context(), record, BuildFormTags));
    }
    EXPECT_EQ(record, (FormTagInfo{"/cgi-bin/mail", true}));
    EXPECT_EQ(LoadHistory(store, kFormActionHistory), QStringList({"/cgi-bin/mail", "/first"}));

    dialogs.steps << [](QDialog &dlg) {
        EXPECT_EQ(Item<QComboBox>(&dlg, 1145)->currentText(), "/cgi-bin/mail");
        EXPECT_EQ(Item<QComboBox>(&dlg, 1145)->itemText(1), "/first");
        EXPECT_TRUE(Item<QRadioButton>(&dlg, 1147)->isChecked());
        Click(&dlg, 1146);
        dlg.accept();
    };
    // The action was not touched in this run, so it comes from the record; the click on 1146
    // changes POST to GET, and tag case 1 gives capitals.
    const auto t = RunTagWizard<CFormDlg>(nullptr, Context(1), record, BuildFormTags);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->start, R"(<FORM ACTION="/cgi-bin/mail" METHOD=GET>)");
    EXPECT_EQ(t->end, "</FORM>");
}

TEST_F(FormDialogs, SelectAddAndRemoveFollowTheirRules)
{
    FormSelectTagInfo record;
    CFormSelectDlg dlg(nullptr, &record, Context());
    dlg.show();   // focus moves only in a shown window
    // Add (1006) waits for text in the item field and Remove (1007) for a selected row; a new
    // dialog has neither.
    EXPECT_FALSE(Item(&dlg, 1006)->isEnabled());
    EXPECT_FALSE(Item(&dlg, 1007)->isEnabled());
    EXPECT_EQ(Item<QLineEdit>(&dlg, 1052)->text(), "1");
    EXPECT_EQ(Item<UpDownControl>(&dlg, 1053)->minimum(), 1);
    EXPECT_EQ(Item<UpDownControl>(&dlg, 1053)->maximum(), 32767);

    AddItems(&dlg, {"red", "green", "red", "blue", "cyan"});   // duplicates are kept
    EXPECT_EQ(Items(&dlg), QStringList({"red", "green", "red", "blue", "cyan"}));
    auto *item = Item<QLineEdit>(&dlg, 1127);
    // After an Add the text stays in the field, selected and with the focus, so typing the next
    // item replaces it.
    EXPECT_EQ(item->text(), "cyan");
    EXPECT_EQ(item->selectedText(), "cyan");
    EXPECT_EQ(dlg.focusWidget(), item);
    item->clear();
    EXPECT_FALSE(Item(&dlg, 1006)->isEnabled());

    auto *list = Item<QListWidget>(&dlg, 1078);
    // Five rows are in the list but none is selected: Remove depends on the selection, not on the
    // row count.
    EXPECT_FALSE(Item(&dlg, 1007)->isEnabled());
    // Rows 0, 2 and 4 are "red", "red" and "cyan", which leaves "green" and "blue". The gaps
    // matter: once row 0 is gone the old row 2 is row 1, so a removal by outdated row numbers
    // would take the wrong items.
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    list->item(4)->setSelected(true);
    EXPECT_TRUE(Item(&dlg, 1007)->isEnabled());
    Click(&dlg, 1007);
    EXPECT_EQ(Items(&dlg), QStringList({"green", "blue"}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_FALSE(Item(&dlg, 1007)->isEnabled());
}

TEST_F(FormDialogs, SelectEmptyNameIsRefusedWithFocusOnIt)
{
    FormSelectTagInfo record;
    CFormSelectDlg dlg(nullptr, &record, Context());
    // With an item in the list, the empty name is what causes the refusal, and the last check
    // shows that the item did not reach the record either.
    AddItems(&dlg, {"a"});
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(messages.texts, QStringList(LoadString(IDS_NEED_OBJECT_NAME)));
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1070));
    EXPECT_EQ(record, FormSelectTagInfo());
}

// Name, height and multiple are remembered; the items are emptied before
// every run, even those of a run that ended with OK.
TEST_F(FormDialogs, SelectRemembersAllButTheItems)
{
    FormSelectTagInfo record;
    record.items = {"left over"};
    dialogs.steps << [](QDialog &dlg) {
        EXPECT_TRUE(Items(&dlg).isEmpty());
        Item<QLineEdit>(&dlg, 1070)->setText("colour");
        Item<QLineEdit>(&dlg, 1052)->setText("3");
        Click(&dlg, 1077);
        AddItems(&dlg, {"red", "green"});
        dlg.accept();
    };
    const auto first = RunFormSelectWizard(nullptr, Context(), record);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, "<select name=\"colour\" size=3 multiple>\r\n<option value=\"red\">red\r\n"
                            "<option value=\"green\">green\r\n</select>");
    EXPECT_EQ(first->end, "");

    dialogs.steps << [](QDialog &dlg) {
        EXPECT_TRUE(Items(&dlg).isEmpty());
        EXPECT_EQ(Item<QLineEdit>(&dlg, 1070)->text(), "colour");
        EXPECT_EQ(Item<QLineEdit>(&dlg, 1052)->text(), "3");
        EXPECT_TRUE(Item<QCheckBox>(&dlg, 1077)->isChecked());
        // The box opens ticked from the first run, so this click clears it and "multiple" is gone
        // from the second tag.
        Click(&dlg, 1077);
        Item<QLineEdit>(&dlg, 1052)->setText("");   // no number: 0
        dlg.accept();
    };
    const auto second = RunFormSelectWizard(nullptr, Context(), record);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->start, "<select name=\"colour\" size=0>");
    EXPECT_EQ(second->end, "</select>");
}

} // namespace

namespace {
TEST_F(WizardDialogTest, FormAndFormSelectTabOrderFollowsTheControlList)
{
    FormTagInfo form;
    CFormDlg formDlg(nullptr, &form, Context());
    // A new record means GET, so the radio group's one stop is 1146.
    EXPECT_EQ(TabOrder(&formDlg), (std::vector<int>{1145, 1146, 1, 2}));   // the group at its checked button
    FormSelectTagInfo select;
    CFormSelectDlg selectDlg(nullptr, &select, Context());
    // Add and Remove are both disabled at this point but still listed, so the expected order does
    // not depend on the state the dialog opens in.
    EXPECT_EQ(TabOrder(&selectDlg), (std::vector<int>{1078, 1127, 1006, 1007, 1070, 1052, 1077, 1, 2}));
}
} // namespace
