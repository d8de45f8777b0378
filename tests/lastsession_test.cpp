/*
 * Checks that the open documents survive a restart, first through the session file alone and then
 * through the whole application. The restart tests start the application, close it and start it
 * again. What passes between the runs is the session file and the profile store, so ExitByClosing
 * has to finish before the next Start.
 */
#include "core/commandids.h"
#include "site/lastsession.h"
#include "support/apptest.h"
#include <QFile>
#include <QMdiArea>

TEST(LastSessionFile, KeepsTheDocumentsTheirLinesAndTheActiveOne)
{
    QTemporaryDir dir;
    // The data folder does not exist yet in the fresh temporary directory, so saving has to create
    // it.
    const QString file = dir.filePath("data/session.json");
    // Each document is a path with its caret line, and the last number is the index of the active
    // one: 1 means two.html.
    const LastSession s{{{"/a/one.html", 3}, {"/a/two.html", 0}}, 1};
    QString error;
    ASSERT_TRUE(SaveLastSession(file, s, &error)) << error.toStdString();
    EXPECT_EQ(LoadLastSession(file), s);
    EXPECT_EQ(LoadLastSession(dir.filePath("none.json")), LastSession{});
    QFile bad(dir.filePath("bad.json"));
    bad.open(QIODevice::WriteOnly);
    bad.write("{not json");
    bad.close();
    EXPECT_EQ(LoadLastSession(bad.fileName()), LastSession{});
}

class LastSessionRestart : public AppTest {
protected:
    void SetUp() override
    {
        // A session left by an earlier test would otherwise be reopened here.
        QFile::remove(DefaultSessionFile());
        one = WriteFile("one.html", "a\nb\nc\nd\n");
        two = WriteFile("two.html", "x\ny\n");
        three = WriteFile("three.html", "z\n");
    }
    void TearDown() override
    {
        AppTest::TearDown();
        QFile::remove(DefaultSessionFile());
    }
    void ExitByClosing()
    {
        // The window closes while the application object still exists, and that object is
        // destroyed last. frame() and app cannot be used again until the next Start.
        frame()->close();
        app->ExitInstance();
        app.reset();
    }
    QStringList OpenPaths() const
    {
        QStringList paths;
        for (CChildFrame *c : frame()->childFrames()) paths << c->document()->pathName();
        return paths;
    }
    QString one, two, three;
};

TEST_F(LastSessionRestart, ReopensTheFilesInTheirOrderWithTheActiveOneAndEachCaretLine)
{
    Start({one, two, three});
    // Lines count from 0, so this is the third line, the one holding c.
    frame()->childFrames()[0]->view()->setCursorPosition(2, 0);
    app->router().Execute(ID_FILE_NEW);   // untitled: not part of the session
    frame()->mdiArea()->setActiveSubWindow(frame()->childFrames()[1]);
    ExitByClosing();

    QFile::remove(three);   // gone since
    Start();
    EXPECT_TRUE(app->documents().isEmpty());   // the option is off: a start opens nothing
    ASSERT_TRUE(app->router().Execute(ID_FILE_REOPEN_SESSION));
    EXPECT_EQ(OpenPaths(), (QStringList{one, two}));
    EXPECT_EQ(activeView()->Bytes(), "x\ny\n");
    int line = -1, index = -1;
    frame()->childFrames()[0]->view()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    // The missing file is skipped and reported in a single message; the other two still open.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("three.html")) << messages.texts[0].toStdString();
}

TEST_F(LastSessionRestart, WithTheOptionOnAStartWithoutFilesReopensIt)
{
    Start({one});
    ASSERT_TRUE(app->router().Execute(ID_OPTIONS_REOPEN_SESSION));
    EXPECT_EQ(app->router().State(ID_OPTIONS_REOPEN_SESSION).checked, std::optional<bool>(true));
    ExitByClosing();
    // The option is kept in the profile store, apart from the list of documents.
    EXPECT_EQ(store.GetProfileInt("Settings", "Reopen Session", 0), 1);
    Start();
    EXPECT_EQ(OpenPaths(), QStringList{one});
    ExitByClosing();
    Start({two});   // files named: only they open
    EXPECT_EQ(OpenPaths(), QStringList{two});
}
