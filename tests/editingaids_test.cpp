#include "core/commandids.h"
#include "editor/gotolinedlg.h"
#include "framework/commandtable.h"
#include "framework/dialogrunner.h"
#include "support/apptest.h"
#include "support/fakeviewhost.h"
#include "support/waitfor.h"
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QWheelEvent>
#include <functional>

using SB = QsciScintillaBase;
using EditingAids = AppTest;

namespace {

long ZoomOf(CHTMLView *v) { return v->SendScintilla(SB::SCI_GETZOOM); }

QString Pane(CMainFrame *f, const char *name) { return f->statusBar()->findChild<QLabel *>(name)->text(); }

// The styles the HTML lexer gives a known and an unknown tag or attribute.
constexpr int kTag = 1, kUnknownTag = 2, kAttribute = 3, kUnknownAttribute = 4;

int StyleAt(CHTMLView *v, qsizetype pos) { return int(v->SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(pos))); }

// Whether any indicator the program uses covers the byte at `pos`.
bool MarkedAt(CHTMLView *v, qsizetype pos)
{
    for (int indicator = 8; indicator < 32; ++indicator)
        if (v->SendScintilla(SB::SCI_INDICATORVALUEAT, indicator, static_cast<long>(pos))) return true;
    return false;
}

} // namespace

// Every name of current HTML, and the older ones the wizards write, is drawn
// as a known tag or attribute; a made-up name still shows as unknown.
TEST(Html5Highlighting, CurrentAndOlderNamesAreKnown)
{
    const char *const tags[] = {"header", "nav", "main", "section", "article", "aside", "footer", "figure",
                                "template", "picture", "source", "video", "audio", "canvas", "dialog", "details",
                                "summary", "font", "center", "marquee", "frame", "TABLE"};
    const char *const attributes[] = {"data-role", "aria-label", "required", "placeholder", "hidden", "srcset",
                                      "loading", "BGCOLOR", "scrollamount"};
    QByteArray text;
    for (const char *t : tags) text += QByteArray("<") + t + ">\n";
    for (const char *a : attributes) text += QByteArray("<p ") + a + "=\"1\">\n";
    text += "<blorp>\n<p zork=\"1\">\n";
    HostedView v(text);
    v->SendScintilla(SB::SCI_COLOURISE, 0, -1);
    for (const char *t : tags) EXPECT_EQ(StyleAt(v.view.get(), text.indexOf(QByteArray("<") + t) + 1), kTag) << t;
    for (const char *a : attributes) EXPECT_EQ(StyleAt(v.view.get(), text.indexOf(a)), kAttribute) << a;
    EXPECT_EQ(StyleAt(v.view.get(), text.indexOf("blorp")), kUnknownTag);
    EXPECT_EQ(StyleAt(v.view.get(), text.indexOf("zork")), kUnknownAttribute);
}

// A page's style sheets are coloured as CSS, in a style element and in a style
// attribute, and every CSS style has its description and colour.
TEST(CssHighlighting, StyleElementsAndAttributesGetTheCssStyles)
{
    const QByteArray text = "<style>h1{color:red}</style>\n<p style=\"margin:0\">text</p>\n";
    HostedView v(text);
    v->SendScintilla(SB::SCI_COLOURISE, 0, -1);
    // The control answers with a signed char: the CSS styles are 128 and up.
    const auto css = [&](const char *what) { return StyleAt(v.view.get(), text.indexOf(what)) & 0xff; };
    EXPECT_GE(css("color"), 128);
    EXPECT_GE(css("margin"), 128);
    EXPECT_NE(css("color"), css("red"));
    EXPECT_LT(css("text"), 128);
    QsciLexer *lexer = v->lexer();
    ASSERT_NE(lexer, nullptr);
    for (int style = 128; style <= 144; ++style) {
        EXPECT_FALSE(lexer->description(style).isEmpty()) << style;
        const QColor c = lexer->color(style);
        EXPECT_EQ(v->SendScintilla(SB::SCI_STYLEGETFORE, style), long(c.red() | c.green() << 8 | c.blue() << 16)) << style;
        EXPECT_EQ(v->SendScintilla(SB::SCI_STYLEGETSIZE, style), v->SendScintilla(SB::SCI_STYLEGETSIZE, 0)) << style;
    }
}

