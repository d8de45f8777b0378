/*
 * Checks the HTML editor view through its bytes, selection, undo history and modified flag, after
 * driving it with direct calls, command ids, key events and the clipboard. Most tests build views
 * on fake hosts and set options on the host itself. Tests about option changes start a whole
 * application instead, because there a command or broadcast has to reach the views already open.
 * Positions are byte offsets, so a CR LF counts as two and a UTF-8 character may count as several.
 */
#include "core/commandids.h"
#include "editor/editorsearch.h"
#include "editor/tagrule.h"
#include "support/apptest.h"
#include "support/fakeviewhost.h"
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <functional>
#include <list>

// Views on fake hosts: no application, no main frame.
class EditorView : public ::testing::Test {
protected:
    // The list owns the view, so the pointer stays good until the fixture goes at the end of the
    // test. A std::list does not move its elements when it grows, so earlier pointers survive
    // later calls.
    CHTMLView *NewView(const QByteArray &bytes = {}) { return views_.emplace_back(bytes).view.get(); }
    // The downcast is unchecked: pass only views that this fixture made on a fake host.
    FakeViewHost &HostOf(CHTMLView *v) { return static_cast<FakeViewHost &>(v->host()); }

private:
    std::list<HostedView> views_;
};

// The options reach the views through the application.
class EditorViewOptions : public AppTest {
protected:
    void SetUp() override { Start(); }
};

namespace {
// Tests on the EditorView fixture find its member of the same name first; this overload serves the
// tests that run in an application. The text is set after the document exists, through its first
// view.
CHTMLView *NewView(CHTMLApp &app, const QByteArray &bytes = {})
{
    CHTMLDocument *doc = app.NewDocument();
    doc->firstView()->SetBytes(bytes);
    return doc->firstView();
}
} // namespace

// The wrap rule and where the selection goes, for every combination of texts.
TEST_F(EditorView, WrapSelectionFollowsTheWrapRule)
{
    struct Case {
        const char *label, *text;
        int selStart, selEnd;
        const char *start, *end, *expected;
        int newStart, newEnd;
    } cases[] = {
        {"pair around selection", "abc", 0, 3, "<b>", "</b>", "<b>abc</b>", 0, 10},
        {"pair at caret", "xy", 1, 1, "<b>", "</b>", "x<b></b>y", 4, 4},
        {"start only drops the selection", "abc", 0, 3, "<hr>", "", "<hr>", 4, 4},
        {"end only drops the selection", "zabc", 1, 4, "", "</x>", "z</x>", 5, 5},
        {"no texts keeps all", "abc", 1, 2, "", "", "abc", 1, 2},
        {"no texts at caret", "abc", 2, 2, "", "", "abc", 2, 2},
        {"CRLF counts two bytes", "a\r\nb", 0, 4, "<p>", "</p>", "<p>a\r\nb</p>", 0, 11},
    };
    CHTMLView *v = NewView();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        v->SetBytes(c.text);
        v->SetSelection(c.selStart, c.selEnd);
        v->WrapSelection(c.start, c.end);
        EXPECT_EQ(v->Bytes(), QByteArray(c.expected));
        // With both texts the selection grows to cover them: 3 + 3 + 4 bytes give 0 to 10. A pair
        // at a caret leaves the caret between the texts, 1 + 3 = 4. A single text replaces the
        // selection and the caret follows it: "</x>" put at 1 leaves it at 5.
        EXPECT_EQ(v->SelectionStart(), c.newStart);
        EXPECT_EQ(v->SelectionEnd(), c.newEnd);
    }
}

TEST_F(EditorView, AWrapIsOneUndoStep)
{
    CHTMLView *v = NewView("word");
    v->SetSelection(0, 4);
    v->InsertTag("b", true);
    v->InsertTag("b", true);   // the whole result stays selected, so it wraps twice
    EXPECT_EQ(v->Bytes(), QByteArray("<b><b>word</b></b>"));
    // One undo must take back the start and end text together; a step for each would leave a lone
    // tag here.
    v->undo();
    EXPECT_EQ(v->Bytes(), QByteArray("<b>word</b>"));
    v->undo();
    EXPECT_EQ(v->Bytes(), QByteArray("word"));
    // Undoing everything returns to the state the view was created in, which counts as unmodified.
    EXPECT_FALSE(v->IsModifiedBuffer());
}

