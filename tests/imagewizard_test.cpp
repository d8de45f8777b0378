/*
 * Checks image tags at three levels: the builder on its own, the dialog that edits the tag's
 * record, and the command that shows the dialog and returns the tag. The dialog tests open
 * CImageDlg over a local ImageTagInfo, drive its controls by numeric id, and then read the record,
 * the shown messages and the profile store. The record is the link between the levels: OK fills
 * it, BuildImageTag turns it into text, and a later run over the same record shows it again. The
 * command tests must queue a scripted step before each run, because that step plays the user while
 * the dialog is open.
 */
#include "core/combohistory.h"
#include "core/profilestore.h"
#include "core/stringids.h"
#include "editor/dialogsupport.h"
#include "framework/strings.h"
#include "framework/updowncontrol.h"
#include "support/fakes.h"
#include "support/wizardtest.h"
#include "wizards/imagedlg.h"
#include "wizards/imagetag.h"
#include "wizards/imagewizard.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using F = ImageTagInfo;

// ---- The tag ----------------------------------------------------------------

struct TagCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores, as googletest requires.
    const char *name;
    ImageTagInfo info;
    // Expected text for tag case 0, with upper for tag case 1. Only tag and attribute words change
    // between them; the file name, alternate text and map name keep their letters.
    const char *lower;
    const char *upper;
};

// Hands the values on by position. Width and height have the same type, so swapping them would
// still compile and only show up as wrong tags.
ImageTagInfo Info(QString file, QString alt, QString map, uint8_t align, int32_t w, int32_t h, uint32_t flags)
{
    return {std::move(file), std::move(alt), std::move(map), align, w, h, flags};
}

class ImageTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(ImageTag, BuildsThePiecesInOrder)
{
    EXPECT_EQ(BuildImageTag(GetParam().info, 0).toStdString(), GetParam().lower);
    EXPECT_EQ(BuildImageTag(GetParam().info, 1).toStdString(), GetParam().upper);
}

// The flags decide what is written, not the values. In worked_example, width 50 with EmitWidth and
// WidthPercent gives width=50%, height 1 is left out because EmitHeight is not set, and border=0
// appears because KeepBorder is not set. A width of 0 is still written when its flag is on, and a
// Percent flag without its size flag adds nothing. ClientMap with an empty map name drops usemap
// but leaves ismap alone. Alignment 2 gives middle and 4 gives top, while 7 lies outside the names
// and leaves the value blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageTag,
    ::testing::Values(
        TagCase{"file_only", Info("a.gif", "", "", 0, 1, 1, 0), R"(<img src="a.gif" border=0>)",
                R"(<IMG SRC="a.gif" BORDER=0>)"},
        TagCase{"worked_example", Info("pics/logo.gif", "Logo", "", 2, 50, 1, F::EmitAlign | F::EmitWidth | F::WidthPercent),
                R"(<img src="pics/logo.gif" alt="Logo" align=middle width=50% border=0>)",
                R"(<IMG SRC="pics/logo.gif" ALT="Logo" ALIGN=MIDDLE WIDTH=50% BORDER=0>)"},
        TagCase{"every_attribute",
                Info("Map.GIF", "Our Map", "#Nav", 4, 640, 75, 0xFF),
                R"(<img src="Map.GIF" alt="Our Map" ismap usemap="#Nav" align=top width=640% height=75%>)",
                R"(<IMG SRC="Map.GIF" ALT="Our Map" ISMAP USEMAP="#Nav" ALIGN=TOP WIDTH=640% HEIGHT=75%>)"},
        TagCase{"pixels_and_border_kept", Info("a.gif", "", "", 0, 32, 16, F::EmitWidth | F::EmitHeight | F::KeepBorder),
                R"(<img src="a.gif" width=32 height=16>)", R"(<IMG SRC="a.gif" WIDTH=32 HEIGHT=16>)"},
        TagCase{"zero_width", Info("a.gif", "", "", 0, 0, 1, F::EmitWidth | F::KeepBorder),
                R"(<img src="a.gif" width=0>)", R"(<IMG SRC="a.gif" WIDTH=0>)"},
        TagCase{"usemap_without_a_name", Info("a.gif", "", "", 0, 1, 1, F::ClientMap | F::ServerMap | F::KeepBorder),
                R"(<img src="a.gif" ismap>)", R"(<IMG SRC="a.gif" ISMAP>)"},
        TagCase{"percent_without_size", Info("a.gif", "", "", 0, 9, 9, F::WidthPercent | F::HeightPercent),
                R"(<img src="a.gif" border=0>)", R"(<IMG SRC="a.gif" BORDER=0>)"},
        TagCase{"alignment_out_of_range", Info("a.gif", "", "", 7, 1, 1, F::EmitAlign),
                R"(<img src="a.gif" align= border=0>)", R"(<IMG SRC="a.gif" ALIGN= BORDER=0>)"}),
    [](const ::testing::TestParamInfo<TagCase> &p) { return std::string(p.param.name); });