// Folding, the marks, going to a match and zoom show the text differently and
// change none of its bytes, nor the modified flag, nor the undo history.
TEST(EditingAidsView, NoAidChangesTheDocument)
{
    const QByteArray bytes("<html>\r\n<body>\r\n  <div a=\"(x)\">\r\n    <p>t</p>\r\n  </div>\r\n</body>\r\n</html>\r\n");
    HostedView v(bytes);
    v->SendScintilla(SB::SCI_COLOURISE, 0, -1);
    const qsizetype div = bytes.indexOf("<div");
    v->SetSelection(div, div);
    EXPECT_TRUE(v.Run(ID_VIEW_FOLD_ALL));
    EXPECT_TRUE(v.Run(ID_VIEW_UNFOLD_ALL));
    EXPECT_TRUE(v.Run(ID_EDIT_GOTO_MATCH));
    EXPECT_EQ(v->SelectionStart(), bytes.indexOf("</div>"));
    v.host->options.zoom = 5;
    v->ApplyViewOption(Zoom);
    v.host->options.folding = 0;
    v->ApplyViewOption(Folding);
    EXPECT_EQ(v->marginWidth(2), 0);
    v.host->options.folding = 1;
    v->ApplyViewOption(Folding);
    EXPECT_GT(v->marginWidth(2), 0);
    v.host->options.syntaxHighlighting = 0;   // no fold points without highlighting: no margin
    v->ApplyViewOption(SyntaxHighlighting);
    EXPECT_EQ(v->marginWidth(2), 0);
    EXPECT_EQ(v->Bytes(), bytes);
    EXPECT_FALSE(v->IsModifiedBuffer());
    EXPECT_FALSE(v->isUndoAvailable());
}

TEST(EditingAidsView, TheTagsAroundTheCaretAreMarkedAndCtrlMMovesBetweenThem)
{
    const QByteArray bytes("<ul>\n<li>a</li>\n</ul>");
    HostedView v(bytes);
    v->show();
    const auto marked = [&](qsizetype pos) { return MarkedAt(v.view.get(), pos); };
    v->SetSelection(1, 1);
    QApplication::processEvents();   // the control reports a caret move as it paints
    EXPECT_TRUE(marked(0));
    EXPECT_TRUE(marked(bytes.indexOf("</ul>") + 2));
    EXPECT_FALSE(marked(bytes.indexOf("<li>")));
    v->SetSelection(bytes.indexOf("a<"), bytes.indexOf("a<"));   // in the text: nothing marked
    QApplication::processEvents();
    EXPECT_FALSE(marked(0));

    v->SetSelection(bytes.indexOf("</ul>"), bytes.indexOf("</ul>"));
    v.Run(ID_EDIT_GOTO_MATCH);
    EXPECT_EQ(v->SelectionStart(), 0);
    EXPECT_EQ(AcceleratorsFor(ID_EDIT_GOTO_MATCH), QList<QKeySequence>({QKeySequence("Ctrl+M")}));
}

namespace {

constexpr int kTagMarks = 16;   // the indicator of the marks on the tags around the caret

// The runs of bytes that carry the tag marks, as [start, end) pairs.
QList<std::pair<long, long>> TagMarkRuns(CHTMLView *v)
{
    QList<std::pair<long, long>> runs;
    const long length = v->SendScintilla(SB::SCI_GETLENGTH);
    for (long pos = 0; pos < length;) {
        const long end = v->SendScintilla(SB::SCI_INDICATOREND, kTagMarks, pos);
        if (v->SendScintilla(SB::SCI_INDICATORVALUEAT, kTagMarks, pos)) runs.append({pos, end});
        if (end <= pos) break;
        pos = end;
    }
    return runs;
}

// The caret at `pos`; the control reports the move, and the marks follow it, as it paints.
void CaretTo(CHTMLView *v, qsizetype pos, const std::function<bool()> &markedAgain)
{
    v->SetSelection(pos, pos);
    v->viewport()->update();
    EXPECT_TRUE(WaitFor(markedAgain, 30000)) << "the marks did not follow the caret to " << pos;
}

} // namespace

