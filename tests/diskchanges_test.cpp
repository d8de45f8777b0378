/*
 * Plays the part of a second program that writes to files the application has open, and checks
 * what the user is asked and which text and file survive. A test opens a page, writes to its path
 * behind the document's back, and then triggers a look at the disk: through CheckAll, a save, an
 * activation, or by waiting for the watcher. Except in the test that drives the real message box,
 * questions are answered from messages.answers, which must be filled before the trigger, and
 * messages.texts tells how many were put. Two parameterised suites cover yes and no, one for
 * reloading and one for a file that changes during a save.
 */
#include "app/diskwatch.h"
#include "support/apptest.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>

// Another program changes, replaces or removes the file of an open document.
class DiskChanges : public AppTest {
protected:
    // Keeps the path in the fixture for the later checks. A failed open is logged with EXPECT,
    // since ASSERT cannot be used in a function that returns a value, and the null pointer goes
    // back to the caller.
    CHTMLDocument *OpenPage(const QByteArray &bytes = "<p>read</p>\n")
    {
        path = WriteFile("page.html", bytes);
        CHTMLDocument *doc = app->OpenDocumentFile(path);
        EXPECT_NE(doc, nullptr);
        return doc;
    }
    // Looks at the disk at once, so a test can choose the moment and need not wait for a file
    // notification.
    void Check() { app->diskWatch()->CheckAll(); }
    QString path;
};

struct ChangeCase {
    const char *name;
    bool editedHere;
    MessageAnswer answer;
    const char *asks;       // a piece of the question
    QByteArray textAfter;   // what the document holds afterwards
    bool modifiedAfter;
};

// AppTest already brings in ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class DiskChangeCases : public DiskChanges, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DiskChangeCases, AChangedFileIsReloadedOnlyOnTheUsersWord)
{
    const ChangeCase &c = GetParam();
    Start();
    CHTMLDocument *doc = OpenPage();
    CHTMLView *v = doc->firstView();
    if (c.editedHere) {
        v->SetSelection(0, 0);
        v->ReplaceSelection("mine ");
    }
    // Taken after the edit, so that the undo at the end is measured against the user's own text,
    // "mine " included.
    const QByteArray before = v->Bytes();
    // The new bytes differ in length as well, so the file's size changes even if both writes fall
    // within one tick of the file clock.
    WriteFile("page.html", "<p>theirs, longer</p>\n");
    messages.answers << c.answer;
    Check();

    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(messages.texts[0].contains(c.asks)) << messages.texts[0].toStdString();
    EXPECT_EQ(messages.buttons[0], MessageButtons::YesNoDefaultNo);   // Enter keeps the text shown
    EXPECT_EQ(v->Bytes(), c.textAfter);
    EXPECT_EQ(doc->IsModified(), c.modifiedAfter);

    // The same change is not asked about again.
    Check();
    // The count stays at 1 after No as well as after Yes, so a refused change has to be
    // remembered.
    EXPECT_EQ(messages.texts.size(), 1);
    if (c.answer == MessageAnswer::Yes) {
        // The reload is one step that the user can take back.
        v->undo();
        EXPECT_EQ(v->Bytes(), before);
    }
}

