/*
 * Tests documents as the application opens, edits, saves and closes them, with the stress on
 * keeping bytes intact and on what the user is told when something fails. Typically a test writes
 * a file in its own folder, opens it with OpenDocumentFile, edits it through the first view and
 * saves, then compares the bytes on disk, the modified state and the messages. Message boxes and
 * file dialogs take their answers from queues that must be filled beforehand; with an empty queue
 * they count as cancelled. A lowered limit, on file size or on document size, is put back before
 * the results of the save are checked.
 */
#include "core/commandids.h"
#include "framework/fileio.h"
#include "support/apptest.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using Document = AppTest;

namespace {
struct Fixture {
    // Shown in the failure trace and also used as the file name, with spaces turned into
    // underscores.
    const char *name;
    QByteArray bytes;
};

QList<Fixture> Fixtures()
{
    QByteArray longLine(200000, 'x');
    longLine.append("\r\n");
    // The entries cover each style of line end, a mixture of them, and bytes that are no valid
    // UTF-8, among them a lead byte with nothing after it. "nul" needs its explicit length of 6,
    // because a plain literal would end at the first NUL.
    return {
        {"crlf", "<p>a</p>\r\n<p>b</p>\r\n"},
        {"lf", "<p>a</p>\n<p>b</p>\n"},
        {"cr", "a\rb\r"},
        {"mixed", "a\r\nb\nc\rd\n\r"},
        {"nul", QByteArray("a\0b\0\0c", 6)},
        {"invalid utf8", QByteArray("caf\xE9 \xFF\xFE \xC3", 9)},
        {"bom", "\xEF\xBB\xBFhello\r\n"},
        {"empty", ""},
        {"long line", longLine},
    };
}
} // namespace

TEST_F(Document, EveryFixtureRoundTripsByteForByte)
{
    Start();
    for (const Fixture &f : Fixtures()) {
        SCOPED_TRACE(f.name);
        const QString path = WriteFile(QString(f.name).replace(' ', '_') + ".html", f.bytes);
        // Queued for the one fixture that triggers the question. An answer nobody used would stay
        // in the queue and go to some later question.
        if (f.bytes.contains('\0')) messages.answers << MessageAnswer::Open;   // "does not look like a text file"
        CHTMLDocument *doc = app->OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        CHTMLView *v = doc->firstView();
        EXPECT_EQ(v->Bytes(), f.bytes);
        EXPECT_FALSE(doc->IsModified());
        // Loading must not count as an edit, or the user could undo the file's text away.
        EXPECT_FALSE(v->isUndoAvailable());

        v->SetSelection(0, 0);
        v->InsertTag("b", true);
        v->undo();
        // Inserting a tag and undoing it has to restore the odd bytes too, such as lone CRs and
        // NULs, and with them the unmodified state.
        EXPECT_EQ(v->Bytes(), f.bytes);
        EXPECT_FALSE(doc->IsModified());

        // The caret is back at the start, so the mark lands before the first byte, in the "bom"
        // case even before the byte order mark. The saved file must be that one character plus the
        // original bytes.
        v->ReplaceSelection("!");
        ASSERT_TRUE(doc->DoFileSave());
        EXPECT_EQ(ReadFile(path), "!" + f.bytes);
        EXPECT_FALSE(doc->IsModified());
    }
}

TEST_F(Document, LargeFileLoadsInPiecesWithoutLosingABoundaryCharacter)
{
    Start();
    // Two-byte characters throughout, so that pieces of the read split some of them.
    QByteArray big;
    while (big.size() < (5 << 19)) big.append("a\xC3\xA9\n");
    // The text grows by four bytes a round until it reaches 5 << 19, which is 2,621,440 bytes.
    CHTMLDocument *doc = app->OpenDocumentFile(WriteFile("big.html", big));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->firstView()->Bytes(), big);
    EXPECT_EQ(doc->firstView()->encoding(), TextEncoding::Utf8);
    EXPECT_EQ(doc->firstView()->lineEnd(), QByteArray("\n"));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(Document, EncodingFollowsTheBytes)
{
    Start();
    // C3 A9 is one letter in UTF-8. In the next file E9 is followed by a plain "t", which no UTF-8
    // sequence allows, so the text is taken as single-byte. A new page has no bytes to judge by
    // and starts as UTF-8.
    EXPECT_EQ(app->OpenDocumentFile(WriteFile("u.html", "\xC3\xA9t\xC3\xA9"))->firstView()->encoding(), TextEncoding::Utf8);
    EXPECT_EQ(app->OpenDocumentFile(WriteFile("l.html", "\xE9t\xE9"))->firstView()->encoding(), TextEncoding::SingleByte);
    EXPECT_EQ(app->NewDocument()->firstView()->encoding(), TextEncoding::Utf8);
}

