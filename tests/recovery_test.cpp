#include "app/diskwatch.h"
#include "app/recovery.h"
#include "app/recoverydlg.h"
#include "framework/clock.h"
#include "support/apptest.h"
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <csignal>
#include <cstring>   // sigabbrev_np
#ifdef Q_OS_UNIX
#include <unistd.h>   // geteuid
#endif

// Recovery copies: written after a change, gone after a save or a close, and
// offered by the next start after a run that did not end normally. The
// copies' delay passes only when a test moves the clock on.
class RecoveryTest : public AppTest {
protected:
    void SetUp() override
    {
        recoveryRoot = root.path();
        previousClock = SetClock(&clock);
    }
    void TearDown() override
    {
        AppTest::TearDown();
        SetClock(previousClock);
        for (QProcess *p : children) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
        children.clear();
    }

    // A copy of the program that edits `file` ("-": a new document) and is
    // running with its recovery copy on disk when this returns.
    QProcess *StartEditingChild(const QString &file)
    {
        auto *p = new QProcess;
        children << p;
        p->start(QStringLiteral(MQ_RESTART_CHILD), {dir.filePath("child.conf"), "edit", root.path(), file});
        EXPECT_TRUE(p->waitForStarted());
        while (!p->canReadLine() && p->waitForReadyRead(30000)) {}
        EXPECT_EQ(p->readLine().trimmed(), "ready") << p->readAllStandardError().toStdString();
        return p;
    }
    static void Kill(QProcess *p)
    {
        p->kill();   // SIGKILL: nothing of the program runs after it
        p->waitForFinished();
    }
    QStringList CopiesIn(const QString &folder) const { return QDir(folder).entryList({"*.info"}, QDir::Files); }
    QByteArray TheOnlyCopy(const QString &folder) const
    {
        const QStringList copies = CopiesIn(folder);
        return copies.size() == 1 ? ReadFile(QDir(folder).filePath(QFileInfo(copies[0]).completeBaseName() + ".bytes"))
                                  : QByteArray("(no single copy)");
    }
    // Moves the clock on by `ms` and lets the copies that are due be written.
    void Wait(int ms)
    {
        clock.Advance(ms);
        QCoreApplication::processEvents();
        app->recovery()->WaitForWrites();
    }
    QStringList RunFolders() const { return QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    // Runs the recovery dialog when it comes: `choose` gets it.
    void AnswerRecovery(std::function<void(CRecoveryDlg &)> choose)
    {
        scripted.steps << [choose](QDialog &d) {
            auto *dlg = qobject_cast<CRecoveryDlg *>(&d);
            ASSERT_NE(dlg, nullptr);
            choose(*dlg);
        };
    }

    QTemporaryDir root;
    ScriptedDialogs scripted;
    QList<QProcess *> children;
    FixedClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0))};
    Clock *previousClock = nullptr;
};

#ifdef Q_OS_UNIX
TEST_F(RecoveryTest, AKilledRunsEditsComeBackByteForByte)
{
    const QByteArray onDisk = "<p>on disk \xFF</p>\n";   // single-byte, LF
    const QString page = WriteFile("page.html", onDisk);
    Kill(StartEditingChild(page));
    Kill(StartEditingChild("-"));

    QList<RecoveredDocument> offered;
    AnswerRecovery([&](CRecoveryDlg &dlg) {
        EXPECT_EQ(dlg.list()->count(), 2);
        dlg.findChild<QPushButton *>("restore")->click();
    });
    Start();
    ASSERT_EQ(scripted.runs, 1);
    ASSERT_EQ(app->documents().size(), 2);
    CHTMLDocument *restoredPage = nullptr, *untitled = nullptr;
    for (CHTMLDocument *d : app->documents()) (d->pathName().isEmpty() ? untitled : restoredPage) = d;
    ASSERT_TRUE(restoredPage && untitled);

    EXPECT_EQ(restoredPage->pathName(), page);
    EXPECT_EQ(restoredPage->title(), "page.html");
    EXPECT_EQ(restoredPage->firstView()->Bytes(), "caf\xC3\xA9 edited\r\n" + onDisk);
    EXPECT_EQ(untitled->firstView()->Bytes(), "caf\xC3\xA9 edited\r\n");
    EXPECT_TRUE(untitled->title().startsWith("Untitled"));
    for (CHTMLDocument *d : app->documents()) EXPECT_TRUE(d->IsModified());
    EXPECT_EQ(ReadFile(page), onDisk);   // nothing is written until the user saves

    // The old run's folder is gone; this run's copies already hold both.
    EXPECT_EQ(RunFolders(), QStringList{QFileInfo(app->recovery()->folder()).fileName()});
    EXPECT_EQ(CopiesIn(app->recovery()->folder()).size(), 2);
}

