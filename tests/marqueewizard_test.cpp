/*
 * Checks the marquee wizard in three layers: the tags built from a MarqueeTagInfo record, the
 * dialog that edits such a record, and the run that joins the two. The dialog fills its controls
 * from the record when it is constructed and writes back on OK, so a cancelled dialog leaves the
 * record as it was. The same record is passed to one run after another, which is how the wizard
 * remembers the last OK. The colour chooser is a second dialog opened from inside the first, and
 * both draw their scripted steps from one queue.
 */
#include "support/wizardtest.h"
#include "wizards/marqueedlg.h"
#include "wizards/marqueetag.h"
#include "wizards/wizardrun.h"
#include <QFrame>
#include <QListWidget>
#include <QPushButton>

namespace {

using F = MarqueeTagInfo;

// The first three arguments are list indexes: alignment bottom, middle, top; behavior alternate,
// scroll, slide; direction left, right. Info(2, 1, 1, 0) is therefore top, scroll, right. The
// numbers and the colour keep the record's initial values.
MarqueeTagInfo Info(uint8_t align, uint8_t behavior, uint8_t direction, uint32_t flags)
{
    MarqueeTagInfo info;
    info.alignment = align;
    info.behavior = behavior;
    info.direction = direction;
    info.flags = flags;
    return info;
}

// ---- The tags ---------------------------------------------------------------

struct TagCase {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char *name;
    MarqueeTagInfo info;
    const char *lowerStart;
    const char *upperStart;
};

class MarqueeTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(MarqueeTags, BuildThePiecesInOrder)
{
    const WizardText lower = BuildMarqueeTags(GetParam().info, 0);
    const WizardText upper = BuildMarqueeTags(GetParam().info, 1);
    EXPECT_EQ(lower.start.toStdString(), GetParam().lowerStart);
    EXPECT_EQ(upper.start.toStdString(), GetParam().upperStart);
    EXPECT_EQ(lower.end, "</marquee>");
    EXPECT_EQ(upper.end, "</MARQUEE>");
}

MarqueeTagInfo WorkedExample()
{
    // The loop count is left at its initial 0, which is written as loop=infinite.
    MarqueeTagInfo info = Info(0, 0, 0, F::EmitLoop | F::EmitBackground);
    info.background = MakeColorRef(255, 255, 0);
    return info;
}

MarqueeTagInfo Everything()
{
    // 0xFF turns on every attribute and both percent signs. A scroll amount of 0 is still written
    // as 0, unlike a loop count of 0.
    MarqueeTagInfo info = Info(2, 2, 1, 0xFF);
    info.width = 80;
    info.height = 20;
    info.scrollAmount = 0;
    info.scrollDelay = 85;
    info.loopCount = 5;
    info.background = MakeColorRef(0, 0, 255);
    return info;
}

MarqueeTagInfo PixelsAndCountsWithoutTheirBoxes()
{
    // Flags decide what is written, not the values: scrollAmount 9 and loopCount 2 have no flag
    // here and stay out of the tag. The percent flag is set for the height alone, giving width=300
    // but height=50%.
    MarqueeTagInfo info = Info(1, 1, 0, F::EmitWidth | F::EmitHeight | F::HeightPercent);
    info.width = 300;
    info.height = 50;
    info.scrollAmount = 9;
    info.loopCount = 2;
    return info;
}

// In the last case the alignment and behavior indexes lie past their lists, so both attributes are
// written with an empty value. Direction 2 writes nothing, just as left does; right is the one
// direction that appears in a tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarqueeTags,
    ::testing::Values(
        TagCase{"first_use", MarqueeTagInfo(), "<marquee align=bottom behavior=alternate>",
                "<MARQUEE ALIGN=BOTTOM BEHAVIOR=ALTERNATE>"},
        TagCase{"worked_example", WorkedExample(), "<marquee align=bottom behavior=alternate bgcolor=#FFFF00 loop=infinite>",
                "<MARQUEE ALIGN=BOTTOM BEHAVIOR=ALTERNATE BGCOLOR=#FFFF00 LOOP=INFINITE>"},
        TagCase{"right_is_written_after_the_behaviour", Everything(),
                "<marquee align=top behavior=slide direction=right width=80% height=20% bgcolor=#0000FF "
                "scrollamount=0 scrolldelay=85 loop=5>",
                "<MARQUEE ALIGN=TOP BEHAVIOR=SLIDE DIRECTION=RIGHT WIDTH=80% HEIGHT=20% BGCOLOR=#0000FF "
                "SCROLLAMOUNT=0 SCROLLDELAY=85 LOOP=5>"},
        TagCase{"only_their_boxes_write_values", PixelsAndCountsWithoutTheirBoxes(),
                "<marquee align=middle behavior=scroll width=300 height=50%>",
                "<MARQUEE ALIGN=MIDDLE BEHAVIOR=SCROLL WIDTH=300 HEIGHT=50%>"},
        TagCase{"indexes_outside_the_lists", Info(3, 9, 2, 0), "<marquee align= behavior=>", "<MARQUEE ALIGN= BEHAVIOR=>"}),
    [](const ::testing::TestParamInfo<TagCase> &p) { return std::string(p.param.name); });

