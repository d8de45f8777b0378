/*
 * Runs each tag wizard command through its menu action in a started application. The test looks at
 * the action without a document and with one, then triggers it twice: the first dialog is
 * cancelled, the second is filled in by the table row and accepted. Text and selection of the view
 * are compared with the row after that.
 */
#include "core/commandids.h"
#include "editor/dialogsupport.h"
#include "support/apptest.h"
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace {

// Each wizard command from the menu, on the selection "old" in "[old]": a tag
// that replaces the selection, or a pair that wraps it and stays selected.
struct CommandCase {
    const char *name;
    int id;
    // Runs inside the open dialog, just before it is accepted; an empty one takes the dialog's
    // defaults.
    std::function<void(QDialog &)> fill;
    const char *result;
    bool wraps;   // the result stays selected; else the caret follows the tag
};

void SetCombo(QDialog &d, int id, const QString &text) { DialogItem<QComboBox>(&d, id)->setEditText(text); }
void SetEdit(QDialog &d, int id, const QString &text) { DialogItem<QLineEdit>(&d, id)->setText(text); }

const CommandCase kCommands[] = {
    {"dynamic_image", ID_OBJECT_DYNAMIC_IMAGE, [](QDialog &d) { SetCombo(d, 1120, "a.avi"); },
     R"([<img dynsrc="a.avi" border=0>])", false},
    {"link", ID_OBJECT_LINK, [](QDialog &d) { SetCombo(d, 1022, "x.org"); }, R"([<a href="http://x.org">old</a>])",
     true},
    {"marquee", ID_OBJECT_MARQUEE, [](QDialog &) {}, "[<marquee align=bottom behavior=alternate>old</marquee>]", true},
    {"frame", ID_OBJECT_FRAME,
     [](QDialog &d) {
         SetEdit(d, 1070, "f");
         SetEdit(d, 1071, "f.htm");
     },
     R"([<frame name="f" src="f.htm" frameborder=0 noresize scrolling=no>])", false},
};

class TagWizardCommand : public AppTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TagWizardCommand, RunsItsDialogAndEditsOnlyAfterOk)
{
    const CommandCase &c = GetParam();
    Start();
    frame()->UpdateCommandStates();
    EXPECT_FALSE(frame()->action(c.id)->isEnabled());   // no view to reach
    CHTMLView *v = app->NewDocument()->firstView();
    v->SetBytes("[old]");
    // Selects "old" without the brackets, which must survive each command and so show that nothing
    // outside the selection is touched.
    v->SetSelection(1, 4);
    frame()->UpdateCommandStates();
    EXPECT_TRUE(frame()->action(c.id)->isEnabled());

    ScriptedDialogs runner;
    // The step is queued before the trigger, because the dialog opens and closes within trigger().
    runner.steps << [](QDialog &d) { d.reject(); };
    frame()->action(c.id)->trigger();
    EXPECT_EQ(v->Bytes(), "[old]");

    runner.steps << [&c](QDialog &d) {
        c.fill(d);
        d.accept();
    };
    frame()->action(c.id)->trigger();
    EXPECT_EQ(v->Bytes(), c.result);
    // The position before the closing "]". The link result has 32 characters, so end is 31 and the
    // selection runs from 1 to 31; the image tag has 31 with its brackets, which puts the caret at
    // 30.
    const qsizetype end = qsizetype(strlen(c.result)) - 1;
    EXPECT_EQ(v->SelectionStart(), c.wraps ? 1 : end);
    EXPECT_EQ(v->SelectionEnd(), end);
    EXPECT_EQ(runner.runs, 2);
}

INSTANTIATE_TEST_SUITE_P(Commands, TagWizardCommand, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<CommandCase> &p) { return std::string(p.param.name); });

} // namespace
