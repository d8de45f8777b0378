#include "editor/restyle.h"
#include "editor/htmllexer.h"
#include "editor/lexeroutput.h"
#include "editor/parallellex.h"
#include "editor/piecelexer.h"
#include "support/fakeviewhost.h"
#include "support/waitfor.h"
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// Restyling after an edit stops where the styles converge; what it leaves must
// be exactly what styling the whole document again gives.

namespace {

using SB = QsciScintillaBase;

// Pages with the constructs whose state runs across lines: tags split over
// lines, comments, scripts with strings and comments, styles, server code.
QByteArray Page(int kind, int repeats = 40)
{
    const char *common =
        "<tr><td class=\"c1\">Row</td><td><a href=\"page.html\">Caf\xc3\xa9</a> and <b>bold</b> &amp; text</td></tr>\r\n"
        "<tr><td colspan=\"2\"\r\n    title='two\r\nlines'><p>Lorem <i>ipsum</i> dolor more.</p></td></tr>\r\n";
    const char *blocks[] = {
        "<table>\r\n<tr><td>cell</td></tr>\r\n</table>\r\n",

        "<p>Text <!-- a comment\r\nover two lines --> more</p>\r\n"
        "<script type=\"text/javascript\">\r\nvar s = \"<b>\"; // not a tag\r\n/* block\r\n comment */ f('x');\r\n</script>\r\n"
        "<style>\r\nbody { color: red; }\r\n</style>\r\n<div\r\nid=\"d\">&lt;entity&gt;</div>\r\n",

        "<h1>Title</h1>\r\n<?php echo \"<p>\" . $x; // php\r\n?>\r\n<p>after <% asp %> code</p>\r\n"
        "<![CDATA[ raw <text> ]]>\r\n<select name=\"s\">\r\n<option value=\"1\">One</option>\r\n</select>\r\n",
    };
    QByteArray page = "<!DOCTYPE html>\r\n<html>\r\n<head><title>Fixture</title></head>\r\n<body>\r\n";
    for (int i = 0; i < repeats; ++i) page += QByteArray(common) + blocks[kind];
    return page + "</body>\r\n</html>\r\n";
}

struct Edit {
    const char *anchor;   // the edit is at this text's first occurrence after the page's middle
    int remove;           // bytes removed there
    const char *insert;
};

struct Case {
    const char *name;
    std::vector<Edit> edits;   // applied in order, before any restyling runs
};

const Case kCases[] = {
    {"PlainCharacter", {{"Lorem", 0, "x"}}},
    {"Quote", {{"href=", 5, "href=\"\""}}},
    {"LessThan", {{"dolor", 0, "<"}}},
    {"OpenComment", {{"Lorem", 0, "<!--"}}},
    {"CloseComment", {{"Lorem", 0, "-->"}}},
    {"OpenScript", {{"Lorem", 0, "<script>"}}},
    {"OpenStyle", {{"Lorem", 0, "<style>"}}},
    {"LineBreak", {{"Lorem", 0, "\r\n"}}},
    {"RemoveTagEnd", {{"><p>", 1, ""}}},
    {"RemoveManyLines", {{"<td colspan", 400, ""}}},
    {"UnclosedServerCode", {{"Lorem", 0, "<?php echo 1;"}}},
    {"PasteLines", {{"Lorem", 0, "<script>\r\nvar a = '</p>';\r\n</script>\r\n<!-- x\r\n-->\r\n<style>p{}</style>\r\n"}}},
    {"TwoEditsFarApart", {{"Lorem", 0, "<!--"}, {"dolor", 0, "-->"}}},
    {"EditThenEditNearTheEnd", {{"Lorem", 0, "x"}, {"</body>", 0, "<script>"}}},
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

struct Styles {
    std::vector<int> bytes, lineStates, foldLevels;
    bool operator==(const Styles &) const = default;
};

Styles Capture(QsciScintilla &ed)
{
    Styles s;
    for (long p = 0, n = ed.SendScintilla(SB::SCI_GETLENGTH); p < n; ++p)
        s.bytes.push_back(int(ed.SendScintilla(SB::SCI_GETSTYLEAT, p)));
    for (long l = 0, n = ed.SendScintilla(SB::SCI_GETLINECOUNT); l < n; ++l) {
        s.lineStates.push_back(int(ed.SendScintilla(SB::SCI_GETLINESTATE, l)));
        s.foldLevels.push_back(int(ed.SendScintilla(SB::SCI_GETFOLDLEVEL, l)));
    }
    return s;
}

// A shown control with the HTML lexer, as the editor view has it.
struct Styled {
    QsciScintilla ed;
    CHtmlLexer *lexer = new CHtmlLexer(&ed);
    Restyler *restyler = new Restyler(&ed);

    explicit Styled(const QByteArray &page, bool styleNow = true, const Restyler::Parallel *parallel = nullptr,
                    int codePage = SB::SC_CP_UTF8)
    {
        ed.resize(600, 300);
        ed.setLexer(lexer);
        ed.SendScintilla(SB::SCI_SETPROPERTY, "lexer.html.css", "1");
        ed.SendScintilla(SB::SCI_SETCODEPAGE, codePage);
        // Small pages stay on this thread unless a test says otherwise.
        restyler->SetParallel(parallel ? *parallel : Restyler::Parallel{1L << 40, {}});
        if (parallel) ed.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        ed.SendScintilla(SB::SCI_SETMODEVENTMASK, 0L);
        ed.SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(page.size()), page.constData());
        ed.show();
        restyler->Start();
        QCoreApplication::processEvents();   // shown: paints from here on
        if (styleNow) RunEvents();
    }
    // The background styling as it runs in the program: the event loop until done.
    void RunEvents() { ASSERT_TRUE(WaitFor([this] { return !restyler->HasWork(); })); }
    // Until the other threads' first results are written.
    void RunUntilWrittenElsewhere()
    {
        ASSERT_TRUE(WaitFor([this] { return restyler->BytesLexedElsewhere() > 0; }));
    }
    void Apply(const Edit &e)
    {
        const QByteArray text(ed.text().toUtf8());
        const long at = text.indexOf(e.anchor, text.size() / 2);
        ASSERT_GE(at, 0) << e.anchor;
        ed.SendScintilla(SB::SCI_SETTARGETRANGE, static_cast<unsigned long>(at), at + e.remove);
        ed.SendScintilla(SB::SCI_REPLACETARGET, static_cast<unsigned long>(qstrlen(e.insert)), e.insert);
    }
};

class RestyleCase : public ::testing::TestWithParam<std::tuple<int, Case>> {};

TEST_P(RestyleCase, StylesEqualAFullRestyle)
{
    const auto &[kind, c] = GetParam();
    Styled s(Page(kind));
    for (const Edit &e : c.edits) s.Apply(e);
    s.RunEvents();
    const Styles after = Capture(s.ed);
    s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    EXPECT_TRUE(after == Capture(s.ed));

    // Undo brings the old text back; its styles must follow it.
    s.ed.SendScintilla(SB::SCI_UNDO);
    s.RunEvents();
    const Styles undone = Capture(s.ed);
    s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    EXPECT_TRUE(undone == Capture(s.ed));
}

INSTANTIATE_TEST_SUITE_P(Pages, RestyleCase, ::testing::Combine(::testing::Values(0, 1, 2), ::testing::ValuesIn(kCases)),
                         [](const auto &param) {
                             return "Page" + std::to_string(std::get<0>(param.param)) + "_" + std::get<1>(param.param).name;
                         });

// Styles take all eight bits: the HTML lexer's go up to 127, and languages
// added to it take numbers from 128 up.
TEST(LexerOutput, AWriteCarriesStylesUpTo255AndTheLinesStatesAndLevels)
{
    QsciScintilla ed;
    ed.SendScintilla(SB::SCI_SETTEXT, 0UL, "ab\ncd\nef");
    const char styles[] = {0, 127, char(128), char(200), char(255), 1, char(129), 2};
    const int states[] = {7, 1 << 20};
    const int levels[] = {SB::SC_FOLDLEVELBASE | SB::SC_FOLDLEVELHEADERFLAG, SB::SC_FOLDLEVELBASE + 1};
    OutputRun run;
    run.styles = styles;
    run.length = long(sizeof styles);
    run.stateLine = 1;
    run.lineStates = states;
    run.states = 2;
    run.foldLevels = levels;
    run.levels = 2;
    WriteOutput(&ed, run);
    // The control answers with the style as a signed char: 128 and up come back negative.
    for (long p = 0; p < run.length; ++p)
        EXPECT_EQ(ed.SendScintilla(SB::SCI_GETSTYLEAT, p) & 0xff, static_cast<unsigned char>(styles[p])) << p;
    EXPECT_EQ(ed.SendScintilla(SB::SCI_GETENDSTYLED), run.length);
    EXPECT_EQ(ed.SendScintilla(SB::SCI_GETLINESTATE, 0L), 0);
    EXPECT_EQ(ed.SendScintilla(SB::SCI_GETLINESTATE, 1L), 7);
    EXPECT_EQ(ed.SendScintilla(SB::SCI_GETLINESTATE, 2L), 1 << 20);
    EXPECT_EQ(ed.SendScintilla(SB::SCI_GETFOLDLEVEL, 0L), levels[0]);
    EXPECT_EQ(ed.SendScintilla(SB::SCI_GETFOLDLEVEL, 1L), levels[1]);
}

// The point of it: a character typed in text costs a few lines, not the rest;
// so do its undo and redo.
TEST(Restyle, ACharacterInTextRestylesOnlyAFewLines)
{
    const QByteArray page = Page(1);
    Styled s(page);
    EXPECT_GE(s.restyler->BytesLexed(), page.size());
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"typed", [&] { s.Apply({"more", 0, "x"}); }},
        {"undone", [&] { s.ed.SendScintilla(SB::SCI_UNDO); }},
        {"redone", [&] { s.ed.SendScintilla(SB::SCI_REDO); }},
    };
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        const qint64 before = s.restyler->BytesLexed();
        step();
        s.RunEvents();
        EXPECT_LT(s.restyler->BytesLexed() - before, 4096);
    }
}

