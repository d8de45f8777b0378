#include "core/commandids.h"
#include "core/filetype.h"
#include "editor/htmllexer.h"
#include "editor/parallellex.h"
#include "editor/piecelexer.h"
#include "editor/stylecolours.h"
#include "support/apptest.h"
#include "support/fakeviewhost.h"
#include "support/waitfor.h"
#include <Qsci/qscilexerjson.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <memory>
#include <vector>

// Files of a site other than pages: what each is coloured as, the Syntax menu
// and the status bar's type, and colours that read on a dark palette.

namespace {

using SB = QsciScintillaBase;

// Styles of our lexer's CSS.
constexpr int kCssElement = 129, kCssClass = 130, kCssProperty = 137, kCssColour = 141, kCssComment = 144;

TEST(FileTypes, TheNameChoosesTheTypeAndTheStatusBarNamesIt)
{
    const struct {
        const char *path;
        FileType type;
    } cases[] = {
        {"site/style.css", FileType::Css},  {"a/B.CSS", FileType::Css},      {"app.js", FileType::JavaScript},
        {"m.mjs", FileType::JavaScript},    {"data.json", FileType::Json},   {"feed.xml", FileType::Xml},
        {"logo.svg", FileType::Xml},        {"index.html", FileType::Html},  {"page.htm", FileType::Html},
        {"notes.txt", FileType::Html},      {"css", FileType::Html},         {"a.css.bak", FileType::Html},
        {"", FileType::Html},
    };
    for (const auto &c : cases) EXPECT_EQ(FileTypeOfPath(c.path), c.type) << c.path;

    EXPECT_EQ(FileTypeName(FileType::Html, PageMarkup::Html5), "HTML5");
    EXPECT_EQ(FileTypeName(FileType::Html, PageMarkup::Classic), "HTML");
    // Only a page has markup: a style sheet is CSS whatever the option says.
    EXPECT_EQ(FileTypeName(FileType::Css, PageMarkup::Html5), "CSS");
}

struct StyleRun {
    const char *text;   // found after the previous run
    int style;
};

struct TypedFixture {
    const char *name;
    FileType type;
    const char *text;
    std::vector<StyleRun> runs;
    int foldHeaderLine;   // a line that starts a fold
};

const TypedFixture kFixtures[] = {
    {"StyleSheet", FileType::Css,
     "/* site */\n"
     "body {\n"
     "  color: red;\n"
     "}\n"
     "</style>\n"
     ".note { margin: 0 }\n",
     {{"/* site */", kCssComment}, {"body", kCssElement}, {"color", kCssProperty}, {"red", kCssColour},
      {".note", kCssClass}, {"margin", kCssProperty}},
     1},
    {"Script", FileType::JavaScript,
     "// app\n"
     "function f(a) {\n"
     "  const s = \"</script>\";\n"
     "  return <div>{a}</div>;\n"
     "}\n"
     "var n = 42;\n",
     {{"// app", QsciLexerHTML::JavaScriptCommentLine}, {"function", QsciLexerHTML::JavaScriptKeyword},
      {"\"</script>\"", QsciLexerHTML::JavaScriptDoubleQuotedString}, {"return", QsciLexerHTML::JavaScriptKeyword},
      {"var", QsciLexerHTML::JavaScriptKeyword}, {"42", QsciLexerHTML::JavaScriptNumber}},
     1},
    {"Json", FileType::Json,
     "{\n"
     "  \"name\": \"x\",\n"
     "  \"n\": 12\n"
     "}\n",
     {{"\"name\"", QsciLexerJSON::Property}, {"\"x\"", QsciLexerJSON::String}, {"12", QsciLexerJSON::Number}},
     0},
    {"Xml", FileType::Xml,
     "<?xml version=\"1.0\"?>\n"
     "<feed>\n"
     "  <item id=\"10\"/>\n"
     "</feed>\n",
     {{"<feed", QsciLexerHTML::Tag}, {"<item", QsciLexerHTML::Tag}, {"id", QsciLexerHTML::Attribute},
      {"\"10\"", QsciLexerHTML::HTMLDoubleQuotedString}},
     1},
};

class TypedStyles : public ::testing::TestWithParam<TypedFixture> {};

void StyledToTheEnd(CHTMLView *v)
{
    ASSERT_TRUE(WaitFor([v] { return v->SendScintilla(SB::SCI_GETENDSTYLED) == v->SendScintilla(SB::SCI_GETLENGTH); }));
}

// Each type is coloured as its language from the first byte, and folds;
// HTML colours the same text as a page again.
TEST_P(TypedStyles, AreColouredAsTheirLanguageAndFold)
{
    const TypedFixture &f = GetParam();
    HostedView v(f.text);
    v->SetFileType(f.type);
    StyledToTheEnd(v.view.get());
    const QByteArray text = f.text;
    qsizetype at = 0;
    for (const StyleRun &r : f.runs) {
        const qsizetype from = text.indexOf(r.text, at);
        ASSERT_GE(from, 0) << r.text;
        at = from + qsizetype(strlen(r.text));
        for (qsizetype i = from; i < at; ++i)
            EXPECT_EQ(v->SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(i)) & 0xff, r.style) << "|" << r.text << "| at " << i;
    }
    EXPECT_TRUE(v->SendScintilla(SB::SCI_GETFOLDLEVEL, static_cast<unsigned long>(f.foldHeaderLine)) & SB::SC_FOLDLEVELHEADERFLAG);
    // The lexing threads, set up from the view as a large document's are,
    // write what the view's own thread wrote.
    if (CHtmlLexer::Of(v.view.get())) {
        PieceLexer threads(ParallelLexer::SetupOf(v.view.get()));
        PieceLexer::Output out;
        threads.Lex(text.constData(), long(text.size()), out);
        for (qsizetype i = 0; i < text.size(); ++i)
            ASSERT_EQ(static_cast<unsigned char>(out.styles[size_t(i)]),
                      v->SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(i)) & 0xff) << "at " << i;
    }

    v->SetFileType(FileType::Html);
    StyledToTheEnd(v.view.get());
    const qsizetype first = text.indexOf(f.runs[0].text);
    EXPECT_NE(v->SendScintilla(SB::SCI_GETSTYLEAT, static_cast<unsigned long>(first)) & 0xff, f.runs[0].style);
}