TEST_F(RecoveryTest, TheUncheckedAreDiscardedAndLaterKeepsThemForTheNextStart)
{
    Kill(StartEditingChild("-"));
    AnswerRecovery([](CRecoveryDlg &dlg) { dlg.reject(); });   // Decide Later
    Start();
    EXPECT_TRUE(app->documents().isEmpty());
    app->ExitInstance();
    app.reset();

    AnswerRecovery([](CRecoveryDlg &dlg) {
        dlg.list()->item(0)->setCheckState(Qt::Unchecked);
        dlg.findChild<QPushButton *>("restore")->click();
    });
    Start();
    EXPECT_EQ(scripted.runs, 2);
    EXPECT_TRUE(app->documents().isEmpty());
    EXPECT_EQ(RunFolders().size(), 1);   // this run's own only
}

TEST_F(RecoveryTest, TwoRunningCopiesLeaveEachOthersCopiesAlone)
{
    QProcess *other = StartEditingChild("-");
    const QStringList before = RunFolders();
    Start();
    EXPECT_EQ(scripted.runs, 0);   // nothing offered: the other copy is alive
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(CopiesIn(root.filePath(before[0])).size(), 1);
    app->ExitInstance();
    app.reset();
    EXPECT_EQ(RunFolders(), before);   // a normal exit removes its own folder only
    Kill(other);
}

TEST_F(RecoveryTest, ACopyThatCannotBeReadIsKeptAndNothingOpensEmpty)
{
    Kill(StartEditingChild(WriteFile("page.html", "<p>on disk</p>\n")));
    ASSERT_EQ(RunFolders().size(), 1);
    const QDir old(root.filePath(RunFolders()[0]));
    const QStringList infos = CopiesIn(old.path());
    ASSERT_EQ(infos.size(), 1);
    const QString bytesFile = old.filePath(QFileInfo(infos[0]).completeBaseName() + ".bytes");
    ASSERT_TRUE(QFile::remove(bytesFile));
    ASSERT_TRUE(QDir().mkdir(bytesFile));   // there, but not readable as a file

    AnswerRecovery([](CRecoveryDlg &dlg) { dlg.findChild<QPushButton *>("restore")->click(); });
    Start();
    EXPECT_TRUE(app->documents().isEmpty());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("could not be read")) << messages.texts[0].toStdString();
    EXPECT_EQ(CopiesIn(old.path()), infos);   // offered again at the next start
}

TEST_F(RecoveryTest, KeepingReportsACopyThatCouldNotBeWritten)
{
    Start();
    CHTMLDocument *doc = app->NewDocument();
    doc->firstView()->ReplaceSelectionBytes("typed");
    EXPECT_TRUE(app->recovery()->KeepAllNow());
    // A cleaner took the folder, and a file has its name: it cannot be made again.
    ASSERT_TRUE(QDir(app->recovery()->folder()).removeRecursively());
    ASSERT_TRUE(QFile(app->recovery()->folder()).open(QIODevice::WriteOnly));
    doc->firstView()->ReplaceSelectionBytes(" more");
    EXPECT_FALSE(app->recovery()->KeepAllNow());
}

class EndedBySignal : public RecoveryTest, public ::testing::WithParamInterface<int> {
protected:
    // A run on `page` that is ended by the signal under test once it is ready.
    int RunAndSignal(const QString &page, bool edit)
    {
        QProcess p;
        p.start(QStringLiteral(MQ_RESTART_CHILD),
                {dir.filePath("child.conf"), "signal", root.path(), page, edit ? "1" : "0"});
        EXPECT_TRUE(p.waitForStarted());
        while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
        EXPECT_EQ(p.readLine().trimmed(), "ready") << p.readAllStandardError().toStdString();
        ::kill(p.processId(), GetParam());
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        return p.exitCode();
    }
};

TEST_P(EndedBySignal, ChangesTypedJustBeforeAreOfferedAtTheNextStart)
{
    const QString page = WriteFile("page.html", "<p>on disk</p>\n");
    EXPECT_EQ(RunAndSignal(page, true), 128 + GetParam());
    EXPECT_EQ(ReadFile(page), "<p>on disk</p>\n");   // no question could be answered: nothing written

    AnswerRecovery([](CRecoveryDlg &dlg) { dlg.findChild<QPushButton *>("restore")->click(); });
    Start();
    ASSERT_EQ(app->documents().size(), 1);
    EXPECT_EQ(app->documents()[0]->firstView()->Bytes(), "typed just before the end\n<p>on disk</p>\n");
    EXPECT_TRUE(app->documents()[0]->IsModified());
}