// A reload clears the modified state, even over the user's edit, because text and file then agree.
// After No an unedited page stays unmodified although the file now differs, and an edited one
// keeps both its text and its mark.
INSTANTIATE_TEST_SUITE_P(
    DiskChanges, DiskChangeCases,
    ::testing::Values(
        ChangeCase{"UnmodifiedReloaded", false, MessageAnswer::Yes, "Reload it?", "<p>theirs, longer</p>\n", false},
        ChangeCase{"UnmodifiedKept", false, MessageAnswer::No, "Reload it?", "<p>read</p>\n", false},
        ChangeCase{"ModifiedReloaded", true, MessageAnswer::Yes, "lose the changes", "<p>theirs, longer</p>\n", false},
        ChangeCase{"ModifiedKept", true, MessageAnswer::No, "lose the changes", "mine <p>read</p>\n", true}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(DiskChanges, ALaterChangeAsksAgainAndTheSameBytesAskNothing)
{
    Start();
    CHTMLDocument *doc = OpenPage("same");
    messages.answers << MessageAnswer::No;
    WriteFile("page.html", "first change");
    Check();
    ASSERT_EQ(messages.texts.size(), 1);
    // The file goes from 12 bytes to 18 after the refusal: the earlier No covers that one change
    // and not the next. No answer is queued for this question, and the check at the end of the
    // test shows that the text stayed.
    WriteFile("page.html", "second, other size");
    Check();
    EXPECT_EQ(messages.texts.size(), 2);

    // Rewritten with the very bytes it held, at another time, as a copy would;
    // small and large files are read and digested differently.
    for (const qsizetype size : {qsizetype(4), qsizetype(100'000), qsizetype((1 << 20) + 3), qsizetype(5 << 20)}) {
        SCOPED_TRACE(size);
        // The sizes are 4 bytes, 100,000 bytes, three bytes over 1 MiB, and 5 MiB; the third does
        // not divide evenly into round blocks.
        QByteArray kept(size, 'k');
        // Breaks the text into lines of 80 bytes, so that the 5 MiB page is not a single line. At
        // size 4 this sets the first byte only.
        for (qsizetype i = 0; i < size; i += 80) kept[i] = '\n';
        const QString name = QStringLiteral("other%1.html").arg(size);
        CHTMLDocument *other = app->OpenDocumentFile(WriteFile(name, kept));
        // The same bytes are written again once the document is open.
        WriteFile(name, kept);
        QFile touched(other->pathName());
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        // A minute back is sure to differ from the time seen on opening. A check that went by time
        // alone would ask here, so the contents have to be compared.
        touched.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
        touched.close();
        // Forgets the questions of earlier rounds, so that the list below speaks for this size
        // alone.
        messages.texts.clear();
        Check();
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
        EXPECT_FALSE(other->IsModified());
    }
    EXPECT_EQ(doc->firstView()->Bytes(), "same");
}

TEST_F(DiskChanges, ADeletedFileKeepsItsDocumentMarkedModifiedAndIsToldOnce)
{
    Start();
    CHTMLDocument *doc = OpenPage();
    ASSERT_TRUE(QFile::remove(path));
    Check();
    Check();
    // The second look finds the file still missing and must not report it again.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("deleted or moved")) << messages.texts[0].toStdString();
    // Nobody has edited the text, but the file no longer holds it. Counting the document as
    // modified makes closing its window ask before the text is lost.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(frame()->activeChild()->isWindowModified());
    EXPECT_EQ(doc->firstView()->Bytes(), "<p>read</p>\n");

    // Saving writes it back and ends the marking.
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(path), "<p>read</p>\n");
    EXPECT_FALSE(doc->IsModified());
    // Saving to a path where the file has gone puts no overwrite question: the one message is
    // still the notice of the deletion.
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST_F(DiskChanges, SavingOverAChangedFileAsksFirst)
{
    Start();
    CHTMLDocument *doc = OpenPage();
    doc->firstView()->ReplaceSelection("mine");
    // Check() is not called in between, so the save has to notice the change for itself.
    WriteFile("page.html", "theirs");

    messages.answers << MessageAnswer::No;
    EXPECT_FALSE(doc->DoFileSave());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].endsWith("has been changed by another program. Overwrite it?"));
    EXPECT_EQ(ReadFile(path), "theirs");
    EXPECT_TRUE(doc->IsModified());

    // The refusal settled nothing about the file, so the next save asks again.
    messages.answers << MessageAnswer::Yes;
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadFile(path), doc->firstView()->Bytes());

    // Its own save is no other program's change.
    doc->firstView()->ReplaceSelection("again");
    ASSERT_TRUE(doc->DoFileSave());
    Check();
    // Still the two questions from before: after a save the document must take the state it has
    // just written as the known one, or both the next save and this look would ask.
    EXPECT_EQ(messages.texts.size(), 2);
}

TEST_F(DiskChanges, TheWatcherAndEveryActivationLook)
{
    Start();
    CHTMLDocument *doc = OpenPage();
    // Queued before the write, because the question can come up at any moment while events are
    // processed.
    messages.answers << MessageAnswer::Yes;
    WriteFile("page.html", "changed while watched");
    // Check() is left out on purpose. qWaitFor runs the event loop, through which the watcher's
    // report arrives, for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.texts.isEmpty(); }, 10000));
    EXPECT_EQ(doc->firstView()->Bytes(), "changed while watched");

    // Changes that no watcher has reported yet show as soon as the document's
    // window or the program is activated.
    CHTMLDocument *other = app->NewDocument();
    CChildFrame *pageWindow = frame()->childFrames().first();
    ASSERT_EQ(pageWindow->document(), doc);
    messages.answers << MessageAnswer::Yes << MessageAnswer::Yes;
    WriteFile("page.html", "seen on activating its window");
    // The new document's window was opened last, so this is a real switch. The test processes no
    // events between the write and the check, which leaves the activation to discover the change.
    frame()->mdiArea()->setActiveSubWindow(pageWindow);
    EXPECT_EQ(doc->firstView()->Bytes(), "seen on activating its window");

    WriteFile("page.html", "seen on activating the program");
    // Emitted by hand, because a real change of state would depend on the window system.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(doc->firstView()->Bytes(), "seen on activating the program");
    // One question for each of the three changes, however many triggers may have looked at them.
    EXPECT_EQ(messages.texts.size(), 3);
    EXPECT_FALSE(other->IsModified());
}

TEST_F(DiskChanges, AChangeSeenUnderAnotherDialogIsAskedAboutOnceItCloses)
{
    Start();
    CHTMLDocument *doc = OpenPage();
    QDialog wizard(frame());
    wizard.setModal(true);
    // Opened with show(), since exec() would not return until the dialog closed.
    wizard.show();
    // Makes sure that the dialog really is the active modal one; otherwise the silence checked
    // below would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &wizard);

    messages.answers << MessageAnswer::Yes;
    WriteFile("page.html", "changed under the wizard");
    Check();
    // The look neither asks nor reloads, and the queued Yes is still there for the question that
    // follows.
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(doc->firstView()->Bytes(), "<p>read</p>\n");

    wizard.close();
    // Nobody calls Check() again: the question that was held back has to come by itself once the
    // dialog is closed and events run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.texts.isEmpty(); }, 10000));
    EXPECT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(doc->firstView()->Bytes(), "changed under the wizard");
}

// A page named before its file exists, as on the command line: a file that
// another program makes there meanwhile is not replaced without a question.
TEST_F(DiskChanges, AFileMadeUnderANewPagesNameIsNotReplacedWithoutAQuestion)
{
    Start();
    const QString named = dir.filePath("new.html");
    CHTMLDocument *doc = app->NewDocument();
    doc->SetPathName(named, false);
    doc->firstView()->ReplaceSelectionBytes("mine");
    ASSERT_TRUE(doc->DoFileSave());   // nothing there yet: no question
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(ReadFile(named), "mine");

    CHTMLDocument *other = app->NewDocument();
    const QString second = dir.filePath("second.html");
    other->SetPathName(second, false);
    other->firstView()->ReplaceSelectionBytes("mine too");
    // Appears after the page got its name and before its first save. The document has never read
    // this file, so its mere presence must count as a change.
    WriteFile("second.html", "made by another program");
    messages.answers << MessageAnswer::No;
    EXPECT_FALSE(other->DoFileSave());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("changed by another program")) << messages.texts[0].toStdString();
    EXPECT_EQ(ReadFile(second), "made by another program");
    // The refused save leaves the text unsaved, so the mark has to stay for the second attempt.
    EXPECT_TRUE(other->IsModified());

    messages.answers << MessageAnswer::Yes;
    EXPECT_TRUE(other->DoFileSave());
    EXPECT_EQ(ReadFile(second), "mine too");
}

