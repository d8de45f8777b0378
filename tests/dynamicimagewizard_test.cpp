/*
 * Checks the wizard for a video image tag at three levels: the text built from a record, the
 * dialog that edits the record, and a whole run that joins the two. A record goes into the dialog,
 * its fields and flag bits appear in controls addressed by number, and OK writes them back and
 * adds the file names to the stored histories. Refusal and Cancel must leave both record and
 * histories alone. File choices and dialog steps are scripted, so they are queued before the click
 * or run that uses them.
 */
#include "core/combohistory.h"
#include "core/stringids.h"
#include "framework/strings.h"
#include "support/wizardtest.h"
#include "wizards/dynamicimagedlg.h"
#include "wizards/dynamicimagetag.h"
#include "wizards/wizardrun.h"
#include <QPushButton>

namespace {

using F = ImageTagInfo;
using V = DynamicImageTagInfo;

// The two flag words are separate: `videoFlags` goes to the record itself, `flags` to the image
// record inside it. Fields not passed here keep the record's defaults.
DynamicImageTagInfo Info(QString clip, QString still, uint32_t videoFlags, int32_t loop = 0, uint32_t flags = 0)
{
    DynamicImageTagInfo info;
    info.dynamicFile = std::move(clip);
    info.image.fileName = std::move(still);
    info.videoFlags = videoFlags;
    info.loopCount = loop;
    info.image.flags = flags;
    return info;
}

// ---- The tag ----------------------------------------------------------------

struct TagCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char *name;
    DynamicImageTagInfo info;
    const char *lower;
    const char *upper;
};

class DynamicImageTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(DynamicImageTag, BuildsThePiecesInOrder)
{
    // The second argument picks the case of tag, attribute names and keywords. File names and
    // other user text stay as given in both.
    EXPECT_EQ(BuildDynamicImageTag(GetParam().info, 0).toStdString(), GetParam().lower);
    EXPECT_EQ(BuildDynamicImageTag(GetParam().info, 1).toStdString(), GetParam().upper);
}

// Sets every bit used by the tests in both flag words and fills the text and number fields, so
// that one tag shows the order of all the pieces.
DynamicImageTagInfo Everything()
{
    DynamicImageTagInfo info = Info("Clip.AVI", "Still.gif", 0xF, 7, 0xFF);
    info.image.alternateText = "A Clip";
    info.image.mapName = "Nav";
    info.image.alignment = 3;
    info.image.width = 40;
    info.image.height = 30;
    return info;
}

// The loop count is written only with its flag: 3 gives loop=3, 0 gives loop=infinite, and 3
// without the flag gives nothing. border=0 is written unless KeepBorder is set, which is why it is
// missing from the two cases with that bit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicImageTag,
    ::testing::Values(
        TagCase{"clip_only", Info("clip.avi", "", 0), R"(<img dynsrc="clip.avi" border=0>)",
                R"(<IMG DYNSRC="clip.avi" BORDER=0>)"},
        TagCase{"worked_example", Info("clip.avi", "still.gif", V::StartOnOpen | V::StartOnMouse | V::EmitLoop, 0, F::KeepBorder),
                R"(<img dynsrc="clip.avi" src="still.gif" start=fileopen,mouseover loop=infinite>)",
                R"(<IMG DYNSRC="clip.avi" SRC="still.gif" START=FILEOPEN,MOUSEOVER LOOP=INFINITE>)"},
        TagCase{"mouseover_alone", Info("c.mov", "", V::StartOnMouse), R"(<img dynsrc="c.mov" start=mouseover border=0>)",
                R"(<IMG DYNSRC="c.mov" START=MOUSEOVER BORDER=0>)"},
        TagCase{"fileopen_alone_with_controls", Info("c.mov", "", V::StartOnOpen | V::ShowControls),
                R"(<img dynsrc="c.mov" start=fileopen controls border=0>)",
                R"(<IMG DYNSRC="c.mov" START=FILEOPEN CONTROLS BORDER=0>)"},
        TagCase{"loop_count", Info("c.mov", "", V::EmitLoop, 3), R"(<img dynsrc="c.mov" loop=3 border=0>)",
                R"(<IMG DYNSRC="c.mov" LOOP=3 BORDER=0>)"},
        TagCase{"loop_count_without_its_box", Info("c.mov", "", 0, 3), R"(<img dynsrc="c.mov" border=0>)",
                R"(<IMG DYNSRC="c.mov" BORDER=0>)"},
        TagCase{"image_attributes_before_the_video_ones", Everything(),
                R"(<img dynsrc="Clip.AVI" src="Still.gif" alt="A Clip" ismap usemap="Nav" align=right width=40% height=30% start=fileopen,mouseover controls loop=7>)",
                R"(<IMG DYNSRC="Clip.AVI" SRC="Still.gif" ALT="A Clip" ISMAP USEMAP="Nav" ALIGN=RIGHT WIDTH=40% HEIGHT=30% START=FILEOPEN,MOUSEOVER CONTROLS LOOP=7>)"}),
    [](const ::testing::TestParamInfo<TagCase> &p) { return std::string(p.param.name); });