TEST_P(EndedBySignal, WithNothingUnsavedTheRunEndsAsAnExitDoes)
{
    const QString page = WriteFile("page.html", "<p>on disk</p>\n");
    EXPECT_EQ(RunAndSignal(page, false), 0);
    EXPECT_TRUE(RunFolders().isEmpty());
    EXPECT_TRUE(QSettings(dir.filePath("child.conf"), QSettings::IniFormat).contains("Recent File List/File1"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto &param) { return std::string(sigabbrev_np(param.param)); });
#endif

class CopyFollowsEdits : public RecoveryTest, public ::testing::WithParamInterface<bool> {};

// Every edit, not only the one that leaves the saved text, brings the copy up to date.
TEST_P(CopyFollowsEdits, TheCopyHoldsTheLatestText)
{
    Start();
    app->settings().syntaxHighlighting = GetParam();
    Recovery *rec = app->recovery();
    CHTMLDocument *doc = app->OpenDocumentFile(WriteFile("page.html", "<p>a</p>\n"));
    CHTMLView *v = doc->firstView();
    const auto copy = [&] {
        Wait(Recovery::kCopyDelayMs);
        return TheOnlyCopy(rec->folder());
    };
    v->SetSelection(0, 0);
    v->ReplaceSelectionBytes("1");
    EXPECT_EQ(copy(), "1<p>a</p>\n");
    v->ReplaceSelectionBytes("2");
    EXPECT_EQ(copy(), "12<p>a</p>\n");
    v->SetSelection(0, 1);
    v->ReplaceSelectionBytes("");
    EXPECT_EQ(copy(), "2<p>a</p>\n");

    // A copy still waiting for its delay is written when the run must end now.
    v->ReplaceSelectionBytes("3");
    EXPECT_TRUE(rec->KeepAllNow());
    EXPECT_EQ(TheOnlyCopy(rec->folder()), "32<p>a</p>\n");
}

INSTANTIATE_TEST_SUITE_P(Recovery, CopyFollowsEdits, ::testing::Bool(),
                         [](const auto &param) { return param.param ? "Highlighted" : "Plain"; });

TEST_F(RecoveryTest, ACopyFollowsTheChangesAndGoesWithASaveOrAClose)
{
    Start();
    Recovery *rec = app->recovery();
    const QString folder = rec->folder();
    CHTMLDocument *doc = app->OpenDocumentFile(WriteFile("page.html", "a\n"));
    CHTMLView *v = doc->firstView();
    auto settle = [&] { Wait(Recovery::kCopyDelayMs); };
    settle();
    EXPECT_TRUE(CopiesIn(folder).isEmpty());   // unmodified: nothing to keep

    v->ReplaceSelection("b");
    settle();
    ASSERT_EQ(CopiesIn(folder).size(), 1);
    const QList<RecoveredDocument> none = rec->TakeLeftovers();   // its own folder is never a leftover
    EXPECT_TRUE(none.isEmpty());
    rec->ReleaseLeftovers();

    // A save that fails keeps the copy; one that works ends it.
    EXPECT_FALSE(doc->DoSave(dir.filePath("no such folder/page.html")));
    settle();
    EXPECT_EQ(CopiesIn(folder).size(), 1);
    ASSERT_TRUE(doc->DoFileSave());
    settle();
    EXPECT_TRUE(CopiesIn(folder).isEmpty());

    v->ReplaceSelection("c");
    settle();
    EXPECT_EQ(CopiesIn(folder).size(), 1);
    v->undo();   // back to the saved text
    settle();
    EXPECT_TRUE(CopiesIn(folder).isEmpty());

    // A large document's copy is written off the main thread, whole.
    CHTMLDocument *big = app->NewDocument();
    const QByteArray bytes(Recovery::kBackgroundBytes + 1, 'x');
    big->firstView()->ReplaceSelectionBytes(bytes);
    settle();
    ASSERT_EQ(CopiesIn(folder).size(), 1);
    EXPECT_EQ(ReadFile(QDir(folder).filePath(QFileInfo(CopiesIn(folder)[0]).completeBaseName() + ".bytes")), bytes);

    messages.answers << MessageAnswer::No;   // closed without saving
    frame()->activeChild()->close();
    settle();
    EXPECT_TRUE(CopiesIn(folder).isEmpty());

    app->ExitInstance();
    EXPECT_FALSE(QFileInfo::exists(folder));
    app.reset();
}

// Typing on puts the copy off: it is written the delay after the last change,
// and then holds all of them.
TEST_F(RecoveryTest, ACopyIsWrittenTheDelayAfterTheLastChangeNotTheFirst)
{
    Start();
    Recovery *rec = app->recovery();
    CHTMLView *v = app->NewDocument()->firstView();
    v->ReplaceSelectionBytes("1");
    Wait(Recovery::kCopyDelayMs - 1);
    v->ReplaceSelectionBytes("2");
    Wait(Recovery::kCopyDelayMs - 1);   // past the first change's delay
    EXPECT_TRUE(CopiesIn(rec->folder()).isEmpty());
    Wait(1);
    EXPECT_EQ(TheOnlyCopy(rec->folder()), "12");

    v->ReplaceSelectionBytes("3");
    Wait(Recovery::kCopyDelayMs - 1);
    EXPECT_EQ(TheOnlyCopy(rec->folder()), "12");
    Wait(1);
    EXPECT_EQ(TheOnlyCopy(rec->folder()), "123");
}

// Each close walks the tracked documents; many of them, closed one by one,
// give every layout of that table a turn.
TEST_F(RecoveryTest, ClosingManyDocumentsOneByOneTakesEachCopyAway)
{
    Start();
    Recovery *rec = app->recovery();
    for (int i = 0; i < 64; ++i) app->NewDocument()->firstView()->ReplaceSelectionBytes("typed");
    Wait(Recovery::kCopyDelayMs);
    ASSERT_EQ(CopiesIn(rec->folder()).size(), 64);

    for (CChildFrame *c : frame()->childFrames()) {
        messages.answers << MessageAnswer::No;   // closed without saving
        c->close();
    }
    QCoreApplication::processEvents();
    rec->WaitForWrites();
    EXPECT_TRUE(app->documents().isEmpty());
    EXPECT_TRUE(CopiesIn(rec->folder()).isEmpty());
}

// A restored document knows the file as its copy was made against it.
struct RestoredDiskCase {
    const char *name;
    bool declinedBeforeTheCopy;   // the user had answered No to reloading another program's change
    bool changedAfterTheCopy;
    bool asks;
};

class RestoredDisk : public RecoveryTest, public ::testing::WithParamInterface<RestoredDiskCase> {
protected:
    // The copies of a run that ended without cleaning up, as this one leaves them.
    void LeaveCopiesOfThisRun()
    {
        Recovery *rec = app->recovery();
        ASSERT_TRUE(rec->KeepAllNow());
        const QDir from(rec->folder());
        ASSERT_TRUE(QDir(root.path()).mkdir("ended-run"));
        for (const QString &f : from.entryList({"*.info", "*.bytes"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(f), root.filePath("ended-run/" + f)));
        AppTest::TearDown();
    }
};

TEST_P(RestoredDisk, OnlyAChangeAfterTheCopyIsAskedAboutAndNoKeepsTheRecoveredText)
{
    const RestoredDiskCase &c = GetParam();
    Start();
    const QString page = WriteFile("page.html", "<p>read</p>\n");
    CHTMLDocument *doc = app->OpenDocumentFile(page);
    ASSERT_NE(doc, nullptr);
    doc->firstView()->SetSelection(0, 0);
    doc->firstView()->ReplaceSelectionBytes("mine ");
    if (c.declinedBeforeTheCopy) {
        WriteFile("page.html", "<p>theirs</p>\n");
        messages.answers << MessageAnswer::No;
        app->diskWatch()->CheckAll();
        ASSERT_EQ(messages.texts.size(), 1);
    }
    LeaveCopiesOfThisRun();
    if (c.changedAfterTheCopy) WriteFile("page.html", "<p>changed after the copy</p>\n");

    messages.texts.clear();
    messages.buttons.clear();
    AnswerRecovery([](CRecoveryDlg &dlg) { dlg.findChild<QPushButton *>("restore")->click(); });
    Start();
    ASSERT_EQ(app->documents().size(), 1);
    doc = app->documents()[0];
    app->diskWatch()->CheckAll();   // as activating its window does
    app->diskWatch()->CheckAll();

    if (c.asks) {
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains("recovered text")) << messages.texts[0].toStdString();
        EXPECT_EQ(messages.buttons[0], MessageButtons::YesNoDefaultNo);
    } else {
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    }
    EXPECT_EQ(doc->firstView()->Bytes(), "mine <p>read</p>\n");
    EXPECT_TRUE(doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Recovery, RestoredDisk,
    ::testing::Values(RestoredDiskCase{"NothingChanged", false, false, false},
                      RestoredDiskCase{"DeclinedBeforeTheCopy", true, false, false},
                      RestoredDiskCase{"ChangedAfterTheCopy", false, true, true},
                      RestoredDiskCase{"DeclinedThenChangedAgain", true, true, true}),
    [](const auto &param) { return std::string(param.param.name); });

// The recovery folder cannot be written: said once, with the folder and the
// system's reason, and tried again at each copy.
struct UnwritableCase {
    const char *name;
    const char *reason;
    std::function<void(const QString &root, const QString &runFolder)> spoil;   // after the start
    std::function<void(const QString &root, const QString &runFolder)> mend;
    bool needsPermissions;   // the superuser writes anywhere
};

class UnwritableFolder : public RecoveryTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFolder, IsSaidOnceWithTheReasonAndTriedAgain)
{
    const UnwritableCase &c = GetParam();
#ifdef Q_OS_UNIX
    if (c.needsPermissions && ::geteuid() == 0) GTEST_SKIP() << "the superuser writes anywhere";
#endif
    recoveryRoot = root.filePath("recovery");
    Start();
    Recovery *rec = app->recovery();
    c.spoil(recoveryRoot, rec->folder());
    CHTMLDocument *doc = app->NewDocument();
    doc->firstView()->ReplaceSelectionBytes("typed");
    EXPECT_FALSE(rec->KeepAllNow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts.isEmpty(); }, 10000));
    const QString said = messages.texts[0];
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(rec->folder()) + ":\n" + c.reason)) << said.toStdString();
    EXPECT_TRUE(said.contains("a crash loses the changes not saved")) << said.toStdString();
    EXPECT_EQ(messages.icons[0], MessageIcon::Warning);

    doc->firstView()->ReplaceSelectionBytes(" more");
    EXPECT_FALSE(rec->KeepAllNow());
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts.size(), 1);   // once

    c.mend(recoveryRoot, rec->folder());
    doc->firstView()->ReplaceSelectionBytes(" and kept");
    EXPECT_TRUE(rec->KeepAllNow());
    ASSERT_EQ(CopiesIn(rec->folder()).size(), 1);
    EXPECT_EQ(ReadFile(QDir(rec->folder()).filePath(QFileInfo(CopiesIn(rec->folder())[0]).completeBaseName() + ".bytes")),
              "typed more and kept");
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts.size(), 1);
}