INSTANTIATE_TEST_SUITE_P(Types, TypedStyles, ::testing::ValuesIn(kFixtures),
                         [](const auto &param) { return std::string(param.param.name); });

// With highlighting off no type colours, and a JSON document too large for
// the library's lexer is shown plain, with a word why.
TEST(FileTypes, NoColourWithoutHighlightingOrForALargeLibraryLexedDocument)
{
    HostedView off("a { color: red }\n");
    off.host->options.syntaxHighlighting = 0;
    off->ApplyViewOption(SyntaxHighlighting);
    off->SetFileType(FileType::Css);
    EXPECT_EQ(off->lexer(), nullptr);

    QByteArray large = "{\"a\": [";
    while (large.size() <= CHTMLView::kMaxLibraryLexerBytes) large += QByteArray(4096, ' ') + "1,\n";
    large += "1]}\n";
    const struct {
        FileType type;
        bool coloured;
    } cases[] = {{FileType::Json, false}, {FileType::Xml, true}, {FileType::Css, true}, {FileType::Html, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        HostedView v;
        QStringList said;
        QObject::connect(v.view.get(), &CHTMLView::statusMessage, v.view.get(), [&said](const QString &m) { said << m; });
        v->SetFileType(c.type);
        v->SetBytes(large);
        EXPECT_EQ(v->lexer() != nullptr, c.coloured);
        EXPECT_EQ(said.filter("without colour").size(), c.coloured ? 0 : 1) << said.join('\n').toStdString();
    }
}

// On a dark palette every style of every lexer reads on its paper; on the
// usual light one the lexers' own colours that read already stay.
TEST(StyleColours, EveryStyleReadsOnADarkPalette)
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, QColor(0xd4, 0xd4, 0xd4));
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);

    std::vector<std::unique_ptr<QsciLexer>> lexers;
    lexers.push_back(std::make_unique<CHtmlLexer>());
    lexers.push_back(std::make_unique<QsciLexerJSON>());
    lexers.push_back(std::make_unique<CHtmlLexer>(nullptr, true));
    for (const auto &lexer : lexers) {
        SCOPED_TRACE(lexer->language());
        const std::vector<StyleLook> table = StyleTable(*lexer, dark);
        EXPECT_GT(table.size(), 10u);
        for (const StyleLook &look : table) {
            EXPECT_GE(ContrastRatio(look.fore, look.paper), kMinStyleContrast)
                << look.style << " " << look.description.toStdString() << " " << look.fore.name().toStdString()
                << " on " << look.paper.name().toStdString();
            EXPECT_LT(look.paper.lightness(), 80) << look.style;   // no white blocks in a dark window
        }
        for (const StyleLook &look : StyleTable(*lexer, light)) {
            const QColor designed = lexer->defaultColor(look.style);
            if (ContrastRatio(designed, lexer->defaultPaper(look.style)) >= kMinStyleContrast)
                EXPECT_EQ(look.fore, designed) << look.style;
            EXPECT_EQ(look.paper, lexer->defaultPaper(look.style)) << look.style;
        }
    }
    // The CSS styles have their descriptions too.
    CHtmlLexer html;
    for (int style = 128; style <= 144; ++style) EXPECT_FALSE(html.description(style).isEmpty()) << style;
}