TEST_F(Document, UnreadableFilesAreReportedAndOpenNoWindow)
{
    Start();
    QDir(dir.path()).mkdir("folder");
    // The first was never created and the second is a directory, so neither can be read as a file.
    QStringList unreadable{dir.filePath("missing.html"), dir.filePath("folder")};
#ifdef Q_OS_UNIX
    // A pipe would block the read, a device would never end.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    unreadable << dir.filePath("pipe") << "/dev/zero";
#endif
    for (const QString &path : unreadable) {
        messages.texts.clear();
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(path)));
    }
    // Lets queued events run first, so that the counts below show the settled state.
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->documents().isEmpty());
    EXPECT_TRUE(frame()->childFrames().isEmpty());
}

// The text lives in the document's view: without one, each of these says so,
// naming the file, rather than failing without a word.
TEST_F(Document, WithoutAViewOpenSaveAndReloadSayWhyTheyCannot)
{
    const QString page = WriteFile("page.html", "<p>a</p>\n");
    // Made directly, without Start() or the application, and so without a view.
    CHTMLDocument doc;
    doc.SetPathName(page, false);
    const struct {
        const char *verb;
        std::function<bool(QString *)> run;
    } cases[] = {
        {"open", [&](QString *error) { return doc.OnOpenDocument(page, error); }},
        {"save", [&](QString *error) { return doc.OnSaveDocument(page, error); }},
        {"reload", [&](QString *error) { return doc.ReloadFromDisk(error); }},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(c.run(&error)) << c.verb;
        // The message names the action and the file on its first line and leaves the reason for
        // the next, so "save" gives "Cannot save", the path and a colon.
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot %1 %2:\n").arg(c.verb, QDir::toNativeSeparators(page))))
            << error.toStdString();
    }
    // The refused save must not have emptied or replaced the file.
    EXPECT_EQ(ReadFile(page), "<p>a</p>\n");
}

#ifdef Q_OS_UNIX
TEST_F(Document, FailedSaveKeepsTheOldFileWholeAndTheDocumentModified)
{
    Start();
    const QByteArray old(100, 'o');
    const QString path = WriteFile("page.html", old);
    CHTMLDocument *doc = app->OpenDocumentFile(path);
    doc->firstView()->ReplaceSelection(QString(5000, 'n'));

    // A file size limit makes the write fail part way, as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG; by default the signal would
    // end the process.
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Lies between the old file's 100 bytes and the 5,100 of the new text, so the write starts and
    // then fails. Only the soft limit is lowered, which lets the process raise it again.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = doc->DoFileSave();
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(ok);
    // The old bytes can survive only if the new ones are not written straight over them.
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("page.html"));
    // The system's reason for the failed write, not a guess.
    EXPECT_TRUE(messages.texts[0].contains(QString::fromLocal8Bit(strerror(EFBIG)))) << messages.texts[0].toStdString();
    EXPECT_FALSE(messages.texts[0].contains("Unknown error"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.html"});   // no temporary left behind

    // The folder is gone.
    QDir(dir.path()).mkdir("gone");
    CHTMLDocument *lost = app->NewDocument();
    lost->firstView()->ReplaceSelection("x");
    const QString inGone = dir.filePath("gone/x.html");
    // The path was built while the folder still existed; the save then finds nowhere to write.
    QDir(dir.filePath("gone")).removeRecursively();
    EXPECT_FALSE(lost->DoSave(inGone));
    EXPECT_TRUE(lost->IsModified());
    // A document whose first save failed stays untitled and must not take the name of a file that
    // was never made.
    EXPECT_TRUE(lost->pathName().isEmpty());
}

#endif

TEST_F(Document, SaveKeepsPermissionsAndWritesThroughASymbolicLink)
{
    const QString target = WriteFile("real.html", "old");
    // Owner may read and write, group may read, others nothing: a set that a newly made file would
    // not usually get, so a save that lost it would show.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString link = dir.filePath("link.html");
    ASSERT_TRUE(QFile::link(target, link));
    Start({link});
    CHTMLDocument *doc = app->documents()[0];
    doc->firstView()->SetSelection(0, 3);
    doc->firstView()->ReplaceSelection("new");
    ASSERT_TRUE(doc->DoFileSave());
    // Putting a new file in the link's own place would turn the link into a plain file and leave
    // real.html with the old text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(target), QByteArray("new"));
    // The mask leaves out the 0x0700 bits, which Qt uses for the current user as distinct from the
    // owner.
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

TEST_F(Document, UntitledSaveAsUsesTheTemplateExtensionAndCancelSavesNothing)
{
    Start();
    CHTMLDocument *doc = app->NewDocument();
    EXPECT_EQ(doc->title(), "Untitled1");
    doc->firstView()->ReplaceSelection("<p>");
    EXPECT_FALSE(doc->DoFileSave());   // the scripted dialog cancels
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests[0].mode, FileDialogRequest::Save);
    EXPECT_EQ(dialogs.requests[0].defaultSuffix, "html");
    EXPECT_TRUE(doc->IsModified());

    const QString path = dir.filePath("saved.html");
    dialogs.answers << QStringList{path};
    // Goes through the Save command this time. The document still has no name after the cancel, so
    // the command has to ask for one again.
    ASSERT_TRUE(app->router().Execute(ID_FILE_SAVE));
    EXPECT_EQ(ReadFile(path), QByteArray("<p>"));
    EXPECT_EQ(doc->title(), "saved.html");
    // The newly saved file is expected at the top of the recent list; value(0) gives an empty
    // string, not a crash, if the list is empty.
    EXPECT_EQ(app->recentFiles().files().value(0), path);
}

TEST_F(Document, ClosingAModifiedWindowAsks)
{
    Start();
    CHTMLDocument *doc = app->NewDocument();
    doc->firstView()->ReplaceSelection("x");
    messages.answers << MessageAnswer::Cancel;
    frame()->activeChild()->close();
    EXPECT_EQ(messages.texts, QStringList{"Save changes to Untitled1?"});
    // Cancel keeps the window and its document open, so the same window can be closed again below.
    EXPECT_EQ(app->documents().size(), 1);

    messages.answers << MessageAnswer::No;
    frame()->activeChild()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->documents().isEmpty());
}