// ---- The dialog -------------------------------------------------------------

class DynamicImageDialog : public WizardDialogTest {};

TEST_F(DynamicImageDialog, FirstUseShowsTheInitialRecordInTemplateOrder)
{
    // A record nobody has edited: the expectations below are its defaults as the dialog displays
    // them.
    DynamicImageTagInfo record;
    CDynamicImageDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Text(&dlg, 1123), "1");
    EXPECT_EQ(Text(&dlg, 1052), "1");
    EXPECT_EQ(Text(&dlg, 1099), "0");
    EXPECT_EQ(ComboText(&dlg, 1021), "Bottom");
    for (int box : {1055, 1103, 1003, 1104, 1115, 1060, 1096, 1097, 1094, 1091, 1098, 1092})
        EXPECT_FALSE(Ticked(&dlg, box)) << box;
    EXPECT_EQ(Item<QPushButton>(&dlg, 1121)->text(), "Browse");
    EXPECT_EQ(Item<QCheckBox>(&dlg, 1115)->text(), "Loo&p:");
    // The full order is compared, so adding, removing or moving a control that takes focus means
    // changing this list too.
    EXPECT_EQ(TabOrder(&dlg), (std::vector<int>{1120, 1121, 1122, 1168, 1124, 1055, 1123, 1103, 1003, 1052, 1104, 1115,
                                                 1099, 1060, 1021, 1096, 1097, 1094, 1091, 1098, 1092, 1093, 1, 2}));
}

// Whatever the two flag words, each box shows its bit, each dependent control
// is enabled exactly while its box is ticked, and each spin has its range.
TEST_F(DynamicImageDialog, OpeningBringsEveryDependentControlIntoLine)
{
    // Each entry is a box followed by the controls it governs. 1103 and 1104 are boxes themselves
    // but still depend on 1055 and 1003.
    const std::vector<Dependents> dependents = {
        {1055, {1123, 1056, 1103}}, {1003, {1052, 1053, 1104}}, {1060, {1021}}, {1092, {1093}}, {1115, {1099, 1142}}};
    // All bits clear, all bits set, then mixtures such as 0x42, which has only bits 1 and 6, so
    // that a box tied to the wrong bit is noticed.
    const std::pair<uint32_t, uint32_t> words[] = {{0x00, 0x0}, {0xFF, 0xF}, {0x42, 0x8}, {0x84, 0x3}, {0x21, 0x4}};
    for (const auto &[flags, videoFlags] : words) {
        DynamicImageTagInfo record = Info("c.avi", "", videoFlags, 0, flags);
        CDynamicImageDlg dlg(nullptr, &record, Context());
        ExpectInLine(&dlg, kImageFlagTable, flags, dependents);
        // No dependents are passed because the list given to the call above already includes the
        // loop box, 1115.
        ExpectInLine(&dlg, kVideoFlagTable, videoFlags, {});
        ExpectPercentRanges(&dlg);
        ExpectRange(&dlg, 1142, 0, 32767);
    }
}

TEST_F(DynamicImageDialog, ChecksTheClipThenTheMapNameWithFocusOnEach)
{
    DynamicImageTagInfo record;
    CDynamicImageDlg dlg(nullptr, &record, Context());
    SetComboText(&dlg, 1122, "still.gif");   // a static image alone is not enough
    // Ticks the image map box while its name is still empty, so two things are wrong at once and
    // the order of the checks can be seen.
    Click(&dlg, 1092);
    // Refused over the missing clip. The dialog stays usable, so the same object can be corrected
    // and accepted again.
    dlg.accept();
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1120));
    SetComboText(&dlg, 1120, "clip.avi");
    dlg.accept();
    EXPECT_EQ(FocusOf(&dlg), Item(&dlg, 1093));
    EXPECT_EQ(messages.texts, QStringList({LoadString(IDS_NEED_FILENAME), LoadString(IDS_NEED_MAP_NAME)}));
    EXPECT_EQ(messages.icons, QList<MessageIcon>({MessageIcon::Warning, MessageIcon::Warning}));
    // A refused OK never finishes the dialog, so the result is still the initial one, which equals
    // Rejected.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Nothing is copied to the record until all checks have passed, and the histories are not
    // written either.
    EXPECT_EQ(record, DynamicImageTagInfo());
    EXPECT_TRUE(store.writeLog().isEmpty());
}

