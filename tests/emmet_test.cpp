#include "core/commandids.h"
#include "core/pagelanguage.h"
#include "emmet/emmetcommands.h"
#include "emmet/emmetengine.h"
#include "emmet/fieldtabs.h"
#include "emmet/wrapabbreviationdlg.h"
#include "support/fakes.h"
#include "support/fakeviewhost.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QByteArray kHtml5 = "<!DOCTYPE html>\n";
const QByteArray kClassic = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n";

// `text` with "\n" as `lineEnd` and each tab of indent as `indent`.
QByteArray Shaped(QByteArray text, const QByteArray &lineEnd, const QByteArray &indent)
{
    text.replace("\t", indent);
    text.replace("\n", lineEnd);
    return text;
}

struct Expansion {
    const char *abbreviation;
    const QByteArray &page;
    const char *lower;
    const char *upper;
};

} // namespace

// Emmet's markup in the document's line end and indent, in both tag cases, on
// a line below one indented as the document indents.
TEST(EmmetExpansion, AbbreviationsGiveTheirMarkupInTheDocumentsWays)
{
    const Expansion cases[] = {
        {"ul>li*3", kHtml5, "<ul>\n\t<li></li>\n\t<li></li>\n\t<li></li>\n</ul>", "<UL>\n\t<LI></LI>\n\t<LI></LI>\n\t<LI></LI>\n</UL>"},
        {"div#page>header+main.x{hi}", kHtml5, "<div id=\"page\">\n\t<header></header>\n\t<main class=\"x\">hi</main>\n</div>",
         "<DIV ID=\"page\">\n\t<HEADER></HEADER>\n\t<MAIN CLASS=\"x\">hi</MAIN>\n</DIV>"},
        {"a[href=x]", kHtml5, "<a href=\"x\"></a>", "<A HREF=\"x\"></A>"},
        {"table>tr*2>td*2", kClassic,
         "<table>\n\t<tr>\n\t\t<td></td>\n\t\t<td></td>\n\t</tr>\n\t<tr>\n\t\t<td></td>\n\t\t<td></td>\n\t</tr>\n</table>",
         "<TABLE>\n\t<TR>\n\t\t<TD></TD>\n\t\t<TD></TD>\n\t</TR>\n\t<TR>\n\t\t<TD></TD>\n\t\t<TD></TD>\n\t</TR>\n</TABLE>"},
        {"p*2>lorem3", kHtml5, "<p>Lorem, ipsum dolor.</p>\n<p>Aspernatur, reiciendis illo?</p>",
         "<P>Lorem, ipsum dolor.</P>\n<P>Aspernatur, reiciendis illo?</P>"},
        {"img", kClassic, "<img src=\"\" alt=\"\">", "<IMG SRC=\"\" ALT=\"\">"},
        {"ul>li.item$*3", kHtml5, "<ul>\n\t<li class=\"item1\"></li>\n\t<li class=\"item2\"></li>\n\t<li class=\"item3\"></li>\n</ul>",
         "<UL>\n\t<LI CLASS=\"item1\"></LI>\n\t<LI CLASS=\"item2\"></LI>\n\t<LI CLASS=\"item3\"></LI>\n</UL>"},
        // The page skeleton is HTML5 on any page: the user asked for it by name.
        {"!", kHtml5, "<!DOCTYPE html>\n<html lang=\"{lang}\">\n<head>\n\t<meta charset=\"UTF-8\">\n\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n\t<title>Document</title>\n</head>\n<body>\n\t\n</body>\n</html>",
         "<!DOCTYPE html>\n<HTML LANG=\"{lang}\">\n<HEAD>\n\t<META CHARSET=\"UTF-8\">\n\t<META NAME=\"viewport\" CONTENT=\"width=device-width, initial-scale=1.0\">\n\t<TITLE>Document</TITLE>\n</HEAD>\n<BODY>\n\t\n</BODY>\n</HTML>"},
        {"!", kClassic, "<!DOCTYPE html>\n<html lang=\"{lang}\">\n<head>\n\t<meta charset=\"UTF-8\">\n\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n\t<title>Document</title>\n</head>\n<body>\n\t\n</body>\n</html>",
         "<!DOCTYPE html>\n<HTML LANG=\"{lang}\">\n<HEAD>\n\t<META CHARSET=\"UTF-8\">\n\t<META NAME=\"viewport\" CONTENT=\"width=device-width, initial-scale=1.0\">\n\t<TITLE>Document</TITLE>\n</HEAD>\n<BODY>\n\t\n</BODY>\n</HTML>"},
    };
    for (const Expansion &c : cases)
        for (int tagCase : {Lower, Upper})
            for (const QByteArray lineEnd : {QByteArray("\r\n"), QByteArray("\n")})
                for (const QByteArray indent : {QByteArray("\t"), QByteArray("    ")}) {
                    const QByteArray before = Shaped(c.page + "<body>\n\t<p>x</p>\n", lineEnd, indent);
                    HostedView v(before + c.abbreviation);
                    v.host->options.tagCase = tagCase;
                    v.host->options.tabSize = 4;
                    v->SetSelection(v->length(), v->length());
                    CEmmetEngine::Instance()->SeedRandom(7);
                    ASSERT_TRUE(v.Run(ID_EDIT_EXPAND_ABBREVIATION));
                    QByteArray expected = tagCase == Upper ? c.upper : c.lower;
                    expected.replace("{lang}", DefaultPageLanguage().toUtf8());
                    EXPECT_EQ(v->Bytes().mid(before.size()).toStdString(), Shaped(expected, lineEnd, indent).toStdString())
                        << c.abbreviation << " case " << tagCase << " " << lineEnd.size() << " " << indent.size();
                }
}

