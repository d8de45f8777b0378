/*
 * Runs the options and the display font through loading, use and saving, against a store in memory
 * and a real settings file. The first tests cover defaults, round trips and write order; the next
 * cover what the stores do with integers and nested sections. The middle group follows an
 * out-of-range or non-numeric value: Load puts a usable number in AppSettings and records what it
 * read in StoredNumbers, and Save uses that record to write the old text back unless the run
 * changed the field. The last tests turn font records into fonts and start the application several
 * times on one store.
 */
#include "core/appsettings.h"
#include "app/displayfont.h"
#include "core/profilestore.h"
#include "framework/qsettingsstore.h"
#include "support/apptest.h"
#include <Qsci/qscilexer.h>
#include <QFontDatabase>
#include <QSettings>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One stored value's address. Joined as section, slash and name, it is both the key QSettings uses
// and the form of an entry in the memory store's write log.
struct Named {
    const char *section;
    const char *name;
};
// Every value the options write, in the order they are written at exit.
const Named kWrittenInOrder[] = {
    {"Settings", "AutoSave"}, {"Settings", "Slashes"}, {"Settings", "Relative Paths"}, {"Settings", "Word Wrap"},
    {"Settings", "Tag Case"}, {"Settings", "Tab Size"}, {"Settings", "Syntax Highlighting"},
    {"Settings", "Check on Save"}, {"Settings", "Preview"},
    {"Settings", "Document Tabs"}, {"Settings", "Auto Indent"}, {"Settings", "Folding"}, {"Settings", "Zoom"},
    {"Settings", "Display Font Chosen"}, {"Settings", "HTML5 Without Doctype"}, {"Settings", "Reopen Session"},
    {"Settings", "Check Spelling"},
    {"Settings", "Close Tags"}, {"Settings", "End Tag After Slash"}, {"Settings", "Completion"},
    {"Settings", "Expand Abbreviations with Tab"},
    {"Display Font", "Height"}, {"Display Font", "Width"}, {"Display Font", "Escapement"},
    {"Display Font", "Orientation"}, {"Display Font", "Weight"}, {"Display Font", "Italic"},
    {"Display Font", "Underline"}, {"Display Font", "StrikeOut"}, {"Display Font", "CharSet"},
    {"Display Font", "OutPrecision"}, {"Display Font", "ClipPrecision"}, {"Display Font", "Quality"},
    {"Display Font", "PitchAndFamily"}, {"Display Font", "FaceName"},
    {"Settings", "Use Test Application"}, {"Settings", "Test Application"}, {"Settings", "Test Application Command Line"},
    {"Settings", "Site Folder"}, {"Settings", "Spelling Language"},
};

// Options moved away from their defaults, so that a field Load skipped would differ after a round
// trip. A field not set here compares equal even when it is not loaded, so a new option needs a
// line of its own.
AppSettings Changed()
{
    AppSettings s;
    s.autoSave = 1;
    s.forceForwardSlashes = 1;
    s.relativePaths = 1;
    s.wordWrap = 1;
    s.tagCase = 2;
    // Zero must come back as zero and not be taken for a missing value, which would give the
    // default of 4.
    s.tabSize = 0;
    s.syntaxHighlighting = 0;
    s.checkOnSave = 1;
    s.preview = 1;
    s.documentTabs = 1;
    s.autoIndent = 0;
    s.folding = 0;
    s.zoom = -3;
    s.displayFontChosen = 1;
    s.html5WithoutDoctype = 1;
    s.checkSpelling = 0;
    s.spellingLanguage = "de_AT";
    s.closeTags = 0;
    s.finishEndTags = 0;
    s.completion = 0;
    s.expandAbbreviationsWithTab = 1;
    s.displayFont.height = -20;
    s.displayFont.weight = 700;
    s.displayFont.italic = 1;
    s.displayFont.charSet = 255;
    s.displayFont.pitchAndFamily = 34;
    s.displayFont.faceName = "DejaVu Sans";
    s.useTestApplication = 1;
    s.testApplication = "/usr/bin/firefox";
    // Spaces and embedded quotes have to survive the quoting and escaping of the settings file.
    s.testApplicationCommandLine = "-new-window \"x y\"";
    return s;
}

} // namespace

