/*
 * Tests the table wizard from both ends: BuildTableTags, which turns a TableTagInfo record into
 * tags, and CTableDlg, which edits such a record. The tag tests run a list of records, each built
 * in lower and in upper case. The dialog tests open the dialog on a record, work its controls by
 * number and look at the record after accept or reject, often building the tags from it too.
 * Colour choices are steps queued beforehand, which the Change buttons use up in order.
 */
#include "core/combohistory.h"
#include "core/profilestore.h"
#include "editor/dialogsupport.h"
#include "framework/updowncontrol.h"
#include "support/wizardtest.h"
#include "wizards/tabledlg.h"
#include "wizards/tabletag.h"
#include "wizards/wizardrun.h"
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using F = TableTagInfo;

// ---- The tags ---------------------------------------------------------------

struct TagCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    TableTagInfo info;
    const char *lower;
    const char *upper;
};

// Fields that the change leaves alone keep their initial values, which is how a case can expect
// width=1 without setting a width.
TableTagInfo With(uint32_t flags, std::function<void(TableTagInfo &)> change = {})
{
    TableTagInfo info;
    info.flags = flags;
    if (change) change(info);
    return info;
}

class TableTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(TableTag, BuildsThePiecesInOrder)
{
    // The second argument is the tag case: 0 gives lower, 1 upper. It reaches attribute names and
    // words such as right, but not the image path, which stays Img/Back.GIF in both.
    const WizardText lower = BuildTableTags(GetParam().info, 0), upper = BuildTableTags(GetParam().info, 1);
    EXPECT_EQ(lower.start.toStdString(), GetParam().lower);
    EXPECT_EQ(upper.start.toStdString(), GetParam().upper);
    EXPECT_EQ(lower.end, "</table>");
    EXPECT_EQ(upper.end, "</TABLE>");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableTag,
    ::testing::Values(
        TagCase{"first_use", TableTagInfo(), "<table>", "<TABLE>"},
        TagCase{"worked_example",
                With(F::EmitWidth | F::WidthPercent | F::EmitBorder | F::EmitBgColor,
                     [](TableTagInfo &i) {
                         i.width = 100;
                         i.border = 2;
                         i.backgroundColor = MakeColorRef(255, 255, 255);
                     }),
                "<table width=100% border=2 bgcolor=#FFFFFF>", "<TABLE WIDTH=100% BORDER=2 BGCOLOR=#FFFFFF>"},
        TagCase{"every_attribute",
                With(0x37FF,
                     [](TableTagInfo &i) {
                         // The flags include both Percent bits, so 640 is written as 640%: the
                         // builder does not hold a percentage to 100.
                         i.width = 640;
                         i.height = 48;
                         // A border of 0 is still written, because the flag decides whether an
                         // attribute appears, not its value.
                         i.border = 0;
                         i.backgroundImage = "Img/Back.GIF";
                         i.alignment = 2;
                         i.verticalAlignment = 1;
                         // The arguments are red, green and blue, so this gives #0000AB. The other
                         // three colours are left alone and show the initial ones: BFBFBF, FFFFFF
                         // and 7F7F7F.
                         i.borderColor = MakeColorRef(0, 0, 0xAB);
                     }),
                R"(<table width=640% height=48% border=0 background="Img/Back.GIF" align=right valign=top )"
                "bgcolor=#BFBFBF bordercolor=#0000AB bordercolorlight=#FFFFFF bordercolordark=#7F7F7F>",
                R"(<TABLE WIDTH=640% HEIGHT=48% BORDER=0 BACKGROUND="Img/Back.GIF" ALIGN=RIGHT VALIGN=TOP )"
                "BGCOLOR=#BFBFBF BORDERCOLOR=#0000AB BORDERCOLORLIGHT=#FFFFFF BORDERCOLORDARK=#7F7F7F>"},
        TagCase{"pixels_and_default_words", With(F::EmitWidth | F::EmitHeight | F::EmitAlign | F::EmitVAlign),
                "<table width=1 height=1 align=center valign=bottom>",
                "<TABLE WIDTH=1 HEIGHT=1 ALIGN=CENTER VALIGN=BOTTOM>"},
        TagCase{"ticked_background_without_an_image", With(F::EmitBackground), "<table>", "<TABLE>"},
        TagCase{"unused_bits_and_percent_alone", With(0x0200 | 0x0800 | F::WidthPercent | F::HeightPercent),
                "<table>", "<TABLE>"},
        TagCase{"alignments_out_of_range", With(F::EmitAlign | F::EmitVAlign, [](TableTagInfo &i) {
                    // Alignment 2 is right and vertical alignment 1 is top, so both values here
                    // lie one past the last word. The attribute is still written, with nothing
                    // after its equals sign.
                    i.alignment = 3;
                    i.verticalAlignment = 2;
                }),
                "<table align= valign=>", "<TABLE ALIGN= VALIGN=>"}),
    [](const ::testing::TestParamInfo<TagCase> &p) { return std::string(p.param.name); });