namespace {
void PutAFileAt(const QString &path)
{
    QDir(path).removeRecursively();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Recovery, UnwritableFolder,
    ::testing::Values(
        UnwritableCase{"AFileInPlaceOfTheRecoveryFolder", "Not a directory",
                       [](const QString &root, const QString &) { PutAFileAt(root); },
                       [](const QString &root, const QString &) { QFile::remove(root); }, false},
        UnwritableCase{"AFileInPlaceOfTheRunsFolder", "Not a directory",
                       [](const QString &, const QString &run) { PutAFileAt(run); },
                       [](const QString &, const QString &run) { QFile::remove(run); }, false},
        // The folder is there and locked, but the copy's own file cannot be made.
        UnwritableCase{"AFolderInPlaceOfTheCopy", "Filename refers to a directory",
                       [](const QString &, const QString &run) { QDir(run).mkpath("1.bytes/in the way"); },
                       [](const QString &, const QString &run) { QDir(QDir(run).filePath("1.bytes")).removeRecursively(); },
                       false},
        UnwritableCase{"NoPermission", "Permission denied",
                       [](const QString &root, const QString &) {
                           QDir(root).removeRecursively();
                           QDir().mkpath(root);
                           QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner);
                       },
                       [](const QString &root, const QString &) {
                           QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                       },
                       true}),
    [](const auto &param) { return std::string(param.param.name); });