TEST(Settings, FirstStartGivesTheDefaults)
{
    MemoryProfileStore empty;
    AppSettings s;
    s.Load(empty);
    // Both sides would move together if a default were edited, so the literal checks below pin the
    // actual numbers.
    EXPECT_EQ(s, AppSettings());
    EXPECT_EQ(s.tabSize, 4);
    EXPECT_EQ(s.documentTabs, 0);
    EXPECT_EQ(s.autoIndent, 1);
    EXPECT_EQ(s.folding, 1);
    EXPECT_EQ(s.closeTags, 1);
    EXPECT_EQ(s.finishEndTags, 1);
    EXPECT_EQ(s.completion, 1);
    EXPECT_EQ(s.zoom, 0);
    EXPECT_EQ(s.displayFont.height, -13);
    EXPECT_EQ(s.displayFont.weight, 400);
    EXPECT_EQ(s.displayFont.outPrecision, 1);
    EXPECT_EQ(s.displayFont.clipPrecision, 2);
    EXPECT_EQ(s.displayFont.quality, 1);
    EXPECT_EQ(s.displayFont.pitchAndFamily, 49);
    EXPECT_EQ(s.displayFont.faceName, "Courier");
}

TEST(Settings, RoundTripThroughTheRealSettingsFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Marrowquill.conf");
    const AppSettings original = Changed();
    {
        // This scope destroys the writing store before a second one opens the same path, so the
        // values read back do not hang on a writer that is still alive.
        QSettingsProfileStore store(file);
        original.Save(store, &original.displayFont);
    }
    QSettingsProfileStore reread(file);
    // Presence is checked apart from the values: a key that was never written loads as its default
    // and could pass the comparison below.
    for (const Named &n : kWrittenInOrder)
        EXPECT_TRUE(reread.settings().contains(QString(n.section) + "/" + n.name)) << n.section << "/" << n.name;
    AppSettings loaded;
    loaded.Load(reread);
    EXPECT_EQ(loaded, original);
}

TEST(Settings, ExitWritesInOrderAndSkipsTheFontWithoutOne)
{
    MemoryProfileStore store;
    const AppSettings defaults;
    defaults.Save(store, &defaults.displayFont);
    QStringList expected;
    for (const Named &n : kWrittenInOrder) expected << QString(n.section) + "/" + n.name;
    // The whole log is compared, so a missing, extra, repeated or reordered write fails. Adding an
    // option means adding it to kWrittenInOrder at the place where Save writes it.
    EXPECT_EQ(store.writeLog(), expected);

    MemoryProfileStore noFont;
    AppSettings().Save(noFont, nullptr);
    EXPECT_FALSE(noFont.contains("Display Font", "Height"));
    // This key comes after the font in the write order, so finding it shows that a null font skips
    // only the font's values and does not end the save early.
    EXPECT_TRUE(noFont.contains("Settings", "Test Application"));
}

TEST(Settings, StoredValuesAreNotCorrected)
{
    MemoryProfileStore store;
    store.WriteProfileInt("Settings", "Tab Size", -5);
    store.WriteProfileInt("Settings", "Tag Case", 2);
    store.WriteProfileInt("Display Font", "Italic", 0x1FF);   // a byte field keeps its low 8 bits
    store.WriteProfileString("Display Font", "FaceName", QString(40, 'x'));
    AppSettings s;
    s.Load(store);
    EXPECT_EQ(s.tabSize, -5);
    EXPECT_EQ(s.tagCase, 2);
    // 511 is above a byte field's range and is used as 255. The later tests bring 300 to 255 as
    // well, so the number is held at the nearer end.
    EXPECT_EQ(s.displayFont.italic, 0xFF);
    // A longer face name is cut to 31 characters, which with a terminator fill the 32 of a Windows
    // LOGFONT.
    EXPECT_EQ(s.displayFont.faceName, QString(31, 'x'));
}

