/*
 * Checks two keyboard rules of the dialogs: Tab enters a radio group at its checked button, and
 * Alt with a letter or digit types nothing. The radio tests build each dialog from plain records,
 * without starting the application. The Alt tests start it first, because its event filter decides
 * which keys reach a field. Both show the dialog and wait until it is active before they set the
 * focus and send keys.
 */
#include "app/testappdlg.h"
#include "core/appsettings.h"
#include "customtags/customtaglist.h"
#include "customtags/edittagdlg.h"
#include "support/apptest.h"
#include "support/wizardtest.h"
#include "wizards/formdlg.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// ---- Tab and radio groups ------------------------------------------------

// What the dialogs below read, kept for as long as each dialog is open.
struct Records {
    MemoryProfileStore store;
    FormTagInfo form;
    AppSettings settings;
};

// Each dialog with a radio group, opened on either remembered choice: Tab from
// the control before the group lands on the checked button, and passes the
// other one by.
struct RadioCase {
    const char *name;
    // The flag picks the remembered choice: false opens the dialog with the button first checked,
    // true with second.
    std::function<std::unique_ptr<QDialog>(Records &, bool second)> open;
    int before, first, second;
};

void PrintTo(const RadioCase &c, std::ostream *os) { *os << c.name; }

class RadioGroups : public ::testing::TestWithParam<RadioCase> {};

TEST_P(RadioGroups, TabEntersTheGroupAtItsCheckedButton)
{
    const RadioCase &c = GetParam();
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        // Declared before the dialog and so destroyed after it, because the dialog is handed
        // pointers and references into it.
        Records records;
        std::unique_ptr<QDialog> dlg = c.open(records, second);
        const int checked = second ? c.second : c.first, other = second ? c.first : c.second;
        // The computed order must hold the checked button and leave out the other; the key presses
        // below then check the same with real focus.
        const std::vector<int> order = ControlTabOrder(dlg.get());
        EXPECT_NE(std::find(order.begin(), order.end(), checked), order.end());
        EXPECT_EQ(std::find(order.begin(), order.end(), other), order.end());

        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        // Puts the focus on the control before the group, presses Tab once and returns the widget
        // that has the focus then. It starts afresh at each call, so it can be used again after
        // the checked button changes.
        auto tabFromBefore = [&] {
            DialogItem(dlg.get(), c.before)->setFocus();
            QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
            return dlg->focusWidget();
        };
        EXPECT_EQ(tabFromBefore(), DialogItem(dlg.get(), checked));
        // Another button checked takes the Tab stop with it.
        DialogItem<QAbstractButton>(dlg.get(), other)->setChecked(true);
        EXPECT_EQ(tabFromBefore(), DialogItem(dlg.get(), other));
    }
}

// In the Form case false leads to 1146 and true to 1147, with 1145 as the field before them.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, RadioGroups,
    ::testing::Values(
        RadioCase{"Form",
                  [](Records &r, bool post) {
                      r.form = FormTagInfo{"/cgi-bin/mail", post};
                      return std::make_unique<CFormDlg>(nullptr, &r.form, WizardContext{r.store, "", 0, false, false});
                  },
                  1145, 1146, 1147},
        // The group stands first: Tab comes round to it from Cancel.
        RadioCase{"TestApplication",
                  [](Records &r, bool useApplication) {
                      r.settings.useTestApplication = useApplication;
                      r.settings.testApplication = "/opt/tools/viewer";
                      return std::make_unique<CTestAppDlg>(r.settings);
                  },
                  2, 1159, 1160}),
    [](const auto &test) { return std::string(test.param.name); });

// ---- Alt and a letter ----------------------------------------------------

// The program's own filter, as the application installs it.
class AltKeys : public AppTest {
protected:
    void SetUp() override { Start(); }
    static void Show(QDialog &dlg, QWidget *focus)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        focus->setFocus();
    }
    // Key and text are passed separately, because a layout can give a text that does not match the
    // key, such as "@" on the Q key.
    static void Press(QWidget *w, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods)
    {
        QTest::sendKeyEvent(QTest::Click, w, key, text, mods);
    }
};