namespace {

// A view holding `text` with the caret at its end, as after typing it.
struct Typed : HostedView {
    explicit Typed(const QByteArray &text) : HostedView(text) { view->SetSelection(view->length(), view->length()); }
    QString Selected() const { return view->GetSelectedText(); }
};

void Tab(CHTMLView *v) { QTest::keyClick(v, Qt::Key_Tab); }

} // namespace

// The caret lands in the first field; Tab goes on through the fields, still
// where typing has moved them, and past the last one types a tab again.
TEST(EmmetExpansion, TabGoesThroughTheFieldsOfTheExpansion)
{
    Typed v("<p>x</p>\r\nimg");
    ASSERT_TRUE(v.Run(ID_EDIT_EXPAND_ABBREVIATION));
    EXPECT_EQ(v->Bytes(), "<p>x</p>\r\n<img src=\"\" alt=\"\">");
    EXPECT_EQ(v->SelectionStart(), qsizetype(strlen("<p>x</p>\r\n<img src=\"")));
    QTest::keyClicks(v.view.get(), "a.gif");
    Tab(v.view.get());
    EXPECT_EQ(v->SelectionStart(), qsizetype(strlen("<p>x</p>\r\n<img src=\"a.gif\" alt=\"")));
    QTest::keyClicks(v.view.get(), "A");
    Tab(v.view.get());   // no field left: a tab
    EXPECT_EQ(v->Bytes(), "<p>x</p>\r\n<img src=\"a.gif\" alt=\"A\t\">");

    // A placeholder is selected, so that typing replaces it.
    Typed page("!");
    ASSERT_TRUE(page.Run(ID_EDIT_EXPAND_ABBREVIATION));
    EXPECT_EQ(page.Selected(), "device-width");
    Tab(page.view.get());
    EXPECT_EQ(page.Selected(), "1.0");
    Tab(page.view.get());
    EXPECT_EQ(page.Selected(), "Document");
}

TEST(EmmetExpansion, TheExpansionIsOneUndoStep)
{
    Typed v("<p>x</p>\nul>li*3");
    v->SetSavePoint();
    ASSERT_TRUE(v.Run(ID_EDIT_EXPAND_ABBREVIATION));
    ASSERT_NE(v->Bytes(), "<p>x</p>\nul>li*3");
    v->undo();
    EXPECT_EQ(v->Bytes(), "<p>x</p>\nul>li*3");
    EXPECT_FALSE(v->isUndoAvailable());
    // The fields went with it: Tab types a tab.
    Tab(v.view.get());
    EXPECT_EQ(v->Bytes(), "<p>x</p>\nul>li*3\t");
}

