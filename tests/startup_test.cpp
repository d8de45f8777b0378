/*
 * Starts the whole application against an in-memory or file-backed settings store and checks what
 * it reads, opens, reports and writes back. Most tests let the fixture's Start() do the launch;
 * those that need a failing start or a store of their own build a CHTMLApp and call InitInstance()
 * themselves. Settings are loaded during InitInstance() and saved by ExitInstance(), so stored
 * values are compared only after the exit. The fixture collects message boxes and dialog requests,
 * which lets a test assert that nothing was asked.
 */
#include "core/commandids.h"
#include "emmet/emmetengine.h"
#include "framework/qsettingsstore.h"
#include "support/apptest.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QWindow>

using Startup = AppTest;

// The version check is replaced between construction and InitInstance(), which is why the app is
// built by hand here. Both store logs must stay empty: the refusal comes before the first read,
// not merely before the first write.
TEST_F(Startup, OldPlatformStopsBeforeAnySettingIsTouched)
{
    app = std::make_unique<CHTMLApp>(store);
    app->platformMajorVersion = [] { return 3; };
    EXPECT_FALSE(app->InitInstance({}));
    ASSERT_EQ(messages.texts, QStringList{"This program requires Windows 95 or NT 4.0"});
    EXPECT_EQ(messages.captions, QStringList{"Marrowquill"});
    EXPECT_EQ(messages.icons.value(0), MessageIcon::Error);
    EXPECT_TRUE(store.readLog().isEmpty());
    EXPECT_TRUE(store.writeLog().isEmpty());
    EXPECT_EQ(app->mainFrame(), nullptr);
    app.reset();
}

// The store logs every key in the order it is read, and the test compares positions in that log:
// the recent files come first, then the options, the font, the test application and last the
// window position.
TEST_F(Startup, ReadsSettingsInOrderAndOpensNoDocument)
{
    Start();
    const QStringList reads = store.readLog();
    auto at = [&](const char *key) { return reads.indexOf(key); };
    EXPECT_LT(at("Recent File List/File1"), at("Settings/AutoSave"));
    EXPECT_LT(at("Settings/AutoSave"), at("Settings/Tab Size"));
    EXPECT_LT(at("Settings/Tab Size"), at("Display Font/Height"));
    EXPECT_LT(at("Display Font/Height"), at("Display Font/FaceName"));
    EXPECT_LT(at("Display Font/FaceName"), at("Settings/Use Test Application"));
    EXPECT_LT(at("Settings/Test Application Command Line"), at("Window Position/Left"));
    EXPECT_TRUE(app->documents().isEmpty());
    EXPECT_FALSE(CEmmetEngine::Started());   // the abbreviations' engine waits for its first use
    EXPECT_EQ(frame()->windowTitle(), "Marrowquill");
    EXPECT_FALSE(frame()->showsDocumentMenu());
}

TEST_F(Startup, NamedFileOpensInOneWindow)
{
    const QString path = WriteFile("page.html", "<p>hi</p>\r\n");
    Start({path});
    ASSERT_EQ(app->documents().size(), 1);
    EXPECT_EQ(app->documents()[0]->pathName(), path);
    EXPECT_EQ(activeView()->Bytes(), QByteArray("<p>hi</p>\r\n"));
    EXPECT_EQ(frame()->windowHandle()->title(), "Marrowquill - page.html");
    EXPECT_TRUE(frame()->showsDocumentMenu());
}

// One path lies in a folder that does not exist and the other is a folder itself. Each gets its
// own message, and as no document was opened InitInstance() returns false.
TEST_F(Startup, ACommandLineThatOpensNothingIsReportedAndEndsStartup)
{
    app = std::make_unique<CHTMLApp>(store);
    EXPECT_FALSE(app->InitInstance({dir.filePath("nowhere/page.html"), dir.path()}));
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[0].contains("page.html"));
    EXPECT_TRUE(messages.texts[1].contains("folder"));
    app.reset();
}

