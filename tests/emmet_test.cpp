#include "core/commandids.h"
#include "core/pagelanguage.h"
#include "emmet/emmetcommands.h"
#include "emmet/emmetengine.h"
#include "emmet/fieldtabs.h"
#include "emmet/wrapabbreviationdlg.h"
#include "support/fakes.h"
#include "support/fakeviewhost.h"
#include <QComboBox>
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
                    CEmmetEngine::Instance().SeedRandom(7);
                    ASSERT_TRUE(v.Run(ID_EDIT_EXPAND_ABBREVIATION));
                    QByteArray expected = tagCase == Upper ? c.upper : c.lower;
                    expected.replace("{lang}", DefaultPageLanguage().toUtf8());
                    EXPECT_EQ(v->Bytes().mid(before.size()).toStdString(), Shaped(expected, lineEnd, indent).toStdString())
                        << c.abbreviation << " case " << tagCase << " " << lineEnd.size() << " " << indent.size();
                }
}