// What Emmet cannot expand, or takes too long over, or makes too large,
// changes nothing and the status bar says why.
TEST(EmmetExpansion, ARefusedExpansionChangesNothingAndSaysWhy)
{
    const struct {
        const char *text;
        const char *said;
        int timeLimitMs = CEmmetEngine::kTimeLimitMs;
    } cases[] = {
        {"p@", "Emmet cannot expand this abbreviation: Unexpected character at 2"},
        {"a)", "There is no abbreviation before the caret."},
        {"<p>", "There is no abbreviation before the caret."},
        {"", "There is no abbreviation before the caret."},
        {"lorem200000", "The expansion is larger than 1 MB, so nothing was inserted.", 600000},
        {"div*50000", "The abbreviation took longer than 1 s to expand and was stopped."},
    };
    for (const auto &c : cases) {
        CEmmetEngine::Instance()->SetTimeLimit(c.timeLimitMs);
        Typed v(c.text);
        QSignalSpy said(v.view.get(), &CHTMLView::statusMessage);
        EXPECT_TRUE(v.Run(ID_EDIT_EXPAND_ABBREVIATION));
        EXPECT_EQ(v->Bytes(), c.text);
        EXPECT_FALSE(v->isUndoAvailable()) << c.text;
        ASSERT_EQ(said.size(), 1) << c.text;
        EXPECT_EQ(said[0][0].toString().toStdString(), c.said);
    }
    // The engine works on after a stop.
    Typed v("b");
    ASSERT_TRUE(v.Run(ID_EDIT_EXPAND_ABBREVIATION));
    EXPECT_EQ(v->Bytes(), "<b></b>");
}

// The abbreviation is handed to the engine as a value: what looks like script
// in it is text.
TEST(EmmetExpansion, ScriptInTheAbbreviationIsText)
{
    Typed v("p{\"); Math.random = null; (\"}");
    ASSERT_TRUE(v.Run(ID_EDIT_EXPAND_ABBREVIATION));
    EXPECT_EQ(v->Bytes(), "<p>\"); Math.random = null; (\"</p>");
    Typed lorem("lorem2");
    ASSERT_TRUE(lorem.Run(ID_EDIT_EXPAND_ABBREVIATION));
    EXPECT_EQ(lorem->Bytes(), "Lorem, ipsum.");
}

// Tab expands only with the option on and no completion list open, and only
// what is an abbreviation: a word of the text stays a word and gets its tab.
TEST(EmmetExpansion, TabExpandsWhereTheOptionSays)
{
    const struct {
        const char *text;
        bool option;
        const char *after;
    } cases[] = {
        {"ul>li*2", false, "ul>li*2\t"},
        {"ul>li*2", true, "<ul>\r\n\t<li></li>\r\n\t<li></li>\r\n</ul>"},
        {"div", true, "<div></div>"},
        {"\xc3\xa9t\xc3\xa9 b", true, "\xc3\xa9t\xc3\xa9 <b></b>"},   // after characters of two bytes
        {"Garden plots", true, "Garden plots\t"},
        {"a:link", true, "<a href=\"http://\"></a>"},
        {"p>lorem2", true, "<p>Lorem, ipsum.</p>"},
        {"a)", true, "a)\t"},
        {"p@", true, "p@\t"},
        {"", true, "\t"},
    };
    for (const auto &c : cases) {
        Typed v(c.text);
        v.host->options.expandAbbreviationsWithTab = c.option;
        CEmmetEngine::Instance()->SeedRandom(7);
        Tab(v.view.get());
        EXPECT_EQ(v->Bytes().toStdString(), c.after) << c.text;
    }
    // In a style sheet Tab is a tab.
    Typed css("b");
    css.host->options.expandAbbreviationsWithTab = 1;
    css->SetFileType(FileType::Css);
    Tab(css.view.get());
    EXPECT_EQ(css->Bytes(), "b\t");

    Typed v("<p>x</p>\r\nul>li*2");
    v.host->options.expandAbbreviationsWithTab = 1;
    v->SendScintilla(QsciScintillaBase::SCI_USERLISTSHOW, 1, "alpha beta");
    ASSERT_TRUE(v->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE));
    Tab(v.view.get());
    EXPECT_FALSE(v->Bytes().contains("<ul>"));
}

