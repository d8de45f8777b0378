/*
 * Exercises the form field wizard from record to tag. BuildFormInputTag is checked first against a
 * table of records, each built in lower and upper case, to pin down which fields a type writes.
 * The dialog tests then open CFormInputDlg on a FormInputTagInfo, change controls by id and look
 * at the record after accept(), along with the messages, file requests and stored image history.
 * The last dialog test goes through RunTagWizard with one record for three runs, where an accepted
 * run changes the record and a cancelled one must not.
 */
#include "core/combohistory.h"
#include "core/profilestore.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include "framework/strings.h"
#include "framework/updowncontrol.h"
#include "support/wizardtest.h"
#include "wizards/forminputdlg.h"
#include "wizards/forminputtag.h"
#include "wizards/wizardrun.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using F = FormInputTagInfo;

// Starts from the default record, so a case names just what differs; the defaults still show in
// expected tags, such as maxlength=256. The change function runs last and can therefore override
// the type, name and value too.
FormInputTagInfo Input(uint8_t type, QString name, QString value = {}, std::function<void(FormInputTagInfo &)> change = {})
{
    FormInputTagInfo info;
    info.type = type;
    info.name = std::move(name);
    info.value = std::move(value);
    if (change) change(info);
    return info;
}

// ---- The tag ----------------------------------------------------------------

struct TagCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char *name;
    FormInputTagInfo info;
    // Expected tag for tag case 0; upper is the one for case 1. Names and values entered by the
    // user are the same in both.
    const char *lower;
    const char *upper;
};

class FormInputTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(FormInputTag, BuildsWhatTheTypeUses)
{
    EXPECT_EQ(BuildFormInputTag(GetParam().info, 0).toStdString(), GetParam().lower);
    EXPECT_EQ(BuildFormInputTag(GetParam().info, 1).toStdString(), GetParam().upper);
}

// Every field set, so that what a type leaves out shows.
void Everything(FormInputTagInfo &i)
{
    i.source = "go.gif";
    i.checked = 1;
    // Alignment numbers map to 0 bottom, 1 middle and 2 top, so this one must show as align=top.
    i.alignment = 2;
    i.width = 30;
    i.height = 4;
    i.maxLength = 60;
}

