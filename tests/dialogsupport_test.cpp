/*
 * Exercises the helpers that dialogs share: combo-box histories kept in a profile store, tables
 * that tie check boxes to flag bits, file browsing and colour swatches. The history tests fill a
 * section with Store, run the load, add and save functions on it, and read the outcome back from
 * the store or from the combo. The flag and browse fixtures record clicks, message boxes and file
 * requests, so that a test can check what was asked on the way as well as the result. Scripted
 * answers and dialog steps have to be queued before the call that uses them up.
 */
#include "core/combohistory.h"
#include "core/profilestore.h"
#include "core/stringids.h"
#include "core/wizardcontext.h"
#include "editor/dialogsupport.h"
#include "framework/strings.h"
#include "support/fakes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Numbers the entries from 0, so Entries("old", 50) runs from old0 to old49 and an entry's text
// tells where it stood.
QStringList Entries(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i) out << prefix + QString::number(i);
    return out;
}

// Uses the keys "0", "1" and so on, the layout LoadHistory reads. An empty string is written as a
// value like the others, and keys past the end of the list are left untouched.
void Store(MemoryProfileStore &store, const QString &section, const QStringList &values)
{
    for (int i = 0; i < values.size(); ++i) store.WriteProfileString(section, QString::number(i), values[i]);
}

// Reads the list part alone, top to bottom. The text in the edit field is separate from it and has
// to be checked through currentText().
QStringList ComboItems(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// ---- Histories ------------------------------------------------------------

TEST(History, LoadStopsAtTheFirstEmptyOrMissingValue)
{
    MemoryProfileStore store;
    // Key "3" holds an empty string, so "e.gif" at "4" must not be reached.
    Store(store, kImageHistory, {"a.gif", "b.gif", "c.gif", "", "e.gif"});
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"a.gif", "b.gif", "c.gif"}));

    MemoryProfileStore gap;
    Store(gap, kLinkHistory, {"x", "y"});
    // Key "2" was never written. The loader has to stop there as it does at an empty value, and
    // not go on to "3".
    gap.WriteProfileString(kLinkHistory, "3", "after the gap");
    EXPECT_EQ(LoadHistory(gap, kLinkHistory), QStringList({"x", "y"}));
}

TEST(History, AddsOnlyWhatNoEntryEqualsWithCase)
{
    QComboBox *combo = MakeHistoryCombo(1011);
    // The raw pointer serves the calls below, while this owner deletes the combo when the test
    // ends.
    std::unique_ptr<QComboBox> owner(combo);
    combo->addItems({"pic.gif", "logo.gif"});

    AddToComboHistory(combo, "logo.gif");   // exists: stays where it is
    // An empty entry must stay out of the list: once saved, it would end the history for
    // LoadHistory and hide whatever follows it.
    AddToComboHistory(combo, "");
    EXPECT_EQ(ComboItems(combo), QStringList({"pic.gif", "logo.gif"}));

    AddToComboHistory(combo, "Logo.gif");   // differs in case only: a new entry
    EXPECT_EQ(ComboItems(combo), QStringList({"Logo.gif", "pic.gif", "logo.gif"}));
}