// Text put in at or inside a marked tag is not marked with it, and once the
// caret leaves the tags only the pair the caret is on carries the marks.
TEST(EditingAidsView, TextPutInNextToMarkedTagsIsNotMarked)
{
    const auto type = [](const char *keys) { return [keys](HostedView &v) { QTest::keyClicks(v.view.get(), keys); }; };
    const struct {
        const char *name;
        const char *page;   // "|" is the caret, on a tag
        std::function<void(HostedView &)> edit;
        const char *edited;   // what the page then holds around the caret
    } cases[] = {
        {"TypedAtTheEndOfAStartTag", "<div>|</div>", type("hello"), "<div>hello</div>"},
        {"TypedAtTheStartOfAnEndTag", "<div>a|</div>", type("bc"), "<div>abc</div>"},
        {"ATypedTagClosedForTheUser", "<div>|</div>", type("<p>hello"), "<div><p>hello</p></div>"},
        {"Pasted", "<div>|</div>",
         [](HostedView &v) {
             QApplication::clipboard()->setText("<b>x</b>\r\ny");
             v.Run(ID_EDIT_PASTE);
         },
         "<div><b>x</b>\r\ny</div>"},
        {"AnAbbreviationExpandedOverSeveralLines", "<div>|</div>",
         [](HostedView &v) {
             QTest::keyClicks(v.view.get(), "ul>li*3");
             v.Run(ID_EDIT_EXPAND_ABBREVIATION);
         },
         "<li></li>\r\n</ul></div>"},
        // The tags come together and are marked as one run; the undo puts the text back inside it.
        {"ADeletionUndone", "<div>a|</div>",
         [](HostedView &v) {
             QTest::keyClick(v.view.get(), Qt::Key_Backspace);
             CaretTo(v.view.get(), v->SelectionStart(), [&] { return TagMarkRuns(v.view.get()).size() == 1; });
             v->undo();
         },
         "<div>a</div>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray page = QByteArray("<!DOCTYPE html>\r\n<body>\r\n") + c.page + "\r\nend\r\n</body>\r\n";
        const qsizetype caret = page.indexOf('|');
        page.remove(caret, 1);
        HostedView v(page);
        v->show();
        CHTMLView *view = v.view.get();
        CaretTo(view, caret, [&] { return !TagMarkRuns(view).isEmpty(); });
        c.edit(v);
        const QByteArray after = v->Bytes();
        ASSERT_TRUE(after.contains(c.edited)) << after.toStdString();
        const long body = after.indexOf("<body>"), bodyEnd = after.indexOf("</body>");
        const auto bodyMarked = [&] { return view->SendScintilla(SB::SCI_INDICATORVALUEAT, kTagMarks, body) != 0; };
        // Onto the body's tags: they alone are marked, nothing the edit left.
        CaretTo(view, body + 1, bodyMarked);
        EXPECT_EQ(TagMarkRuns(view), (QList<std::pair<long, long>>{{body, body + 6}, {bodyEnd, bodyEnd + 7}}));
        // Off the tags: no byte is marked.
        CaretTo(view, after.indexOf("end"), [&] { return !bodyMarked(); });
        EXPECT_EQ(TagMarkRuns(view), (QList<std::pair<long, long>>{}));
    }
}

// The marks look for the partner nearby, so that a caret move stays quick;
// Go to Match looks through the whole document.
TEST(EditingAidsView, GoToMatchFindsAPartnerBeyondTheMarksReach)
{
    const QByteArray bytes = "<div>" + QByteArray(3 << 20, 'x') + "</div>";
    HostedView v(bytes);
    v->show();
    v->SetSelection(1, 1);
    QApplication::processEvents();
    for (int indicator = 8; indicator < 32; ++indicator)
        EXPECT_EQ(v->SendScintilla(SB::SCI_INDICATORVALUEAT, indicator, 0L), 0) << indicator;
    v.Run(ID_EDIT_GOTO_MATCH);
    EXPECT_EQ(v->SelectionStart(), bytes.size() - 6);
}

// Far into a large document the marks land on the tags themselves, from either end.
TEST(EditingAidsView, TagsDeepInALargeDocumentAreMarkedWhereTheyAre)
{
    const QByteArray far = QByteArray(63, 'x').append('\n').repeated(50000);   // 3.2 MB of short lines
    const QByteArray inside = QByteArray(63, 'y').append('\n').repeated(3200);
    const QByteArray bytes = far + "<p>" + inside + "</p>" + far;
    const qsizetype open = far.size(), close = bytes.indexOf("</p>");
    HostedView v(bytes);
    v->show();
    const auto markedAt = [&](qsizetype pos) { return MarkedAt(v.view.get(), pos); };
    for (qsizetype caret : {open + 1, close + 2}) {
        SCOPED_TRACE(caret);
        v->SetSelection(caret, caret);
        QApplication::processEvents();
        EXPECT_FALSE(markedAt(open - 1));
        EXPECT_TRUE(markedAt(open));
        EXPECT_TRUE(markedAt(open + 2));
        EXPECT_FALSE(markedAt(open + 3));
        EXPECT_FALSE(markedAt(close - 1));
        EXPECT_TRUE(markedAt(close));
        EXPECT_TRUE(markedAt(close + 3));
        EXPECT_FALSE(markedAt(close + 4));
    }
    EXPECT_EQ(v->Bytes(), bytes);
}

// The dialog offers the document's lines; the caret goes to the chosen line's
// start with that line in the middle of the window.
TEST(GoToLine, FirstLastAndOutOfRangeLines)
{
    QByteArray bytes;
    for (int i = 1; i <= 200; ++i) bytes += "  line " + QByteArray::number(i) + "\n";
    HostedView v(bytes);
    v->resize(400, 300);
    v->show();
    const long onScreen = v->SendScintilla(SB::SCI_LINESONSCREEN);
    ASSERT_GT(onScreen, 2);
    const struct {
        int asked;
        int expectedLine;   // 1-based; 201 is the empty line after the last line end
    } cases[] = {{1, 1}, {100, 100}, {201, 201}, {5000, 201}, {-3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked);
        int offered = 0;
        SetDialogRunner([&](QDialog &d) {
            auto *spin = d.findChild<QSpinBox *>("line");
            offered = spin->maximum();
            static_cast<CGoToLineDlg &>(d).setLine(c.asked);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(v.Run(ID_EDIT_GOTO_LINE));
        SetDialogRunner({});
        EXPECT_EQ(offered, 201);
        const long line = c.expectedLine - 1;
        EXPECT_EQ(v->SelectionStart(), v->SendScintilla(SB::SCI_POSITIONFROMLINE, line));
        EXPECT_FALSE(v->HasSelection());
        const long first = v->SendScintilla(SB::SCI_GETFIRSTVISIBLELINE);
        EXPECT_LE(first, line);
        EXPECT_GE(first + onScreen, line);
        if (line > onScreen && line < 201 - onScreen) {
            EXPECT_NEAR(line - first, onScreen / 2, 1);
        }
    }
    GoToLine(*v.view, 0);   // directly: kept within the document as well
    EXPECT_EQ(v->SelectionStart(), 0);
    EXPECT_EQ(v->Bytes(), bytes);
}

TEST(GoToLine, CancelLeavesTheCaret)
{
    HostedView v("a\nb\nc");
    v->SetSelection(3, 3);
    SetDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
    v.Run(ID_EDIT_GOTO_LINE);
    SetDialogRunner({});
    EXPECT_EQ(v->SelectionStart(), 3);
}

// Each new option: its default and check mark at the first start, and its
// value after a restart.
TEST_F(EditingAids, OptionsStartAtTheirDefaultsAndComeBackAfterARestart)
{
    Start();
    frame()->UpdateCommandStates();
    EXPECT_FALSE(frame()->action(ID_VIEW_DOCUMENT_TABS)->isChecked());
    EXPECT_TRUE(frame()->action(ID_OPTIONS_AUTO_INDENT)->isChecked());
    EXPECT_TRUE(frame()->action(ID_VIEW_FOLDING)->isChecked());
    EXPECT_EQ(frame()->mdiArea()->viewMode(), QMdiArea::SubWindowView);
    for (int id : {ID_VIEW_DOCUMENT_TABS, ID_OPTIONS_AUTO_INDENT, ID_VIEW_FOLDING, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_IN})
        app->router().Execute(id);
    app->ExitInstance();
    app.reset();

    Start();
    frame()->UpdateCommandStates();
    EXPECT_TRUE(frame()->action(ID_VIEW_DOCUMENT_TABS)->isChecked());
    EXPECT_FALSE(frame()->action(ID_OPTIONS_AUTO_INDENT)->isChecked());
    EXPECT_FALSE(frame()->action(ID_VIEW_FOLDING)->isChecked());
    EXPECT_EQ(frame()->mdiArea()->viewMode(), QMdiArea::TabbedView);
    app->NewDocument();
    EXPECT_EQ(ZoomOf(activeView()), 2);
    EXPECT_EQ(activeView()->marginWidth(2), 0);   // no fold margin
}

// Zoom reaches every view, stops at the control's limits, and Ctrl with the
// mouse wheel does the same as the commands.
TEST_F(EditingAids, ZoomAppliesToEveryViewAndFollowsTheWheel)
{
    Start();
    CHTMLView *a = (app->NewDocument(), activeView());
    CHTMLView *b = (app->NewDocument(), activeView());
    app->router().Execute(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(ZoomOf(a), 1);
    EXPECT_EQ(ZoomOf(b), 1);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(b->viewport(), &wheel);
    EXPECT_EQ(ZoomOf(a), 0);
    EXPECT_EQ(app->settings().zoom, 0);
    for (int i = 0; i < 40; ++i) app->router().Execute(ID_VIEW_ZOOM_OUT);
    EXPECT_EQ(app->settings().zoom, kMinZoom);
    EXPECT_EQ(ZoomOf(b), kMinZoom);
    app->router().Execute(ID_VIEW_ZOOM_RESET);
    EXPECT_EQ(ZoomOf(a), 0);
}

// As tabs, each document shows its title with the modified mark; the window
// commands keep working and the bytes and the stored window state stay as they were.
TEST_F(EditingAids, DocumentTabsKeepTheDocumentsAndTheWindowCommands)
{
    Start();
    const QByteArray bytes("<p>\n\xFF</p>");
    ASSERT_NE(app->OpenDocumentFile(WriteFile("a.html", bytes)), nullptr);
    app->NewDocument();
    activeView()->ReplaceSelection("x");
    const int childState = store.GetProfileInt("Window Position", "Child window state", -1);
    app->router().Execute(ID_VIEW_DOCUMENT_TABS);
    QApplication::processEvents();
    auto *tabs = frame()->mdiArea()->findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "a.html");
    EXPECT_EQ(tabs->tabText(1), "Untitled1*");
    EXPECT_TRUE(tabs->tabsClosable());
    EXPECT_TRUE(tabs->isMovable());
    EXPECT_EQ(store.GetProfileInt("Window Position", "Child window state", -1), childState);

    app->router().Execute(ID_NEXT_PANE);
    EXPECT_EQ(frame()->activeChild()->document()->title(), "a.html");
    EXPECT_EQ(activeView()->Bytes(), bytes);
    app->router().Execute(ID_FILE_CLOSE);
    QApplication::processEvents();
    EXPECT_EQ(tabs->count(), 1);

    app->router().Execute(ID_VIEW_DOCUMENT_TABS);
    EXPECT_EQ(frame()->mdiArea()->viewMode(), QMdiArea::SubWindowView);
    EXPECT_EQ(activeView()->Bytes(), QByteArray("x"));
}

// Arranging windows leaves the tabs, so that no window lies over the tab bar.
TEST_F(EditingAids, CascadeAndTileShowWindowsAgain)
{
    Start();
    app->NewDocument();
    app->NewDocument();
    for (int id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT}) {
        SCOPED_TRACE(id);
        app->router().Execute(ID_VIEW_DOCUMENT_TABS);
        ASSERT_EQ(frame()->mdiArea()->viewMode(), QMdiArea::TabbedView);
        app->router().Execute(id);
        EXPECT_EQ(frame()->mdiArea()->viewMode(), QMdiArea::SubWindowView);
        EXPECT_EQ(app->settings().documentTabs, 0);
        for (QMdiSubWindow *w : frame()->mdiArea()->subWindowList()) EXPECT_FALSE(w->isMaximized());
    }
}

TEST_F(EditingAids, StatusPanesShowEncodingLineEndAndOverwrite)
{
    Start();
    EXPECT_EQ(Pane(frame(), "encoding"), "");
    const struct {
        QByteArray bytes;
        const char *encoding;
        const char *lineEnd;
    } cases[] = {
        {"a\r\nb", "UTF-8", "CRLF"},
        {"\xC3\xA9\nb", "UTF-8", "LF"},
        {"\xE9\rb", "Latin-1", "CR"},
        {"", "UTF-8", "CRLF"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lineEnd);
        ASSERT_NE(app->OpenDocumentFile(WriteFile(QString("f%1.html").arg(n++), c.bytes)), nullptr);
        EXPECT_EQ(Pane(frame(), "encoding"), c.encoding);
        EXPECT_EQ(Pane(frame(), "lineEnd"), c.lineEnd);
        EXPECT_EQ(Pane(frame(), "overwrite"), "INS");
    }
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(activeView(), &insert);
    EXPECT_EQ(Pane(frame(), "overwrite"), "OVR");
    // Back on another window: its own document's state.
    app->router().Execute(ID_NEXT_PANE);
    EXPECT_EQ(Pane(frame(), "encoding"), "UTF-8");
    EXPECT_EQ(Pane(frame(), "lineEnd"), "CRLF");
    EXPECT_EQ(Pane(frame(), "overwrite"), "INS");
    app->CloseAllDocuments();
    QApplication::processEvents();
    EXPECT_EQ(Pane(frame(), "lineEnd"), "");
}

// Every key issues one command only, and the keys of this program's new
// commands are not the editor's own bindings.
TEST(EditingAidKeys, EachKeyIssuesOneCommandAndReplaceHasCtrlH)
{
    QHash<int, int> commandOfKey;
    for (const Accelerator &a : AcceleratorTable()) {
        const int key = a.key[0].toCombined();
        EXPECT_TRUE(!commandOfKey.contains(key) || commandOfKey[key] == a.id) << a.key.toString().toStdString();
        commandOfKey.insert(key, a.id);
    }
    EXPECT_EQ(AcceleratorsFor(ID_EDIT_REPLACE), QList<QKeySequence>({QKeySequence("Ctrl+H")}));
    EXPECT_EQ(AcceleratorsFor(ID_EDIT_GOTO_LINE), QList<QKeySequence>({QKeySequence("Ctrl+G")}));
    HostedView v;
    for (const char *key : {"Ctrl+H", "Ctrl+G", "Ctrl+M", "Ctrl++", "Ctrl+-", "Ctrl+0"})
        EXPECT_EQ(v.view->standardCommands()->boundTo(QKeySequence(key)[0].toCombined()), nullptr) << key;
}
