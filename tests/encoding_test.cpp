#include "core/commandids.h"
#include "editor/lineends.h"
#include "support/apptest.h"
#include "support/fakeviewhost.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <list>

namespace {

class Encodings : public ::testing::Test {
protected:
    HostedView &NewView(const QByteArray &bytes = {}) { return views_.emplace_back(bytes); }

private:
    std::list<HostedView> views_;
};

void PressEnter(CHTMLView *v)
{
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(v, &enter);
}

const struct {
    int id;
    QByteArray lineEnd;
} kLineEndCommands[] = {{ID_EDIT_LINE_END_CRLF, "\r\n"}, {ID_EDIT_LINE_END_LF, "\n"}, {ID_EDIT_LINE_END_CR, "\r"}};

} // namespace

// Every line end changes in one undo step, which brings the bytes and the
// line end the editor writes back; redo converts again.
TEST_F(Encodings, LineEndConversionIsOneUndoStepAndRoundTrips)
{
    const QByteArray mixed("<p>a\r\nb\nc\rd\n\re\r\n", 17);
    for (const auto &c : kLineEndCommands) {
        SCOPED_TRACE(c.lineEnd.toHex().toStdString());
        HostedView &v = NewView(mixed);
        ASSERT_EQ(v->lineEnd(), "\r\n");   // from the first line end
        v->SetSelection(8, 8);             // on the line "c"
        ASSERT_TRUE(v.Run(c.id));
        EXPECT_EQ(v->Bytes(), WithLineEnds(mixed, c.lineEnd));
        EXPECT_EQ(v->lineEnd(), c.lineEnd);
        EXPECT_TRUE(v->IsModifiedBuffer());
        EXPECT_EQ(v->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(v->SelectionStart())), 2);

        v->undo();
        EXPECT_EQ(v->Bytes(), mixed);
        EXPECT_EQ(v->lineEnd(), "\r\n");
        EXPECT_FALSE(v->IsModifiedBuffer());
        EXPECT_FALSE(v->isUndoAvailable());
        v->redo();
        EXPECT_EQ(v->Bytes(), WithLineEnds(mixed, c.lineEnd));
        EXPECT_EQ(v->lineEnd(), c.lineEnd);
    }
    // Converted and back: the file's own bytes again.
    const QByteArray lf("a\nb\n\nc");
    HostedView &v = NewView(lf);
    v.Run(ID_EDIT_LINE_END_CRLF);
    v.Run(ID_EDIT_LINE_END_CR);
    v.Run(ID_EDIT_LINE_END_LF);
    EXPECT_EQ(v->Bytes(), lf);
}

// After a conversion Enter, auto indent and pasted text write the new line end;
// the radio mark follows it.
TEST_F(Encodings, LineBreaksTypedAfterAConversionFollowIt)
{
    for (const int autoIndent : {0, 1}) {
        for (const auto &c : kLineEndCommands) {
            SCOPED_TRACE(c.lineEnd.toHex().toStdString() + (autoIndent ? " auto indent" : ""));
            HostedView &v = NewView("  a\nb");
            v.host->options.autoIndent = autoIndent;
            v.Run(c.id);
            CommandState s;
            v->commands().Update(c.id, s);
            EXPECT_EQ(s.checked, true);
            v->SetSelection(3, 3);   // after "  a"
            PressEnter(v.view.get());
            const QByteArray indent = autoIndent ? "  " : "";
            EXPECT_EQ(v->Bytes(), "  a" + c.lineEnd + indent + c.lineEnd + "b");

            auto *mime = new QMimeData;
            mime->setText("x\ny");
            QApplication::clipboard()->setMimeData(mime);
            v->SetSelection(0, 0);
            v->PasteBytes();
            EXPECT_TRUE(v->Bytes().startsWith("x" + c.lineEnd + "y  a"));
        }
    }
    // Undoing the conversion brings back the old line end for what is typed next.
    HostedView &v = NewView("a\nb");
    v.Run(ID_EDIT_LINE_END_CRLF);
    v->undo();
    v->SetSelection(1, 1);
    PressEnter(v.view.get());
    EXPECT_EQ(v->Bytes(), "a\n\nb");
}

// A document without line ends changes no byte, but writes the chosen line end.
TEST_F(Encodings, ConvertingADocumentWithoutLineEndsOnlyChoosesTheLineEnd)
{
    HostedView &v = NewView("abc");
    v.Run(ID_EDIT_LINE_END_CR);
    EXPECT_EQ(v->Bytes(), "abc");
    EXPECT_FALSE(v->IsModifiedBuffer());
    EXPECT_FALSE(v->isUndoAvailable());
    v->SetSelection(3, 3);
    PressEnter(v.view.get());
    EXPECT_EQ(v->Bytes(), "abc\r");
}