// What the user types is used as typed: the list offers itself only from the drop-down.
TEST(History, TypedTextIsNotCompletedFromTheList)
{
    // Each text typed is the beginning of an entry, or matches one apart from case: the inputs for
    // which a completer would extend or rewrite the field.
    const struct {
        const char *typed;
        QStringList history;
    } cases[] = {
        {"a", {"a.gif"}},
        {"pic", {"logo.gif", "pic.gif"}},
        {"A", {"a.gif", "A.gif"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        std::unique_ptr<QComboBox> combo(MakeHistoryCombo(1011));
        combo->addItems(c.history);
        // Adding items to an empty combo makes the first one current and puts its text in the
        // field, so the field is cleared before typing.
        combo->setEditText(QString());
        combo->show();
        combo->activateWindow();
        // Key focus depends on an active window. If it never becomes active the test stops here,
        // since unchanged text would then prove nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(combo.get()));
        combo->setFocus();   // completion only follows typing into a focused field
        QTest::keyClicks(combo->lineEdit(), c.typed);
        EXPECT_EQ(combo->currentText(), c.typed);
        // Inline completion leaves the part it added selected, so an empty selection shows that
        // nothing was appended.
        EXPECT_EQ(combo->lineEdit()->selectedText(), QString());
        EXPECT_EQ(ComboItems(combo.get()), c.history);
    }
}

TEST(History, FiftyEntriesPlusANewOneDropsTheOldest)
{
    MemoryProfileStore store;
    // old0 to old49 fill the keys "0" to "49", which is as many entries as a history keeps.
    const QStringList old = Entries("old", 50);
    Store(store, kImageHistory, old);
    std::unique_ptr<QComboBox> combo(MakeHistoryCombo(1011));
    LoadComboHistory(store, kImageHistory, combo.get());
    AddToComboHistory(combo.get(), "new.gif");
    // Whether the surplus entry is dropped on adding or on saving is left open here; what counts
    // is the section as stored.
    SaveComboHistory(store, kImageHistory, combo.get());

    const QStringList saved = LoadHistory(store, kImageHistory);
    ASSERT_EQ(saved.size(), 50);
    EXPECT_EQ(saved.first(), "new.gif");
    // old0 to old48 have each moved down one place, and old49 is the one that went.
    EXPECT_EQ(saved.mid(1), old.mid(0, 49));
    // Looks at the key itself, because a loader that stops after 50 entries would hide a 51st
    // value in the store.
    EXPECT_FALSE(store.contains(kImageHistory, "50"));
}

TEST(History, LeavesOutEntriesTooLongToKeepAndKeepsTheRestInOrder)
{
    MemoryProfileStore store;
    // An entry of exactly this length is still kept, and one character more is too many. Four
    // entries therefore give three, which must be stored at "0" to "2" without a hole, or the
    // loader would stop early.
    const QString longest(kHistoryMaxEntryLength, 'x');
    SaveHistory(store, kImageHistory, {QString(kHistoryMaxEntryLength + 1, 'y'), "a.gif", longest, "b.gif"});
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"a.gif", longest, "b.gif"}));
}

