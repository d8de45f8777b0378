/*
 * Runs the File commands through the application's router and checks what they leave behind: open
 * documents, bytes on disk, questions asked, dialogs requested and programs started. Answers to
 * questions and dialogs are queued before the command that uses them, and the texts, requests and
 * launches are recorded in lists that grow during a test. Where a command closes or opens
 * documents, pending events are processed before the result is read.
 */
#include "core/commandids.h"
#include "support/apptest.h"
#include <QCoreApplication>

class FileCommands : public AppTest {
protected:
    void SetUp() override { Start(); }
    // Opens the file, or makes a new document when the path is empty, and types at the caret. In a
    // file just opened the caret is at the start, so one holding "a" becomes "edit a" in the
    // editor while the disk keeps "a".
    CHTMLDocument *Modified(const QString &path = {})
    {
        CHTMLDocument *doc = path.isEmpty() ? app->NewDocument() : app->OpenDocumentFile(path);
        doc->firstView()->ReplaceSelection("edit ");
        return doc;
    }
    // A failed assertion here leaves only this helper; the test that called it goes on.
    void Run(int id) { ASSERT_TRUE(app->router().Execute(id)); }
    RecordingLauncher launcher;
};

// Documents are saved in the order they were opened. The first is written, the untitled one needs
// a dialog and is cancelled, and the third is never reached, so its file keeps "c".
TEST_F(FileCommands, SaveAllStopsAtTheFirstCancelledSaveDialog)
{
    const QString a = WriteFile("a.html", "a");
    CHTMLDocument *titled = Modified(a);
    CHTMLDocument *untitled = Modified();
    const QString c = WriteFile("c.html", "c");
    CHTMLDocument *after = Modified(c);
    Run(ID_FILE_SAVE_ALL);   // the scripted Save dialog cancels
    EXPECT_EQ(ReadFile(a), QByteArray("edit a"));
    EXPECT_FALSE(titled->IsModified());
    EXPECT_TRUE(untitled->IsModified());
    EXPECT_TRUE(after->IsModified());
    EXPECT_EQ(ReadFile(c), QByteArray("c"));
    // Cancelling is the user's choice, so it brings no error message.
    EXPECT_TRUE(messages.texts.isEmpty());
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].defaultSuffix, "htm");
    EXPECT_TRUE(dialogs.requests[0].filter.startsWith("HTML Documents (*.htm;*.html;*.stm;*.shtml)|"));
}

// Even the untitled document brings up no Save dialog, because nothing was typed into it.
TEST_F(FileCommands, SaveAllWithNothingModifiedDoesNothing)
{
    app->NewDocument();
    app->OpenDocumentFile(WriteFile("a.html", "a"));
    Run(ID_FILE_SAVE_ALL);
    EXPECT_TRUE(dialogs.requests.isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
}

// The application holds them: documents being open enables them, not an active view.
TEST_F(FileCommands, SaveAllAndCloseAllAreEnabledWhileDocumentsAreOpen)
{
    for (int id : {ID_FILE_SAVE_ALL, ID_FILE_CLOSE_ALL}) EXPECT_FALSE(app->router().State(id).enabled) << id;
    app->NewDocument();
    for (int id : {ID_FILE_SAVE_ALL, ID_FILE_CLOSE_ALL}) EXPECT_TRUE(app->router().State(id).enabled) << id;
    Run(ID_FILE_CLOSE_ALL);
    // Events posted by the closing are handled before the states are read again.
    QCoreApplication::processEvents();
    for (int id : {ID_FILE_SAVE_ALL, ID_FILE_CLOSE_ALL}) EXPECT_FALSE(app->router().State(id).enabled) << id;
}

// Questions come first for each document and closing follows only when none was cancelled. The No
// given for Untitled1 therefore does not close it once Untitled2 is cancelled.
TEST_F(FileCommands, CloseAllClosesNothingAfterACancel)
{
    CHTMLDocument *answeredNo = Modified();
    CHTMLDocument *cancelled = Modified();
    messages.answers << MessageAnswer::No << MessageAnswer::Cancel;
    Run(ID_FILE_CLOSE_ALL);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts, QStringList({"Save changes to Untitled1?", "Save changes to Untitled2?"}));
    EXPECT_EQ(app->documents(), QList<CHTMLDocument *>({answeredNo, cancelled}));
    EXPECT_EQ(frame()->childFrames().size(), 2);
    EXPECT_TRUE(answeredNo->IsModified());
    EXPECT_TRUE(cancelled->IsModified());

    // The earlier No is not remembered: both documents are still modified and ask again, so two
    // answers are needed.
    messages.answers << MessageAnswer::No << MessageAnswer::No;
    Run(ID_FILE_CLOSE_ALL);
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->documents().isEmpty());
}