// ---- The dialog -------------------------------------------------------------

class ImageDialog : public WizardDialogTest {
protected:
    // Static, so the scripted steps below can call it from lambdas that capture nothing.
    static void SetFile(QWidget *dlg, const QString &text) { SetComboText(dlg, 1011, text); }
};

TEST_F(ImageDialog, FirstUseShowsTheInitialRecord)
{
    ImageTagInfo record;
    CImageDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Text(&dlg, 1123), "1");
    EXPECT_EQ(Text(&dlg, 1052), "1");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1021)->currentText(), "Bottom");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1021)->count(), 5);
    for (int box : {1055, 1103, 1003, 1104, 1094, 1091, 1092, 1060}) EXPECT_FALSE(Ticked(&dlg, box)) << box;
    EXPECT_EQ(Item<QComboBox>(&dlg, 1011)->currentText(), "");
    // Each size runs box, number, Percent. The list also holds controls that are disabled in this
    // state, such as 1123 and 1093, so it checks the order of the chain and not where Tab would
    // stop right now.
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1011, 1166, 1090, 1055, 1123, 1103, 1003, 1052, 1104, 1060, 1021, 1094,
                                                 1091, 1092, 1093, 1, 2}));
}

TEST_F(ImageDialog, TabGoesFromEachBoxToItsNumberField)
{
    ImageTagInfo record;
    record.flags = ImageTagInfo::EmitWidth | ImageTagInfo::EmitHeight;
    CImageDlg dlg(nullptr, &record, Context());
    // The focus chain is a ring that also holds widgets Tab does not stop at, so the walk skips
    // those without the TabFocus bit. It ends at the latest when it comes back to a starting
    // widget that has the bit. It does not look at whether a widget is enabled.
    auto next = [](QWidget *w) {
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(next(Item(&dlg, 1055)), Item(&dlg, 1123));
    EXPECT_EQ(next(Item(&dlg, 1003)), Item(&dlg, 1052));
}

// Whatever the flags word, each box shows its bit, each dependent control is
// enabled exactly while its box is ticked, and each spin has the range its
// Percent box calls for.
TEST_F(ImageDialog, OpeningBringsEveryDependentControlIntoLine)
{
    // Each row is a box followed by the controls that depend on it. For 1055 these are the number
    // field 1123, its spin control 1056 and the Percent box 1103.
    const std::vector<Dependents> dependents = {
        {1055, {1123, 1056, 1103}}, {1003, {1052, 1053, 1104}}, {1060, {1021}}, {1092, {1093}}};
    for (uint32_t flags : {0x00u, 0xFFu, 0x42u, 0x40u, 0x84u, 0x21u, 0x18u, 0xC6u}) {
        ImageTagInfo record;
        record.flags = flags;
        record.mapName = "m";
        CImageDlg dlg(nullptr, &record, Context());
        ExpectInLine(&dlg, kImageFlagTable, flags, dependents);
        ExpectPercentRanges(&dlg);
    }
}

TEST_F(ImageDialog, ClearingWidthDisablesPercentButLeavesItTicked)
{
    ImageTagInfo record;
    record.fileName = "a.gif";
    record.flags = F::EmitWidth | F::WidthPercent;
    CImageDlg dlg(nullptr, &record, Context());
    Item<QCheckBox>(&dlg, 1055)->click();
    EXPECT_TRUE(Ticked(&dlg, 1103));
    EXPECT_FALSE(Item(&dlg, 1103)->isEnabled());
    // click() does nothing on a disabled button, so Percent has to be enabled by hand before it
    // can be unticked.
    Item<QCheckBox>(&dlg, 1103)->setEnabled(true);
    Item<QCheckBox>(&dlg, 1103)->click();   // a Percent click switches the range
    EXPECT_EQ(Item<UpDownControl>(&dlg, 1056)->maximum(), 32767);
    dlg.accept();
    // Both the width box and Percent are now off, so the accepted record yields a tag with no
    // width at all.
    EXPECT_EQ(BuildImageTag(record, 0), R"(<img src="a.gif" border=0>)");
}

TEST_F(ImageDialog, EmptyFileNameIsRefusedWithFocusOnIt)
{
    ImageTagInfo record;
    record.alternateText = "before";
    CImageDlg dlg(nullptr, &record, Context());
    SetText(&dlg, 1090, "changed");
    dlg.accept();
    // Rejected is also the result a QDialog starts with, so this shows that accept() stopped
    // before closing the dialog, not that someone cancelled it.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(messages.texts, QStringList(LoadString(IDS_NEED_FILENAME)));
    EXPECT_EQ(messages.icons[0], MessageIcon::Warning);
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1011));
    // The edited alternate text did not reach the record, so the checks come before any field is
    // copied. The empty write log shows the same for the history.
    EXPECT_EQ(record.alternateText, "before");
    EXPECT_TRUE(store.writeLog().isEmpty());
}