// The real message box, answered with Enter as a user in a hurry would: every
// question about a file changed on disk keeps the text shown, and the file too.
TEST_F(DiskChanges, EnterInAQuestionAboutAChangedFileKeepsWhatIsThere)
{
    Start();
    CHTMLDocument *doc = OpenPage();
    doc->firstView()->SetSelection(0, 0);
    doc->firstView()->ReplaceSelection("mine ");
    // Null brings in the real message box. The scripted presenter is handed back and has to be put
    // in place again further down.
    MessagePresenter *scripted = SetMessagePresenter(nullptr);
    QStringList defaults;
    QTimer enter;
    // A message box runs an event loop of its own and blocks Check() and DoFileSave() until it is
    // answered. The timer fires inside that loop, finds the box and presses Return; while no box
    // is up it does nothing.
    QObject::connect(&enter, &QTimer::timeout, &enter, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        // Noted before the key press, because the box may be gone afterwards.
        defaults << (box->defaultButton() ? box->defaultButton()->text() : QString("(none)"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    enter.start(20);

    WriteFile("page.html", "<p>theirs</p>\n");
    Check();   // reload?
    EXPECT_FALSE(doc->DoFileSave());   // overwrite?
    SetMessagePresenter(scripted);

    // Exactly two boxes came up, one for the reload and one for the overwrite, with No as the
    // default in both.
    EXPECT_EQ(defaults, QStringList({"&No", "&No"}));
    EXPECT_EQ(doc->firstView()->Bytes(), "mine <p>read</p>\n");
    EXPECT_EQ(ReadFile(path), "<p>theirs</p>\n");
    EXPECT_TRUE(doc->IsModified());
}

// Another program rewrites the file while a long save writes its new bytes.
struct DuringSaveCase {
    const char *name;
    MessageAnswer answer;
    QByteArray fileAfter;
    bool saved;
};

class ChangedDuringTheSave : public DiskChanges, public ::testing::WithParamInterface<DuringSaveCase> {};

TEST_P(ChangedDuringTheSave, IsAskedAboutBeforeTheNewFileReplacesIt)
{
    const DuringSaveCase &c = GetParam();
    Start();
    CHTMLDocument *doc = OpenPage();
    doc->firstView()->SetSelection(0, 0);
    doc->firstView()->ReplaceSelection("mine ");
    // The step runs when the save is about to put its new file in place and receives the target's
    // path. Writing the other version at this point comes too late for a check made at the start
    // of the save, so the save has to look again just before replacing.
    const SaveStep previous = SetStepBeforeReplace([this](const QString &target) {
        EXPECT_EQ(target, path);
        WriteFile("page.html", "<p>theirs, written during the save</p>\n");
    });
    messages.answers << c.answer;
    const bool saved = doc->DoFileSave();
    // The step captures this fixture, so it is taken out before the ASSERT below can end the test.
    SetStepBeforeReplace(previous);

    EXPECT_EQ(saved, c.saved);
    ASSERT_EQ(messages.texts.size(), 1);   // the question only: No is no error
    EXPECT_EQ(messages.texts[0], QDir::toNativeSeparators(path) + " has been changed by another program. Overwrite it?");
    EXPECT_EQ(messages.buttons[0], MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(ReadFile(path), c.fileAfter);
    EXPECT_EQ(doc->IsModified(), !c.saved);
    // Hidden files are listed too, so that a leftover with a leading dot in its name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});   // no new file left
}

// After Yes the file holds the user's text and the document is clean. After No the other program's
// text stays and the save reports false, which leaves the document modified.
INSTANTIATE_TEST_SUITE_P(
    DiskChanges, ChangedDuringTheSave,
    ::testing::Values(DuringSaveCase{"Overwritten", MessageAnswer::Yes, "mine <p>read</p>\n", true},
                      DuringSaveCase{"Kept", MessageAnswer::No, "<p>theirs, written during the save</p>\n", false}),
    [](const auto &param) { return std::string(param.param.name); });