// ---- The dialog -------------------------------------------------------------

class MarqueeDialog : public WizardDialogTest {
protected:
    static QColor SwatchColor(QWidget *dlg) { return Item<QFrame>(dlg, 1008)->palette().color(QPalette::Window); }
    // Picks named colour `row` in the colour chooser and presses OK there.
    static std::function<void(QDialog &)> ChooseNamedColor(int row)
    {
        // The step runs long after this function has returned, so row is captured by value.
        return [row](QDialog &chooser) {
            chooser.findChild<QListWidget *>("1009")->setCurrentRow(row);
            chooser.accept();
        };
    }
};

TEST_F(MarqueeDialog, FirstUseShowsTheInitialRecordInTemplateOrder)
{
    MarqueeTagInfo record;
    CMarqueeDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(ComboText(&dlg, 1021), "Bottom");
    EXPECT_EQ(ComboText(&dlg, 1022), "Alternate");
    EXPECT_EQ(ComboText(&dlg, 1023), "Left");
    EXPECT_EQ(Item<QComboBox>(&dlg, 1023)->count(), 2);
    const std::pair<int, const char *> numbers[] = {{1123, "1"}, {1052, "1"}, {1109, "0"}, {1108, "0"}, {1099, "0"}};
    for (const auto &[id, text] : numbers) EXPECT_EQ(Text(&dlg, id), text) << id;
    // The table has no count; it ends at the row whose controlId is kEndOfFlagTable.
    for (const CheckFlagEntry *row = kMarqueeFlagTable; row->controlId != kEndOfFlagTable; ++row)
        EXPECT_FALSE(Ticked(&dlg, row->controlId)) << row->controlId;
    EXPECT_EQ(SwatchColor(&dlg), QColor(Qt::black));
    EXPECT_EQ(Item<QCheckBox>(&dlg, 1055)->text(), "&Width");
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1021, 1022, 1023, 1055, 1123, 1103, 1003, 1052, 1104, 1006, 1024, 1113,
                                                 1109, 1114, 1108, 1115, 1099, 1, 2}));
}

// Whatever the flags word, each dependent control is enabled exactly while its
// box is ticked, the swatch always, and each spin has its range.
TEST_F(MarqueeDialog, OpeningBringsEveryDependentControlIntoLine)
{
    // Each entry is a check box followed by the controls that are enabled with it.
    const std::vector<Dependents> dependents = {{1055, {1123, 1056, 1103}}, {1003, {1052, 1053, 1104}},
                                                {1006, {1024}},             {1113, {1109, 1141}},
                                                {1114, {1108, 1140}},       {1115, {1099, 1142}}};
    // No flags, all flags and several mixtures. Each gets a fresh record and dialog, so what is
    // tested is the state on opening and not the effect of a click.
    for (uint32_t flags : {0x00u, 0xFFu, 0x41u, 0x82u, 0x14u, 0x28u, 0xC0u}) {
        MarqueeTagInfo record;
        record.flags = flags;
        CMarqueeDlg dlg(nullptr, &record, Context());
        ExpectInLine(&dlg, kMarqueeFlagTable, flags, dependents);
        EXPECT_TRUE(Item(&dlg, 1008)->isEnabled());
        ExpectPercentRanges(&dlg);
        for (int spin : {1141, 1140, 1142}) ExpectRange(&dlg, spin, 0, 32767);
    }
}