// A save writes its entries from "0" and stops after the last one: the values
// above it stay as they were, whatever they hold.
struct HistorySaveCase {
    // Ends up in the test's name, where GoogleTest accepts only letters, digits and underscores.
    const char *name;
    QStringList stored;    // the section before the save, from "0"
    QStringList entries;   // the list saved
    QStringList after;     // the section after it, from "0"
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of a
// dump of its bytes.
void PrintTo(const HistorySaveCase &c, std::ostream *os) { *os << c.name; }

class HistorySave : public ::testing::TestWithParam<HistorySaveCase> {};

TEST_P(HistorySave, StopsAfterTheLastEntryAndLeavesHigherValuesAlone)
{
    const HistorySaveCase &c = GetParam();
    MemoryProfileStore store;
    Store(store, kFormActionHistory, c.stored);
    SaveHistory(store, kFormActionHistory, c.entries);
    QStringList after;
    // Walks the keys with contains() instead of calling LoadHistory, which would stop at an empty
    // value and so hide what lies above it. The walk ends at the first key that is missing.
    for (int i = 0; store.contains(kFormActionHistory, QString::number(i)); ++i)
        after << store.GetProfileString(kFormActionHistory, QString::number(i), "missing");
    EXPECT_EQ(after, c.after);
}

// In the third case "x" goes to key "0" and the empty entry ends the save, so "b" and "c" stay and
// "y" is not written. In the last one "a" replaces the empty value at "1", which brings the old
// "c" at "2" back within the loader's reach.
INSTANTIATE_TEST_SUITE_P(
    History, HistorySave,
    ::testing::Values(HistorySaveCase{"OneEntryIntoAnEmptySection", {}, {"/cgi-bin/mail"}, {"/cgi-bin/mail"}},
                      HistorySaveCase{"OneEntryOverALongerHistory", {"a", "b", "c"}, {"new"}, {"new", "b", "c"}},
                      HistorySaveCase{"AnEmptyEntryEndsTheSave", {"a", "b", "c"}, {"x", "", "y"}, {"x", "b", "c"}},
                      HistorySaveCase{"AnOldEmptyValueStays", {"a", "", "c"}, {"new", "a"}, {"new", "a", "c"}}),
    [](const auto &param) { return std::string(param.param.name); });

// Past a gap, an old value is left alone too, and comes back once the list
// grows up to it.
TEST(History, AValuePastAGapIsLeftAlone)
{
    MemoryProfileStore store;
    Store(store, kImageHistory, {"a", "b", "c"});
    // Keys "0" to "2" and "4" are now set, with "3" as the gap that ends the first load after "c".
    store.WriteProfileString(kImageHistory, "4", "stale");
    QStringList entries = LoadHistory(store, kImageHistory);
    ASSERT_TRUE(AddToHistory(entries, "new"));
    // The list is now new, a, b, c and fills the keys "0" to "3". That closes the gap, so the next
    // load runs on to "stale" at "4".
    SaveHistory(store, kImageHistory, entries);
    EXPECT_EQ(LoadHistory(store, kImageHistory), QStringList({"new", "a", "b", "c", "stale"}));
}

TEST(History, WritesNothingWhenTheFirstEntryIsEmpty)
{
    MemoryProfileStore store;
    SaveHistory(store, kImageHistory, {});
    SaveHistory(store, kImageHistory, {"", "a"});
    // The write log is checked instead of a loaded list, which would also come out empty if an
    // empty value had been written at "0".
    EXPECT_TRUE(store.writeLog().isEmpty());
}

TEST(History, ComboKeepsTheFieldTextWhileItsListChanges)
{
    MemoryProfileStore store;
    Store(store, kLinkHistory, {"http://a.example/", "http://b.example/"});
    std::unique_ptr<QComboBox> combo(MakeHistoryCombo(1022));
    LoadComboHistory(store, kLinkHistory, combo.get());
    // Loading fills the list but must leave the field blank, although a combo by itself would take
    // up the first item added.
    EXPECT_EQ(combo->currentText(), "");
    combo->setEditText("typed");
    AddToComboHistory(combo.get(), "typed");
    EXPECT_EQ(combo->currentText(), "typed");
    EXPECT_EQ(ComboItems(combo.get()).first(), "typed");
}

// ---- Checkbox flag tables ---------------------------------------------------

class FlagDialog : public ::testing::Test {
protected:
    // Creates the boxes 10, 11 and 12, each of which notes its id and new state in clicks. The
    // signal is clicked, which setChecked() does not emit, so a record in clicks means that the
    // handlers ran as they would for a user.
    void SetUp() override
    {
        for (int id : {10, 11, 12}) {
            auto *box = WithId(new QCheckBox(&dlg), id);
            QObject::connect(box, &QCheckBox::clicked, &dlg, [this, id](bool ticked) { clicks << qMakePair(id, ticked); });
        }
    }
    bool Ticked(int id) { return DialogItem<QCheckBox>(&dlg, id)->isChecked(); }