// A document too large to style in one slice, shown at its end: the paints draw
// ahead of the styling, which must still end as a full restyle would, before
// and after an edit far above what is shown.
TEST(Restyle, PaintsAheadOfTheStylingLeaveTheSameStyles)
{
    Styled s(Page(1, 6000), false);
    s.ed.SendScintilla(SB::SCI_DOCUMENTEND);
    s.ed.viewport()->repaint();
    s.RunEvents();
    Styles after = Capture(s.ed);
    s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    EXPECT_TRUE(after == Capture(s.ed));

    s.ed.SendScintilla(SB::SCI_INSERTTEXT, 200UL, "<script>");
    s.ed.viewport()->repaint();
    s.RunEvents();
    after = Capture(s.ed);
    s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    EXPECT_TRUE(after == Capture(s.ed));
}

// An unclosed comment changes every style after it: restyling must go to the end.
TEST(Restyle, AnOpenedCommentRestylesToTheEnd)
{
    Styled s(Page(0));
    s.Apply({"Lorem", 0, "<!--"});
    s.RunEvents();
    const long last = s.ed.SendScintilla(SB::SCI_GETLENGTH) - 12;
    EXPECT_EQ(s.ed.SendScintilla(SB::SCI_GETSTYLEAT, last), long(QsciLexerHTML::HTMLComment));
}