// ---- The dialog -------------------------------------------------------------

class TableDialog : public WizardDialogTest {
protected:
    // Must be called before the click that opens the chooser, since the click runs the chooser at
    // once.
    void ChooseNext(const char *name, bool ok = true) { ChooseColorNext(dialogs, name, ok); }

    // Serves the colour chooser and also the wizard itself when RunTagWizard runs it, so the steps
    // of both share one queue.
    ScriptedDialogs dialogs;
};

TEST_F(TableDialog, FirstUseShowsTheInitialRecord)
{
    TableTagInfo record;
    CTableDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Text(&dlg, 1123), "1");
    EXPECT_EQ(Text(&dlg, 1052), "1");
    EXPECT_EQ(Text(&dlg, 1124), "0");
    // A border may be 0, while width and height start at 1.
    EXPECT_EQ(Item<UpDownControl>(&dlg, 1061)->minimum(), 0);
    EXPECT_EQ(Item<UpDownControl>(&dlg, 1061)->maximum(), 32767);
    EXPECT_EQ(Item<QComboBox>(&dlg, 1021)->currentText(), "Center");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1021)->count(), 3);
    EXPECT_EQ(Item<QComboBox>(&dlg, 1022)->currentText(), "Bottom");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1022)->count(), 2);
    for (const CheckFlagEntry *row = kTableFlagTable; row->controlId != kEndOfFlagTable; ++row)
        EXPECT_FALSE(Ticked(&dlg, row->controlId)) << row->controlId;
    // These are the initial colours in decimal: 191 is BF, 255 is FF and 127 is 7F, as in the tags
    // of the every_attribute case.
    EXPECT_EQ(SwatchColor(&dlg, 1065), QColor(191, 191, 191));
    EXPECT_EQ(SwatchColor(&dlg, 1094), QColor(191, 191, 191));
    EXPECT_EQ(SwatchColor(&dlg, 1068), QColor(255, 255, 255));
    EXPECT_EQ(SwatchColor(&dlg, 1069), QColor(127, 127, 127));
    dlg.accept();
    // Opening and accepting without a change must give back the same record; a control that loads
    // or stores its field wrongly shows up here.
    EXPECT_EQ(record, TableTagInfo());
}

// A swatch is sunken into the dialog, so that a white one (the raised border's
// first colour) still shows where it is on a light dialog.
TEST_F(TableDialog, SwatchesShowTheirEdgeWhateverTheirColour)
{
    TableTagInfo record;
    CTableDlg dlg(nullptr, &record, Context());
    for (int id : {1065, 1094, 1068, 1069}) {
        // grab paints the control into an image, so the dialog need not be on screen.
        const QImage image = Item(&dlg, id)->grab().toImage();
        const QColor fill = SwatchColor(&dlg, id);
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), fill) << id;
        // The corner pixel belongs to the edge, the centre one to the fill.
        EXPECT_NE(image.pixelColor(0, 0), fill) << id;
    }
}