TEST_F(EditorView, TagCommandsInBothCases)
{
    struct Case {
        int id;
        int tagCase;
        bool select;
        const char *expected;
    } cases[] = {
        {ID_STYLE_BOLD, 0, true, "<b>abc</b>"},
        {ID_STYLE_BOLD, 1, true, "<B>abc</B>"},
        {ID_STYLE_HEADING1, 0, false, "<h1></h1>abc"},
        {ID_STYLE_BLOCKQUOTE, 2, true, "<BLOCKQUOTE>abc</BLOCKQUOTE>"},
        {ID_BREAK_RULE, 1, true, "<HR>"},
        {ID_LIST_ITEM, 0, true, "<li>"},
        {ID_BREAK_LINE, 0, false, "<br>abc"},
        {ID_STYLE_COMMENT, 1, true, "<!-- abc -->"},
        {ID_TABLE_DATA, 0, true, "<td>abc</td>"},
        {ID_OBJECT_NOFRAMES, 1, false, "<NOFRAMES></NOFRAMES>abc"},
    };
    CHTMLView *v = NewView();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        // The view exists before the option is set and gets no notice of it, so the command must
        // read the tag case from the host when it runs.
        HostOf(v).options.tagCase = c.tagCase;
        v->SetBytes("abc");
        // Without a selection the caret sits at 0, so the tag lands before "abc". With one, a
        // paired tag wraps the text and a single tag such as the rule replaces it.
        v->SetSelection(0, c.select ? 3 : 0);
        ASSERT_TRUE(v->commands().Execute(c.id));
        EXPECT_EQ(v->Bytes(), QByteArray(c.expected));
    }
    // Zero gives lower case; the other values tried in this test, 1, 2 and 7, give upper case.
    EXPECT_EQ(ApplyTagCase("Hr", 0), "hr");
    EXPECT_EQ(ApplyTagCase("Hr", 7), "HR");
}

TEST_F(EditorView, ProgramTextInASingleByteDocumentUsesReferencesForWhatItCannotHold)
{
    CHTMLView *v = NewView(QByteArray("caf\xE9\n", 5));   // not UTF-8: one byte per character
    ASSERT_EQ(v->encoding(), TextEncoding::SingleByte);
    EXPECT_EQ(v->lineEnd(), QByteArray("\n"));
    v->SetSelection(5, 5);
    // The single-byte document stores é as the one byte E9, but the euro sign, U+20AC, has no byte
    // there and becomes its decimal reference, 8364. The CR LF turns into the document's LF.
    v->ReplaceSelection(QString::fromUtf8("\xC3\xA9 \xE2\x82\xAC\r\n"));   // "é €\r\n"
    EXPECT_EQ(v->Bytes(), QByteArray("caf\xE9\n\xE9 &#8364;\n"));

    CHTMLView *u = NewView("x\r\n");
    // Plain ASCII text is taken as UTF-8, so the euro sign goes in as its three bytes and needs no
    // reference.
    ASSERT_EQ(u->encoding(), TextEncoding::Utf8);
    u->SetSelection(3, 3);
    u->ReplaceSelection(QString::fromUtf8("\xE2\x82\xAC\r\n"));
    EXPECT_EQ(u->Bytes(), QByteArray("x\r\n\xE2\x82\xAC\r\n"));
}

