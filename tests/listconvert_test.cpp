/*
 * Checks the exact bytes ConvertToList returns for a piece of text, a list kind and a tag case. A
 * table covers the edge cases one by one, then a generated text of 1000 lines checks that no item
 * is lost or reordered at length. Line ends in the results are CR LF, whatever the input used.
 */
#include "editor/listconvert.h"
#include <gtest/gtest.h>

namespace {

struct ListCase {
    const char *what;
    QByteArray text;
    ListKind kind;
    int tagCase;
    QByteArray expected;
};

// Line-end characters are taken in pairs: any two in a row count as one end, even LF LF or LF CR.
// In "a\r\n\rb" the CR LF closes item a, and the CR left over closes an empty item before b. The
// opening tag is followed by a break if the text holds a line end, so "abc" gives "<ol><li>abc".
const ListCase kCases[] = {
    {"two lines", "a\r\nb", ListKind::Ordered, 0, "<ol>\r\n<li>a\r\n<li>b\r\n</ol>"},
    {"trailing line end adds no item", "a\r\nb\r\n", ListKind::Ordered, 0, "<ol>\r\n<li>a\r\n<li>b\r\n</ol>"},
    {"empty line is an empty item", "a\r\n\r\nb", ListKind::Unordered, 0, "<ul>\r\n<li>a\r\n<li>\r\n<li>b\r\n</ul>"},
    {"leading line end is an empty item", "\r\na", ListKind::Ordered, 0, "<ol>\r\n<li>\r\n<li>a\r\n</ol>"},
    {"no line end: no break after the opening tag", "abc", ListKind::Ordered, 0, "<ol><li>abc\r\n</ol>"},
    {"empty selection", "", ListKind::Menu, 0, "<menu></menu>"},
    {"only a line end", "\r\n", ListKind::Ordered, 0, "<ol>\r\n<li>\r\n</ol>"},
    {"bare LF becomes CR LF", "a\nb", ListKind::Ordered, 0, "<ol>\r\n<li>a\r\n<li>b\r\n</ol>"},
    {"two bare LFs are one line end", "a\n\nb", ListKind::Ordered, 0, "<ol>\r\n<li>a\r\n<li>b\r\n</ol>"},
    {"LF CR is one line end", "a\n\rb", ListKind::Ordered, 0, "<ol>\r\n<li>a\r\n<li>b\r\n</ol>"},
    {"lone CR", "a\rb", ListKind::Ordered, 0, "<ol>\r\n<li>a\r\n<li>b\r\n</ol>"},
    {"a third line-end character starts another", "a\r\n\rb", ListKind::Ordered, 0,
     "<ol>\r\n<li>a\r\n<li>\r\n<li>b\r\n</ol>"},
    {"four make two line ends", "a\r\n\r\nb", ListKind::Ordered, 0, "<ol>\r\n<li>a\r\n<li>\r\n<li>b\r\n</ol>"},
    {"items are not trimmed", " a \r\n\tb ", ListKind::Unordered, 0, "<ul>\r\n<li> a \r\n<li>\tb \r\n</ul>"},
    {"tags stay plain text", "<b>x</b>", ListKind::Ordered, 0, "<ol><li><b>x</b>\r\n</ol>"},
    {"definition: tab starts the definition", "term\tdef\r\nt2\tdef2", ListKind::Definition, 0,
     "<dl>\r\n<dt>term<dd>def\r\n<dt>t2<dd>def2\r\n</dl>"},
    {"definition: two tabs give two definitions", "a\t\tb", ListKind::Definition, 0, "<dl><dt>a<dd><dd>b\r\n</dl>"},
    {"definition: a lone tab is an item", "a\r\n\t", ListKind::Definition, 0, "<dl>\r\n<dt>a\r\n<dt><dd>\r\n</dl>"},
    {"directory keeps the tab", "a\tb", ListKind::Directory, 0, "<dir><li>a\tb\r\n</dir>"},
    {"upper case tags", "x", ListKind::Definition, 1, "<DL><DT>x\r\n</DL>"},
    {"upper case leaves items alone", "a\tb\r\nc", ListKind::Definition, 1, "<DL>\r\n<DT>a<DD>b\r\n<DT>c\r\n</DL>"},
    {"upper case ordered", "a\nb", ListKind::Ordered, 1, "<OL>\r\n<LI>a\r\n<LI>b\r\n</OL>"},
    {"upper case menu", "m", ListKind::Menu, 1, "<MENU><LI>m\r\n</MENU>"},
    {"NUL and invalid UTF-8 kept", QByteArray("a\0\xff\r\n\xc3", 6), ListKind::Unordered, 0,
     QByteArray("<ul>\r\n<li>a\0\xff\r\n<li>\xc3\r\n</ul>", 27)},
};

TEST(ConvertToList, FollowsTheListRules)
{
    for (const ListCase &c : kCases) {
        // Names the row in a failure message; EXPECT_EQ then lets the remaining rows run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ConvertToList(c.text, c.kind, c.tagCase), c.expected);
    }
}

TEST(ConvertToList, LongTextWithManyLinesKeepsEveryItem)
{
    QByteArray text;
    QByteArray expected = "<ol>\r\n";
    for (int i = 0; i < 1000; ++i) {
        const QByteArray line = "line " + QByteArray::number(i);
        text += line + (i % 2 ? "\n" : "\r\n");
        expected += "<li>" + line + "\r\n";
    }
    expected += "</ol>";
    EXPECT_EQ(ConvertToList(text, ListKind::Ordered, 0), expected);
}

} // namespace