    // The ids are deliberately out of step with the order in which the boxes are created, so that
    // a test can tell table order from id order. No count is passed with the table; the
    // kEndOfFlagTable entry closes it.
    static constexpr CheckFlagEntry kTable[] = {{11, 0x4}, {10, 0x1}, {12, 0x2}, {kEndOfFlagTable, 0}};
    QDialog dlg;
    QList<QPair<int, bool>> clicks;
};

TEST_F(FlagDialog, SetRunsEveryHandlerInTableOrderChangedOrNot)
{
    // 0x5 is 0x4 | 0x1, which ticks 11 and 10. Box 12 (0x2) was clear and stays clear, yet its
    // handler has to run as well.
    SetCheckFlags(&dlg, 0x5, kTable);
    EXPECT_EQ(clicks, (QList<QPair<int, bool>>{{11, true}, {10, true}, {12, false}}));
    clicks.clear();
    SetCheckFlags(&dlg, 0x5, kTable);   // the same word again still runs them all
    EXPECT_EQ(clicks.size(), 3);
    EXPECT_TRUE(Ticked(10));
    EXPECT_TRUE(Ticked(11));
    EXPECT_FALSE(Ticked(12));
}

TEST_F(FlagDialog, ReadGivesOnlyTheBitsOfTheTable)
{
    SetCheckFlags(&dlg, 0xFFFFFFFF, kTable);
    // Starts with bits that no table entry owns, to show that the word is replaced and not merged:
    // 0x4 | 0x1 | 0x2 gives 0x7 and nothing of the old value.
    uint32_t flags = 0xDEAD0000;
    ReadCheckFlags(&dlg, &flags, kTable);
    EXPECT_EQ(flags, 0x7u);
    // Takes away 0x4, so 0x7 becomes 0x3.
    DialogItem<QCheckBox>(&dlg, 11)->setChecked(false);
    ReadCheckFlags(&dlg, &flags, kTable);
    EXPECT_EQ(flags, 0x3u);
}

TEST_F(FlagDialog, NullArgumentsDoNothing)
{
    // Must survive the first two calls, which get a valid pointer to it but lack the dialog or the
    // table.
    uint32_t flags = 0x99;
    ReadCheckFlags(nullptr, &flags, kTable);
    ReadCheckFlags(&dlg, &flags, nullptr);
    ReadCheckFlags(&dlg, nullptr, kTable);
    SetCheckFlags(nullptr, 1, kTable);
    SetCheckFlags(&dlg, 1, nullptr);
    EXPECT_EQ(flags, 0x99u);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST(CheckFlags, DependentControlsFollowTheirBox)
{
    QDialog dlg;
    WithId(new QCheckBox(&dlg), 20);
    auto *dependent = WithId(new QWidget(&dlg), 21);
    ConnectEnabling(&dlg, 20, {21});
    constexpr CheckFlagEntry table[] = {{20, 0x1}, {kEndOfFlagTable, 0}};
    // The first 0 does not change the box, which starts unticked, but a new widget starts enabled.
    // The dependent one must be disabled by then all the same. The 1 and the second 0 cover the
    // changes both ways.
    for (uint32_t flags : {0u, 1u, 0u}) {
        SetCheckFlags(&dlg, flags, table);
        EXPECT_EQ(dependent->isEnabled(), flags != 0) << flags;
    }
}

// ---- Browse ----------------------------------------------------------------

class Browse : public ::testing::Test {
protected:
    // An empty document path means an untitled document. The two flags are the options that decide
    // the form of the path handed back.
    WizardContext Context(const QString &document, bool relative, bool slashes)
    {
        return WizardContext{store, document, 0, relative, slashes};
    }
    MemoryProfileStore store;
    // BrowseForFile is not given these two: its message boxes and file dialogs reach them on their
    // own, take the next queued answer and are recorded for the checks.
    ScriptedMessages messages;
    ScriptedFileDialogs files;
    QWidget parent;
};

TEST_F(Browse, UntitledDocumentWithRelativePathsAsksAndNoStopsBeforeTheDialog)
{
    QString out = "kept";
    messages.answers << MessageAnswer::No;
    EXPECT_FALSE(BrowseForFile(IDS_IMAGE_FILTER, &out, &parent, Context("", true, false)));
    EXPECT_EQ(out, "kept");
    // No file request on record means that the question came first and that No ended the browse
    // there.
    EXPECT_TRUE(files.requests.isEmpty());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], LoadString(IDS_RELATIVE_UNTITLED));
    EXPECT_EQ(messages.icons[0], MessageIcon::Question);
    EXPECT_EQ(messages.buttons[0], MessageButtons::YesNo);
    EXPECT_EQ(messages.captions[0], "Marrowquill");
}

TEST_F(Browse, ForwardSlashesApplyToTheChosenPath)
{
    QString out;
    files.answers << QStringList{"/web/img/old\\pic.gif"};   // a backslash inside a file name
    EXPECT_TRUE(BrowseForFile(IDS_IMAGE_FILTER, &out, &parent, Context("/web/site/index.htm", false, true)));
    // With relative paths off, slash conversion is the one change made, and it covers a backslash
    // inside a file name too.
    EXPECT_EQ(out, "/web/img/old/pic.gif");
}

TEST_F(Browse, YesGoesOnWithTheAbsolutePath)
{
    QString out;
    // There is no document folder to start from, so after Yes the chosen path comes back absolute
    // although the relative option is on.
    messages.answers << MessageAnswer::Yes;
    files.answers << QStringList{"/web/img/a.gif"};
    EXPECT_TRUE(BrowseForFile(IDS_IMAGE_FILTER, &out, &parent, Context("", true, true)));
    EXPECT_EQ(out, "/web/img/a.gif");
}