TEST_F(EditorView, EnterInsertsTheDocumentsLineEnd)
{
    const struct {
        QByteArray text;
        QByteArray lineEnd;
    } cases[] = {{"a\nb", "\n"}, {"a\r\nb", "\r\n"}, {"a\rb", "\r"}, {"", "\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new view for each text, so that no line end carries over from the case before. The
        // empty text has none to follow and gets CR LF.
        CHTMLView *v = NewView(c.text);
        v->SetSelection(c.text.size(), c.text.size());
        // The key carries "\r" in each case, so the bytes that arrive come from the document's
        // line end and not from the key's text.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(v, &enter);
        EXPECT_EQ(v->Bytes(), c.text + c.lineEnd);
    }
}

TEST_F(EditorView, CopyAndPasteBetweenViewsOfOneKindKeepEveryByte)
{
    // The length is given because the NUL would otherwise end the array after "a". The bytes FF
    // and 80 are not valid UTF-8 here, which makes the document single-byte.
    const QByteArray odd("a\0b\xFF\r\n\x80z", 8);   // single-byte, CR LF
    CHTMLView *from = NewView(odd);
    from->SetSelection(0, odd.size());
    from->CopyBytes();
    CHTMLView *to = NewView("[\xE9]\r\n");
    ASSERT_EQ(to->encoding(), TextEncoding::SingleByte);
    to->SetSelection(1, 1);
    to->PasteBytes();
    EXPECT_EQ(to->Bytes(), "[" + odd + "\xE9]\r\n");
}

TEST_F(EditorView, PasteIntoAnotherKindOfDocumentConvertsTheText)
{
    CHTMLView *utf8 = NewView("caf\xC3\xA9\r\nx\r\n");
    CHTMLView *latin = NewView("\xE9\n");   // single-byte, LF
    // Seven bytes: "caf", two for é, and CR LF.
    utf8->SetSelection(0, 7);                    // "café\r\n"
    utf8->CopyBytes();
    latin->SetSelection(0, 0);
    latin->PasteBytes();
    EXPECT_EQ(latin->Bytes(), QByteArray("caf\xE9\n\xE9\n"));

    // Now the other way: the same line is five bytes here, and pasting must widen E9 to C3 A9 and
    // LF to CR LF.
    latin->SetSelection(0, 5);   // "caf\xE9\n"
    latin->CopyBytes();
    utf8->SetSelection(0, 0);
    utf8->PasteBytes();
    EXPECT_TRUE(utf8->Bytes().startsWith("caf\xC3\xA9\r\ncaf\xC3\xA9\r\n"));

    // Text from another program arrives as Unicode with the document's line ends.
    QApplication::clipboard()->setText(QString::fromUtf8("x\ny\r\nz\xE2\x82\xAC"));
    // Both the bare LF and the CR LF from the clipboard become LF. Only the start is compared, as
    // the earlier text follows.
    latin->SetSelection(0, 0);
    latin->PasteBytes();
    EXPECT_TRUE(latin->Bytes().startsWith("x\ny\nz&#8364;"));
}

TEST_F(EditorView, TypingWhatASingleByteDocumentCannotHoldGivesAReference)
{
    CHTMLView *v = NewView("\xE9");
    v->SetSelection(1, 1);
    QKeyEvent euro(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xE2\x82\xAC"));
    QApplication::sendEvent(v, &euro);
    // An ordinary key afterwards shows that the caret stands behind the whole reference.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, "e");
    QApplication::sendEvent(v, &e);
    EXPECT_EQ(v->Bytes(), QByteArray("\xE9&#8364;e"));
}

TEST_F(EditorView, RectangularSelectionIsReadAndReplacedAsOneRange)
{
    CHTMLView *v = NewView("abcd\r\nefgh\r\nijkl");
    v->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, 1);
    // Lines start at 0, 6 and 12, so the anchor is before "b" and the caret between "j" and "k".
    // The tag goes around everything from 1 to 14, not around a column on each line.
    v->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, 14);
    ASSERT_TRUE(v->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
    v->InsertTag("b", true);
    EXPECT_EQ(v->Bytes(), QByteArray("a<b>bcd\r\nefgh\r\nij</b>kl"));
}

TEST_F(EditorView, CustomTagIdsWrapWithTheStoredTextsOrDoNothing)
{
    // The lookup is static, so it holds for all views and outlives this test unless it is cleared.
    CHTMLView::SetCustomTagLookup([](int id) -> std::optional<CustomTagTexts> {
        if (id == 10001) return CustomTagTexts{"<Em>", "</Em>"};
        return std::nullopt;
    });
    CHTMLView *v = NewView("hi");
    // Upper case is set to show that stored texts ignore it: "<Em>" goes in as written.
    HostOf(v).options.tagCase = 1;
    v->SetSelection(0, 2);
    CommandState state;
    // Starts disabled so that Update has to switch it on, which it does even for an id with no
    // stored texts.
    state.enabled = false;
    EXPECT_TRUE(v->commands().Update(10002, state));
    EXPECT_TRUE(state.enabled);
    v->commands().Execute(10002);
    EXPECT_EQ(v->Bytes(), QByteArray("hi"));
    v->commands().Execute(10001);
    EXPECT_EQ(v->Bytes(), QByteArray("<Em>hi</Em>"));
    // Clears the shared lookup for later tests. The checks above are EXPECTs, which let the body
    // run on to this line; a failing ASSERT would skip it.
    CHTMLView::SetCustomTagLookup({});
}

TEST_F(EditorViewOptions, OptionsReachEveryOpenViewAndKeepTextSelectionAndModifiedState)
{
    CHTMLView *a = NewView(*app, "one two three");
    CHTMLView *b = NewView(*app, "four");
    a->SetSelection(4, 7);
    b->SetSelection(0, 0);
    // Gives b a change of its own, so that the modified flag is checked both set and clear after
    // the options change.
    b->ReplaceSelection("x");
    ASSERT_TRUE(b->IsModifiedBuffer());

    app->router().Execute(ID_OPTIONS_WORD_WRAP);
    // Out of range on purpose: the views use a width of 1 while the setting keeps -5.
    app->settings().tabSize = -5;
    app->BroadcastViewOption(TabStops);
    LogFont big;
    big.height = -24;
    app->SetDisplayFont(big);
    app->BroadcastViewOption(DisplayFont);
    app->router().Execute(ID_OPTIONS_SYNTAX_HIGHLIGHTING);

    for (CHTMLView *v : {a, b}) {
        EXPECT_EQ(v->wrapMode(), QsciScintilla::WrapWord);
        EXPECT_EQ(v->tabWidth(), 1);
        EXPECT_EQ(v->lexer(), nullptr);
    }
    EXPECT_EQ(a->Bytes(), QByteArray("one two three"));
    EXPECT_EQ(a->SelectionStart(), 4);
    EXPECT_EQ(a->SelectionEnd(), 7);
    EXPECT_FALSE(a->IsModifiedBuffer());
    EXPECT_TRUE(b->IsModifiedBuffer());
    EXPECT_EQ(app->settings().tabSize, -5);   // the setting itself is kept

    // A view opened after the changes must pick up the same options without a broadcast.
    CHTMLView *later = NewView(*app, "z");
    EXPECT_EQ(later->wrapMode(), QsciScintilla::WrapWord);
    EXPECT_EQ(later->font().pointSizeF(), a->font().pointSizeF());
}

TEST_F(EditorViewOptions, ADocumentTooLargeToWrapQuicklyStaysUnwrappedAndSaysSo)
{
    CHTMLView *small = NewView(*app, "short");
    // One byte over the limit, so this view refuses to wrap while the small one obeys the same
    // command.
    CHTMLView *large = NewView(*app, QByteArray(CHTMLView::kMaxWrapBytes + 1, 'x'));
    QStringList said;
    QObject::connect(large, &CHTMLView::statusMessage, large, [&](const QString &text) { said << text; });
    app->router().Execute(ID_OPTIONS_WORD_WRAP);
    EXPECT_EQ(small->wrapMode(), QsciScintilla::WrapWord);
    EXPECT_EQ(large->wrapMode(), QsciScintilla::WrapNone);
    // Exactly one message is expected, and the ASSERT also guards the index below.
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith("Word wrap is off in this window"));
}