TEST_F(AltKeys, WithoutAMnemonicTheKeyDoesNothingAndAltGrStillTypes)
{
    // The text decides, not the key: with Alt held, "o", "O" and "4" are dropped, while "@", the
    // euro sign and the brace are typed. Q with the text "@" therefore types "@", whether AltGr
    // arrives as Alt alone or as Ctrl and Alt. The plain letter shows that the field does take
    // input.
    const struct {
        const char *name;
        Qt::Key key;
        const char *text;
        Qt::KeyboardModifiers mods;
        const char *typed;
    } cases[] = {
        {"Alt+O", Qt::Key_O, "o", Qt::AltModifier, ""},
        {"Alt+Shift+O", Qt::Key_O, "O", Qt::AltModifier | Qt::ShiftModifier, ""},
        {"Alt+4", Qt::Key_4, "4", Qt::AltModifier, ""},
        {"AltGr as Alt", Qt::Key_At, "@", Qt::AltModifier, "@"},
        {"AltGr as Alt, on a letter key", Qt::Key_Q, "@", Qt::AltModifier, "@"},
        {"AltGr euro as Alt", Qt::Key(0x20ac), "\u20ac", Qt::AltModifier, "\u20ac"},
        {"AltGr as Ctrl+Alt", Qt::Key_Q, "@", Qt::ControlModifier | Qt::AltModifier, "@"},
        {"AltGr brace", Qt::Key_BraceLeft, "{", Qt::AltModifier, "{"},
        {"plain letter", Qt::Key_O, "o", Qt::NoModifier, "o"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new tag and dialog for each case, so that nothing typed earlier is still in the field.
        CCustomTag tag{"<figure>", "</figure>", "Figure"};
        CEditTagDlg dlg(nullptr, &tag);
        auto *end = DialogItem<QPlainTextEdit>(&dlg, 1002);
        Show(dlg, end);
        // With the caret at the end, typed text is simply appended: "</figure>" becomes
        // "</figure>@". A swallowed key leaves the text as it was, and the focus has to stay in
        // either case.
        end->moveCursor(QTextCursor::End);
        Press(end, c.key, QString::fromUtf8(c.text), c.mods);
        EXPECT_EQ(end->toPlainText().toStdString(), std::string("</figure>") + c.typed);
        EXPECT_EQ(dlg.focusWidget(), end);
    }
}

TEST_F(AltKeys, AFieldOfAComboTypesNothingEither)
{
    FormTagInfo record{"/cgi-bin/mail", false};
    CFormDlg dlg(nullptr, &record, WizardContext{store, "", 0, false, false});
    // The keys go to the line edit inside the combo box, a widget of its own that the rule has to
    // cover as well.
    QLineEdit *action = DialogItem<QComboBox>(&dlg, 1145)->lineEdit();
    Show(dlg, action);
    // Moves the caret to the end without selecting, so a typed letter would show up as an
    // addition.
    action->end(false);
    Press(action, Qt::Key_P, "p", Qt::AltModifier);
    EXPECT_EQ(action->text(), "/cgi-bin/mail");
}

TEST_F(AltKeys, AMnemonicStillMovesTheFocusAndTypesNothing)
{
    CCustomTag tag{"<figure>", "</figure>", "Figure"};
    CEditTagDlg dlg(nullptr, &tag);
    auto *end = DialogItem<QPlainTextEdit>(&dlg, 1002);
    Show(dlg, end);
    Press(end, Qt::Key_N, "n", Qt::AltModifier);   // "Tag &name:"
    EXPECT_EQ(dlg.focusWidget(), DialogItem(&dlg, 1070));
    // Neither the field that loses the focus nor the one that gets it may receive the "n".
    EXPECT_EQ(DialogItem<QLineEdit>(&dlg, 1070)->text(), "Figure");
    EXPECT_EQ(end->toPlainText(), "</figure>");
}

} // namespace