// A name that does not exist yet begins a new page there; what cannot be
// opened is reported and the files after it still open.
TEST_F(Startup, NamedFilesOpenNewPagesBeginAndFailuresAreReported)
{
    const QString page = WriteFile("page.html", "<p>hi</p>");
    const QString locked = WriteFile("locked.html", "secret");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // Taking away the read permission does not stop root, so the locked file takes part only if it
    // has really become unreadable.
    const bool canLock = !QFileInfo(locked).isReadable();   // not as root
    const QString fresh = dir.filePath("new page.html");
    const QString lost = dir.filePath("no folder/x.html");
    QStringList files = {dir.path(), fresh, lost, page};
    // Goes in second place, behind the folder, so that messages[0] and messages[1] stay in step
    // with the order of the files. The missing folder's message is last in either case.
    if (canLock) files.insert(1, locked);

    Start(files);
    // Only `fresh` and `page` give documents, in that order, although failing names stand before
    // and between them.
    ASSERT_EQ(app->documents().size(), 2);
    CHTMLDocument *begun = app->documents()[0];
    EXPECT_EQ(begun->pathName(), fresh);
    EXPECT_EQ(begun->title(), "new page.html");
    EXPECT_FALSE(begun->IsModified());
    EXPECT_TRUE(begun->firstView()->Bytes().isEmpty());
    EXPECT_FALSE(QFile::exists(fresh)) << "written on the first save only";
    EXPECT_TRUE(app->recentFiles().files().contains(page));
    // A page that is not yet on disk does not enter the recent files, whereas the opened one does.
    EXPECT_FALSE(app->recentFiles().files().contains(fresh));
    EXPECT_EQ(app->documents()[1]->pathName(), page);

    ASSERT_EQ(messages.texts.size(), canLock ? 3 : 2);
    EXPECT_TRUE(messages.texts[0].contains("it is a folder"));
    if (canLock) {
        EXPECT_TRUE(messages.texts[1].contains("locked.html"));
    }
    EXPECT_EQ(messages.texts.last(), QStringLiteral("Cannot open %1:\nthe folder %2 does not exist.")
                                         .arg(QDir::toNativeSeparators(lost),
                                              QDir::toNativeSeparators(dir.filePath("no folder"))));

    // page.html was opened last, so the new page's window is made active first; otherwise the save
    // command would not be aimed at it.
    frame()->mdiArea()->setActiveSubWindow(frame()->childFrames()[0]);
    begun->firstView()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 4, "<h1>");
    app->router().Execute(ID_FILE_SAVE);
    EXPECT_EQ(ReadFile(fresh), QByteArray("<h1>"));
    EXPECT_TRUE(dialogs.requests.isEmpty()) << "saved under its name, no Save As";
}

// The store belongs to the fixture and outlives the app, so it can be read after the app is gone.
// Before the exit even a changed option is absent from it. Font values nobody set are written too,
// with their defaults of Courier and -13.
TEST_F(Startup, OptionsReachTheStoreOnlyAtExit)
{
    Start();
    app->settings().autoSave = 1;
    app->settings().tabSize = 9;
    EXPECT_FALSE(store.contains("Settings", "AutoSave"));
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(store.GetProfileInt("Settings", "AutoSave", 0), 1);
    EXPECT_EQ(store.GetProfileInt("Settings", "Tab Size", 0), 9);
    EXPECT_EQ(store.GetProfileString("Display Font", "FaceName", ""), "Courier");
    EXPECT_EQ(store.GetProfileInt("Display Font", "Height", 0), -13);
    // The window placement is written before the options.
    EXPECT_LT(store.writeLog().indexOf("Window Position/Left"), store.writeLog().indexOf("Settings/AutoSave"));
}

// Stored nonsense is kept as it is, but the editor still starts and edits.
struct Nonsense {
    // The value is kept as text even for numeric keys, so "banana" can be stored where a number is
    // expected.
    const char *section;
    const char *name;
    const char *value;
};

// Each case gets its own store and application, so one bad value is tested at a time. Usable means
// that a new page opens and takes both inserted text and a Tab command.
TEST_F(Startup, NonsenseValuesStillGiveAUsableEditor)
{
    const Nonsense cases[] = {
        {"Settings", "Tab Size", "0"},           {"Settings", "Tab Size", "-5"},
        {"Settings", "Tab Size", "2000000000"},  {"Display Font", "Height", "0"},
        {"Display Font", "Height", "100000"},    {"Display Font", "Weight", "-7"},
        {"Settings", "Word Wrap", "banana"},     {"Window Position", "Width", "-300"},
        {"Window Position", "Left", "99999999"}, {"Window Position", "Main window state", "77"},
    };
    for (const Nonsense &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        MemoryProfileStore s;
        s.WriteProfileString(c.section, c.name, c.value);
        CHTMLApp a(s);
        ASSERT_TRUE(a.InitInstance({}));
        a.router().Execute(ID_FILE_NEW);
        CHTMLView *v = a.mainFrame()->activeChild()->view();
        v->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 3, "a\tb");
        v->SendScintilla(QsciScintillaBase::SCI_TAB);
        // Only the first three bytes are compared, because what the Tab command adds after them
        // depends on the tab size under test.
        EXPECT_EQ(v->Bytes().left(3), QByteArray("a\tb"));
        a.documents()[0]->SetModifiedFlag(false);
        a.ExitInstance();
    }
    EXPECT_EQ(AppSettings().tabSize, 4);
}