// Whatever the flags word, each box shows its bit, each dependent control is
// enabled exactly while its box is ticked, the swatches stay enabled, and the
// width and height spins have the range their Percent boxes call for.
TEST_F(TableDialog, OpeningBringsEveryDependentControlIntoLine)
{
    // Box 1055 governs the width's edit 1123, its spin 1056 and its Percent box 1103; 1003 does
    // the same for the height. A Percent box is therefore itself a dependent, disabled while its
    // dimension is not ticked.
    const struct {
        int box;
        std::vector<int> controls;
    } dependents[] = {{1055, {1123, 1056, 1103}}, {1003, {1052, 1053, 1104}}, {1057, {1124, 1061}},
                      {1059, {1011, 1166}},       {1060, {1021}},             {1058, {1022}},
                      {1006, {1066}},             {1063, {1070}},             {1064, {1071}},
                      {1067, {1072}}};
    // The first two words set none and all of the flags, the rest a few bits each, so that a
    // control tied to the wrong box is noticed. 0x0214 also holds 0x0200, which has no attribute.
    for (uint32_t flags : {0x0000u, 0x37FFu, 0x1000u, 0x2002u, 0x1001u, 0x0540u, 0x00A8u, 0x0214u}) {
        TableTagInfo record;
        record.flags = flags;
        CTableDlg dlg(nullptr, &record, Context());
        for (const CheckFlagEntry *row = kTableFlagTable; row->controlId != kEndOfFlagTable; ++row)
            EXPECT_EQ(Ticked(&dlg, row->controlId), (flags & row->flag) != 0) << flags << " " << row->controlId;
        for (const auto &d : dependents)
            for (int id : d.controls) EXPECT_EQ(Item(&dlg, id)->isEnabled(), Ticked(&dlg, d.box)) << flags << " " << id;
        for (int swatch : {1065, 1094, 1068, 1069}) EXPECT_TRUE(Item(&dlg, swatch)->isEnabled());
        // The range follows the Percent bit alone, whether or not the width box is ticked.
        EXPECT_EQ(Item<UpDownControl>(&dlg, 1056)->maximum(), flags & F::WidthPercent ? 100 : 32767) << flags;
        EXPECT_EQ(Item<UpDownControl>(&dlg, 1053)->maximum(), flags & F::HeightPercent ? 100 : 32767) << flags;
        EXPECT_EQ(Item<UpDownControl>(&dlg, 1053)->minimum(), 1);
    }
}

TEST_F(TableDialog, ChangeRepaintsItsSwatchWithoutItsAttributeWhileTheBoxIsClear)
{
    TableTagInfo record;
    CTableDlg dlg(nullptr, &record, Context());
    Item(&dlg, 1071)->setEnabled(true);   // as if Raised border had been ticked, then cleared
    ChooseNext("Red");
    Click(&dlg, 1071);
    EXPECT_EQ(SwatchColor(&dlg, 1068), QColor(255, 0, 0));
    EXPECT_EQ(SwatchColor(&dlg, 1065), QColor(191, 191, 191));
    dlg.accept();
    // OK stores the colour although its box is clear; only the missing flag keeps the attribute
    // out of the tag.
    EXPECT_EQ(record.raisedBorderColor, MakeColorRef(255, 0, 0));
    EXPECT_EQ(BuildTableTags(record, 0).start, "<table>");
}