TEST(Settings, IntegersKeep32BitSemantics)
{
    QTemporaryDir dir;
    QSettingsProfileStore store(dir.filePath("s.conf"));
    for (int32_t v : {INT32_MIN, -1, 0, 1, INT32_MAX}) {
        store.WriteProfileInt("Window Position", "Left", v);
        // The fallback 7 is none of the values tried, so a read that failed cannot pass for a good
        // one.
        EXPECT_EQ(store.GetProfileInt("Window Position", "Left", 7), v);
    }
    // Text where a number belongs, or a number beyond 32 bits, reads as the default.
    store.WriteProfileString("Settings", "Tab Size", "wide");
    EXPECT_EQ(store.GetProfileInt("Settings", "Tab Size", 4), 4);
    store.WriteProfileString("Settings", "Tab Size", "99999999999");
    EXPECT_EQ(store.GetProfileInt("Settings", "Tab Size", 4), 4);
    store.WriteProfileString("Settings", "Tab Size", "4294967295");   // an unsigned 32-bit value
    // GetProfileInt takes 4294967295 as the 32-bit pattern with every bit set, which is -1 when
    // signed. Load treats the same text differently: the range test below expects 2147483647 for
    // this option.
    EXPECT_EQ(store.GetProfileInt("Settings", "Tab Size", 4), -1);
}

TEST(Settings, SubkeysCanBeListedAndDeleted)
{
    QTemporaryDir dir;
    QSettingsProfileStore real(dir.filePath("s.conf"));
    MemoryProfileStore memory;
    // Both stores are driven through the base class and must behave alike, as tests that use the
    // memory store rely on it standing in for the real one.
    for (ProfileStore *store : {static_cast<ProfileStore *>(&real), static_cast<ProfileStore *>(&memory)}) {
        // The doubled backslash puts a single one in the name, separating section from subkey. A
        // lone backslash before the 0 would end the string there.
        store->WriteProfileString("Custom Tag List\\0", "Name", "a");
        store->WriteProfileString("Custom Tag List\\1", "Name", "b");
        QStringList keys = store->Subkeys("Custom Tag List");
        // The order of the listing is not part of what is expected, so it is sorted before
        // comparing.
        keys.sort();
        EXPECT_EQ(keys, QStringList({"0", "1"}));
        store->DeleteSection("Custom Tag List");
        EXPECT_TRUE(store->Subkeys("Custom Tag List").isEmpty());
        // Deleting the parent section takes the values in its subkeys with it, so the read falls
        // back to the given default.
        EXPECT_EQ(store->GetProfileString("Custom Tag List\\0", "Name", "gone"), "gone");
    }
}