TEST_F(EditorView, HighlightingChangesNoByte)
{
    const QByteArray page("<html>\r\n<!-- c -->\0<b class=\"x\">\xFF</b>\n", 37);
    CHTMLView *v = NewView(page);
    ASSERT_NE(v->lexer(), nullptr);
    // Styles the whole text at once, 0 to -1 meaning up to the end, so the lexer has run before
    // the bytes are compared.
    v->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    EXPECT_EQ(v->Bytes(), page);
    EXPECT_FALSE(v->IsModifiedBuffer());
}

// Each editing command is one undo step, and the step ends with the command:
// what is typed next is a step of its own.
TEST_F(EditorView, AnEditingCommandIsOneUndoStepThatEndsWithIt)
{
    const struct {
        const char *label;
        std::function<void(CHTMLView *)> run;
    } commands[] = {
        {"tag", [](CHTMLView *v) { v->commands().Execute(ID_STYLE_BOLD); }},
        {"conversion", [](CHTMLView *v) { v->commands().Execute(ID_EDIT_UPPERCASE); }},
        {"list", [](CHTMLView *v) { v->commands().Execute(ID_LIST_ORDERED); }},
        {"replace all", [](CHTMLView *v) { EditorSearch(v, SearchOptions{.findText = "b"}).ReplaceAll("xy"); }},
        {"replace", [](CHTMLView *v) {
             v->SetSelection(1, 2);
             EditorSearch(v, SearchOptions{.findText = "b"}).Replace("xy", true);
         }},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.label);
        // A new view for each command starts with an empty undo history, which the last check
        // relies on.
        CHTMLView *v = NewView("abab");
        v->SetSelection(0, 4);
        c.run(v);
        const QByteArray after = v->Bytes();
        // The command must have changed something, or the undo checks below would prove nothing.
        ASSERT_NE(after, QByteArray("abab"));
        // Drops any selection the command left, so that the typed "z" is inserted and does not
        // replace text.
        v->SetSelection(0, 0);
        QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
        QApplication::sendEvent(v, &z);
        // Takes back only the "z". If the command's step were still open, this undo would remove
        // the command's work too.
        v->undo();
        EXPECT_EQ(v->Bytes(), after);
        v->undo();
        EXPECT_EQ(v->Bytes(), QByteArray("abab"));
        // Nothing is left to undo, so the command made exactly one step and loading the text made
        // none.
        EXPECT_FALSE(v->isUndoAvailable());
    }
}