// Each Change button works on its own colour, and each colour is written under
// its own attribute.
TEST_F(TableDialog, EachChangeButtonSetsItsOwnColour)
{
    TableTagInfo record;
    // Ticks the four boxes on opening, which enables their Change buttons. A click on a disabled
    // button does nothing and would leave its step in the queue for the next one.
    record.flags = F::EmitBgColor | F::EmitBorderColor | F::EmitRaisedColor | F::EmitDepressedColor;
    CTableDlg dlg(nullptr, &record, Context());
    ChooseNext("Navy");
    Click(&dlg, 1066);
    ChooseNext("Maroon");
    Click(&dlg, 1070);
    ChooseNext("Lime");
    Click(&dlg, 1071);
    ChooseNext("Olive");
    Click(&dlg, 1072);
    ChooseNext("Aqua", false);   // cancelled: the colour stays
    Click(&dlg, 1072);
    // Still the olive of the run before, 127, 127, 0, which the tag below writes as 7F7F00.
    EXPECT_EQ(SwatchColor(&dlg, 1069), QColor(127, 127, 0));
    dlg.accept();
    EXPECT_EQ(BuildTableTags(record, 0).start,
              "<table bgcolor=#00007F bordercolor=#7F0000 bordercolorlight=#00FF00 bordercolordark=#7F7F00>");
}

TEST_F(TableDialog, CancelKeepsTheColoursChangedDuringTheRun)
{
    TableTagInfo record;
    // Queued first because the wizard opens first; the chooser's step must follow it in the queue.
    dialogs.steps << [](QDialog &dlg) {
        // Ticking the box enables the Change button clicked next.
        Click(&dlg, 1006);
        Click(&dlg, 1066);   // runs the chooser's step, next in the script
        EXPECT_EQ(SwatchColor(&dlg, 1065), QColor(255, 255, 0));
        dlg.reject();
    };
    ChooseNext("Yellow");
    EXPECT_FALSE(RunTagWizard<CTableDlg>(nullptr, Context(), record, BuildTableTags));
    // After the rejected run the record compares equal to a fresh one, and the run itself gave no
    // tags.
    EXPECT_EQ(record, TableTagInfo());
}

TEST_F(TableDialog, OkStoresEveryField)
{
    TableTagInfo record;
    CTableDlg dlg(nullptr, &record, Context());
    Item<QLineEdit>(&dlg, 1123)->setText("");   // an emptied number reads as 0
    // Typed while the spin still goes to 32767. Ticking Percent lowers the maximum to 100, yet 300
    // is what the record gets, so OK does not clamp it; the width of 0 likewise passes below the
    // minimum of 1.
    Item<QLineEdit>(&dlg, 1052)->setText("300");
    Item<QLineEdit>(&dlg, 1124)->setText("4");
    Item<QComboBox>(&dlg, 1011)->setEditText("back.gif");
    Item<QComboBox>(&dlg, 1021)->setCurrentIndex(1);
    Item<QComboBox>(&dlg, 1022)->setCurrentIndex(1);
    // Order matters: 1003 comes before 1104, because the Percent box ignores clicks until its
    // height box is ticked. 1059 is left out, so the image name is stored but not written in the
    // tag.
    for (int box : {1055, 1003, 1104, 1057, 1060, 1058}) Click(&dlg, box);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    TableTagInfo expected;
    expected.width = 0;
    expected.height = 300;
    expected.border = 4;
    expected.backgroundImage = "back.gif";
    expected.alignment = 1;
    expected.verticalAlignment = 1;
    expected.flags = F::EmitWidth | F::EmitHeight | F::HeightPercent | F::EmitBorder | F::EmitAlign | F::EmitVAlign;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(BuildTableTags(record, 0).start, "<table width=0 height=300% border=4 align=left valign=top>");
}