// Exit asks the same two questions; the cancel at the second keeps the main window and both
// documents, including the one answered No.
TEST_F(FileCommands, ExitAsksAsCloseAllDoesAndACancelKeepsTheProgram)
{
    CHTMLDocument *answeredNo = Modified();
    CHTMLDocument *cancelled = Modified();
    ASSERT_TRUE(frame()->isVisible());
    messages.answers << MessageAnswer::No << MessageAnswer::Cancel;
    Run(ID_APP_EXIT);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_EQ(frame()->childFrames().size(), 2);
    EXPECT_TRUE(answeredNo->IsModified());
    EXPECT_TRUE(cancelled->IsModified());
}

TEST_F(FileCommands, TestPageAsksUnlessAutosaveAndStartsTheProgramWithArguments)
{
    const QString path = WriteFile("my page.html", "p");
    CHTMLDocument *doc = Modified(path);
    app->settings().useTestApplication = 1;
    // The space belongs to the program's path, which must reach the launcher whole. The command
    // line is split, with quotes keeping words together, and the page's path is added last: -new,
    // then two words, then the path.
    app->settings().testApplication = "/opt/view er";
    app->settings().testApplicationCommandLine = "-new \"two words\"";

    messages.answers << MessageAnswer::Cancel;
    Run(ID_FILE_TEST_PAGE);
    EXPECT_EQ(messages.texts, QStringList{"Save changes to my page.html?"});
    // Cancel stops the command before anything is started.
    EXPECT_TRUE(launcher.started.isEmpty());

    messages.answers << MessageAnswer::No;   // tests the file as it was last saved
    Run(ID_FILE_TEST_PAGE);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, "/opt/view er");
    EXPECT_EQ(launcher.started[0].arguments, QStringList({"-new", "two words", path}));
    EXPECT_TRUE(doc->IsModified());

    app->settings().autoSave = 1;
    // The two questions asked so far are cleared so that the check below sees only this run.
    messages.texts.clear();
    Run(ID_FILE_TEST_PAGE);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadFile(path), QByteArray("edit p"));
    // One start from the run answered No and one from this run; the cancelled run added none.
    EXPECT_EQ(launcher.started.size(), 2);
}

// An unmodified document asks nothing even without a name. Its path is empty, and that empty
// string is passed on both ways: to the launcher's open call, then as the sole argument of the
// test application.
TEST_F(FileCommands, TestPageOfAnUnchangedUntitledDocumentPassesAnEmptyFile)
{
    app->NewDocument();
    Run(ID_FILE_TEST_PAGE);
    EXPECT_EQ(launcher.opened, QStringList{QString()});
    app->settings().useTestApplication = 1;
    app->settings().testApplication = "/bin/viewer";
    Run(ID_FILE_TEST_PAGE);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].arguments, QStringList{QString()});
    EXPECT_TRUE(messages.texts.isEmpty());
}

// With autosave on, testing a page saves without asking, but closing a window still asks, and
// Cancel keeps the document open.
TEST_F(FileCommands, AutosaveDoesNotApplyToClosingAWindow)
{
    app->settings().autoSave = 1;
    Modified();
    messages.answers << MessageAnswer::Cancel;
    frame()->activeChild()->close();
    EXPECT_EQ(messages.texts, QStringList{"Save changes to Untitled1?"});
    EXPECT_EQ(app->documents().size(), 1);
}

TEST_F(FileCommands, OpenSeveralFilesInTheDialogsOrderReportingAnUnreadableOne)
{
    const QString a = WriteFile("a.html", "A"), c = WriteFile("c.html", "C");
    // The missing file costs one message and does not stop the files after it.
    dialogs.answers << QStringList{c, dir.filePath("missing.html"), a, a};
    Run(ID_FILE_OPEN);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].mode, FileDialogRequest::OpenMany);
    EXPECT_EQ(messages.texts.size(), 1);
    ASSERT_EQ(app->documents().size(), 3);   // the same file twice gives two documents
    EXPECT_EQ(app->documents()[0]->pathName(), c);
    EXPECT_EQ(app->documents()[1]->pathName(), a);
    EXPECT_NE(app->documents()[1], app->documents()[2]);
    // Newest first and without duplicates: c gives {c}, the first a gives {a, c}, and the second a
    // changes nothing.
    EXPECT_EQ(app->recentFiles().files(), QStringList({a, c}));
}

TEST_F(FileCommands, RecentFileThatIsGoneIsReportedAndDropped)
{
    const QString a = WriteFile("a.html", "A"), b = WriteFile("b.html", "B");
    app->recentFiles().Add(a);
    app->recentFiles().Add(b);
    QFile::remove(b);
    Run(ID_FILE_MRU_FILE1);   // b, the newest
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(app->recentFiles().files(), QStringList{a});
    // With b dropped, a has moved up to first place, so the same command now opens it.
    Run(ID_FILE_MRU_FILE1);
    ASSERT_EQ(app->documents().size(), 1);
    EXPECT_EQ(app->documents()[0]->pathName(), a);
}

TEST_F(FileCommands, RecentFilesPersistAcrossARestart)
{
    const QString a = WriteFile("a.html", "A");
    app->OpenDocumentFile(a);
    app->ExitInstance();
    // The old application object is destroyed before Start makes another, so the list can only
    // come from what was stored.
    app.reset();
    Start();
    EXPECT_EQ(app->recentFiles().files(), QStringList{a});
}