// The view takes the palette's colours, also each time the palette changes.
TEST(StyleColours, TheViewFollowsItsPalette)
{
    HostedView v("<p class=\"x\">text</p>\n");
    const CHtmlLexer designed;
    for (const QColor &base : {QColor(0x20, 0x20, 0x28), QColor(0x30, 0x10, 0x10), QColor(Qt::white)}) {
        SCOPED_TRACE(base.name().toStdString());
        QPalette p = v->palette();
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Text, base.lightness() < 128 ? QColor(0xe0, 0xe0, 0xe0) : QColor(Qt::black));
        v->setPalette(p);
        ASSERT_NE(v->lexer(), nullptr);
        const auto rgb = [](long c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff).rgb(); };
        for (const StyleLook &look : StyleTable(designed, p)) {
            const auto style = static_cast<unsigned long>(look.style);
            EXPECT_EQ(rgb(v->SendScintilla(SB::SCI_STYLEGETFORE, style)), look.fore.rgb()) << look.style;
            EXPECT_EQ(rgb(v->SendScintilla(SB::SCI_STYLEGETBACK, style)), look.paper.rgb()) << look.style;
        }
    }
}

// Bytes on which the library's XML lexer fails an assertion and ends the
// program ("&<" before "!"): ours colours them.
TEST(FileTypes, AnXmlFileWithTheBytesTheLibrarysLexerStopsOnIsColoured)
{
    HostedView v("<svg>\n  <text>&amp; &<!x</text>\n  <![CDATA[ a &<! b ]]>\n</svg>\n");
    v->SetFileType(FileType::Xml);
    StyledToTheEnd(v.view.get());
    EXPECT_EQ(v->SendScintilla(SB::SCI_GETSTYLEAT, 0UL), QsciLexerHTML::Tag);
}

using FileTypeFiles = AppTest;