// Records how far the control is styled when its window is first drawn.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QsciScintilla &ed) : ed_(ed) { ed.viewport()->installEventFilter(this); }
    long endStyled = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && endStyled < 0) endStyled = ed_.SendScintilla(SB::SCI_GETENDSTYLED);
        return false;
    }

private:
    QsciScintilla &ed_;
};

// A document just opened on screen is drawn first: background styling, on
// this thread or written from the others, waits for that paint, which styles
// what it shows itself.
TEST(Restyle, AWindowOnScreenIsDrawnBeforeTheBackgroundStyling)
{
    Restyler::Parallel threads;
    threads.minBytes = 1;
    threads.tuning.workers = 2;
    const struct {
        const char *name;
        Restyler::Parallel parallel;
    } cases[] = {{"this thread", {1L << 40, {}}}, {"other threads", threads}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QsciScintilla ed;
        ed.resize(600, 300);
        auto *lexer = new CHtmlLexer(&ed);
        auto *restyler = new Restyler(&ed);   // its filter sees the paint after FirstPaint's
        ed.setLexer(lexer);
        restyler->SetParallel(c.parallel);
        const QByteArray page = Page(1, 6000);
        ed.SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(page.size()), page.constData());
        ed.show();
        FirstPaint first(ed);
        restyler->Start();
        ASSERT_TRUE(WaitFor([&] { return first.endStyled >= 0; }));
        EXPECT_EQ(first.endStyled, 0);
        ASSERT_TRUE(WaitFor([&] { return !restyler->HasWork(); }));
        const Styles after = Capture(ed);
        ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        EXPECT_TRUE(after == Capture(ed));
    }
}