TEST_F(Browse, SavedDocumentGetsARelativePathWithoutAQuestion)
{
    QString out;
    files.answers << QStringList{"/web/img/a.gif"};
    EXPECT_TRUE(BrowseForFile(IDS_IMAGE_FILTER, &out, &parent, Context("/web/site/index.htm", true, false)));
    // From the document's folder /web/site one step up leads to /web, and from there down to
    // img/a.gif.
    EXPECT_EQ(out, "../img/a.gif");
    EXPECT_TRUE(messages.texts.isEmpty());
    ASSERT_EQ(files.requests.size(), 1);
    EXPECT_EQ(files.requests[0].mode, FileDialogRequest::Open);
    EXPECT_EQ(files.requests[0].filter, LoadString(IDS_IMAGE_FILTER));
    EXPECT_EQ(files.requests[0].parent, &parent);
    EXPECT_TRUE(files.requests[0].initialPath.isEmpty());
    EXPECT_TRUE(files.requests[0].defaultSuffix.isEmpty());
}

TEST_F(Browse, OptionsOffGiveTheFullPathAndCancelChangesNothing)
{
    QString out;
    files.answers << QStringList{"/web/img/a.gif"};
    EXPECT_TRUE(BrowseForFile(IDS_IMAGE_FILTER, &out, &parent, Context("/web/index.htm", false, false)));
    EXPECT_EQ(out, "/web/img/a.gif");
    out = "kept";
    // No answer is left in the queue, which the scripted dialog treats as a cancel.
    EXPECT_FALSE(BrowseForFile(IDS_IMAGE_FILTER, &out, &parent, Context("/web/index.htm", true, true)));
    EXPECT_EQ(out, "kept");
}

TEST(ColorSwatch, FillsWithTheColourEvenWhenDisabled)
{
    QWidget swatch;
    // A disabled widget takes its colours from a palette group of its own, so the swatch colour
    // has to be set there too.
    swatch.setEnabled(false);
    PaintColorSwatch(&swatch, MakeColorRef(255, 128, 0));
    EXPECT_TRUE(swatch.autoFillBackground());
    EXPECT_EQ(swatch.palette().color(QPalette::Disabled, QPalette::Window), QColor(255, 128, 0));
    // Three different channel values, so that a conversion that swapped red and blue would show.
    EXPECT_EQ(ToColorRef(ToQColor(MakeColorRef(1, 2, 3))), MakeColorRef(1, 2, 3));
}

// The Change button edits the dialog's working colour through the chooser; the
// swatch follows only an OK.
TEST(ColorSwatch, ChangeRunsTheChooserOnTheWorkingColour)
{
    MemoryProfileStore store;
    // Runs one queued step on each dialog that opens, in place of a user, so that click() below
    // returns instead of waiting.
    ScriptedDialogs dialogs;
    QDialog dlg;
    // Handed over by address: an accepted chooser writes the new colour here, so it has to outlive
    // the button.
    COLORREF working = MakeColorRef(255, 128, 0);
    int changes = 0;
    const ColorChoice choice = MakeColorChoice(&dlg, 1008, 1024, "&Change", &working, store, [&] { ++changes; });
    EXPECT_EQ(DialogItem<QFrame>(&dlg, 1008), choice.swatch);
    EXPECT_EQ(DialogItem<QPushButton>(&dlg, 1024)->text(), "&Change");
    EXPECT_FALSE(choice.change->autoDefault());
    EXPECT_EQ(choice.swatch->palette().color(QPalette::Window), QColor(255, 128, 0));

    dialogs.steps << [](QDialog &chooser) {
        chooser.findChild<QListWidget *>("1009")->setCurrentRow(15);   // Yellow
        chooser.reject();
    };
    choice.change->click();
    // Selecting a row was not enough: after reject() neither the colour nor the count of changes
    // has moved.
    EXPECT_EQ(working, MakeColorRef(255, 128, 0));
    EXPECT_EQ(changes, 0);

    dialogs.steps << [](QDialog &chooser) {
        chooser.findChild<QListWidget *>("1009")->setCurrentRow(2);   // Blue
        chooser.accept();
    };
    choice.change->click();
    EXPECT_EQ(working, MakeColorRef(0, 0, 255));
    EXPECT_EQ(choice.swatch->palette().color(QPalette::Window), QColor(0, 0, 255));
    // Two runs of the chooser but one call of the callback, which goes with the accepted run
    // alone.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dialogs.runs, 2);
}

} // namespace