// The bytes are read again in the other mode: none changes, the modified flag
// and the undo steps stay, and the caret never stands inside a character.
TEST_F(Encodings, ReopenWithEncodingKeepsBytesUndoAndTheModifiedFlag)
{
    const QByteArray page("caf\xC3\xA9\r\n");
    HostedView &v = NewView(page);
    ASSERT_EQ(v->encoding(), TextEncoding::Utf8);
    v->SetSelection(page.size(), page.size());
    v->ReplaceSelection("x");
    ASSERT_TRUE(v->IsModifiedBuffer());

    ASSERT_TRUE(v.Run(ID_FILE_REOPEN_SINGLE_BYTE));
    EXPECT_EQ(v->encoding(), TextEncoding::SingleByte);
    EXPECT_EQ(v->Bytes(), page + "x");
    EXPECT_TRUE(v->IsModifiedBuffer());
    v->SetSelection(0, 5);
    EXPECT_EQ(v->GetSelectedText(), QString::fromLatin1("caf\xC3\xA9"));
    CommandState s;
    v->commands().Update(ID_FILE_REOPEN_SINGLE_BYTE, s);
    EXPECT_EQ(s.checked, true);

    v->SetSelection(4, 4);   // between the two bytes of "é"
    ASSERT_TRUE(v.Run(ID_FILE_REOPEN_UTF8));
    EXPECT_EQ(v->encoding(), TextEncoding::Utf8);
    EXPECT_EQ(v->SelectionStart(), 5);
    EXPECT_EQ(v->GetSelectedText(), "");

    v->undo();   // the typed "x"
    EXPECT_EQ(v->Bytes(), page);
    EXPECT_FALSE(v->IsModifiedBuffer());

    // An unmodified document stays unmodified.
    v.Run(ID_FILE_REOPEN_SINGLE_BYTE);
    EXPECT_FALSE(v->IsModifiedBuffer());
    EXPECT_EQ(v->Bytes(), page);
}

// A pure ASCII page that names a Western single-byte charset is edited one
// byte per character, so what is typed is what the page says it holds.
TEST_F(Encodings, APureAsciiWindows1252PageTypesSingleBytes)
{
    HostedView &v = NewView("<meta charset=\"windows-1252\"><p>");
    ASSERT_EQ(v->encoding(), TextEncoding::SingleByte);
    EXPECT_EQ(v->declaredCharset(), "windows-1252");
    v->SetSelection(32, 32);
    v->ReplaceSelection(QString::fromUtf8("\xC3\xA9"));   // é
    EXPECT_EQ(v->Bytes(), "<meta charset=\"windows-1252\"><p>\xE9");
}

using EncodingFiles = AppTest;

// Saving writes back every byte that was not edited, in either mode, whatever
// the bytes are: invalid UTF-8, 0x80-0x9F, mixed line ends.
TEST_F(EncodingFiles, SavingChangesOnlyTheEditedBytesInEitherMode)
{
    const QByteArray odd("<p>\x93q\x94 caf\xC3\xA9\r\nline\nlast\r\xFF\x80");
    Start();
    for (const int reopen : {ID_FILE_REOPEN_UTF8, ID_FILE_REOPEN_SINGLE_BYTE}) {
        SCOPED_TRACE(reopen);
        const QString path = WriteFile(QString::number(reopen) + ".html", odd);
        CHTMLDocument *doc = app->OpenDocumentFile(path);
        ASSERT_NE(doc, nullptr);
        CHTMLView *v = doc->firstView();
        v->commands().Execute(reopen);
        v->SetSelection(3, 3);
        v->ReplaceSelection("X");
        QString error;
        ASSERT_TRUE(doc->OnSaveDocument(path, &error)) << error.toStdString();
        EXPECT_EQ(ReadFile(path), odd.left(3) + "X" + odd.mid(3));
    }
}

// The encoding and line end panes open the menus that change them; the
// encoding pane says how a windows-1252 page's 0x80-0x9F are drawn.
TEST_F(EncodingFiles, ThePanesOpenTheirMenusAndTellHowBytesAreDrawn)
{
    Start();
    frame()->show();
    const QString path = WriteFile("w.html", "<meta charset=windows-1252><p>\x93quoted\x94\n");
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    auto *encoding = frame()->findChild<QLabel *>("encoding");
    auto *lineEnd = frame()->findChild<QLabel *>("lineEnd");
    QTRY_COMPARE_WITH_TIMEOUT(encoding->text(), QString("Latin-1"), 5000);
    EXPECT_TRUE(encoding->toolTip().contains("0x80-0x9F")) << encoding->toolTip().toStdString();
    EXPECT_EQ(lineEnd->text(), "LF");

    const struct {
        QLabel *pane;
        int item;
    } cases[] = {{encoding, ID_FILE_REOPEN_UTF8}, {lineEnd, ID_EDIT_LINE_END_CRLF}};
    for (const auto &c : cases) {
        QTest::mouseClick(c.pane, Qt::LeftButton);
        QMenu *shown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((shown = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr, 5000);
        EXPECT_TRUE(shown->actions().contains(frame()->action(c.item)));
        shown->close();
    }

    frame()->action(ID_EDIT_LINE_END_CRLF)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(lineEnd->text(), QString("CRLF"), 5000);
    frame()->action(ID_FILE_REOPEN_UTF8)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(encoding->text(), QString("UTF-8"), 5000);
}