// ---- styling on other threads ----

// Small pieces with a short lead, so that a small page has many piece borders,
// some inside comments, scripts and tags that run over lines.
Restyler::Parallel SmallPieces(long lead = 512)
{
    Restyler::Parallel p;
    p.minBytes = 1;
    p.tuning.chunkBytes = 3000;
    p.tuning.leadBytes = lead;
    p.tuning.tailBytes = 200;
    p.tuning.workers = 3;
    return p;
}

// Pages beyond the fixtures above: other line ends, bytes that are not UTF-8,
// a comment longer than a piece's lead, server code that never ends.
QByteArray LongCommentPage()
{
    QByteArray page = Page(1, 10) + "<!-- a long comment\r\n";
    for (int i = 0; i < 300; ++i) page += "  <p>not a tag</p> line " + QByteArray::number(i) + "\r\n";
    return page + "-->\r\n" + Page(1, 10);
}

// The language named at the top holds for every later server block, although
// nothing between them shows it but the line states.
QByteArray ServerLanguagePage()
{
    QByteArray page = "<%@ language=\"VBScript\" %>\r\n";
    for (int i = 0; i < 30; ++i) page += Page(0, 2) + "<p><% Dim x: x = \"a\" & " + QByteArray::number(i) + " %></p>\r\n";
    return page;
}

struct PageCase {
    const char *name;
    QByteArray page;
    int codePage;
    bool allElsewhere;   // whether every piece agrees with the control
};

void PrintTo(const PageCase &c, std::ostream *os) { *os << c.name; }

const PageCase kPageCases[] = {
    {"Tables", Page(0), SB::SC_CP_UTF8, true},
    {"CommentsScriptsStyles", Page(1), SB::SC_CP_UTF8, true},
    {"ServerCodeAndCdata", Page(2), SB::SC_CP_UTF8, true},
    {"LineFeeds", Page(1).replace("\r\n", "\n"), SB::SC_CP_UTF8, true},
    {"CarriageReturns", Page(1).replace("\r\n", "\r"), SB::SC_CP_UTF8, true},
    {"SingleByte", Page(1).replace("\xc3\xa9", "\xe9\xff"), 0, true},
    {"CommentLongerThanTheLead", LongCommentPage(), SB::SC_CP_UTF8, false},
    {"ServerLanguageSetAtTheTop", ServerLanguagePage(), SB::SC_CP_UTF8, false},
    {"UnclosedServerCode", "<p>start</p>\r\n<?php echo 1;\r\n" + Page(1), SB::SC_CP_UTF8, false},
    {"NamesKnownAndUnknown",
     Page(1, 10) + "<section data-x=\"1\"><foo bar=\"2\">made up</foo><VIDEO Controls></VIDEO></section>\r\n" + Page(0, 10),
     SB::SC_CP_UTF8, true},
};

class ParallelPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(ParallelPage, StylesEqualAFullRestyle)
{
    const PageCase &c = GetParam();
    const Restyler::Parallel parallel = SmallPieces();
    Styled s(c.page, true, &parallel, c.codePage);
    const Styles styled = Capture(s.ed);
    const qint64 elsewhere = s.restyler->BytesLexedElsewhere();
    s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    const Styles full = Capture(s.ed);
    EXPECT_TRUE(styled == full);
    // Folding is on: the fold levels compared are the lexer's, not all the same.
    EXPECT_NE(*std::min_element(full.foldLevels.begin(), full.foldLevels.end()),
              *std::max_element(full.foldLevels.begin(), full.foldLevels.end()));
    // Which way the styles came: from the other threads, or on this one from
    // where a piece agreed with the control nowhere.
    const qint64 size = c.page.size();
    if (c.allElsewhere)
        EXPECT_GT(elsewhere, size * 3 / 4);
    else
        EXPECT_LT(elsewhere, size * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Pages, ParallelPage, ::testing::ValuesIn(kPageCases),
                         [](const auto &param) { return std::string(param.param.name); });

// The copy of the lexer the threads run writes what the control's own writes,
// set up from the control: the editor's lexer with its current names, folding
// on or off, tags case sensitive or not, CSS coloured or not.
TEST_P(ParallelPage, TheThreadsLexerWritesWhatTheControlsWrites)
{
    const PageCase &c = GetParam();
    const struct {
        const char *name, *key, *value;
    } setups[] = {{"folding", "fold", "1"}, {"no folding", "fold", "0"}, {"case-sensitive tags", "html.tags.case.sensitive", "1"},
                  {"CSS", "lexer.html.css", "1"}};
    for (const auto &setup : setups) {
        QsciScintilla ed;
        ed.setLexer(new CHtmlLexer(&ed));
        ed.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        ed.SendScintilla(SB::SCI_SETCODEPAGE, c.codePage);
        ed.SendScintilla(SB::SCI_SETPROPERTY, setup.key, setup.value);
        ed.SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(c.page.size()), c.page.constData());
        ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        const Styles control = Capture(ed);

        PieceLexer lexer(ParallelLexer::SetupOf(&ed));
        PieceLexer::Output out;
        lexer.Lex(c.page.constData(), long(c.page.size()), out);
        const Styles piece{std::vector<int>(out.styles.begin(), out.styles.end()), out.lineStates, out.foldLevels};
        EXPECT_EQ(piece.bytes, control.bytes) << setup.name;
        EXPECT_EQ(piece.lineStates, control.lineStates) << setup.name;
        EXPECT_EQ(piece.foldLevels, control.foldLevels) << setup.name;
    }
}

// Edits and paints while the other threads lex: their results for the old text
// are dropped, the paint's own lexing is not written over with stale styles.
TEST(ParallelRestyle, EditsAndPaintsMeanwhileLeaveTheStylesOfAFullRestyle)
{
    const Restyler::Parallel parallel = SmallPieces();
    const struct {
        const char *name;
        std::function<void(Styled &)> act;
    } cases[] = {
        {"edit near the start", [](Styled &s) { s.ed.SendScintilla(SB::SCI_INSERTTEXT, 40UL, "<!--"); }},
        {"edit in the middle", [](Styled &s) { s.Apply({"Lorem", 0, "<script>"}); }},
        {"paint at the end", [](Styled &s) {
             s.ed.SendScintilla(SB::SCI_DOCUMENTEND);
             s.ed.viewport()->repaint();
         }},
        {"paint at the end, then an edit at the start", [](Styled &s) {
             s.ed.SendScintilla(SB::SCI_DOCUMENTEND);
             s.ed.viewport()->repaint();
             s.ed.SendScintilla(SB::SCI_INSERTTEXT, 0UL, "<style>");
         }},
    };
    for (const auto &c : cases) {
        Styled s(Page(1, 200), false, &parallel);
        s.RunUntilWrittenElsewhere();
        c.act(s);
        s.RunEvents();
        const Styles after = Capture(s.ed);
        s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        EXPECT_TRUE(after == Capture(s.ed)) << c.name;
    }
}

// A large paste into a styled page is lexed on the other threads up to its end;
// from there the old styles tell where restyling may stop.
TEST(ParallelRestyle, ALargePasteIsLexedElsewhereAndEndsAsAFullRestyle)
{
    const Restyler::Parallel parallel = SmallPieces();
    const QByteArray pasted = Page(2, 60) + "<p>an unclosed <b tag\r\n";
    for (const char *anchor : {"<!DOCTYPE", "Lorem", "</html>"}) {
        Styled s(Page(1, 60), true, &parallel);
        const qint64 before = s.restyler->BytesLexedElsewhere();
        const QByteArray text(s.ed.text().toUtf8());
        const long at = QByteArray(anchor) == "Lorem" ? text.indexOf(anchor, text.size() / 2) : text.indexOf(anchor);
        s.ed.SendScintilla(SB::SCI_INSERTTEXT, static_cast<unsigned long>(at), pasted.constData());
        s.RunEvents();
        const Styles after = Capture(s.ed);
        EXPECT_GT(s.restyler->BytesLexedElsewhere() - before, pasted.size() * 3 / 4) << anchor;
        s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        EXPECT_TRUE(after == Capture(s.ed)) << anchor;
    }
}

