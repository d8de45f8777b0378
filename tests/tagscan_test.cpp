#include "editor/tagscan.h"
#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// Takes the first `mark` out of `text`; where it stood, or -1.
qsizetype TakeMark(QByteArray &text, char mark)
{
    const qsizetype at = text.indexOf(mark);
    if (at >= 0) text.remove(at, 1);
    return at;
}

// Read from just after the "<"; "^" is where the reading stops.
struct EndCase {
    const char *text;
    TagScan::Stop stop;
};

const EndCase kEnds[] = {
    {"<a href=\"x>y\">^<b>", TagScan::Closed},               // ">" in double quotes
    {"<a href='x>y'>^<b>", TagScan::Closed},                 // and in single quotes
    {"<a title=\"it's\" alt='say \"hi\"'>^", TagScan::Closed},   // each kind inside the other
    {"<a title = \"1 > 0\">^", TagScan::Closed},             // blanks around "="
    {"<a title=\"<b>\">^", TagScan::Closed},                 // "<" in quotes
    {"<p don't>^x'", TagScan::Closed},                       // a quote not after "=" is a character
    {"<a href=x\"y>^z\">", TagScan::Closed},                 // and so is one inside a value without quotes
    {"<a b=\"\"c>^", TagScan::Closed},                       // an empty value
    {"<a href=x ^<b>", TagScan::LessThan},                   // "<" outside quotes
    {"<a href=\"x>y^", TagScan::Unended},                    // a quote left open at the end of the text
    {"<a href='x^", TagScan::Unended},
    {"<a href=x^", TagScan::Unended},
    {"<!-- a > b -->", TagScan::Closed},                     // a comment ends at its first ">" (callers skip comments whole)
};

} // namespace

TEST(TagScan, WhereATagEnds)
{
    for (const EndCase &c : kEnds) {
        QByteArray text(c.text);
        qsizetype expected = TakeMark(text, '^');
        if (expected < 0) expected = text.indexOf('>') + 1;
        const TagScan scan = ScanTag(text, 1, text.size());
        EXPECT_EQ(scan.stop, c.stop) << c.text;
        EXPECT_EQ(scan.at, expected) << c.text;
    }
}

TEST(TagScan, TheLimitEndsTheReading)
{
    const QByteArray text = "<a title=\"x\">";
    EXPECT_EQ(ScanTag(text, 1, 8).stop, TagScan::Unended);
    EXPECT_EQ(ScanTag(text, 1, 8).at, 8);
    EXPECT_EQ(ScanTag(text, 1, 99).at, text.size());
}

TEST(TagScan, ForThePageAStrayLessThanIsPartOfTheTagAndAnOpenOneRunsToTheEnd)
{
    EXPECT_EQ(TagEndAsRead("<a href=x <b>c", 1), 13);
    EXPECT_EQ(TagEndAsRead("<a href=\"x>c", 1), 12);
    EXPECT_EQ(TagEndAsRead("<a", 1), 2);
}

// "|" is the position looked back from, "^" the "<" expected; without "^" none.
TEST(TagScan, WhereTheTagBeforeAPositionStarts)
{
    const char *const cases[] = {
        "^<a title=\"1 > 0\" href=x>|t",   // just after a tag with ">" in quotes
        "^<a title='1 > 0' href=x>|t",
        "^<a title=\"1 > 0\" hr|ef=x>",    // inside it, after the quotes
        "^<a title=\"a<b\" hr|ef=x>",      // "<" in quotes
        "^<p don't>|",                     // a quote that opens no value
        "^<a href=it's>|",
        "<b>x</b> t|ext",                  // text: the end of the tag before stops the look
        "<b>it's t|ext",                   // a quote in text opens nothing
        "<!-- <b> -->|",                   // after a comment
        "|<b>",
        "",
    };
    for (const char *c : cases) {
        QByteArray text(c);
        const qsizetype expected = TakeMark(text, '^');
        qsizetype pos = TakeMark(text, '|');
        if (pos < 0) pos = 0;
        EXPECT_EQ(TagStartBefore(text, pos, 0), expected) << c;
    }
}

TEST(TagScan, TheLookBackStopsAtItsFirstPosition)
{
    const QByteArray text = "<a title=\"x\">";
    EXPECT_EQ(TagStartBefore(text, text.size(), 0), 0);
    EXPECT_EQ(TagStartBefore(text, text.size(), 1), -1);
}