TEST_F(DynamicImageDialog, OkStoresEveryFieldAndBothHistories)
{
    // Stored before the dialog is constructed, since the list is expected to be filled right after
    // construction.
    store.WriteProfileString(kImageHistory, "0", "old.gif");
    DynamicImageTagInfo record;
    CDynamicImageDlg dlg(nullptr, &record, Context());
    EXPECT_EQ(Item<QComboBox>(&dlg, 1122)->itemText(0), "old.gif");
    SetComboText(&dlg, 1120, "clip.avi");
    SetText(&dlg, 1124, "Alt");
    SetText(&dlg, 1099, "");   // an emptied number reads as 0
    SetText(&dlg, 1052, "48");
    // The record stores the list index itself as the alignment, so 2 is expected below.
    Item<QComboBox>(&dlg, 1021)->setCurrentIndex(2);
    // A click toggles, and in a fresh record these boxes are all clear, so one click each ticks
    // them.
    for (int box : {1003, 1115, 1097, 1098, 1060}) Click(&dlg, box);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);

    // The loop flag is set while the count is 0, a valid pair: the tag builder writes it as an
    // endless loop.
    DynamicImageTagInfo expected = Info("clip.avi", "", V::StartOnMouse | V::ShowControls | V::EmitLoop, 0,
                                        F::EmitHeight | F::EmitAlign);
    expected.image.alternateText = "Alt";
    expected.image.alignment = 2;
    expected.image.height = 48;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(LoadHistory(store, kDynamicImageHistory), QStringList({"clip.avi"}));
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"old.gif"}));   // no static image, nothing added
}

TEST_F(DynamicImageDialog, EachBrowseButtonFillsItsOwnFieldWithItsFilter)
{
    DynamicImageTagInfo record;
    CDynamicImageDlg dlg(nullptr, &record, Context());
    // The answers are used up in order, the first by the clip's button and the second by the still
    // image's.
    files.answers << QStringList{"/web/site/media/clip.avi"} << QStringList{"/web/still.gif"};
    Click(&dlg, 1121);
    Click(&dlg, 1168);
    // Chosen paths are stored relative to the folder /web/site: a file below it loses the prefix,
    // and one a level above gets "../".
    EXPECT_EQ(ComboText(&dlg, 1120), "media/clip.avi");
    EXPECT_EQ(ComboText(&dlg, 1122), "../still.gif");
    ASSERT_EQ(files.requests.size(), 2);
    EXPECT_EQ(files.requests[0].filter, LoadString(IDS_VIDEO_FILTER));
    EXPECT_EQ(files.requests[1].filter, LoadString(IDS_IMAGE_FILTER));
    EXPECT_EQ(files.requests[0].parent, &dlg);
}

// ---- The run ----------------------------------------------------------------

TEST_F(DynamicImageDialog, CancelLeavesRecordAndHistoriesAndTheNextRunShowsTheLastOk)
{
    ScriptedDialogs dialogs;
    DynamicImageTagInfo record;
    // The record is captured by reference, so all three runs share it and each dialog opens with
    // what the last OK left.
    auto run = [&] { return RunTagWizard<CDynamicImageDlg>(nullptr, Context(), record, BuildDynamicImageTag); };
    dialogs.steps << [](QDialog &dlg) {
        SetComboText(&dlg, 1120, "first.avi");
        SetComboText(&dlg, 1122, "first.gif");
        Click(&dlg, 1115);
        SetText(&dlg, 1099, "4");
        dlg.accept();
    };
    const auto first = run();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, R"(<img dynsrc="first.avi" src="first.gif" loop=4 border=0>)");
    // The image tag has no closing part, so only the start text is filled.
    EXPECT_EQ(first->end, "");
    // A copy to compare with after the cancelled run, which works on `record` itself.
    const DynamicImageTagInfo accepted = record;

    // Changes both names and a box before rejecting, so that a value leaking past Cancel would
    // show in the record or the histories.
    dialogs.steps << [](QDialog &dlg) {
        SetComboText(&dlg, 1120, "cancelled.avi");
        SetComboText(&dlg, 1122, "cancelled.gif");
        Click(&dlg, 1096);
        dlg.reject();
    };
    // A cancelled run returns an empty result, so there is no tag to insert.
    EXPECT_FALSE(run());
    EXPECT_EQ(record, accepted);

    dialogs.steps << [](QDialog &dlg) {
        EXPECT_EQ(ComboText(&dlg, 1120), "first.avi");
        EXPECT_EQ(ComboText(&dlg, 1122), "first.gif");
        EXPECT_EQ(Text(&dlg, 1099), "4");
        EXPECT_TRUE(Ticked(&dlg, 1115));
        EXPECT_FALSE(Ticked(&dlg, 1096));
        dlg.reject();
    };
    run();
    // Confirms that each run really opened its dialog; otherwise the expectations inside the steps
    // would never have been tested.
    EXPECT_EQ(dialogs.runs, 3);
    EXPECT_EQ(LoadHistory(store, kDynamicImageHistory), QStringList({"first.avi"}));
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"first.gif"}));
}

} // namespace