// Folding turned on while the threads lex: what they lex after it has fold levels.
// The control's lexer restyles from the start when one of its properties
// changes, with or without an edit after it.
TEST(ParallelRestyle, FoldingTurnedOnMeanwhileGivesTheFoldLevelsOfAFullRestyle)
{
    const Restyler::Parallel parallel = SmallPieces();
    for (const bool editAfter : {true, false}) {
        SCOPED_TRACE(editAfter ? "then an edit" : "no edit");
        Styled s(Page(1, 1000), false);
        s.ed.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        s.ed.SendScintilla(SB::SCI_SETPROPERTY, "fold.html", "0");
        s.restyler->SetParallel(parallel);
        s.ed.SendScintilla(SB::SCI_INSERTTEXT, 0UL, " ");   // the threads start, without folding
        ASSERT_TRUE(WaitFor([&] { return s.ed.SendScintilla(SB::SCI_GETENDSTYLED) > 0; }));
        s.ed.SendScintilla(SB::SCI_SETPROPERTY, "fold.html", "1");
        if (editAfter) s.ed.SendScintilla(SB::SCI_INSERTTEXT, 0UL, " ");
        s.RunEvents();
        const Styles after = Capture(s.ed);
        s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        EXPECT_TRUE(after == Capture(s.ed));
    }
}

// The same when the restyler asks our lexer for a few lines near the end
// after a folding property changed: it restyles from the start.
TEST(Restyle, AFoldingPropertyChangedThenStylingNearTheEndGivesTheFoldLevelsOfAFullRestyle)
{
    Styled s(Page(1, 40));
    s.restyler->Stop();
    s.ed.SendScintilla(SB::SCI_SETPROPERTY, "fold.hypertext.comment", "1");   // script comments fold
    const long lastLine = s.ed.SendScintilla(SB::SCI_GETLINECOUNT) - 1;
    s.lexer->Style(s.ed.SendScintilla(SB::SCI_POSITIONFROMLINE, lastLine - 2), s.ed.SendScintilla(SB::SCI_GETLENGTH));
    const Styles after = Capture(s.ed);
    s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    EXPECT_TRUE(after == Capture(s.ed));
}

// A view closed while its document is lexed elsewhere: the threads stop.
TEST(ParallelRestyle, DeletingTheControlMeanwhileStopsTheThreads)
{
    const Restyler::Parallel parallel = SmallPieces();
    for (int i = 0; i < 5; ++i) {
        auto s = std::make_unique<Styled>(Page(1, 200), false, &parallel);
        QCoreApplication::processEvents();
        s.reset();
    }
    SUCCEED();
}

} // namespace

namespace {

// Records whether the viewport was painted after styling had ended.
class PaintWatch : public QObject {
public:
    PaintWatch(Styled &s) : s_(s) { s.ed.viewport()->installEventFilter(this); }
    bool paintedStyled = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) paintedStyled = !s_.restyler->HasWork();
        return false;
    }

private:
    Styled &s_;
};

// New fold points written from the threads' results must not make the
// control look for the ends of their blocks (the editor folds and unfolds
// automatically): it would lex each block to its end first, for every one.
TEST(ParallelRestyle, NewFoldPointsDoNotMakeTheControlLexAhead)
{
    Restyler::Parallel parallel;
    parallel.tuning.workers = 3;
    // A block that runs to the end and starts below the first screen, where
    // the threads' results are written.
    Styled s(QByteArray("text\r\n").repeated(300) + "<div>\r\n" + Page(1, 8000) + "</div>\r\n", true, &parallel);
    s.ed.SendScintilla(SB::SCI_SETAUTOMATICFOLD, SB::SC_AUTOMATICFOLD_SHOW | SB::SC_AUTOMATICFOLD_CHANGE);
    const Styles styled = Capture(s.ed);
    // The lines lose their fold points but keep their depths, as an edit that
    // is undone again before the restyling reaches them may leave them.
    for (long l = 0, lines = s.ed.SendScintilla(SB::SCI_GETLINECOUNT); l < lines; ++l)
        s.ed.SendScintilla(SB::SCI_SETFOLDLEVEL, l, s.ed.SendScintilla(SB::SCI_GETFOLDLEVEL, l) & ~SB::SC_FOLDLEVELHEADERFLAG);
    s.ed.SendScintilla(SB::SCI_STARTSTYLING, 0L, 0L);   // everything to style again
    s.restyler->Start();
    long aheadMost = 0;   // how far past a line whose level changes the control has styled
    s.ed.SendScintilla(SB::SCI_SETMODEVENTMASK, SB::SC_MOD_BEFOREINSERT | SB::SC_MOD_BEFOREDELETE | SB::SC_MOD_CHANGEFOLD);
    QObject::connect(&s.ed, &SB::SCN_MODIFIED, &s.ed, [&](int position, int type) {
        if (type & SB::SC_MOD_CHANGEFOLD)
            aheadMost = std::max(aheadMost, long(s.ed.SendScintilla(SB::SCI_GETENDSTYLED)) - position);
    });
    s.RunEvents();
    EXPECT_TRUE(Capture(s.ed) == styled);
    EXPECT_LT(aheadMost, 1L << 20);
}