// An opened file is coloured as its name says, and the status bar names the
// type: an HTML5 page as "HTML5".
TEST_F(FileTypeFiles, AnOpenedFileTakesItsTypeAndThePaneNamesIt)
{
    const struct {
        const char *name;
        QByteArray bytes;
        FileType type;
        const char *pane;
    } cases[] = {
        {"s.css", "p { color: red }\n", FileType::Css, "CSS"},
        {"a.mjs", "export const a = 1;\n", FileType::JavaScript, "JavaScript"},
        {"d.json", "{\"a\": 1}\n", FileType::Json, "JSON"},
        {"i.svg", "<svg/>\n", FileType::Xml, "XML"},
        {"new.html", "<!DOCTYPE html>\n<p>x\n", FileType::Html, "HTML5"},
        {"old.html", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<p>x\n", FileType::Html, "HTML"},
        {"notes.txt", "plain\n", FileType::Html, "HTML"},
    };
    Start();
    frame()->show();
    auto *pane = frame()->findChild<QLabel *>("fileType");
    ASSERT_NE(pane, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CHTMLDocument *doc = app->OpenDocumentFile(WriteFile(c.name, c.bytes));
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->firstView()->fileType(), c.type);
        QTRY_COMPARE_WITH_TIMEOUT(pane->text(), QString(c.pane), 5000);
    }
}

// View > Syntax shows and changes the active document's type; a choice stays
// through Save As under another name, while a type never chosen follows the name.
TEST_F(FileTypeFiles, TheSyntaxMenuChoiceIsKeptAcrossSaveAs)
{
    Start();
    frame()->show();
    CHTMLDocument *chosen = app->OpenDocumentFile(WriteFile("a.html", "<p>x</p>\n"));
    ASSERT_NE(chosen, nullptr);
    frame()->UpdateCommandStates();
    EXPECT_TRUE(frame()->action(ID_VIEW_SYNTAX_HTML)->isChecked());
    frame()->action(ID_VIEW_SYNTAX_CSS)->trigger();
    frame()->UpdateCommandStates();
    EXPECT_TRUE(frame()->action(ID_VIEW_SYNTAX_CSS)->isChecked());
    EXPECT_FALSE(frame()->action(ID_VIEW_SYNTAX_HTML)->isChecked());
    auto *pane = frame()->findChild<QLabel *>("fileType");
    QTRY_COMPARE_WITH_TIMEOUT(pane->text(), QString("CSS"), 5000);

    dialogs.answers << QStringList{dir.filePath("b.json")};
    frame()->action(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(chosen->pathName(), dir.filePath("b.json"));
    EXPECT_EQ(chosen->firstView()->fileType(), FileType::Css);

    CHTMLDocument *followed = app->OpenDocumentFile(WriteFile("c.html", "<p>y</p>\n"));
    ASSERT_NE(followed, nullptr);
    dialogs.answers << QStringList{dir.filePath("c.css")};
    frame()->action(ID_FILE_SAVE_AS)->trigger();
    ASSERT_EQ(followed->pathName(), dir.filePath("c.css"));
    EXPECT_EQ(followed->firstView()->fileType(), FileType::Css);
    frame()->UpdateCommandStates();
    EXPECT_TRUE(frame()->action(ID_VIEW_SYNTAX_CSS)->isChecked());

    // The pane opens the menu; the tag commands stay on in every type.
    QTest::mouseClick(pane, Qt::LeftButton);
    QMenu *shown = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((shown = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr, 5000);
    EXPECT_TRUE(shown->actions().contains(frame()->action(ID_VIEW_SYNTAX_XML)));
    shown->close();
    for (const int type : {ID_VIEW_SYNTAX_CSS, ID_VIEW_SYNTAX_JAVASCRIPT, ID_VIEW_SYNTAX_JSON, ID_VIEW_SYNTAX_XML}) {
        frame()->action(type)->trigger();
        frame()->UpdateCommandStates();
        EXPECT_TRUE(frame()->action(ID_STYLE_BOLD)->isEnabled()) << type;
        EXPECT_TRUE(frame()->action(ID_OBJECT_LINK)->isEnabled()) << type;
    }
}

} // namespace
