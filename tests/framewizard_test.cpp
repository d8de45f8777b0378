/*
 * Tests the frame wizard from the tag text through the dialog to complete runs. A table of records
 * checks the builder in both tag cases; the dialog tests then set controls by id and compare the
 * stored record, and the last test passes one record through three runs. The flags tie the parts
 * together: each tick box stands for a flag, and the builder reads those flags to decide which
 * attributes to write.
 */
#include "core/stringids.h"
#include "framework/strings.h"
#include "support/wizardtest.h"
#include "wizards/framedlg.h"
#include "wizards/frametag.h"
#include "wizards/wizardrun.h"
#include <QPushButton>

namespace {

using F = FrameTagInfo;

// Builds a whole record in one expression, for the table rows and for comparing every field at
// once.
FrameTagInfo Info(QString name, QString source, int32_t w, int32_t h, uint8_t align, uint32_t flags)
{
    return {std::move(name), std::move(source), w, h, align, flags};
}

// ---- The tag ----------------------------------------------------------------

struct TagCase {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char *name;
    FrameTagInfo info;
    // The expected texts for tag cases 0 and 1; names and sources keep their own letters in both.
    const char *lower;
    const char *upper;
};

class FrameTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(FrameTag, BuildsThePiecesInOrder)
{
    EXPECT_EQ(BuildFrameTag(GetParam().info, 0).toStdString(), GetParam().lower);
    EXPECT_EQ(BuildFrameTag(GetParam().info, 1).toStdString(), GetParam().upper);
}

// Border and resizing work in reverse: frameborder=0 and noresize are written unless KeepBorder
// and AllowResize are set. Scrolling is written either way, as yes or no. A size depends on its
// Emit flag and not on its value, so width=0 still appears, and each size has its own percent
// flag: WidthPercent leaves height=120 without a sign. Alignment 0 is left and 1 is right; 2 lies
// past the list and gives an empty word.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTag,
    ::testing::Values(
        TagCase{"first_use", Info("main", "main.htm", 1, 1, 0, 0),
                R"(<frame name="main" src="main.htm" frameborder=0 noresize scrolling=no>)",
                R"(<FRAME NAME="main" SRC="main.htm" FRAMEBORDER=0 NORESIZE SCROLLING=NO>)"},
        TagCase{"worked_example", Info("main", "main.htm", 30, 1, 0, F::EmitWidth | F::WidthPercent | F::Scroll),
                R"(<frame name="main" src="main.htm" width=30% frameborder=0 noresize scrolling=yes>)",
                R"(<FRAME NAME="main" SRC="main.htm" WIDTH=30% FRAMEBORDER=0 NORESIZE SCROLLING=YES>)"},
        TagCase{"border_resize_and_scroll_kept", Info("Nav", "Nav.HTM", 1, 1, 0, F::KeepBorder | F::AllowResize | F::Scroll),
                R"(<frame name="Nav" src="Nav.HTM" scrolling=yes>)", R"(<FRAME NAME="Nav" SRC="Nav.HTM" SCROLLING=YES>)"},
        TagCase{"height_without_the_width_percent", Info("a", "b", 9, 120, 0, F::EmitHeight | F::WidthPercent | F::KeepBorder),
                R"(<frame name="a" src="b" height=120 noresize scrolling=no>)",
                R"(<FRAME NAME="a" SRC="b" HEIGHT=120 NORESIZE SCROLLING=NO>)"},
        TagCase{"zero_width_and_right", Info("a", "b", 0, 1, 1, F::EmitWidth | F::EmitAlign | F::KeepBorder | F::AllowResize),
                R"(<frame name="a" src="b" width=0 align=right scrolling=no>)",
                R"(<FRAME NAME="a" SRC="b" WIDTH=0 ALIGN=RIGHT SCROLLING=NO>)"},
        TagCase{"alignment_outside_the_list", Info("a", "b", 1, 1, 2, F::EmitAlign | F::KeepBorder | F::AllowResize),
                R"(<frame name="a" src="b" align= scrolling=no>)", R"(<FRAME NAME="a" SRC="b" ALIGN= SCROLLING=NO>)"}),
    [](const ::testing::TestParamInfo<TagCase> &p) { return std::string(p.param.name); });

// ---- The dialog -------------------------------------------------------------

class FrameDialog : public WizardDialogTest {};

TEST_F(FrameDialog, FirstUseShowsTheInitialRecordInTemplateOrder)
{
    FrameTagInfo record;
    CFrameDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Text(&dlg, 1123), "1");
    EXPECT_EQ(Text(&dlg, 1052), "1");
    EXPECT_EQ(ComboText(&dlg, 1100), "Left");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1100)->count(), 2);
    // The flag table ends with a marker row instead of having a count, so this loop also covers
    // boxes added to it later.
    for (const CheckFlagEntry *row = kFrameFlagTable; row->controlId != kEndOfFlagTable; ++row)
        EXPECT_FALSE(Ticked(&dlg, row->controlId)) << row->controlId;
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1070, 1071, 1085, 1055, 1123, 1103, 1003, 1052, 1104, 1099, 1100, 1094,
                                                 1093, 1095, 1, 2}));
}

