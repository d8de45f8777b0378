/*
 * Exercises the font tag wizard in two layers. The plain functions come first: BuildFontTags
 * writes just the attributes whose flags are set, while SampleSizeStep and SampleFace turn field
 * text into what the preview shows. The dialog tests then drive CChangeFontDlg by control id over
 * a FontTagInfo owned by the test, which the dialog reads on opening and fills in on accept().
 * RunTagWizard joins both layers, and passing it one record twice shows what carries over.
 */
#include "core/profilestore.h"
#include "editor/dialogsupport.h"
#include "support/wizardtest.h"
#include "wizards/fontdlg.h"
#include "wizards/fonttag.h"
#include "wizards/wizardrun.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using F = FontTagInfo;

// ---- The tags and the sample --------------------------------------------------

TEST(FontTag, BuildsTheTickedAttributesInOrder)
{
    // The flags decide what is written: 0x7 gives all three attributes, the third case leaves out
    // its face although one is set, and the last writes face and size with nothing in them. Tag
    // case changes the tag and attribute names; face and size text stay as given.
    const struct {
        FontTagInfo info;
        const char *lower, *upper;
    } cases[] = {
        {FontTagInfo(), "<font>", "<FONT>"},
        {{"Arial", "+2", MakeColorRef(255, 0, 0), 0x7}, R"(<font face="Arial" size=+2 color=#FF0000>)",
         R"(<FONT FACE="Arial" SIZE=+2 COLOR=#FF0000>)"},
        {{"Comic Sans MS", "big", MakeColorRef(0, 0, 0xcd), F::EmitSize | F::EmitColor}, "<font size=big color=#0000CD>",
         "<FONT SIZE=big COLOR=#0000CD>"},
        {{"", "", 0, F::EmitFace | F::EmitSize}, R"(<font face="" size=>)", R"(<FONT FACE="" SIZE=>)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BuildFontTags(c.info, 0).start.toStdString(), c.lower);
        EXPECT_EQ(BuildFontTags(c.info, 1).start.toStdString(), c.upper);
        EXPECT_EQ(BuildFontTags(c.info, 0).end, "</font>");
        EXPECT_EQ(BuildFontTags(c.info, 1).end, "</FONT>");
    }
}

TEST(FontTag, SizeListHoldsAbsoluteThenRelativeSizes)
{
    // Row numbers matter to the dialog tests: rows 0 to 6 are absolute sizes, so "+1" is row 7 and
    // "+5" row 11.
    EXPECT_EQ(FontSizeEntries(), QStringList({"1", "2", "3", "4", "5", "6", "7", "+1", "+2", "+3", "+4", "+5", "+6",
                                              "+7", "-1", "-2", "-3", "-4", "-5", "-6", "-7"}));
}

TEST(FontTag, SampleSizeStepIsLimitedToOneToSeven)
{
    // A signed size counts from 3 and the result is held to 1 to 7: "+5" gives 8, so 7, and "-4"
    // gives -1, so 1. A sign without digits stays at 3. Letters or blanks give 1, yet an entirely
    // empty field or a cleared box gives 3. Numbers too long for an integer must still end at the
    // nearer limit.
    const struct {
        bool ticked;
        const char *text;
        int step;
    } cases[] = {
        {true, "+5", 7},  {true, "-4", 1},   {true, "9", 7},    {true, "text", 1}, {true, "+2", 5},
        {true, "-1", 2},  {true, "5", 5},    {true, "0", 1},    {true, " +3 ", 6}, {true, "2x", 2},
        {true, "+", 3},   {true, "-", 3},    {true, "   ", 1},  {true, "", 3},     {false, "7", 3},
        {true, "99999999999999999999", 7},   {true, "-99999999999999999999", 1},
    };
    for (const auto &c : cases) EXPECT_EQ(SampleSizeStep(c.ticked, c.text), c.step) << c.text;
}

TEST(FontTag, SampleFaceFallsBackToTimesNewRoman)
{
    EXPECT_EQ(SampleFace(true, "Arial"), "Arial");
    EXPECT_EQ(SampleFace(false, "Arial"), "Times New Roman");
    EXPECT_EQ(SampleFace(true, ""), "Times New Roman");
    EXPECT_EQ(SampleFace(true, QString(40, 'x')), QString(31, 'x'));
}

// ---- The dialog -------------------------------------------------------------

const QStringList kFamilies = {"Times New Roman", "arial black", "Courier New", "Arial", "ARIAL BLACK", "Verdana",
                               "Times"};

// Runs the dialog on kFamilies instead of the installed fonts, so list contents and row numbers do
// not depend on the machine.
class FontDialog : public WizardDialogTest {
protected:
    WizardContext Context() { return WizardContext{store, "", 0, false, false}; }
    // Checks selection as well as the current item, because a QListWidget can have a current item
    // that is not selected. A null string means nothing is chosen.
    static QString Current(QWidget *dlg, int id)
    {
        QListWidgetItem *item = Item<QListWidget>(dlg, id)->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }
    static QStringList Entries(QWidget *dlg, int id)
    {
        QStringList out;
        auto *list = Item<QListWidget>(dlg, id);
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    static CFontSample *Sample(QWidget *dlg) { return Item<CFontSample>(dlg, 1116); }
    void ChooseNext(const char *name) { ChooseColorNext(dialogs, name); }

    ScriptedDialogs dialogs;
};

TEST_F(FontDialog, FirstUseSelectsTheRecordsFaceAndSizeWithEverythingOff)
{
    FontTagInfo record;
    CChangeFontDlg dlg(nullptr, &record, Context(), kFamilies);
    EXPECT_EQ(Entries(&dlg, 1086), QStringList({"Arial", "arial black", "Courier New", "Times", "Times New Roman",
                                                 "Verdana"}));
    EXPECT_EQ(Current(&dlg, 1086), "Times New Roman");
    EXPECT_EQ(Text(&dlg, 1001), "Times New Roman");
    EXPECT_EQ(Entries(&dlg, 1088), FontSizeEntries());
    EXPECT_EQ(Current(&dlg, 1088), "3");
    EXPECT_EQ(Text(&dlg, 1003), "3");
    for (int box : {1000, 1004, 1006}) EXPECT_FALSE(Ticked(&dlg, box)) << box;
    // The face fields, the size fields and the colour button each wait for their own box: 1000,
    // 1004 and 1006.
    for (int id : {1001, 1086, 1003, 1088, 1024}) EXPECT_FALSE(Item(&dlg, id)->isEnabled()) << id;
    EXPECT_EQ(SwatchColor(&dlg, 1008), QColor(0, 0, 0));
    EXPECT_EQ(Sample(&dlg)->sampleFont().family(), "Times New Roman");
    // The sample takes six pixels per size step: step 3 gives 18 here, and steps 7 and 1 give 42
    // and 6 further down.
    EXPECT_EQ(Sample(&dlg)->sampleFont().pixelSize(), 18);
    EXPECT_EQ(Sample(&dlg)->sampleColor(), 0u);
    dlg.accept();
    // The dialog showed a face and a size, but with no box ticked neither reaches the tag.
    EXPECT_EQ(BuildFontTags(record, 0).start, "<font>");
}

// The remembered face and size select the first entry they begin, without
// regard to case; one that begins no entry leaves its field empty. An empty
// one begins every entry, so the first is taken (and OK writes no empty size).
TEST_F(FontDialog, RememberedFaceAndSizeSelectTheFirstEntryTheyBegin)
{
    const struct {
        const char *face, *size, *shownFace, *shownSize;
    } cases[] = {
        {"arial", "+2", "Arial", "+2"},
        {"ARIAL B", "-", "arial black", "-1"},
        {"Times", "7", "Times", "7"},
        {"Not Installed", "8", "", ""},
        {"", "", "Arial", "1"},
    };
    for (const auto &c : cases) {
        FontTagInfo record;
        record.face = c.face;
        record.size = c.size;
        record.flags = F::EmitFace | F::EmitSize;
        CChangeFontDlg dlg(nullptr, &record, Context(), kFamilies);
        EXPECT_EQ(Text(&dlg, 1001), c.shownFace) << c.face;
        EXPECT_EQ(Current(&dlg, 1086), c.shownFace) << c.face;
        EXPECT_EQ(Text(&dlg, 1003), c.shownSize) << c.size;
        // OK with nothing touched stores the size shown, not the one remembered: "-" comes back as
        // "-1" and "8" as empty.
        dlg.accept();
        EXPECT_EQ(record.size, c.shownSize) << c.size;
    }
}

TEST_F(FontDialog, BoxesEnableTheirControlsAndTheSampleFollowsThem)
{
    FontTagInfo record;
    CChangeFontDlg dlg(nullptr, &record, Context(), kFamilies);
    Click(&dlg, 1000);
    EXPECT_TRUE(Item(&dlg, 1001)->isEnabled());
    EXPECT_TRUE(Item(&dlg, 1086)->isEnabled());
    // Row 0 is "Arial" because the list is sorted; the first family passed in was "Times New
    // Roman".
    Item<QListWidget>(&dlg, 1086)->setCurrentRow(0);
    EXPECT_EQ(Text(&dlg, 1001), "Arial");
    EXPECT_EQ(Sample(&dlg)->sampleFont().family(), "Arial");

    Click(&dlg, 1004);
    Item<QListWidget>(&dlg, 1088)->setCurrentRow(11);   // "+5"
    EXPECT_EQ(Text(&dlg, 1003), "+5");
    EXPECT_EQ(Sample(&dlg)->sampleFont().pixelSize(), 42);
    Item<QLineEdit>(&dlg, 1003)->setText("-4");   // typed: the sample follows too
    EXPECT_EQ(Sample(&dlg)->sampleFont().pixelSize(), 6);

    Click(&dlg, 1006);
    EXPECT_TRUE(Item(&dlg, 1024)->isEnabled());
    ChooseNext("Red");
    Click(&dlg, 1024);
    EXPECT_EQ(SwatchColor(&dlg, 1008), QColor(255, 0, 0));
    EXPECT_EQ(Sample(&dlg)->sampleColor(), MakeColorRef(255, 0, 0));
    Click(&dlg, 1006);   // cleared: the swatch keeps the colour, the sample is black
    EXPECT_EQ(SwatchColor(&dlg, 1008), QColor(255, 0, 0));
    EXPECT_EQ(Sample(&dlg)->sampleColor(), 0u);

    // A cleared box takes its field out of the sample, which returns to Times New Roman and step
    // 3.
    Click(&dlg, 1000);
    Click(&dlg, 1004);
    EXPECT_EQ(Sample(&dlg)->sampleFont().family(), "Times New Roman");
    EXPECT_EQ(Sample(&dlg)->sampleFont().pixelSize(), 18);
}

// A face that is not in the list is accepted, and the spaces round the size reach both the record
// and the tag, although the sample ignores them.
TEST_F(FontDialog, OkStoresTheFieldsAsTyped)
{
    FontTagInfo record;
    CChangeFontDlg dlg(nullptr, &record, Context(), kFamilies);
    Click(&dlg, 1000);
    Click(&dlg, 1004);
    Item<QLineEdit>(&dlg, 1001)->setText("My Own Face");
    Item<QLineEdit>(&dlg, 1003)->setText(" +2 ");
    dlg.accept();
    EXPECT_EQ(record, (FontTagInfo{"My Own Face", " +2 ", 0, F::EmitFace | F::EmitSize}));
    EXPECT_EQ(BuildFontTags(record, 0).start, R"(<font face="My Own Face" size= +2 >)");
}

TEST_F(FontDialog, ColourStartsBlackAtEveryOpening)
{
    FontTagInfo record;
    dialogs.steps << [](QDialog &dlg) {
        Click(&dlg, 1000);
        Item<QListWidget>(&dlg, 1086)->setCurrentRow(0);
        Click(&dlg, 1006);
        Click(&dlg, 1024);
        dlg.accept();
    };
    // Queued after the wizard's own step, since the colour dialog opens while that step is still
    // running.
    ChooseNext("Red");
    const auto first = RunTagWizard<CChangeFontDlg>(nullptr, Context(), record, BuildFontTags);
    ASSERT_TRUE(first);
    EXPECT_EQ(record.color, MakeColorRef(255, 0, 0));

    // The second opening takes its ticks from the record but not the red stored there, so OK
    // writes black.
    dialogs.steps << [](QDialog &dlg) {
        EXPECT_TRUE(Ticked(&dlg, 1000));
        EXPECT_TRUE(Ticked(&dlg, 1006));
        EXPECT_EQ(SwatchColor(&dlg, 1008), QColor(0, 0, 0));
        dlg.accept();
    };
    WizardContext upper = Context();
    upper.tagCase = 1;
    const auto second = RunTagWizard<CChangeFontDlg>(nullptr, upper, record, BuildFontTags);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->start.endsWith(" COLOR=#000000>")) << second->start.toStdString();
    EXPECT_EQ(second->end, "</FONT>");
}

} // namespace

namespace {
// Each box comes directly before the controls it enables, and a text field before its list, so the
// keyboard reaches a field right after the box that unlocks it.
TEST_F(WizardDialogTest, ChangeFontTabOrderFollowsTheControlList)
{
    FontTagInfo record;
    CChangeFontDlg dlg(nullptr, &record, Context(), {"Arial"});
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1000, 1001, 1086, 1004, 1003, 1088, 1006, 1024, 1, 2}));
}
} // namespace