// Every number the options keep, with the range it is used in.
struct NumberRange {
    const char *section;
    const char *name;
    // Both ends are inclusive and are the values used for anything beyond them.
    int32_t min, max;
};
constexpr int32_t kLeast = INT32_MIN, kMost = INT32_MAX;
// Rows from kLeast to kMost are limited only by 32 bits, while zoom, weight and the byte fields
// have closer ends. A stored 300 therefore stays 300 as a weight but is used as 255 for Italic.
const NumberRange kNumbers[] = {
    {"Settings", "AutoSave", kLeast, kMost}, {"Settings", "Slashes", kLeast, kMost},
    {"Settings", "Relative Paths", kLeast, kMost}, {"Settings", "Word Wrap", kLeast, kMost},
    {"Settings", "Tag Case", kLeast, kMost}, {"Settings", "Tab Size", kLeast, kMost},
    {"Settings", "Syntax Highlighting", kLeast, kMost}, {"Settings", "Check on Save", kLeast, kMost},
    {"Settings", "Preview", kLeast, kMost}, {"Settings", "Document Tabs", kLeast, kMost},
    {"Settings", "Auto Indent", kLeast, kMost}, {"Settings", "Folding", kLeast, kMost},
    {"Settings", "Zoom", kMinZoom, kMaxZoom}, {"Settings", "Display Font Chosen", kLeast, kMost},
    {"Settings", "HTML5 Without Doctype", kLeast, kMost},
    {"Settings", "Close Tags", kLeast, kMost}, {"Settings", "End Tag After Slash", kLeast, kMost},
    {"Settings", "Completion", kLeast, kMost},
    {"Settings", "Expand Abbreviations with Tab", kLeast, kMost},
    {"Settings", "Use Test Application", kLeast, kMost},
    {"Display Font", "Height", kLeast, kMost}, {"Display Font", "Width", kLeast, kMost},
    {"Display Font", "Escapement", kLeast, kMost}, {"Display Font", "Orientation", kLeast, kMost},
    {"Display Font", "Weight", 0, 1000}, {"Display Font", "Italic", 0, 255},
    {"Display Font", "Underline", 0, 255}, {"Display Font", "StrikeOut", 0, 255},
    {"Display Font", "CharSet", 0, 255}, {"Display Font", "OutPrecision", 0, 255},
    {"Display Font", "ClipPrecision", 0, 255}, {"Display Font", "Quality", 0, 255},
    {"Display Font", "PitchAndFamily", 0, 255},
};

// Stored texts and the numbers they say.
const std::pair<const char *, int64_t> kStoredNumbers[] = {
    {"2147483648", 2147483648LL}, {"4294967295", 4294967295LL},   {"-2147483649", -2147483649LL},
    {"300", 300},                 {"-1", -1},                     {"99999999999999999999999", INT64_MAX},
    {"-99999999999999999999999", INT64_MIN},
};

// The value in use, as an exit that writes what it uses would store it.
int32_t InUse(const AppSettings &s, const NumberRange &n)
{
    MemoryProfileStore used;
    // Saving without a StoredNumbers record makes Save write the numbers in use; with the record
    // it could put the original text back and hide them.
    s.Save(used, &s.displayFont);
    return used.GetProfileInt(n.section, n.name, 12345);
}

TEST(Settings, ANumberOutOfItsRangeIsUsedAtTheNearerEndAndWrittenBackAsItWas)
{
    for (const NumberRange &n : kNumbers) {
        for (const auto &[text, number] : kStoredNumbers) {
            SCOPED_TRACE(std::string(n.section) + "/" + n.name + "=" + text);
            MemoryProfileStore store;
            // Written as text because several of these numbers do not fit the integer call.
            store.WriteProfileString(n.section, n.name, text);
            AppSettings s;
            StoredNumbers asRead;
            s.Load(store, &asRead);
            // The clamp is done in 64 bits since 2147483648 would not fit in 32. For a weight,
            // that text gives 1000 and -1 gives 0.
            EXPECT_EQ(InUse(s, n), std::clamp<int64_t>(number, n.min, n.max));
            // Passing the record that Load filled is what keeps the original: Italic read as "300"
            // is used as 255, is unchanged since, and so goes back as "300".
            s.Save(store, &s.displayFont, asRead);
            EXPECT_EQ(store.GetProfileString(n.section, n.name, "missing"), text);
        }
    }
}