// An empty value or source is left out, but alignment is written for an image even at its default,
// and sizes are written even when 0. The "everything" cases prove the other half: a check box
// drops size, source and alignment, and a password drops rows. A text area has no value attribute;
// its value goes between the tags with quotes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormInputTag,
    ::testing::Values(
        TagCase{"check_box", Input(F::CheckBox, "agree", "", [](F &i) { i.checked = 1; }),
                R"(<input name="agree" type=checkbox checked>)", R"(<INPUT NAME="agree" TYPE=CHECKBOX CHECKED>)"},
        TagCase{"check_box_everything", Input(F::CheckBox, "a", "Yes", Everything),
                R"(<input name="a" type=checkbox value="Yes" checked>)",
                R"(<INPUT NAME="a" TYPE=CHECKBOX VALUE="Yes" CHECKED>)"},
        TagCase{"hidden_everything", Input(F::Hidden, "h", "v", Everything), R"(<input name="h" type=hidden value="v">)",
                R"(<INPUT NAME="h" TYPE=HIDDEN VALUE="v">)"},
        TagCase{"image", Input(F::Image, "go", "", [](F &i) {
                    i.source = "go.gif";
                    i.alignment = 1;
                }),
                R"(<input name="go" type=image src="go.gif" align=middle>)",
                R"(<INPUT NAME="go" TYPE=IMAGE SRC="go.gif" ALIGN=MIDDLE>)"},
        TagCase{"image_keeps_a_disabled_value", Input(F::Image, "go", "abc", Everything),
                R"(<input name="go" type=image value="abc" src="go.gif" align=top>)",
                R"(<INPUT NAME="go" TYPE=IMAGE VALUE="abc" SRC="go.gif" ALIGN=TOP>)"},
        TagCase{"image_without_source", Input(F::Image, "go"), R"(<input name="go" type=image align=bottom>)",
                R"(<INPUT NAME="go" TYPE=IMAGE ALIGN=BOTTOM>)"},
        TagCase{"password_everything", Input(F::Password, "pw", "", Everything),
                R"(<input name="pw" type=password size=30 maxlength=60>)",
                R"(<INPUT NAME="pw" TYPE=PASSWORD SIZE=30 MAXLENGTH=60>)"},
        TagCase{"radio_unchecked", Input(F::Radio, "r", "1"), R"(<input name="r" type=radio value="1">)",
                R"(<INPUT NAME="r" TYPE=RADIO VALUE="1">)"},
        TagCase{"reset", Input(F::ResetButton, "rs", "Clear", Everything),
                R"(<input name="rs" type=reset value="Clear">)", R"(<INPUT NAME="rs" TYPE=RESET VALUE="Clear">)"},
        TagCase{"submit", Input(F::SubmitButton, "s"), R"(<input name="s" type=submit>)",
                R"(<INPUT NAME="s" TYPE=SUBMIT>)"},
        TagCase{"text", Input(F::Text, "email", "you", [](F &i) {
                    // Width comes out as size for a text field, but as cols for a text area, where
                    // height gives rows.
                    i.width = 30;
                    i.maxLength = 60;
                }),
                R"(<input name="email" type=text value="you" size=30 maxlength=60>)",
                R"(<INPUT NAME="email" TYPE=TEXT VALUE="you" SIZE=30 MAXLENGTH=60>)"},
        TagCase{"text_zero_width", Input(F::Text, "t", "", [](F &i) { i.width = 0; }),
                R"(<input name="t" type=text size=0 maxlength=256>)", R"(<INPUT NAME="t" TYPE=TEXT SIZE=0 MAXLENGTH=256>)"},
        TagCase{"text_area", Input(F::TextArea, "msg", "", [](F &i) {
                    i.width = 40;
                    i.height = 5;
                }),
                R"(<textarea name="msg" cols=40 rows=5 maxlength=256></textarea>)",
                R"(<TEXTAREA NAME="msg" COLS=40 ROWS=5 MAXLENGTH=256></TEXTAREA>)"},
        TagCase{"text_area_value_is_its_content", Input(F::TextArea, "Note", "Dear \"Sir\"", Everything),
                R"(<textarea name="Note" cols=30 rows=4 maxlength=60>Dear "Sir"</textarea>)",
                R"(<TEXTAREA NAME="Note" COLS=30 ROWS=4 MAXLENGTH=60>Dear "Sir"</TEXTAREA>)"}),
    [](const ::testing::TestParamInfo<TagCase> &p) { return std::string(p.param.name); });

// ---- The dialog -------------------------------------------------------------

class FormInputDialog : public WizardDialogTest {
protected:
    // The document path matters to the browse test: a picked /web/site/img/go.gif is shown
    // relative to this document's folder, as img/go.gif.
    WizardContext Context() { return WizardContext{store, "/web/site/form.htm", 0, true, true}; }
    // The list row equals the type number, so the order of the list entries must match the type
    // values. Qt signals a changed index only when the row really changes.
    static void SetType(QWidget *dlg, int type) { Item<QComboBox>(dlg, 1039)->setCurrentIndex(type); }

    ScriptedDialogs dialogs;
};

TEST_F(FormInputDialog, FirstUseShowsTheInitialRecord)
{
    FormInputTagInfo record;
    CFormInputDlg dlg(nullptr, &record, Context());
    auto *types = Item<QComboBox>(&dlg, 1039);
    ASSERT_EQ(types->count(), 9);
    const char *texts[] = {"Check box", "Hidden", "Image", "Password", "Radio", "Reset button", "Submit button",
                           "Text", "Text Area"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(types->itemText(i), texts[i]);
    EXPECT_EQ(types->currentText(), "Check box");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1021)->currentText(), "Bottom");
    EXPECT_EQ(Text(&dlg, 1076), "50");
    EXPECT_EQ(Text(&dlg, 1077), "1");
    EXPECT_EQ(Text(&dlg, 1068), "256");
    // The three spin controls belong to width, height and maximum length. Their lower limit of 1
    // binds the arrows, not the text: an emptied field is still stored as 0.
    for (int spin : {1136, 1138, 1137}) {
        EXPECT_EQ(Item<UpDownControl>(&dlg, spin)->minimum(), 1);
        EXPECT_EQ(Item<UpDownControl>(&dlg, spin)->maximum(), 32767);
    }
    EXPECT_EQ(Text(&dlg, 1070), "");
    EXPECT_EQ(Text(&dlg, 1067), "");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1071)->currentText(), "");
    EXPECT_FALSE(Item<QCheckBox>(&dlg, 1061)->isChecked());
}

