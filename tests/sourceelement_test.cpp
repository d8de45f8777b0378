#include "preview/sourceelement.h"
#include <gtest/gtest.h>

// "|" marks the caret.
TEST(SourceElement, TheLastStartTagBeforeTheCaretCountedByName)
{
    const struct {
        const char *html;
        const char *name;
        int index;
    } cases[] = {
        {"<p>ab|c</p>", "p", 0},
        {"<p>a</p><P>b</P><p>c|</p>", "p", 2},
        {"<div><p>a</p>|</div>", "p", 0},                             // just after an element
        {"<p cla|ss=x>", "p", 0},                                     // inside its start tag
        {"<!DOCTYPE html><html><body>|", "body", 0},
        {"<div><!-- <p> <b> -->|", "div", 0},                         // a comment holds no elements
        {"<p><script>if (a<b) s='<p>';</script>|", "script", 0},      // nor a script
        {"<title><b>x</b></title><b>|", "b", 0},
        {"<a href='x>y' title=\"<i>\">link|</a>", "a", 0},           // quotes hide ">" and "<"
        {"<p don't><b>x</b>|", "b", 0},                              // a quote not after "=" hides nothing
        {"<ul><li>a<li>b<li>|c</ul>", "li", 2},
        {"a < b and c|", "", -1},
        {"|<p>", "", -1},
        {"<p>caf\xE9 \xC3\xA9|", "p", 0},                              // bytes of either mode
    };
    for (const auto &c : cases) {
        QByteArray html(c.html);
        const qsizetype caret = html.indexOf('|');
        html.remove(caret, 1);
        EXPECT_EQ(ElementBeforeOffset(html, caret), (SourceElement{c.name, c.index})) << c.html;
    }
}

TEST(SourceElement, UnclosedPartsEndAtTheEnd)
{
    EXPECT_EQ(ElementBeforeOffset("<p><!-- open", 12), (SourceElement{"p", 0}));
    EXPECT_EQ(ElementBeforeOffset("<style>p{}", 10), (SourceElement{"style", 0}));
    EXPECT_EQ(ElementBeforeOffset("<p", 99), (SourceElement{"p", 0}));
}