TEST(Settings, TextThatIsNoNumberIsUsedAsTheDefaultAndWrittenBackAsItWas)
{
    MemoryProfileStore store;
    store.WriteProfileString("Settings", "Tab Size", "wide");
    store.WriteProfileString("Display Font", "Italic", "yes");
    AppSettings s;
    StoredNumbers asRead;
    s.Load(store, &asRead);
    // Unlike a number that is too large, text without a number has no nearer end, so the field
    // takes its default.
    EXPECT_EQ(s.tabSize, 4);
    EXPECT_EQ(s.displayFont.italic, 0);
    s.Save(store, &s.displayFont, asRead);
    // Read as text, because an integer read would turn "wide" into the fallback and could not show
    // that it was kept.
    EXPECT_EQ(store.GetProfileString("Settings", "Tab Size", ""), "wide");
    EXPECT_EQ(store.GetProfileString("Display Font", "Italic", ""), "yes");
}

TEST(Settings, ANumberTheRunChangedIsWrittenAsUsed)
{
    MemoryProfileStore store;
    store.WriteProfileString("Settings", "Zoom", "2147483648");
    store.WriteProfileString("Display Font", "Italic", "300");
    store.WriteProfileString("Display Font", "CharSet", "300");
    AppSettings s;
    StoredNumbers asRead;
    s.Load(store, &asRead);
    EXPECT_EQ(s.zoom, kMaxZoom);
    EXPECT_EQ(s.displayFont.italic, 255);
    // The decision is made field by field: zoom and Italic change after loading and lose their old
    // text, while CharSet, read as 255 from "300", is not touched and keeps it.
    s.zoom = kMaxZoom - 1;
    s.displayFont.italic = 0;
    s.Save(store, &s.displayFont, asRead);
    EXPECT_EQ(store.GetProfileInt("Settings", "Zoom", 0), kMaxZoom - 1);
    // The fallback 9 tells a written 0 from a missing value.
    EXPECT_EQ(store.GetProfileInt("Display Font", "Italic", 9), 0);
    EXPECT_EQ(store.GetProfileString("Display Font", "CharSet", ""), "300");   // left alone
}