TEST_F(Document, AFileWithNulBytesNearItsStartAsksBeforeOpening)
{
    Start();
    // The NUL is appended at offset 65,536, the first position after the 64 KB that are examined.
    QByteArray late(64 * 1024, 'x');
    late.append('\0');   // past the first 64 KB: text as far as the question goes
    // The length is explicit because the literal contains NULs: six letters and three more bytes
    // make 9.
    const QString binary = WriteFile("picture.gif", QByteArray("GIF89a\0\0\x01", 9));
    const QString text = WriteFile("late.html", late);

    EXPECT_EQ(app->OpenDocumentFile(binary), nullptr);   // the scripted answer is Cancel
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0], QDir::toNativeSeparators(binary) + " does not look like a text file. Open it anyway?");
    EXPECT_EQ(messages.buttons[0], MessageButtons::OpenCancel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->documents().isEmpty());

    messages.answers << MessageAnswer::Open;
    CHTMLDocument *doc = app->OpenDocumentFile(binary);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->firstView()->Bytes(), QByteArray("GIF89a\0\0\x01", 9));

    ASSERT_NE(app->OpenDocumentFile(text), nullptr);
    // Both questions were about picture.gif; late.html opened without one.
    EXPECT_EQ(messages.texts.size(), 2);
}

TEST_F(Document, TheLargestFileThatOpensIsTheLargestDocumentThatSaves)
{
    Start();
    // A limit of 10 bytes lets tiny files test both sides of it. The former value is returned and
    // kept for putting it back.
    const qint64 saved = SetMaxDocumentBytes(10);
    const QString fits = WriteFile("fits.html", "0123456789");
    const QString over = WriteFile("over.html", "0123456789!");
    EXPECT_EQ(app->OpenDocumentFile(over), nullptr);
    CHTMLDocument *doc = app->OpenDocumentFile(fits);
    ASSERT_NE(doc, nullptr);
    // The inserted character makes 11 bytes, the size that could not be opened above.
    doc->firstView()->ReplaceSelection("!");   // one byte past the limit
    messages.texts.clear();
    const bool ok = doc->DoFileSave();
    SetMaxDocumentBytes(saved);

    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(fits), "0123456789");
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("larger than")) << messages.texts[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);   // nothing was begun
}

TEST_F(Document, ANameTheSystemCannotSpellIsSaidSo)
{
    Start();
    // Half of a surrogate pair has no UTF-8 form, so this name cannot be turned into one the file
    // system takes.
    const QString bad = dir.filePath(QStringLiteral("bad") + QChar(0xD800) + ".html");   // a lone surrogate
    EXPECT_EQ(app->OpenDocumentFile(bad), nullptr);
    CHTMLDocument *doc = app->NewDocument();
    doc->firstView()->ReplaceSelection("x");
    EXPECT_FALSE(doc->DoSave(bad));
    // One message comes from the failed open and one from the failed save, and both have to give
    // the same reason.
    ASSERT_EQ(messages.texts.size(), 2);
    for (const QString &t : messages.texts) {
        EXPECT_TRUE(t.contains("characters that the system cannot represent")) << t.toStdString();
        EXPECT_FALSE(t.contains("does not exist"));
    }
    EXPECT_TRUE(doc->IsModified());
}