// A document larger than the program opens would leave a copy that cannot be
// restored: it gets none, and that is said once while it stays that large.
TEST_F(RecoveryTest, ADocumentTooLargeToOpenAgainIsSaidToBeUnprotected)
{
    struct Limit {
        qint64 before = SetMaxDocumentBytes(10);
        ~Limit() { SetMaxDocumentBytes(before); }
    } limit;
    Start();
    Recovery *rec = app->recovery();
    CHTMLDocument *doc = app->NewDocument();
    CHTMLView *v = doc->firstView();
    const auto copy = [&] {
        const QStringList copies = CopiesIn(rec->folder());
        return copies.size() == 1
                   ? ReadFile(QDir(rec->folder()).filePath(QFileInfo(copies[0]).completeBaseName() + ".bytes"))
                   : QByteArray("(no single copy)");
    };
    v->ReplaceSelectionBytes("0123456789");   // the largest that opens
    EXPECT_TRUE(rec->KeepAllNow());
    EXPECT_EQ(copy(), "0123456789");

    v->ReplaceSelectionBytes("!");
    EXPECT_FALSE(rec->KeepAllNow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts.isEmpty(); }, 10000));
    EXPECT_TRUE(messages.texts[0].startsWith(doc->title() + " is larger than")) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains("no recovery copy")) << messages.texts[0].toStdString();
    EXPECT_EQ(copy(), "0123456789");   // the last copy that can be restored stays
    v->ReplaceSelectionBytes("!");
    EXPECT_FALSE(rec->KeepAllNow());
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.texts.size(), 1);

    // Small enough again, it is kept; too large again, it is said again.
    v->SetSelection(0, 2);
    v->ReplaceSelectionBytes("");
    EXPECT_TRUE(rec->KeepAllNow());
    EXPECT_EQ(copy(), "23456789!!");
    v->ReplaceSelectionBytes("++");
    EXPECT_FALSE(rec->KeepAllNow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.texts.size() == 2; }, 10000));
}