// A block folded away while the threads lex: the threads go on (the control's
// own lexing takes many times longer with lines folded away), and the block
// stays folded.
TEST(ParallelRestyle, AFoldMeanwhileStaysFoldedAndTheThreadsGoOn)
{
    Restyler::Parallel parallel;
    parallel.tuning.workers = 3;
    Styled s(Page(1, 8000), false, &parallel);
    s.ed.SendScintilla(SB::SCI_SETAUTOMATICFOLD, SB::SC_AUTOMATICFOLD_SHOW | SB::SC_AUTOMATICFOLD_CHANGE);
    s.RunUntilWrittenElsewhere();
    const qint64 before = s.restyler->BytesLexedElsewhere();
    // A small block near the top: folding it styles just that block first.
    const long script = s.ed.SendScintilla(SB::SCI_LINEFROMPOSITION, static_cast<unsigned long>(Page(1, 8000).indexOf("<script")));
    s.ed.SendScintilla(SB::SCI_FOLDLINE, static_cast<unsigned long>(script), SB::SC_FOLDACTION_CONTRACT);
    ASSERT_FALSE(s.ed.SendScintilla(SB::SCI_GETALLLINESVISIBLE));
    s.RunEvents();
    EXPECT_GT(s.restyler->BytesLexedElsewhere() - before, 1 << 20);
    EXPECT_FALSE(s.ed.SendScintilla(SB::SCI_GETFOLDEXPANDED, static_cast<unsigned long>(script)));
    EXPECT_FALSE(s.ed.SendScintilla(SB::SCI_GETALLLINESVISIBLE));
    const Styles after = Capture(s.ed);
    s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    EXPECT_TRUE(after == Capture(s.ed));
}

// The end of a large page shown while the threads still lex it: what they
// write there is drawn, also after edits at either end sent the run back.
TEST(ParallelRestyle, TheShownEndIsDrawnWithTheStylesTheThreadsWrite)
{
    Restyler::Parallel parallel;
    parallel.tuning.workers = 3;
    for (const bool edits : {false, true}) {
        SCOPED_TRACE(edits ? "edits at both ends" : "no edits");
        Styled s(Page(1, 8000), false, &parallel);
        s.RunUntilWrittenElsewhere();
        if (edits) s.ed.SendScintilla(SB::SCI_INSERTTEXT, 0UL, "x");
        s.ed.SendScintilla(SB::SCI_DOCUMENTEND);
        s.ed.viewport()->repaint();
        ASSERT_TRUE(s.restyler->HasWork());   // the paint drew what was there
        if (edits) s.ed.SendScintilla(SB::SCI_INSERTTEXT, static_cast<unsigned long>(s.ed.SendScintilla(SB::SCI_GETLENGTH)), "tail");
        PaintWatch watch(s);
        s.RunEvents();
        EXPECT_TRUE(WaitFor([&] { return watch.paintedStyled; }));   // the paints asked for at the end
        const Styles after = Capture(s.ed);
        s.ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        EXPECT_TRUE(after == Capture(s.ed));
    }
}

} // namespace

