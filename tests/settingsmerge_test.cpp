#include "core/settingsmerge.h"
#include "framework/qsettingsstore.h"
#include "support/apptest.h"
#include <QDir>
#include <QProcess>
#include <QSettings>

// Two copies of the program share the settings; the one that exits last keeps
// what the other changed and it did not.
struct MergeCase {
    const char *name;
    ProfileValues atStart, before, written;
    ProfileValues restore;
    QStringList remove;
};

class ExitMergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(ExitMergeCases, KeepsOnlyTheOtherCopysChangesToValuesThisCopyLeftAlone)
{
    const MergeCase &c = GetParam();
    const ExitMerge m = MergeAtExit(c.atStart, c.before, c.written);
    EXPECT_EQ(m.restore, c.restore);
    EXPECT_EQ(m.remove, c.remove);
}

const QString kWrap = "Settings/Word Wrap";
const QString kLeft = "Window Position/Left", kTop = "Window Position/Top";
const QString kTag0 = "Custom Tag List/0/Name", kTag1 = "Custom Tag List/1/Name";
const QString kFace = "Display Font/FaceName", kHeight = "Display Font/Height";

INSTANTIATE_TEST_SUITE_P(
    SettingsMerge, ExitMergeCases,
    ::testing::Values(
        MergeCase{"TheirChangeKept", {{kWrap, "0"}}, {{kWrap, "1"}}, {{kWrap, 0}}, {{kWrap, "1"}}, {}},
        MergeCase{"OurChangeWins", {{kWrap, "0"}}, {{kWrap, "1"}}, {{kWrap, 2}}, {}, {}},
        MergeCase{"NobodyChanged", {{kWrap, "0"}}, {{kWrap, "0"}}, {{kWrap, 0}}, {}, {}},
        MergeCase{"TheirFirstValueKept", {}, {{kWrap, "1"}}, {}, {{kWrap, "1"}}, {}},
        // Values that go together move together: a placement is never half ours.
        MergeCase{"PlacementAsAWhole", {{kLeft, "1"}, {kTop, "1"}}, {{kLeft, "5"}, {kTop, "1"}},
                  {{kLeft, 1}, {kTop, 1}}, {{kLeft, "5"}, {kTop, "1"}}, {}},
        MergeCase{"PlacementOursIfWeMovedIt", {{kLeft, "1"}, {kTop, "1"}}, {{kLeft, "5"}, {kTop, "1"}},
                  {{kLeft, 1}, {kTop, 9}}, {}, {}},
        // A font is never half one copy's and half the other's: they changed
        // the face, we the size, and our font stands whole.
        MergeCase{"FontOursIfWeChangedOneField", {{kFace, "Courier"}, {kHeight, "-13"}},
                  {{kFace, "Arial"}, {kHeight, "-13"}}, {{kFace, "Courier"}, {kHeight, -20}}, {}, {}},
        // Their shorter tag list replaces ours, which we rewrote unchanged.
        MergeCase{"TagListRemovedThere", {{kTag0, "a"}, {kTag1, "b"}}, {{kTag0, "a"}},
                  {{kTag0, "a"}, {kTag1, "b"}}, {{kTag0, "a"}}, {kTag1}},
        // The recent files are merged elsewhere.
        MergeCase{"RecentFilesLeftAlone", {{"Recent File List/File1", "a"}}, {{"Recent File List/File1", "b"}},
                  {{"Recent File List/File1", "a"}}, {}, {}}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(SettingsMerge, RecentFilesAreOursFirstThenTheirsFourInAll)
{
    EXPECT_EQ(MergeRecentFiles({"a", "b"}, {"c", "a", "d", "e"}, 4), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(MergeRecentFiles({}, {"c"}, 4), QStringList{"c"});
}

#ifdef Q_OS_UNIX
namespace {
// A copy of the program in a process of its own, driven through its input.
class Copy {
public:
    Copy(const QString &settings, const QString &recoveryRoot)
    {
        p_.start(QStringLiteral(MQ_RESTART_CHILD), {settings, "session", recoveryRoot});
        EXPECT_TRUE(p_.waitForStarted());
        while (!p_.canReadLine() && p_.waitForReadyRead(30000)) {}
        EXPECT_EQ(p_.readLine().trimmed(), "started");
    }
    void Exit(const QByteArray &commands)
    {
        p_.write(commands + "\nexit\n");
        p_.closeWriteChannel();
        EXPECT_TRUE(p_.waitForFinished(60000));
        EXPECT_EQ(p_.exitCode(), 0) << p_.readAllStandardError().toStdString();
    }

private:
    QProcess p_;
};
} // namespace

TEST(SettingsAcrossCopies, TwoCopiesExitingInTurnKeepEachOthersChanges)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("Marrowquill.conf");
    {
        QSettings seed(settings, QSettings::IniFormat);
        seed.setValue("Settings/Tab Size", 8);
        seed.setValue("Recent File List/File1", "/old.html");
    }
    Copy first(settings, dir.filePath("recovery"));
    Copy second(settings, dir.filePath("recovery"));
    second.Exit("set wordWrap 1\nrecent /second.html\ntag theirs");
    first.Exit("set tagCase 1\nrecent /first.html");

    QSettings result(settings, QSettings::IniFormat);
    EXPECT_EQ(result.value("Settings/Word Wrap").toInt(), 1);   // the second copy's, kept
    EXPECT_EQ(result.value("Settings/Tag Case").toInt(), 1);    // the first copy's own
    EXPECT_EQ(result.value("Settings/Tab Size").toInt(), 8);
    EXPECT_EQ(result.value("Custom Tag List/0/Name").toString(), "theirs");
    EXPECT_EQ(result.value("Display Font/FaceName").toString(), "Courier");   // still a complete file
    QStringList recent;
    for (int i = 1; i <= 4; ++i) recent << result.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    EXPECT_EQ(recent, QStringList({"/first.html", "/old.html", "/second.html", ""}));
}

// Each copy added a tag of its own: both are kept, sorted and numbered.
TEST(SettingsAcrossCopies, TwoCopiesThatEachAddATagKeepBoth)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("Marrowquill.conf");
    {
        QSettings seed(settings, QSettings::IniFormat);
        seed.setValue("Custom Tag List/0/Name", "m");
        seed.setValue("Custom Tag List/0/Start", "<m>");
    }
    Copy first(settings, dir.filePath("recovery"));
    Copy second(settings, dir.filePath("recovery"));
    second.Exit("tag z");
    first.Exit("tag a");

    QSettings result(settings, QSettings::IniFormat);
    QStringList names;
    for (int i = 0; i < 4; ++i) names << result.value(QStringLiteral("Custom Tag List/%1/Name").arg(i)).toString();
    EXPECT_EQ(names, QStringList({"a", "m", "z", ""}));
    EXPECT_EQ(result.value("Custom Tag List/2/Start").toString(), "<z>");
}

// The window's place is written as the main window closes, before the rest;
// another copy's new place still stands when this copy left its own alone.
TEST(SettingsAcrossCopies, AnotherCopysWindowPlaceStandsWhenThisCopyLeftItsOwnAlone)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("Marrowquill.conf");
    const auto set = [&](const QString &key, const QVariant &value) {
        QSettings s(settings, QSettings::IniFormat);
        s.setValue(key, value);
    };
    for (const auto &[key, value] :
         {std::pair{"Left", 10}, {"Top", 20}, {"Width", 500}, {"Height", 400}, {"Main window state", 1}})
        set(QStringLiteral("Window Position/") + key, value);
    Copy first(settings, dir.filePath("recovery"));
    set("Window Position/Left", 33);   // the other copy was moved, and exited
    first.Exit("");
    EXPECT_EQ(QSettings(settings, QSettings::IniFormat).value("Window Position/Left").toInt(), 33);
}
#endif