// A copy comes back in the mode its document was edited in: reopened in the
// other encoding, or converted to a line end its bytes do not show (a
// document without line breaks), rather than the mode its bytes suggest.
TEST_F(RecoveryTest, ARestoredCopyKeepsItsEncodingAndLineEnd)
{
    const struct {
        const char *name;
        QByteArray bytes;
        const char *encoding;
        QByteArray lineEnd;
        TextEncoding restored;
    } cases[] = {
        {"reopened-single.html", "<p>caf\xC3\xA9</p>\n", "single-byte", "\n", TextEncoding::SingleByte},
        {"reopened-utf8.html", "<p>\xE9</p>\r\n", "utf-8", "\r\n", TextEncoding::Utf8},
        {"no-breaks-lf.html", "<p>one line</p>", "utf-8", "\n", TextEncoding::Utf8},
        {"no-breaks-cr.html", "<p>one line</p>", "single-byte", "\r", TextEncoding::SingleByte},
        {"as-found.html", "<p>x</p>\r\n", "utf-8", "\r\n", TextEncoding::Utf8},
        {"unknown-mode.html", "<p>x</p>\n", "", "", TextEncoding::Utf8},   // an older copy: as its bytes say
    };
    const QString left = QDir(root.path()).filePath("left-1");
    ASSERT_TRUE(QDir().mkpath(left));
    int n = 0;
    for (const auto &c : cases) {
        const QString base = QDir(left).filePath(QString::number(++n));
        QFile bytes(base + ".bytes");
        ASSERT_TRUE(bytes.open(QIODevice::WriteOnly));
        bytes.write(c.bytes);
        bytes.close();
        const QJsonObject info{{"path", dir.filePath(c.name)}, {"title", c.name}, {"encoding", c.encoding},
                               {"lineEnd", QString::fromLatin1(c.lineEnd)},
                               {"copied", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
        QFile f(base + ".info");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(info).toJson());
    }
    AnswerRecovery([](CRecoveryDlg &dlg) { dlg.findChild<QPushButton *>("restore")->click(); });
    Start();
    ASSERT_EQ(app->documents().size(), int(std::size(cases)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CHTMLDocument *doc = nullptr;
        for (CHTMLDocument *d : app->documents())
            if (d->title() == c.name) doc = d;
        ASSERT_NE(doc, nullptr);
        CHTMLView *v = doc->firstView();
        EXPECT_EQ(v->Bytes(), c.bytes);
        EXPECT_EQ(v->encoding(), c.restored);
        EXPECT_EQ(v->lineEnd(), c.lineEnd.isEmpty() ? QByteArray("\n") : c.lineEnd);   // the older copy: its bytes' LF
        EXPECT_EQ(v->SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE) == QsciScintillaBase::SC_CP_UTF8,
                  c.restored == TextEncoding::Utf8);
        EXPECT_TRUE(doc->IsModified());
    }
}