TEST_F(ImageDialog, ClientMapWithoutANameIsRefusedWithFocusOnTheName)
{
    ImageTagInfo record;
    CImageDlg dlg(nullptr, &record, Context());
    SetFile(&dlg, "a.gif");
    Item<QCheckBox>(&dlg, 1092)->click();
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(messages.texts, QStringList(LoadString(IDS_NEED_MAP_NAME)));
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1093));
    EXPECT_EQ(record, ImageTagInfo());

    // The refused dialog keeps its entries and can be accepted again: only the map name is added
    // here, and the tag still carries a.gif from before.
    SetText(&dlg, 1093, "nav");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(BuildImageTag(record, 0), R"(<img src="a.gif" usemap="nav" border=0>)");
}

TEST_F(ImageDialog, OkStoresEveryFieldAndSavesTheHistory)
{
    // Must be stored before the dialog is built, since the list is already filled when the
    // constructor returns.
    store.WriteProfileString(kImageHistory, "0", "old.gif");
    ImageTagInfo record;
    CImageDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Item<QComboBox>(&dlg, 1011)->itemText(0), "old.gif");
    SetFile(&dlg, "new.gif");
    SetText(&dlg, 1090, "Alt");
    SetText(&dlg, 1123, "");   // an emptied number reads as 0
    SetText(&dlg, 1052, "480");
    Item<QComboBox>(&dlg, 1021)->setCurrentIndex(3);
    // The order matters: 1104 depends on 1003 and ignores a click until that box is ticked. The
    // height stays 480 in the record even though Percent is switched on after the number was
    // entered.
    for (int box : {1055, 1003, 1104, 1091}) Item<QCheckBox>(&dlg, box)->click();
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(record, Info("new.gif", "Alt", "", 3, 0, 480, F::EmitWidth | F::EmitHeight | F::HeightPercent | F::ServerMap));
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"new.gif", "old.gif"}));
}

