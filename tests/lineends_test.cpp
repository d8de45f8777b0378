#include "editor/lineends.h"
#include <gtest/gtest.h>

// Pasted text: every kind of line break becomes the document's line end, and
// nothing else changes.
TEST(LineEnds, EveryLineBreakBecomesTheLineEnd)
{
    struct Case {
        QByteArray text;
        QByteArray crlf, lf, cr;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"no break", "no break", "no break", "no break"},
        {"a\r\nb", "a\r\nb", "a\nb", "a\rb"},
        {"a\nb\rc\r\nd", "a\r\nb\r\nc\r\nd", "a\nb\nc\nd", "a\rb\rc\rd"},
        {"\n\r\r\n", "\r\n\r\n\r\n", "\n\n\n", "\r\r\r"},    // LF CR and CR CR LF: two breaks each
        {"\r\r\n\n", "\r\n\r\n\r\n", "\n\n\n", "\r\r\r"},
        {"end\r", "end\r\n", "end\n", "end\r"},                // a CR at the very end
        {QByteArray("a\0\r\nb", 5), QByteArray("a\0\r\nb", 5), QByteArray("a\0\nb", 4), QByteArray("a\0\rb", 4)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WithLineEnds(c.text, "\r\n"), c.crlf) << c.text.toStdString();
        EXPECT_EQ(WithLineEnds(c.text, "\n"), c.lf) << c.text.toStdString();
        EXPECT_EQ(WithLineEnds(c.text, "\r"), c.cr) << c.text.toStdString();
    }
}