TEST_F(FrameDialog, OpeningBringsEveryDependentControlIntoLine)
{
    // Each entry pairs a tick box with the controls that depend on it; box 1003, for example,
    // governs 1052, 1053 and 1104.
    const std::vector<Dependents> dependents = {{1055, {1123, 1056, 1103}}, {1003, {1052, 1053, 1104}}, {1099, {1100}}};
    // Runs from no flags through the low eight together to several mixtures. Each value gets a new
    // dialog, because the state under test is the one set at opening, before any click.
    for (uint32_t flags : {0x00u, 0xFFu, 0x41u, 0x82u, 0x40u, 0x3Cu}) {
        FrameTagInfo record;
        record.flags = flags;
        CFrameDlg dlg(nullptr, &record, Context());
        ExpectInLine(&dlg, kFrameFlagTable, flags, dependents);
        ExpectPercentRanges(&dlg);
    }
}

// The name is checked first, then the source; nothing is stored until both pass.
TEST_F(FrameDialog, NameThenSourceAreRequiredWithFocusOnEach)
{
    FrameTagInfo record;
    CFrameDlg dlg(nullptr, &record, Context());
    // Both fields are empty here, yet one message appears, for the name. The source is reported at
    // the second OK, once the name is filled in.
    dlg.accept();
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1070));
    SetText(&dlg, 1070, "main");
    dlg.accept();
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1071));
    EXPECT_EQ(messages.texts, QStringList({LoadString(IDS_NEED_OBJECT_NAME), LoadString(IDS_NEED_FILENAME)}));
    EXPECT_EQ(messages.icons, QList<MessageIcon>({MessageIcon::Warning, MessageIcon::Warning}));
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(record, FrameTagInfo());
}

TEST_F(FrameDialog, OkStoresEveryFieldAndWritesNoProfile)
{
    FrameTagInfo record;
    CFrameDlg dlg(nullptr, &record, Context());
    SetText(&dlg, 1070, "nav");
    SetText(&dlg, 1071, "nav.htm");
    SetText(&dlg, 1123, "");   // an emptied number reads as 0
    SetText(&dlg, 1052, "25");
    // The row number is what gets stored: row 1, right, becomes alignment 1.
    Item<QComboBox>(&dlg, 1100)->setCurrentIndex(1);
    // Box 1003 has to come before 1104, which depends on it. The width box stays clear, yet the
    // emptied width is still stored as 0: a clear box keeps a number out of the tag, not out of
    // the record.
    for (int box : {1003, 1104, 1099, 1093}) Click(&dlg, box);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(record, Info("nav", "nav.htm", 0, 25, 1, F::EmitHeight | F::HeightPercent | F::EmitAlign | F::AllowResize));
    EXPECT_TRUE(store.writeLog().isEmpty());
}

TEST_F(FrameDialog, BrowseFillsTheSourceWithAnHtmlFile)
{
    FrameTagInfo record;
    CFrameDlg dlg(nullptr, &record, Context());
    // The chooser answers with a full path, and the field receives it as a relative one, without
    // "/web/site/".
    files.answers << QStringList{"/web/site/frames/top.htm"};
    Click(&dlg, 1085);
    EXPECT_EQ(Text(&dlg, 1071), "frames/top.htm");
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].filter, LoadString(IDS_HTML_FILTER));
    Click(&dlg, 1085);   // cancelled: the field keeps its text
    EXPECT_EQ(Text(&dlg, 1071), "frames/top.htm");
}

// ---- The run ----------------------------------------------------------------

TEST_F(FrameDialog, CancelChangesNothingAndTheNextRunShowsTheLastOk)
{
    ScriptedDialogs dialogs;
    FrameTagInfo record;
    // Captures the record by reference, so each run opens with what the last OK left in it.
    auto run = [&] { return RunTagWizard<CFrameDlg>(nullptr, Context(), record, BuildFrameTag); };
    dialogs.steps << [](QDialog &dlg) {
        SetText(&dlg, 1070, "main");
        SetText(&dlg, 1071, "main.htm");
        Click(&dlg, 1095);
        dlg.accept();
    };
    const auto first = run();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, R"(<frame name="main" src="main.htm" frameborder=0 noresize scrolling=yes>)");
    EXPECT_EQ(first->end, "");

    // Changes a text and a tick box before cancelling, so that a leak of either into the record
    // would show.
    dialogs.steps << [](QDialog &dlg) {
        SetText(&dlg, 1070, "cancelled");
        Click(&dlg, 1094);
        dlg.reject();
    };
    EXPECT_FALSE(run());
    EXPECT_EQ(record, Info("main", "main.htm", 1, 1, 0, F::Scroll));

    dialogs.steps << [](QDialog &dlg) {
        EXPECT_EQ(Text(&dlg, 1070), "main");
        EXPECT_TRUE(Ticked(&dlg, 1095));
        EXPECT_FALSE(Ticked(&dlg, 1094));
        dlg.reject();
    };
    run();
    // The last checks sit inside a step, and would pass unnoticed if that step never ran; the
    // count shows that all three did.
    EXPECT_EQ(dialogs.runs, 3);
}

} // namespace