// Wrap with Abbreviation through its dialog: each selected line one repeated
// element, a word inside one, in both tag cases; one undo step, and the
// abbreviation kept in its history.
TEST(EmmetWrap, TheSelectionGoesIntoTheAbbreviationsMarkup)
{
    const struct {
        const char *text;
        const char *abbreviation;
        int tagCase;
        const char *preview;
        const char *after;
    } cases[] = {
        {"one\r\ntwo\r\nthree", "ul>li*", Lower, "<ul>\n\t<li>one</li>\n\t<li>two</li>\n\t<li>three</li>\n</ul>",
         "<ul>\r\n\t<li>one</li>\r\n\t<li>two</li>\r\n\t<li>three</li>\r\n</ul>"},
        {"one\r\ntwo\r\nthree", "ul>li*", Upper, "<UL>\n\t<LI>one</LI>\n\t<LI>two</LI>\n\t<LI>three</LI>\n</UL>",
         "<UL>\r\n\t<LI>one</LI>\r\n\t<LI>two</LI>\r\n\t<LI>three</LI>\r\n</UL>"},
        {"word", "a[href=#]", Lower, "<a href=\"#\">word</a>", "<a href=\"#\">word</a>"},
        {"word", "a[href=#]", Upper, "<A HREF=\"#\">word</A>", "<A HREF=\"#\">word</A>"},
    };
    for (const auto &c : cases) {
        HostedView v(c.text);
        v.host->options.tagCase = c.tagCase;
        v->selectAll();
        ScriptedDialogs dialogs;
        QString preview;
        dialogs.steps << [&](QDialog &d) {
            auto &dlg = static_cast<CWrapAbbreviationDlg &>(d);
            dlg.abbreviationField()->setEditText(QString::fromUtf8(c.abbreviation));
            preview = dlg.previewText()->toPlainText();
            dlg.accept();
        };
        ASSERT_TRUE(v.Run(ID_EDIT_WRAP_ABBREVIATION));
        EXPECT_EQ(preview.toStdString(), c.preview);
        EXPECT_EQ(v->Bytes().toStdString(), c.after);
        EXPECT_EQ(v.host->store.GetProfileString(kAbbreviationHistory, "0", {}), c.abbreviation);
        v->undo();
        EXPECT_EQ(v->Bytes(), c.text);
    }
}

// The lines keep their indent in the page: the expansion starts where the
// selection did, its lines get the first line's indent, the lines' shared
// indent gives way to Emmet's and a line end that closes the selection stays.
TEST(EmmetWrap, IndentedLinesKeepTheirPlace)
{
    const QByteArray page = "<body>\n\t\tone\n\t\t  two\n</body>\n";
    for (const char *from : {"<body>\n\t\t", "<body>\n\t", "<body>\n"}) {
        HostedView v(page);
        v->SetSelection(strlen(from), strlen("<body>\n\t\tone\n\t\t  two\n"));
        ASSERT_TRUE(WrapWithAbbreviation(*v.view, "div"));
        EXPECT_EQ(v->Bytes().toStdString(), "<body>\n\t\t<div>\n\t\t\tone\n\t\t\t  two\n\t\t</div>\n</body>\n")
            << strlen(from);
    }
}

// Cancel and an abbreviation Emmet cannot read change nothing; OK waits for
// one it can, and the history keeps its order (an entry used again stays).
TEST(EmmetWrap, OkIsOfferedOnlyForAnAbbreviationThatExpands)
{
    HostedView v("word");
    v.host->store.WriteProfileString(kAbbreviationHistory, "0", "b");
    v.host->store.WriteProfileString(kAbbreviationHistory, "1", "i");
    v->selectAll();
    ScriptedDialogs dialogs;
    bool okWhileBad = true;
    QString problem;
    dialogs.steps << [&](QDialog &d) {
        auto &dlg = static_cast<CWrapAbbreviationDlg &>(d);
        EXPECT_EQ(dlg.abbreviationField()->count(), 2);
        dlg.abbreviationField()->setEditText("p@");
        okWhileBad = dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
        problem = dlg.problem()->text();
        dlg.accept();   // refused: the dialog stays
        EXPECT_FALSE(dlg.result() == QDialog::Accepted);
        dlg.abbreviationField()->setEditText("i");
        dlg.accept();
    };
    ASSERT_TRUE(v.Run(ID_EDIT_WRAP_ABBREVIATION));
    EXPECT_FALSE(okWhileBad);
    EXPECT_EQ(problem, "Emmet cannot expand this abbreviation: Unexpected character at 2");
    EXPECT_EQ(v->Bytes(), "<i>word</i>");
    EXPECT_EQ(v.host->store.GetProfileString(kAbbreviationHistory, "0", {}), "b");
    EXPECT_EQ(v.host->store.GetProfileString(kAbbreviationHistory, "1", {}), "i");

    v->selectAll();
    dialogs.steps << [](QDialog &d) { d.reject(); };
    ASSERT_TRUE(v.Run(ID_EDIT_WRAP_ABBREVIATION));
    EXPECT_EQ(v->Bytes(), "<i>word</i>");
}
