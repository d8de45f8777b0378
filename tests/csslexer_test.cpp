/*
 * Lexes small pages through PieceLexer and checks the styles, line states and fold levels that
 * come out. A short-lived editor control supplies the Setup, and a Setup plus a page's bytes gives
 * one Output to compare. The golden table lists expected runs in page order, and a parameterized
 * test looks each of them up in the styles. The same table's pages, with some harder ones, go to
 * the restart test, which lexes again from later line starts and expects the result of the whole
 * run. The last test takes the control's own lexer as its reference instead of a table.
 */
#include "editor/htmllexer.h"
#include "editor/parallellex.h"
#include "editor/piecelexer.h"
#include <Qsci/qsciscintilla.h>
#include <SciLexer.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

// The HTML lexer's CSS: in style elements, in style attributes, and as a style
// sheet of its own.

namespace {

using SB = QsciScintillaBase;

// The styles by the names the tables below use.
const std::map<std::string, int> kStyles = {
    {"text", SCE_H_DEFAULT}, {"tag", SCE_H_TAG}, {"attribute", SCE_H_ATTRIBUTE}, {"other", SCE_H_OTHER},
    {"dq", SCE_H_DOUBLESTRING}, {"sq", SCE_H_SINGLESTRING}, {"question", SCE_H_QUESTION},
    {"php word", SCE_HPHP_WORD}, {"php variable", SCE_HPHP_VARIABLE},
    {"js keyword", SCE_HJ_KEYWORD}, {"js word", SCE_HJ_WORD}, {"js string", SCE_HJ_DOUBLESTRING},
    {"js symbols", SCE_HJ_SYMBOLS}, {"js number", SCE_HJ_NUMBER}, {"js comment", SCE_HJ_COMMENT},
    {"js comment line", SCE_HJ_COMMENTLINE}, {"js sq", SCE_HJ_SINGLESTRING}, {"js default", SCE_HJ_DEFAULT},
    {"css", SCE_HCSS_DEFAULT}, {"element", SCE_HCSS_TAG}, {"class", SCE_HCSS_CLASS}, {"id", SCE_HCSS_ID},
    {"pseudo-class", SCE_HCSS_PSEUDOCLASS}, {"pseudo-element", SCE_HCSS_PSEUDOELEMENT},
    {"attribute selector", SCE_HCSS_ATTRIBUTE}, {"operator", SCE_HCSS_OPERATOR}, {"at-rule", SCE_HCSS_ATRULE},
    {"property", SCE_HCSS_PROPERTY}, {"unknown property", SCE_HCSS_UNKNOWNPROPERTY}, {"value", SCE_HCSS_VALUE},
    {"number", SCE_HCSS_NUMBER}, {"colour", SCE_HCSS_COLOUR}, {"string", SCE_HCSS_STRING},
    {"important", SCE_HCSS_IMPORTANT}, {"comment", SCE_HCSS_COMMENT},
};

// Searches the table by value, since it is keyed by name. A style that has no name comes back as
// its number, so a failure message can still show it.
std::string NameOf(int style)
{
    for (const auto &[name, number] : kStyles)
        if (number == style) return name;
    return std::to_string(style);
}

// The editor's HTML lexer set up as the program sets it up, with CSS on: for a
// page, a style sheet (`file`) or a script file.
PieceLexer::Setup CssSetup(bool file = false, bool script = false)
{
    // The control lives only until this function returns, so the Setup is read from it in the last
    // statement. Whatever is to reach the lexer has to be set on the control before that.
    QsciScintilla ed;
    ed.setLexer(new CHtmlLexer(&ed));
    ed.SendScintilla(SB::SCI_SETCODEPAGE, SB::SC_CP_UTF8);
    ed.setFolding(QsciScintilla::BoxedTreeFoldStyle);
    ed.SendScintilla(SB::SCI_SETPROPERTY, "lexer.html.css", "1");
    // Each of these two properties is set only when asked for. With both left out, the text is
    // lexed as a page.
    if (file) ed.SendScintilla(SB::SCI_SETPROPERTY, "lexer.html.css.file", "1");
    if (script) ed.SendScintilla(SB::SCI_SETPROPERTY, "lexer.html.script.file", "1");
    return ParallelLexer::SetupOf(&ed);
}

// Each call makes a new lexer, so no page can inherit anything from the one before it. The length
// is in bytes, not characters: the UTF-8 "Café" counts as five, and the output has its styles by
// byte too.
PieceLexer::Output Lexed(const std::string &page, const PieceLexer::Setup &setup)
{
    PieceLexer lexer(setup);
    PieceLexer::Output out;
    lexer.Lex(page.data(), long(page.size()), out);
    return out;
}

// The page's style runs, one a line, for a failure's message.
std::string Runs(const std::string &page, const std::vector<char> &styles)
{
    // Needs a style for each byte of the page, because `styles` is indexed with the page's own
    // offsets.
    std::string runs;
    for (size_t from = 0, to; from < page.size(); from = to) {
        // Starts one past `from`, so each run holds at least one byte and the outer loop always
        // moves on. For the page "ab>" with styles 1, 1, 2 the first pass stops at 2 and gives
        // "ab", the second stops at 3 and gives ">".
        for (to = from + 1; to < page.size() && styles[to] == styles[from];) ++to;
        // Where char is signed, a style of 128 or more would be negative without the cast and
        // would match no name.
        runs += NameOf(static_cast<unsigned char>(styles[from])) + " |" + page.substr(from, to - from) + "|\n";
    }
    return runs;
}

// A piece of page text and the style it should have. `style` must be a key of kStyles, which the
// test asserts before using it.
struct Span {
    const char *text;
    const char *style;
};

// One page with the runs expected in it. The spans may leave gaps: page text that no span names is
// not checked.
struct Golden {
    const char *name;
    const char *page;
    std::vector<Span> spans;   // in the page's order, each a whole run of its style
    // Handed to CssSetup together with `script`. Entries that give neither are lexed as pages.
    bool file = false;
    bool script = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Golden's namespace. It
// makes a failure show the entry's name instead of the bytes of the struct.
void PrintTo(const Golden &g, std::ostream *os) { *os << g.name; }

// The order of the spans matters, as the same text can appear twice with different styles. In
// "Selectors" the first ">" ends the style tag and the second is the operator after "body"; in
// "Declarations" the first "--gap" is a property and the next, inside var(), a value. Adding a
// span in the wrong place makes the search skip ahead and miss the ones after it.
const Golden kGolden[] = {
    {"Selectors",
     "<style media=\"screen\">\n"
     "body > p.intro, #main a:hover::before, li:first-child, q:after {}\n"
     "input[type=\"text\"] + *, :root { }\n"
     "</style>\n",
     {{"<style", "tag"}, {"media", "attribute"}, {"\"screen\"", "dq"}, {">", "tag"}, {"body", "element"},
      {">", "operator"}, {"p", "element"}, {".intro", "class"}, {",", "operator"}, {"#main", "id"},
      {"a", "element"}, {":hover", "pseudo-class"}, {"::before", "pseudo-element"}, {"li", "element"},
      {":first-child", "pseudo-class"}, {"q", "element"}, {":after", "pseudo-element"}, {"{}", "operator"},
      {"input", "element"}, {"[type=\"text\"]", "attribute selector"}, {"+", "operator"}, {"*,", "operator"},
      {":root", "pseudo-class"}, {"</style>", "tag"}}},
    {"Declarations",
     "<style>\n"
     "p { color: #fff; colr: red !important; margin: -1.5em 0 10px; border-color: #ABCDEF #12345 }\n"
     "a { -webkit-transition: none; --gap: 4px; gap: var(--gap); -moz-nonsense: 1; -O-Column-Count: 2 }\n"
     "h1 { font: bold 2em/1.2 'Open Sans', serif ! IMPORTANT; width: calc(100% - 2px) }\n"
     "</style>\n",
     {{"p", "element"}, {"{", "operator"}, {"color", "property"}, {":", "operator"}, {"#fff", "colour"},
      {";", "operator"}, {"colr", "unknown property"}, {"red", "colour"}, {"!important", "important"},
      {"margin", "property"}, {"-1.5em", "number"}, {"0", "number"}, {"10px", "number"},
      {"border-color", "property"}, {"#ABCDEF", "colour"}, {"#12345", "value"}, {"}", "operator"},
      {"-webkit-transition", "property"}, {"none", "value"}, {"--gap", "property"}, {"4px", "number"},
      {"gap", "property"}, {"var", "value"}, {"(", "operator"}, {"--gap", "value"}, {");", "operator"},
      {"-moz-nonsense", "unknown property"}, {"-O-Column-Count", "property"}, {"font", "property"}, {"bold", "value"}, {"2em", "number"},
      {"/", "operator"}, {"1.2", "number"}, {"'Open Sans'", "string"}, {",", "operator"}, {"serif", "value"},
      {"! IMPORTANT", "important"}, {"width", "property"}, {"calc", "value"}, {"100%", "number"},
      {"-", "operator"}, {"2px", "number"}}},
    {"AtRulesCommentsStrings",
     "<style>\n"
     "<!--\n"
     "@import url(base.css);\n"
     "@charset \"utf-8\";\n"
     "/* a comment\n"
     "   over lines, </p> in it */\n"
     "@media (min-width: 600px) {\n"
     "  h1::after { content: \"\\\"}\" }\n"
     "  a:hover { color: red }\n"
     "  .b { background: url( \"x.png\" ) }\n"
     "}\n"
     "-->\n"
     "</style>\n"
     "<p>after</p>\n",
     {{"<!--", "comment"}, {"@import", "at-rule"}, {"url", "value"}, {"(", "operator"}, {"base.css", "string"},
      {");", "operator"}, {"@charset", "at-rule"}, {"\"utf-8\"", "string"},
      {"/* a comment\n   over lines, </p> in it */", "comment"}, {"@media", "at-rule"}, {"(", "operator"},
      {"min-width", "value"}, {":", "operator"}, {"600px", "number"}, {")", "operator"}, {"{", "operator"},
      {"h1", "element"}, {"::after", "pseudo-element"}, {"content", "property"}, {"\"\\\"}\"", "string"},
      {"a", "element"}, {":hover", "pseudo-class"}, {"color", "property"}, {"red", "colour"},
      {".b", "class"}, {"background", "property"}, {"url", "value"}, {"(", "operator"}, {"\"x.png\"", "string"},
      {")", "operator"}, {"-->", "comment"}, {"</style>", "tag"}, {"<p>", "tag"}, {"after", "text"}}},
    {"StyleAttributes",
     "<p style=\"color: blue; font-size:12px\">x</p>\n"
     "<div id=d STYLE = 'margin: 0 auto;\n"
     "  background: #abc url(\"i.png\"); content: \"it is\"'>y</div>\n"
     "<img src=\"a.png\" style=\"border: 1px solid red; colr: 1\" alt=x>\n"
     "<b style>bold</b> <i title=\"style\" style=>i</i>\n",
     {{"style", "attribute"}, {"=", "other"}, {"\"", "dq"}, {"color", "property"}, {":", "operator"},
      {"blue", "colour"}, {";", "operator"}, {"font-size", "property"}, {"12px", "number"}, {"\"", "dq"},
      {">", "tag"}, {"x", "text"}, {"STYLE", "attribute"}, {"'", "sq"}, {"margin", "property"}, {"auto", "value"},
      {"background", "property"}, {"#abc", "colour"}, {"url", "value"}, {"\"i.png\"", "string"},
      {"content", "property"}, {"\"it is\"", "string"}, {"'", "sq"}, {"y", "text"}, {"src", "attribute"},
      {"\"a.png\"", "dq"}, {"border", "property"}, {"solid", "value"}, {"colr", "unknown property"},
      {"alt", "attribute"}, {"bold", "text"}, {"\"style\"", "dq"}, {"i", "text"}}},
    {"EndTagInsideCss",
     "<style>a { color: red; /* </STYLE> */\n"
     "<p class=\"x\">text</p>\n",
     {{"a", "element"}, {"/* ", "comment"}, {"</STYLE>", "tag"}, {" */\n", "text"}, {"<p", "tag"},
      {"\"x\"", "dq"}, {"text", "text"}}},
    {"ServerCodeInCss",
     "<style>\n"
     "a { color: <?php echo $c; ?>; }\n"
     "</style>\n"
     "<p style=\"width: <?php echo $w ?>px\">x</p>\n",
     {{"color", "property"}, {":", "operator"}, {"<?php", "question"}, {"echo", "php word"},
      {"$c", "php variable"}, {"?>", "question"}, {";", "operator"}, {"}", "operator"}, {"</style>", "tag"},
      {"width", "property"}, {"<?php", "question"}, {"$w", "php variable"}, {"?>", "question"}, {"px", "value"},
      {"\"", "dq"}, {"x", "text"}}},
    {"ScriptTypes",
     "<script type=\"module\">\n"
     "import { a } from \"./a.js\";\n"
     "</script>\n"
     "<script type=\"application/ld+json\">\n"
     "{\"name\": \"x\", \"n\": 1}\n"
     "</script>\n",
     {{"import", "js keyword"}, {"{", "js symbols"}, {"\"./a.js\"", "js string"}, {"</script>", "tag"},
      {"{", "js symbols"}, {"\"name\"", "js string"}, {"1", "js number"}, {"}", "js symbols"}}},
    {"StyleSheetFile",
     "body { color: red }\n"
     "</style>\n"
     ".x { margin: 0 }\n",
     {{"body", "element"}, {"color", "property"}, {"red", "colour"}, {".x", "class"}, {"margin", "property"}},
     true},
    {"ScriptFile",
     "// app\n"
     "var s = '</p>'; if (a < b) { x = 1; }\n"
     "</div> var n = 2;\n"
     "/* c\n"
     " */ f(\"<style>\");\n",
     {{"// app", "js comment line"}, {"var", "js keyword"}, {"'</p>'", "js sq"}, {"if", "js keyword"},
      {"<", "js symbols"}, {"1", "js number"}, {"</", "js symbols"}, {"div", "js word"}, {"var", "js keyword"},
      {"2", "js number"}, {"/* c\n */", "js comment"}, {"\"<style>\"", "js string"}},
     false, true},
};

class CssGolden : public ::testing::TestWithParam<Golden> {};

// Walks the spans with a cursor that moves only forward, and wants each one to be a complete run:
// every byte in the expected style, and the byte on either side in another.
TEST_P(CssGolden, StyleRuns)
{
    const Golden &g = GetParam();
    const std::string page = g.page;
    const PieceLexer::Output out = Lexed(page, CssSetup(g.file, g.script));
    size_t at = 0;
    for (const Span &span : g.spans) {
        // Takes the first match at or after the end of the previous span. If the same text occurs
        // earlier in a gap, that earlier place is what gets checked, so another span has to be
        // listed first to move the cursor past it.
        const size_t from = page.find(span.text, at);
        // An assertion, not an expectation, since the offsets below would make no sense with npos.
        ASSERT_NE(from, std::string::npos) << span.text;
        const size_t to = from + strlen(span.text);
        ASSERT_TRUE(kStyles.count(span.style)) << span.style;
        const int want = kStyles.at(span.style);
        // Neighbouring bytes of one style belong to one run, so the table has to list them
        // together. For "var(--gap);" it lists ");" as one operator: a span of ")" alone would
        // fail, because the ";" after it has the same style. At the very start or end of the page
        // there is no neighbour to compare.
        bool whole = (from == 0 || static_cast<unsigned char>(out.styles[from - 1]) != want) &&
                     (to == page.size() || static_cast<unsigned char>(out.styles[to]) != want);
        for (size_t i = from; i < to; ++i) whole = whole && static_cast<unsigned char>(out.styles[i]) == want;
        // An expectation, so the spans after a wrong one are still checked and reported.
        EXPECT_TRUE(whole) << "|" << span.text << "| as " << span.style << "\n" << Runs(page, out.styles);
        at = to;
    }
}

// Makes one test per table entry, named after it. GoogleTest wants these names to be unique and
// made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Pages, CssGolden, ::testing::ValuesIn(kGolden),
                         [](const auto &param) { return std::string(param.param.name); });

// Blocks fold; blocks left open close with the style element.
TEST(CssLexer, BlocksFoldInsideTheStyleElement)
{
    // A fold level is the base plus the depth at which the line starts, with the header flag added
    // on a line that opens a block.
    constexpr int H = SB::SC_FOLDLEVELHEADERFLAG, B = SB::SC_FOLDLEVELBASE;
    // In the first page "a {" starts at depth 2 and opens a third. Its closing brace still has
    // depth 3, the brace of @media 2, and the rule after it 1. The rule on one line opens and
    // closes its block, so it is no header, and the brace in the style attribute leaves the level
    // at the base.
    const struct {
        const char *page;
        // One entry per line, counting the empty line after the last line feed: the nine lines of
        // the first page need ten levels.
        std::vector<int> levels;
    } cases[] = {
        {"<style>\n"
         "@media print {\n"
         "  a {\n"
         "    color: red;\n"
         "  }\n"
         "}\n"
         "p { margin: 0 }\n"
         "</style>\n"
         "<p style=\"a: {\">x</p>\n",
         {B | H, (B + 1) | H, (B + 2) | H, B + 3, B + 3, B + 2, B + 1, B + 1, B, B}},
        {"<style>\n"
         "a {\n"
         "</style>\n"
         "<div>\n"
         "</div>\n",
         {B | H, (B + 1) | H, B + 2, B | H, B + 1, B}},
    };
    // In the second page "</style>" is still at depth 2, inside the block that was never closed,
    // yet "<div>" is back at the base. The end tag has to close the open block as well as the
    // element.
    for (const auto &c : cases) {
        const PieceLexer::Output out = Lexed(c.page, CssSetup());
        EXPECT_EQ(out.foldLevels, c.levels) << c.page;
    }
}

// Pages for the restart test: every construct whose state runs across lines.
std::vector<std::string> RestartPages()
{
    std::vector<std::string> pages;
    // Only the text is taken over. The entry's `file` and `script` flags are dropped, because the
    // restart test tries each page in its own list of modes.
    for (const Golden &g : kGolden) pages.push_back(g.page);
    // Line ends cut through a comment, a selector list, a declaration, nested blocks and the end
    // tag itself.
    pages.push_back("<style>\n/* open\ncomment */ a\n, b\n{ color\n: red\n; }\n@media x {\n  p {\n  }\n}\n</style\n>\n<p>\n");
    // Here the value of the style attribute runs over several lines, with a comment open across
    // one of the breaks. In the second tag the break comes between the tag name and the attribute.
    pages.push_back("<p id=\"a\"\n   style=\"color: red;\n   margin: 0 /* c\n   */ ; x: 'y'\n   \"\n   class=c>t</p>\n<a\nstyle='a: b'>u</a>\n");
    // Server code spans a line end once inside an attribute value and once inside a style element,
    // so what surrounds it has to be remembered while the PHP is lexed.
    pages.push_back("<div style=\"a: <?php echo 1;\n?>; b: c\">x</div>\n<style>\na { b: <?php\n echo 2; ?> }\n</style>\n");
    // The PHP interrupts a quoted url() first and an unquoted one next. A restart inside it must
    // know which of them to go on with after "?>".
    pages.push_back("<style>\na { background: url(\"<?php echo\n $x ?>.png\") b; c: url(<?php\n?>) }\n</style>\n");
    // The break lies in a PHP string, within server code, within a declaration.
    pages.push_back("<style>\na { b: <?php $s = 'x\ny'; ?> }\n</style>\n");
    pages.push_back("<style\n</t>\n\n");   // a style start tag left open across lines
    // The last "<style>" begins a line but sits in an HTML comment, so a restart there must not
    // take it for a start tag.
    pages.push_back("<script>\nvar s = '</p>';\n</script>\n<style>\np { }\n</style>\n<!-- x\n<style> -->\n<p>\n");
    std::vector<std::string> all;
    for (const std::string &page : pages) {
        all.push_back(page);
        // Each page is returned three times, with LF, CR LF and CR line ends, as the lexer has to
        // find line starts in all three.
        std::string crlf, cr;
        for (char c : page) {
            // Both branches are made strings because the conditional operator needs a common type.
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            cr += c == '\n' ? '\r' : c;
        }
        all.push_back(crlf);
        all.push_back(cr);
    }
    return all;
}

// Lexing from any line start, with what the lines before hold, gives what
// lexing the whole page gives: the line states carry all the lexer needs.
TEST(CssLexer, LexingFromAnyLineGivesTheWholeRunsStyles)
{
    const struct {
        bool file, script;
    } modes[] = {{false, false}, {true, false}, {false, true}};
    // Each page is run in each mode, even one it was not written for. This works because the whole
    // run is the reference: the two runs have to agree, whatever the styles are.
    for (const auto [file, script] : modes) {
        const PieceLexer::Setup setup = CssSetup(file, script);
        for (const std::string &page : RestartPages()) {
            const PieceLexer::Output whole = Lexed(page, setup);
            // One lexer serves all the restarts of a page, so anything it kept from an earlier run
            // would show up as a difference too.
            PieceLexer lexer(setup);
            for (long line = 1; line < long(whole.lineStates.size()); ++line) {
                PieceLexer::Output out = whole;
                long start = 0;
                // Moves `start` just past the line end number `line`. In CR LF only the LF counts:
                // in "a\r\nb" the CR at 1 is passed over, the LF at 2 makes `l` 1, and `start`
                // ends at 3. Reading one past a CR that ends the page is fine, since std::string
                // has a null character there.
                for (long l = 0; l < line; ++start)
                    if (page[start] == '\n' || (page[start] == '\r' && page[start + 1] != '\n')) ++l;
                // What the run left after the line start is not to be relied on.
                std::fill(out.styles.begin() + start, out.styles.end(), 0);
                std::fill(out.lineStates.begin() + line, out.lineStates.end(), 0);
                // Begins one entry later than the line states do: the level of the restart line
                // itself is kept, while its line state is wiped.
                std::fill(out.foldLevels.begin() + line + 1, out.foldLevels.end(), int(SB::SC_FOLDLEVELBASE));
                // `out` is both input and output here. The entries before the restart line are the
                // context, and those after it have to be filled in again.
                lexer.LexFromLine(page.data(), long(page.size()), line, out);
                ASSERT_EQ(out.styles, whole.styles) << "from line " << line << (file ? " of a style sheet" : script ? " of a script" : "") << "\n"
                                                    << page << "\n" << Runs(page, out.styles);
                ASSERT_EQ(out.lineStates, whole.lineStates) << "from line " << line << "\n" << page;
                ASSERT_EQ(out.foldLevels, whole.foldLevels) << "from line " << line << "\n" << page;
            }
        }
    }
}

// With CSS on, a page without CSS gets the styles, line states and fold
// levels of the lexer the control has built in, byte for byte.
TEST(CssLexer, PagesWithoutCssKeepTheReleasedLexersStyles)
{
    // The three pages use CR LF, LF and CR line ends in turn. The second also has near misses that
    // must not switch CSS on: a title of "style: x", the text style="a: b" between tags, and a
    // <stylesheet> element.
    const char *pages[] = {
        "<!DOCTYPE html>\r\n<html>\r\n<head><title>T</title></head>\r\n<body>\r\n"
        "<table>\r\n<tr><td class=\"c1\">Row</td><td><a href=\"page.html\">Caf\xc3\xa9</a> &amp; text</td></tr>\r\n"
        "<tr><td colspan=\"2\"\r\n    title='two\r\nlines'><p>Lorem <i>ipsum</i></p></td></tr>\r\n</table>\r\n"
        "<p>Text <!-- a comment\r\nover two lines --> more</p>\r\n<br/><hr><img src=x alt=\"y\">\r\n"
        "<script type=\"text/javascript\">\r\nvar s = \"<b>\"; // not a tag\r\n/* block\r\n comment */ f('x');\r\n</script>\r\n"
        "<section data-x=\"1\"><foo bar=\"2\">made up</foo><VIDEO Controls></VIDEO></section>\r\n</body>\r\n</html>\r\n",
        "<h1>Title</h1>\n<?php echo \"<p>\" . $x; // php\n?>\n<p>after <% asp %> code</p>\n"
        "<![CDATA[ raw <text> ]]>\n<select name=\"s\">\n<option value=\"1\">One</option>\n</select>\n"
        "<p class=\"styles\" title=\"style: x\">style=\"a: b\"</p>\n<stylesheet>x</stylesheet>\n",
        "<%@ language=\"VBScript\" %>\r<p><% Dim x: x = \"a\" & 1 %></p>\r<script language=\"vbscript\">\rx = 1\r</script>\r",
    };
    for (const char *page : pages) {
        QsciScintilla ed;
        ed.setLexer(new CHtmlLexer(&ed));
        ed.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        ed.SendScintilla(SB::SCI_SETCODEPAGE, SB::SC_CP_UTF8);
        ed.SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(strlen(page)), page);
        // From 0 to -1 means the whole document. The styles have to be there before the loops
        // below read them.
        ed.SendScintilla(SB::SCI_COLOURISE, 0L, -1L);
        std::vector<char> styles;
        std::vector<int> lineStates, foldLevels;
        for (long p = 0, n = ed.SendScintilla(SB::SCI_GETLENGTH); p < n; ++p)
            styles.push_back(char(ed.SendScintilla(SB::SCI_GETSTYLEAT, p)));
        // Scintilla counts the empty line after a final line end, so these vectors match the
        // PieceLexer's in length as well as content.
        for (long l = 0, n = ed.SendScintilla(SB::SCI_GETLINECOUNT); l < n; ++l) {
            lineStates.push_back(int(ed.SendScintilla(SB::SCI_GETLINESTATE, l)));
            foldLevels.push_back(int(ed.SendScintilla(SB::SCI_GETFOLDLEVEL, l)));
        }
        PieceLexer::Setup setup = ParallelLexer::SetupOf(&ed);
        // Added to the copied Setup only after the control has done its styling, so the reference
        // run never has CSS on.
        setup.properties.emplace_back("lexer.html.css", "1");
        const PieceLexer::Output out = Lexed(page, setup);
        EXPECT_EQ(out.styles, styles) << page << "\n" << Runs(page, out.styles);
        EXPECT_EQ(out.lineStates, lineStates) << page;
        EXPECT_EQ(out.foldLevels, foldLevels) << page;
    }
}

} // namespace