TEST_F(ImageDialog, LongFileNameIsUsedWholeButNotKeptInTheHistory)
{
    // 1 + 300 + 6 = 307 characters, too long for the history but not for the record.
    const QString longName = "/" + QString(300, 'd') + "/a.gif";
    ImageTagInfo record;
    CImageDlg dlg(nullptr, &record, Context());
    SetFile(&dlg, longName);
    dlg.accept();
    EXPECT_EQ(record.fileName, longName);
    EXPECT_TRUE(LoadHistory(store, kImageHistory).isEmpty());
}

TEST_F(ImageDialog, BrowseFillsTheFileNameWithTheFormattedPath)
{
    ImageTagInfo record;
    CImageDlg dlg(nullptr, &record, Context());
    // One answer for two clicks: the first click uses it up, and the second finds none, which
    // counts as a cancelled file dialog.
    files.answers << QStringList{"/web/site/img/a.gif"};
    Item<QPushButton>(&dlg, 1166)->click();
    EXPECT_EQ(Item<QComboBox>(&dlg, 1011)->currentText(), "img/a.gif");
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].filter, LoadString(IDS_IMAGE_FILTER));
    Item<QPushButton>(&dlg, 1166)->click();   // cancelled: the field keeps its text
    EXPECT_EQ(Item<QComboBox>(&dlg, 1011)->currentText(), "img/a.gif");
}

// ---- The command ------------------------------------------------------------

TEST_F(ImageDialog, SecondRunShowsTheLastOkNotACancelledRun)
{
    ScriptedDialogs dialogs;
    ImageTagInfo record;
    dialogs.steps << [](QDialog &dlg) {
        SetFile(&dlg, "first.gif");
        // The number can be set while its box is still unticked; ticking the box afterwards is
        // what puts width=50 in the tag.
        SetText(&dlg, 1123, "50");
        Item<QCheckBox>(&dlg, 1055)->click();
        dlg.accept();
    };
    const auto first = RunImageWizard(nullptr, Context(), record);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, R"(<img src="first.gif" width=50 border=0>)");
    EXPECT_EQ(first->end, "");

    dialogs.steps << [](QDialog &dlg) {
        SetFile(&dlg, "cancelled.gif");
        SetText(&dlg, 1123, "7");
        dlg.reject();
    };
    EXPECT_FALSE(RunImageWizard(nullptr, Context(), record));

    // Filled by the third step while its dialog is open and checked after the run, when that
    // dialog is gone.
    QString shownFile, shownWidth;
    bool shownWidthBox = false;
    dialogs.steps << [&](QDialog &dlg) {
        shownFile = Item<QComboBox>(&dlg, 1011)->currentText();
        shownWidth = Text(&dlg, 1123);
        shownWidthBox = Ticked(&dlg, 1055);
        dlg.reject();
    };
    RunImageWizard(nullptr, Context(), record);
    EXPECT_EQ(shownFile, "first.gif");
    EXPECT_EQ(shownWidth, "50");
    EXPECT_TRUE(shownWidthBox);
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"first.gif"}));
}

TEST_F(ImageDialog, UpperCaseTagsFromTheContext)
{
    ScriptedDialogs dialogs;
    ImageTagInfo record;
    // A changed copy of the context: tagCase 1 asks for capitals, and the file name Pic.gif still
    // keeps its own letters.
    WizardContext ctx = Context();
    ctx.tagCase = 1;
    dialogs.steps << [](QDialog &dlg) {
        SetFile(&dlg, "Pic.gif");
        dlg.accept();
    };
    EXPECT_EQ(RunImageWizard(nullptr, ctx, record)->start, R"(<IMG SRC="Pic.gif" BORDER=0>)");
}

} // namespace
