/*
 * Checks two text conversions on byte arrays: removing tags, and turning backslashes into slashes.
 * Tag removal either succeeds with the remaining text or reports an incomplete tag with no text at
 * all, so the cases are split into those two groups.
 */
#include "editor/slashes.h"
#include "editor/striptags.h"
#include <gtest/gtest.h>

namespace {

struct StripCase {
    const char *what;
    QByteArray text;
    QByteArray expected;
};

// In "<a <b> c>d" the depth goes 1, 2, back to 1 and then 0, so " c" is dropped and only "d"
// stays. The last case gives explicit lengths because a NUL would otherwise end the literal.
const StripCase kKept[] = {
    {"tags go, text stays", "a <b>bold</b> word", "a bold word"},
    {"nested tag raises the depth", "<a <b> c>d", "d"},
    {"only tags", "<b></b>", ""},
    {"empty selection", "", ""},
    {"no tags", "plain text", "plain text"},
    {"entities stay", "a &lt;b&gt; &amp; c", "a &lt;b&gt; &amp; c"},
    {"line ends stay", "a<br>\r\nb<p>\n", "a\r\nb\n"},
    {"NUL and invalid UTF-8 kept", QByteArray("\xff<i>\0</i>z\0", 11), QByteArray("\xff\0z\0", 4)},
};

TEST(StripTags, RemovesTagsAndKeepsTheRest)
{
    for (const StripCase &c : kKept) {
        SCOPED_TRACE(c.what);
        const StripTagsResult r = StripTags(c.text);
        EXPECT_FALSE(r.incompleteTag);
        EXPECT_EQ(r.text, c.expected);
    }
}

TEST(StripTags, ReportsAnIncompleteTag)
{
    // "<<b>" opens two levels and closes one, so it ends at depth 1.
    const struct {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"'>' with nothing open", "x > y"},
        {"'<' never closed", "a <b"},
        {"'>' inside a comment closes the tag", "<!-- a > b -->"},
        {"'>' inside quotes closes the tag", "<a href=\"x>y\">t</a>"},
        {"outer tag never closed", "<<b>"},
        {"stray '>' after good tags", "<b>x</b>>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const StripTagsResult r = StripTags(c.text);
        EXPECT_TRUE(r.incompleteTag);
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST(ConvertSlashes, TurnsEveryBackslashForward)
{
    EXPECT_EQ(ConvertSlashes("C:\\web\\pic.gif"), "C:/web/pic.gif");
    EXPECT_EQ(ConvertSlashes("\\\\server\\share\\"), "//server/share/");
    // Ten bytes with a NUL and an invalid UTF-8 byte but no backslash must come back unchanged.
    const QByteArray other("caf\xc3\xa9 \xff\0/x", 10);
    EXPECT_EQ(ConvertSlashes(other), other);
}

} // namespace