// For each type, each field is enabled exactly as the type table says, both
// when the dialog opens on the type and when the type is chosen in the list;
// the name and the type list stay enabled.
TEST_F(FormInputDialog, EachTypeEnablesItsFields)
{
    const struct {
        int type;
        bool width, height, maxLength, source, alignment, checked, value;
    } table[] = {
        {F::CheckBox, 0, 0, 0, 0, 0, 1, 1},     {F::Hidden, 0, 0, 0, 0, 0, 0, 1},
        {F::Image, 0, 0, 0, 1, 1, 0, 0},        {F::Password, 1, 0, 1, 0, 0, 0, 1},
        {F::Radio, 0, 0, 0, 0, 0, 1, 1},        {F::ResetButton, 0, 0, 0, 0, 0, 0, 1},
        {F::SubmitButton, 0, 0, 0, 0, 0, 0, 1}, {F::Text, 1, 0, 1, 0, 0, 0, 1},
        {F::TextArea, 1, 1, 1, 0, 0, 0, 1},
    };
    // One dialog goes through all the types in turn, so a field left enabled or disabled by the
    // previous type would show. It starts on the last type in the table, which makes the first
    // switch, to the check box, a real change.
    FormInputTagInfo switched;
    switched.type = F::TextArea;
    CFormInputDlg changing(nullptr, &switched, Context());
    for (const auto &row : table) {
        FormInputTagInfo record;
        record.type = static_cast<uint8_t>(row.type);
        CFormInputDlg opened(nullptr, &record, Context());
        SetType(&changing, row.type);
        for (QWidget *dlg : {static_cast<QWidget *>(&opened), static_cast<QWidget *>(&changing)}) {
            // Each number field is paired with its spin control, and the source with its browse
            // button, because the two must be enabled together. The last pair is the name and the
            // type list, expected on for each type.
            const std::pair<std::vector<int>, bool> fields[] = {
                {{1076, 1136}, row.width},   {{1077, 1138}, row.height},  {{1068, 1137}, row.maxLength},
                {{1071, 1085}, row.source},  {{1021}, row.alignment},     {{1061}, row.checked},
                {{1067}, row.value},         {{1070, 1039}, true},
            };
            for (const auto &[ids, on] : fields)
                for (int id : ids) EXPECT_EQ(Item(dlg, id)->isEnabled(), on) << row.type << " " << id;
        }
    }
}

TEST_F(FormInputDialog, DisabledFieldsKeepTheirTextAndStillCount)
{
    FormInputTagInfo record;
    // Radio is chosen because it enables the check box: click() does nothing on a disabled button.
    record.type = F::Radio;
    CFormInputDlg dlg(nullptr, &record, Context());
    SetText(&dlg, 1070, "r");
    SetText(&dlg, 1067, "abc");
    Item<QCheckBox>(&dlg, 1061)->click();
    SetText(&dlg, 1076, "");   // an emptied number reads as 0
    SetType(&dlg, F::Hidden);
    EXPECT_FALSE(Item(&dlg, 1061)->isEnabled());
    // The image type disables the value field without clearing it, so "abc" must still be there
    // when a type that uses it returns.
    SetType(&dlg, F::Image);
    EXPECT_FALSE(Item(&dlg, 1067)->isEnabled());
    EXPECT_EQ(Text(&dlg, 1067), "abc");
    SetType(&dlg, F::Hidden);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    // The tick and the emptied width belong to fields that are disabled for a hidden input, yet OK
    // stores them. The tag below leaves them out, since BuildFormInputTag goes by type.
    EXPECT_EQ(record, Input(F::Hidden, "r", "abc", [](F &i) {
                  i.checked = 1;
                  i.width = 0;
              }));
    EXPECT_EQ(BuildFormInputTag(record, 0), R"(<input name="r" type=hidden value="abc">)");
}