// A whole run that never touches the font or the zoom leaves their odd values
// in the settings file as they were.
TEST(Settings, ARunKeepsOddStoredNumbersItDidNotChange)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Marrowquill.conf");
    {
        QSettings seed(file, QSettings::IniFormat);
        seed.setValue("Settings/Zoom", "2147483648");
        seed.setValue("Display Font/Italic", 300);
        // The low 8 bits of 256 are all zero, so this value would also expose a save that wrote
        // back a number cut to a byte.
        seed.setValue("Display Font/StrikeOut", 256);
    }
    {
        // The store is declared before the application that uses it, so it is destroyed after it.
        // Both are gone before the file is read below.
        QSettingsProfileStore store(file);
        ScriptedMessages messages;
        CHTMLApp app(store);
        // Set before InitInstance so that the run works with a recovery folder inside the
        // temporary one.
        app.recoveryRoot = dir.filePath("recovery");
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.settings().zoom, kMaxZoom);
        EXPECT_TRUE(app.displayFont().italic());
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // The raw bytes are read because the stored text itself must be unchanged; a read through the
    // store could convert it.
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray written = text.readAll();
    // The line breaks on both sides make this match a whole line, so a quoted value or one with
    // extra digits fails.
    EXPECT_TRUE(written.contains("\nZoom=2147483648\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\nItalic=300\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("\nStrikeOut=256\n")) << written.toStdString();
}

struct FontCase {
    const char *label;
    LogFont lf;
};

TEST(DisplayFont, AnyStoredDescriptionGivesAUsableFont)
{
    LogFont tiny, huge, negativeHuge, zero, heavy, text;
    tiny.height = -1;
    huge.height = 100000;
    // The positive counterpart of INT32_MIN does not fit in 32 bits, so simply negating the height
    // to get a pixel size would overflow.
    negativeHuge.height = INT32_MIN;
    zero.height = 0;
    heavy.weight = 2000000000;
    text.faceName = "";
    for (const LogFont &lf : {tiny, huge, negativeHuge, zero, heavy, text}) {
        const QFont f = FontFromLogFont(lf);
        EXPECT_GT(f.pixelSize(), 0);
        // Sizes are held between 1 and 400 pixels, whichever sign the height has; a height of
        // 100000 must still come out within that.
        EXPECT_LE(f.pixelSize(), 400);
        EXPECT_FALSE(f.family().isEmpty());
    }
}

TEST(DisplayFont, DefaultIsAThirteenPixelFixedPitchCourier)
{
    const QFont f = FontFromLogFont(LogFont());
    EXPECT_EQ(f.pixelSize(), 13);
    EXPECT_EQ(f.family(), "Courier");
    EXPECT_TRUE(f.fixedPitch());
    EXPECT_EQ(f.weight(), QFont::Normal);
    // The way back restores the negative sign, so 13 pixels become a height of -13 and the default
    // record survives the conversion.
    const LogFont back = LogFontFromFont(f);
    EXPECT_EQ(back.height, -13);
    EXPECT_EQ(back.weight, 400);
    EXPECT_EQ(back.faceName, "Courier");
    // Only the high half of the byte is compared; the default of 49 is 0x31, and its low bits are
    // left out of this check.
    EXPECT_EQ(back.pitchAndFamily & 0xF0, 0x30);
}

// The first start's Courier is shown in the desktop's fixed-width font, at its
// size, until a font is chosen; a chosen font, Courier too, is used as chosen.
TEST(DisplayFont, TheDefaultRecordShowsTheDesktopsFixedWidthFontUntilOneIsChosen)
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // If the desktop's own fixed-width font were Courier, the checks below could not tell the two
    // cases apart.
    ASSERT_NE(desktop.family(), "Courier");
    const QFont shown = DisplayFontFor(LogFont(), false);
    EXPECT_EQ(shown.family(), desktop.family());
    EXPECT_EQ(shown.pixelSize(), 13);
    EXPECT_EQ(DisplayFontFor(LogFont(), true).family(), "Courier");
    LogFont bigger;
    bigger.height = -20;   // no longer the first start's record
    // A record that differs from the default counts as a choice even with the flag at false, so
    // Courier is used at the stored 20 pixels.
    EXPECT_EQ(DisplayFontFor(bigger, false).family(), "Courier");
    EXPECT_EQ(DisplayFontFor(bigger, false).pixelSize(), 20);
}

// Each call of ShownFamily is a complete run of the application. The store outlives the runs, so
// it carries one run's choice to the next.
class DefaultDisplayFont : public AppTest {
protected:
    QString ShownFamily()
    {
        Start();
        // The family is taken from the lexer of a new document's view, so it shows what reaches
        // the editor and not just what the application holds.
        const QString family = app->NewDocument()->firstView()->lexer()->defaultFont().family();
        // Exit comes before the reset because it writes the settings that the next run and the
        // checks on the store read.
        app->ExitInstance();
        app.reset();
        return family;
    }
};

TEST_F(DefaultDisplayFont, IsTheDesktopsUntilChosenAndTheRecordStaysAsWritten)
{
    EXPECT_EQ(ShownFamily(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    // The desktop's font is a substitute for display only; writing it to the record would make it
    // look like a chosen font in the next run.
    EXPECT_EQ(LoadLogFont(store), LogFont());   // the first exit's record: Courier
    EXPECT_EQ(store.GetProfileInt("Settings", "Display Font Chosen", 9), 0);

    Start();
    // The chosen record equals the default one, so only the Display Font Chosen flag can tell this
    // choice from a first start.
    app->SetDisplayFont(LogFont());   // Courier, chosen
    EXPECT_EQ(app->displayFont().family(), "Courier");
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(store.GetProfileInt("Settings", "Display Font Chosen", 0), 1);
    EXPECT_EQ(LoadLogFont(store), LogFont());
    EXPECT_EQ(ShownFamily(), "Courier");   // and in the next run
    EXPECT_EQ(LoadLogFont(store), LogFont());
}
