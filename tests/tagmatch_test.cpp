/*
 * Checks the search for the partner of the tag at the caret, in both directions. Each table row is
 * a piece of HTML with marks in it; the test takes the marks out, calls FindTagMatch and compares
 * the start of the partner with the marked place. Two plain tests then cover the limit on the
 * search distance and positions outside the text.
 */
#include "editor/tagmatch.h"
#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// "|" is the caret, "^" the "<" of the tag expected to match; without "^" no match.
struct MatchCase {
    // Used as the suffix of the test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    const char *text;
};

const MatchCase kCases[] = {
    {"StartTagFindsItsEndTag", "<|div>x^</div>"},
    {"CaretBeforeTheTag", "|<b>x^</b>"},
    {"CaretJustAfterTheTag", "<b>|x^</b>"},
    {"EndTagFindsItsStartTag", "^<p>x</p|>"},
    {"NestedTagsOfTheSameName", "<|div><div></div><p></p>^</div>"},
    {"NestedFromTheInside", "<div>^<div>a</|div></div>"},
    {"LetterCaseDoesNotMatter", "<|TD>x^</td>"},
    {"AttributesWithAQuotedGreaterThan", "<a |title=\"1 > 0\" href=x>t^</a>"},
    {"CaretAfterATagWithAQuotedGreaterThan", "<a title=\"1 > 0\" href=x>|t^</a>"},
    {"CaretAfterATagWithAQuotedLessThan", "<a title='a<b'>|t^</a>"},
    {"AnApostropheIsNoQuote", "<p don't>|t^</p>"},
    {"CommentsAreSkipped", "<|ul><!-- </ul> -->^</ul>"},
    {"CommentsAreSkippedBackwards", "^<ul><!-- <ul> --></ul|>"},
    {"ScriptTextIsSkippedBackwards", "^<div><script>x='<div>'</script></div|>"},
    {"ScriptTextHoldsNoTags", "<|div><script>if (a<b) x='</div>';</script>^</div>"},
    {"ScriptFindsItsOwnEnd", "<|script>a</b>^</script>"},
    {"EmptyElementHasNoPartner", "<|br><p></p>"},
    {"SelfClosingTagHasNoPartner", "<|div/></div>"},
    {"UnclosedTagHasNoPartner", "<|p>text"},
    {"CaretInTextBetweenTags", "<b>x</b> |y <i>z</i>"},
    {"CaretInAComment", "<!-- |<b> -->"},
    {"DoctypeIsNoTag", "<!DOC|TYPE html>"},
    {"EmptyText", "|"},
};

class TagMatchTable : public ::testing::TestWithParam<MatchCase> {};

} // namespace

TEST_P(TagMatchTable, FindsThePartner)
{
    QByteArray text(GetParam().text);
    const qsizetype caret = text.indexOf('|');
    text.remove(caret, 1);
    const qsizetype expected = text.indexOf('^');
    if (expected >= 0) text.remove(expected, 1);
    const std::optional<TagMatch> m = FindTagMatch(text, caret);
    // A row without "^" expects no match at all, so there is no partner to look at.
    if (expected < 0) {
        EXPECT_FALSE(m.has_value());
        return;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->match.start, expected);
    // The end lies one past the ">", so the tag's last character is at end - 1.
    EXPECT_EQ(text[m->match.end - 1], '>');
    // Both bounds count as touching the tag: in "<b>x</b>" a caret at 3, just after "<b>", equals
    // tag.end and still finds it.
    EXPECT_LE(m->tag.start, caret);
    EXPECT_GE(m->tag.end, caret);
    // Both ways: from the partner the first tag is found again.
    const std::optional<TagMatch> back = FindTagMatch(text, m->match.start);
    // The second search starts just before the partner's "<". In the row with "<p></p>" another
    // tag ends at that very place, so the tag that starts there must win over the one that ends
    // there.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->match, m->tag);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagMatchTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MatchCase> &p) { return std::string(p.param.name); });

TEST(TagMatch, APartnerBeyondTheReachIsNotLookedFor)
{
    // The end tag starts 1005 bytes in: a reach of 2000 covers it, while one of 500 ends among the
    // x's.
    const QByteArray text = "<div>" + QByteArray(1000, 'x') + "</div>";
    EXPECT_TRUE(FindTagMatch(text, 1, 2000).has_value());
    EXPECT_FALSE(FindTagMatch(text, 1, 500).has_value());
}

TEST(TagMatch, ACaretOutsideTheTextFindsNothing)
{
    // The text has 7 characters, so 0 to 7 are caret positions and 8 is the first one beyond.
    EXPECT_FALSE(FindTagMatch("<b></b>", -1).has_value());
    EXPECT_FALSE(FindTagMatch("<b></b>", 8).has_value());
}