TEST_F(FormInputDialog, EmptyNameIsRefusedAndNothingWritten)
{
    FormInputTagInfo record;
    CFormInputDlg dlg(nullptr, &record, Context());
    // Gives OK something it would otherwise add to the image history, so the empty write log shows
    // that the name is checked before anything is stored.
    Item<QComboBox>(&dlg, 1071)->setEditText("pic.gif");
    dlg.accept();
    // Rejected is also the result a QDialog starts with, so this means accept() did not close it,
    // not that it was cancelled.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(messages.texts, QStringList(LoadString(IDS_NEED_OBJECT_NAME)));
    EXPECT_EQ(messages.icons[0], MessageIcon::Warning);
    // focusWidget() names the child that last had setFocus() called on it, which works although
    // the dialog was never shown.
    EXPECT_EQ(dlg.focusWidget(), Item(&dlg, 1070));
    EXPECT_EQ(record, FormInputTagInfo());
    EXPECT_TRUE(store.writeLog().isEmpty());
}

TEST_F(FormInputDialog, SourceFromBrowseOrHistoryJoinsTheImageHistoryOnOk)
{
    store.WriteProfileString(kImageHistory, "0", "old.gif");
    FormInputTagInfo record;
    record.type = F::Image;
    // This text differs from the history entry, so the checks can tell the remembered source from
    // the stored list. Browsing replaces it, and it never joins the history: only the text present
    // at OK does, ahead of the older entries.
    record.source = "typed\\by hand.gif";
    CFormInputDlg dlg(nullptr, &record, Context());
    auto *source = Item<QComboBox>(&dlg, 1071);
    EXPECT_EQ(source->currentText(), "typed\\by hand.gif");   // the history fills only the list
    EXPECT_EQ(source->itemText(0), "old.gif");
    files.answers << QStringList{"/web/site/img/go.gif"};
    Item<QPushButton>(&dlg, 1085)->click();
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].filter, LoadString(IDS_IMAGE_FILTER));
    EXPECT_EQ(source->currentText(), "img/go.gif");
    SetText(&dlg, 1070, "go");
    dlg.accept();
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"img/go.gif", "old.gif"}));
}

TEST_F(FormInputDialog, SecondRunShowsTheLastOk)
{
    FormInputTagInfo record;
    // Each step is queued just before the run that uses it, and must end its dialog with accept()
    // or reject() for RunTagWizard to return.
    dialogs.steps << [](QDialog &dlg) {
        SetType(&dlg, F::TextArea);
        SetText(&dlg, 1070, "msg");
        SetText(&dlg, 1076, "40");
        SetText(&dlg, 1077, "5");
        dlg.accept();
    };
    const auto first = RunTagWizard<CFormInputDlg>(nullptr, Context(), record, BuildFormInputTag);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, R"(<textarea name="msg" cols=40 rows=5 maxlength=256></textarea>)");
    // The whole element, closing tag included, is in start, so nothing is left for end.
    EXPECT_EQ(first->end, "");

    // The name is changed before cancelling, so the third run would show "cancelled" if the dialog
    // wrote to the record before OK.
    dialogs.steps << [](QDialog &dlg) {
        SetText(&dlg, 1070, "cancelled");
        dlg.reject();
    };
    EXPECT_FALSE(RunTagWizard<CFormInputDlg>(nullptr, Context(), record, BuildFormInputTag));
    dialogs.steps << [](QDialog &dlg) {
        EXPECT_EQ(Item<QComboBox>(&dlg, 1039)->currentText(), "Text Area");
        EXPECT_EQ(Text(&dlg, 1070), "msg");
        EXPECT_EQ(Text(&dlg, 1077), "5");
        // Height is enabled for the text area alone, so this shows that the remembered type also
        // sets the fields on opening.
        EXPECT_TRUE(Item(&dlg, 1077)->isEnabled());
        dlg.reject();
    };
    RunTagWizard<CFormInputDlg>(nullptr, Context(), record, BuildFormInputTag);
    EXPECT_EQ(dialogs.runs, 3);
}

} // namespace

namespace {
// The spin controls 1136 to 1138 have no place in the order, so Tab goes from one number field to
// the next. The browse button directly follows the source it fills.
TEST_F(WizardDialogTest, FormInputTabOrderFollowsTheControlList)
{
    FormInputTagInfo record;
    CFormInputDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1039, 1070, 1021, 1076, 1077, 1068, 1071, 1085, 1067, 1061, 1, 2}));
}
} // namespace