TEST_F(MarqueeDialog, OkStoresEveryFieldAndTheChosenColour)
{
    ScriptedDialogs dialogs;
    MarqueeTagInfo record;
    CMarqueeDlg dlg(nullptr, &record, Context());
    Item<QComboBox>(&dlg, 1021)->setCurrentIndex(2);
    Item<QComboBox>(&dlg, 1022)->setCurrentIndex(1);
    Item<QComboBox>(&dlg, 1023)->setCurrentIndex(1);
    // These four boxes give the four flags expected below. The height, scroll amount and loop
    // boxes stay unticked, yet their numbers are filled in too.
    for (int box : {1055, 1103, 1006, 1114}) Click(&dlg, box);
    SetText(&dlg, 1123, "90");
    SetText(&dlg, 1052, "");   // an emptied number reads as 0
    SetText(&dlg, 1109, "6");
    SetText(&dlg, 1108, "70");
    SetText(&dlg, 1099, "3");
    // Must be queued before the click, which opens the chooser and returns once it has closed.
    dialogs.steps << ChooseNamedColor(11);   // Red
    Click(&dlg, 1024);
    EXPECT_EQ(SwatchColor(&dlg), QColor(255, 0, 0));
    EXPECT_EQ(record.background, 0u);   // a working colour until OK
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);

    // Numbers are stored even when their box is unticked: the record gets scroll amount 6 and loop
    // count 3, while the tag built from it leaves both out.
    MarqueeTagInfo expected = Info(2, 1, 1, F::EmitWidth | F::WidthPercent | F::EmitBackground | F::EmitScrollDelay);
    expected.width = 90;
    expected.height = 0;
    expected.scrollAmount = 6;
    expected.scrollDelay = 70;
    expected.loopCount = 3;
    expected.background = MakeColorRef(255, 0, 0);
    EXPECT_EQ(record, expected);
    EXPECT_EQ(BuildMarqueeTags(record, 0).start,
              "<marquee align=top behavior=scroll direction=right width=90% bgcolor=#FF0000 scrolldelay=70>");
}

// ---- The run ----------------------------------------------------------------

TEST_F(MarqueeDialog, CancelKeepsTheColourAndTheNextRunShowsTheLastOk)
{
    ScriptedDialogs dialogs;
    MarqueeTagInfo record;
    // Captures the record by reference, so each run starts from what the last accepted one stored.
    auto run = [&] { return RunTagWizard<CMarqueeDlg>(nullptr, Context(), record, BuildMarqueeTags); };
    // This step is still running when its click on 1024 opens the chooser, so the chooser's step
    // has to come directly after it in the queue. Once the chooser closes, the step goes on to
    // tick the loop box and accept.
    dialogs.steps << [](QDialog &dlg) {
        Click(&dlg, 1006);
        Click(&dlg, 1024);   // the chooser runs as the next step
        Click(&dlg, 1115);
        dlg.accept();
    };
    dialogs.steps << ChooseNamedColor(15);   // Yellow
    const auto first = run();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, "<marquee align=bottom behavior=alternate bgcolor=#FFFF00 loop=infinite>");
    EXPECT_EQ(first->end, "</marquee>");
    // Kept to show that the cancelled run below changes no field, neither the colour nor the
    // direction.
    const MarqueeTagInfo accepted = record;

    dialogs.steps << [](QDialog &dlg) {
        EXPECT_EQ(SwatchColor(&dlg), QColor(255, 255, 0));
        EXPECT_TRUE(Ticked(&dlg, 1006));
        Click(&dlg, 1024);
        Item<QComboBox>(&dlg, 1023)->setCurrentIndex(1);
        dlg.reject();
    };
    dialogs.steps << ChooseNamedColor(2);   // Blue, then the marquee is cancelled
    EXPECT_FALSE(run());
    EXPECT_EQ(record, accepted);

    // A third opening shows yellow and Left again, so the blue and the direction picked before the
    // cancel were dropped along with that dialog.
    dialogs.steps << [](QDialog &dlg) {
        EXPECT_EQ(SwatchColor(&dlg), QColor(255, 255, 0));
        EXPECT_EQ(ComboText(&dlg, 1023), "Left");
        dlg.reject();
    };
    run();
    // Three marquee dialogs and two colour choosers.
    EXPECT_EQ(dialogs.runs, 5);
}

} // namespace