namespace {

// ---- bytes that are no page ----

// What Python's random.seed(seed) and random.randbytes(size) give: MT19937
// seeded from the one-word array {seed}, its words little-endian.
QByteArray PythonRandomBytes(uint32_t seed, qsizetype size)
{
    constexpr int n = 624, m = 397;
    std::array<uint32_t, n> mt{};
    mt[0] = 19650218u;
    for (int i = 1; i < n; ++i) mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + uint32_t(i);
    int i = 1;
    for (int k = n; k; --k) {   // the key is one word long
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + seed;
        if (++i >= n) mt[0] = mt[n - 1], i = 1;
    }
    for (int k = n - 1; k; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
        if (++i >= n) mt[0] = mt[n - 1], i = 1;
    }
    mt[0] = 0x80000000u;
    QByteArray bytes;
    bytes.reserve(size + 4);
    int next = n;
    while (bytes.size() < size) {
        if (next >= n) {
            for (int k = 0; k < n; ++k) {
                const uint32_t y = (mt[k] & 0x80000000u) | (mt[(k + 1) % n] & 0x7fffffffu);
                mt[k] = mt[(k + m) % n] ^ (y >> 1) ^ (y & 1 ? 0x9908b0dfu : 0);
            }
            next = 0;
        }
        uint32_t y = mt[next++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        for (int b = 0; b < 4; ++b) bytes.append(char(y >> (8 * b)));
    }
    bytes.truncate(size);
    return bytes;
}

QByteArray LexerFixture(const char *name)
{
    QFile file(QStringLiteral(MQ_TEST_DATA_DIR "/lexer/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(OddBytes, PythonRandomBytesAreTheReportedFile)
{
    // The first bytes of random.seed(2); random.randbytes(4194304).
    EXPECT_EQ(PythonRandomBytes(2, 8).toHex(), "73a9bef499bbf4dc");
}

// Bytes on which the HTML lexer of Scintilla 3.10.1, as Debian builds it into
// the control, fails an assertion and ends the program.
struct OddCase {
    const char *name;
    std::function<QByteArray()> bytes;
};

void PrintTo(const OddCase &c, std::ostream *os) { *os << c.name; }

const OddCase kOddCases[] = {
    // An entity cut short by "<", then "!": the lexer styles backwards.
    {"EntityBeforeComment", [] { return LexerFixture("entity-before-comment.html"); }},
    // The file of random bytes the fault was seen with.
    {"RandomSeed2", [] { return PythonRandomBytes(2, 4194304); }},
};

class OddBytes : public ::testing::TestWithParam<OddCase> {};

// Opened as the program opens a file, edited, and styled again each time.
TEST_P(OddBytes, AreStyledWhenOpenedAndEdited)
{
    const QByteArray bytes = GetParam().bytes();
    ASSERT_FALSE(bytes.isEmpty());
    HostedView v(bytes);
    const auto styled = [&] {
        return WaitFor([&] { return v->SendScintilla(SB::SCI_GETENDSTYLED) == v->SendScintilla(SB::SCI_GETLENGTH); });
    };
    EXPECT_TRUE(styled());
    const unsigned long middle = bytes.size() / 2;
    v->SendScintilla(SB::SCI_INSERTTEXT, middle, bytes.left(64).constData());
    EXPECT_TRUE(styled());
    v->SendScintilla(SB::SCI_DELETERANGE, middle / 2, std::min<long>(bytes.size() / 4, 4096));
    EXPECT_TRUE(styled());
    v->SendScintilla(SB::SCI_UNDO);
    EXPECT_TRUE(styled());
    v->SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
    EXPECT_EQ(v->SendScintilla(SB::SCI_GETENDSTYLED), v->SendScintilla(SB::SCI_GETLENGTH));
}

// The same bytes in small pieces on the other threads, and to their copy of the lexer.
TEST_P(OddBytes, AreStyledOnTheThreads)
{
    const QByteArray bytes = GetParam().bytes();
    for (const int codePage : {0, int(SB::SC_CP_UTF8)}) {
        SCOPED_TRACE(codePage);
        const Restyler::Parallel parallel = SmallPieces();
        Styled s(bytes, true, &parallel, codePage);
        for (const char *fold : {"0", "1"}) {
            s.ed.SendScintilla(SB::SCI_SETPROPERTY, "fold", fold);
            PieceLexer lexer(ParallelLexer::SetupOf(&s.ed));
            PieceLexer::Output out;
            lexer.Lex(bytes.constData(), long(bytes.size()), out);
            EXPECT_EQ(long(out.styles.size()), long(bytes.size()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, OddBytes, ::testing::ValuesIn(kOddCases),
                         [](const auto &param) { return std::string(param.param.name); });

} // namespace