TEST(SettingsWrite, AStoreThatCannotBeWrittenIsReportedOnceAtExitWithTheReason)
{
    QTemporaryDir dir;
    QFile notAFolder(dir.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString settings = dir.filePath("file/Marrowquill.conf");   // its folder is a file
    QSettingsProfileStore store(settings);
    ScriptedMessages messages;
    {
        CHTMLApp app(store);
        app.recoveryRoot = dir.filePath("recovery");
        ASSERT_TRUE(app.InitInstance({}));
        app.settings().wordWrap = 1;
        EXPECT_EQ(app.ExitInstance(), 0);   // the program still ends
    }
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(settings))) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QString::fromLocal8Bit(strerror(ENOTDIR)))) << messages.texts[0].toStdString();
    EXPECT_EQ(messages.icons[0], MessageIcon::Warning);
}

TEST(SettingsWrite, AWriteThatFailsNamesTheFileAndTheSystemsReason)
{
    QTemporaryDir dir;
    QFile notAFolder(dir.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const struct {
        QString file;
        WriteResult::Kind kind;
        QString reason;
    } cases[] = {
        {dir.filePath("Marrowquill.conf"), WriteResult::Ok, ""},
        {dir.filePath("file/Marrowquill.conf"), WriteResult::FileNotWritten, QString::fromLocal8Bit(strerror(ENOTDIR))},
    };
    for (const auto &c : cases) {
        QSettingsProfileStore store(c.file);
        store.WriteProfileInt("Settings", "Word Wrap", 1);
        const WriteResult written = store.Sync();
        EXPECT_EQ(written.kind, c.kind) << c.file.toStdString();
        EXPECT_EQ(written.path, c.kind == WriteResult::Ok ? QString() : c.file);
        EXPECT_TRUE(c.reason.isEmpty() ? written.reason.isEmpty() : written.reason.contains(c.reason))
            << written.reason.toStdString();
    }
}