TEST_F(Startup, BinaryJunkSettingsFileStillStarts)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("Marrowquill.conf");
    QByteArray junk;
    // The product runs through all 256 byte values once in every 256 steps, since 7919 is odd. The
    // 4096 bytes hold each value 16 times and are the same in every run.
    for (int i = 0; i < 4096; ++i) junk.append(char((i * 7919) % 256));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(junk);
    f.close();
    QSettingsProfileStore s(path);
    // Has to come before the app reads the store. The damaged bytes move unchanged to a copy with
    // ".damaged" added to the name, so nothing of the user's file is lost.
    const QString copy = s.SetAsideIfDamaged();
    EXPECT_EQ(copy, path + ".damaged");
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), junk);
    CHTMLApp a(s);
    ASSERT_TRUE(a.InitInstance({}));
    a.router().Execute(ID_FILE_NEW);
    EXPECT_EQ(a.documents().size(), 1);
    a.ExitInstance();

    // A good file is left alone.
    QSettingsProfileStore again(path);
    // An empty result means that no copy was made: the file now comes from the run above and reads
    // without error.
    EXPECT_TRUE(again.SetAsideIfDamaged().isEmpty());
}

// A run that does not change the font writes back what it read, value for value.
TEST_F(Startup, AStoredDisplayFontIsWrittenBackAsItWasRead)
{
    const struct {
        const char *name;
        int32_t value;
    } cases[] = {
        {"Height", 20}, {"Height", 0}, {"Height", 100000}, {"Height", -7}, {"Weight", 0},
        {"Weight", 1234}, {"Width", 9}, {"PitchAndFamily", 2}, {"Quality", 4},
    };
    // Only one font number and the face name are stored in each round, so every other number falls
    // back to its default.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + std::to_string(c.value));
        MemoryProfileStore s;
        s.WriteProfileInt("Display Font", c.name, c.value);
        s.WriteProfileString("Display Font", "FaceName", "No Such Face");
        CHTMLApp a(s);
        ASSERT_TRUE(a.InitInstance({}));
        a.ExitInstance();
        // The default INT32_MIN equals none of the cases, so a key that was never written cannot
        // pass for a kept value.
        EXPECT_EQ(s.GetProfileInt("Display Font", c.name, INT32_MIN), c.value);
        EXPECT_EQ(s.GetProfileString("Display Font", "FaceName", ""), "No Such Face");
        // Stored heights are taken as they are, even 0 and 100000; in the Weight, Width and other
        // rounds no height is stored, so -13 is expected.
        EXPECT_EQ(LoadLogFont(s).height, c.name == std::string("Height") ? c.value : -13);
    }
}

TEST_F(Startup, ADamagedSettingsFileSetAsideLeavesOnlyTheProgramsOwnKeys)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("Marrowquill.conf");
    // QSettings reads two keys out of this and reports a format error.
    QByteArray junk = "[General]\ngarbage=1\n[Zz]\nq=2\n";
    for (int i = 0; i < 4096; ++i) junk.append(char((i * 7919) % 256));
    {
        // The block closes the file, which puts the junk on disk before the store opens it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    {
        // The store is flushed and destroyed before the file is read again below, so that check
        // sees what reached the disk.
        QSettingsProfileStore s(path);
        ASSERT_FALSE(s.SetAsideIfDamaged().isEmpty());
        // The keys that were readable, garbage and q, must be gone from memory as well, or the
        // next flush would write them into the new file.
        EXPECT_TRUE(s.settings().allKeys().isEmpty());
        CHTMLApp a(s);
        ASSERT_TRUE(a.InitInstance({}));
        a.ExitInstance();
        s.Flush();
    }
    QSettings written(path, QSettings::IniFormat);
    const QStringList own = {"Display Font", "Recent File List", "Settings", "Toolbars", "Window Position"};
    // QSettings shows the keys of [General] without a group, so a surviving "garbage" would turn
    // up here, and [Zz] among the groups below.
    EXPECT_TRUE(written.childKeys().isEmpty()) << written.childKeys().join(", ").toStdString();
    for (const QString &group : written.childGroups()) EXPECT_TRUE(own.contains(group)) << group.toStdString();
    EXPECT_EQ(written.value("Settings/Tab Size").toInt(), 4);
}