TEST_F(TableDialog, BackgroundImageJoinsTheHistoryOnlyWhenItsBoxIsTicked)
{
    // Seeds the history with one older entry, which is also the first write in the store's log.
    store.WriteProfileString(kImageHistory, "0", "old.gif");
    TableTagInfo record;
    {
        CTableDlg dlg(nullptr, &record, Context());
        EXPECT_EQ(Item<QComboBox>(&dlg, 1011)->itemText(0), "old.gif");
        Item<QComboBox>(&dlg, 1011)->setEditText("unticked.gif");
        dlg.accept();
    }
    EXPECT_EQ(store.writeLog().size(), 1);   // only the entry written above
    EXPECT_EQ(record.backgroundImage, "unticked.gif");

    CTableDlg dlg(nullptr, &record, Context());
    // The record's image is shown, not the newest entry of the history, which is still old.gif.
    EXPECT_EQ(Item<QComboBox>(&dlg, 1011)->currentText(), "unticked.gif");
    Click(&dlg, 1059);
    Item<QComboBox>(&dlg, 1011)->setEditText("ticked.gif");
    dlg.accept();
    // Newest first; unticked.gif never got in, although the record held it between the two runs.
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"ticked.gif", "old.gif"}));
    EXPECT_EQ(BuildTableTags(record, 0).start, R"(<table background="ticked.gif">)");
}

TEST_F(TableDialog, BrowseFillsTheBackgroundImageWithTheFormattedPath)
{
    TableTagInfo record;
    // Enables the Browse button, which depends on the background box.
    record.flags = F::EmitBackground;
    CTableDlg dlg(nullptr, &record, Context());
    // The context's document is /web/site/index.htm with relative paths on, so the chosen path
    // loses /web/site/ and becomes img/back.gif.
    files.answers << QStringList{"/web/site/img/back.gif"};
    Click(&dlg, 1166);
    EXPECT_EQ(Item<QComboBox>(&dlg, 1011)->currentText(), "img/back.gif");
}

TEST_F(TableDialog, SecondRunShowsTheLastOkColoursIncluded)
{
    TableTagInfo record;
    // Each box is clicked before the controls it enables: 1055 before Percent 1103, 1006 before
    // Change 1066.
    dialogs.steps << [](QDialog &dlg) {
        Click(&dlg, 1055);
        Item<QLineEdit>(&dlg, 1123)->setText("80");
        Click(&dlg, 1103);
        Click(&dlg, 1006);
        Click(&dlg, 1066);
        dlg.accept();
    };
    ChooseNext("Teal");
    WizardContext ctx = Context();
    // Asks for upper case, since the run hands the context's tag case on to BuildTableTags.
    ctx.tagCase = 1;
    const auto first = RunTagWizard<CTableDlg>(nullptr, ctx, record, BuildTableTags);
    // Stops the test here on failure, as the lines below dereference the result.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, "<TABLE WIDTH=80% BGCOLOR=#007F7F>");
    EXPECT_EQ(first->end, "</TABLE>");

    // The second dialog is a new one, so the record is all that carries the values over, the
    // Percent range and the colour 0, 127, 127 among them.
    dialogs.steps << [](QDialog &dlg) {
        EXPECT_EQ(Text(&dlg, 1123), "80");
        EXPECT_TRUE(Ticked(&dlg, 1103));
        EXPECT_EQ(Item<UpDownControl>(&dlg, 1056)->maximum(), 100);
        EXPECT_EQ(SwatchColor(&dlg, 1065), QColor(0, 127, 127));
        dlg.reject();
    };
    EXPECT_FALSE(RunTagWizard<CTableDlg>(nullptr, ctx, record, BuildTableTags));
    // Two runs of the wizard and one of the colour chooser.
    EXPECT_EQ(dialogs.runs, 3);
}

} // namespace

namespace {
// Tab goes through the controls in the order the dialogs list them.
TEST_F(WizardDialogTest, TableTabOrderFollowsTheControlList)
{
    TableTagInfo record;
    CTableDlg dlg(nullptr, &record, Context());
    // The initial record leaves every box clear, so many of these controls are disabled; they are
    // listed all the same, because ControlTabOrder looks at the focus policy and not at whether a
    // control is enabled. The spins 1056, 1053 and 1061 are not among the stops; their edits are.
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1055, 1123, 1103, 1003, 1052, 1104, 1057, 1124, 1059, 1011, 1166, 1006,
                                                1066, 1063, 1070, 1064, 1071, 1067, 1072, 1060, 1021, 1058, 1022, 1200, 1202,
                                                1204, 1, 2}));
}
} // namespace
