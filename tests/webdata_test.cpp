/*
 * Checks the CSS and HTML tables behind webdata: their order, their sizes, a sample of entries,
 * and the functions that find a name in them. The first test covers order and size for the whole
 * tables, and the later ones look up names in different letter cases, unknown names and names that
 * lead from one table to another. The word lists built for the lexer are compared with the same
 * tables. The tag commands are checked against both the known and the obsolete elements, so a
 * change in one place that forgets the other fails here.
 */
#include "core/webdata.h"
#include "editor/tagcommands.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

using namespace webdata;

namespace {

// Looks for the first pair of neighbours that is not strictly ascending by name; finding none
// means the table is sorted and has no duplicates. For the names a, b, b the pair b, b is found
// and the result is false. A table of no or one entry passes.
template <typename T>
bool SortedAndUnique(std::span<const T> table)
{
    return std::adjacent_find(table.begin(), table.end(), [](const T &a, const T &b) { return !(a.name < b.name); }) ==
           table.end();
}

} // namespace

// The look-ups search by halves: a table out of order would lose names.
TEST(WebData, TablesAreSortedAndHoldTheDataSet)
{
    EXPECT_TRUE(SortedAndUnique(CssProperties()));
    EXPECT_TRUE(SortedAndUnique(HtmlElements()));
    EXPECT_TRUE(SortedAndUnique(HtmlGlobalAttributes()));
    EXPECT_TRUE(SortedAndUnique(HtmlValueSets()));
    // The colours are plain names without a name field, so they are compared directly. Unlike
    // SortedAndUnique, is_sorted lets equal neighbours pass.
    EXPECT_TRUE(std::is_sorted(CssNamedColours().begin(), CssNamedColours().end()));
    const auto attributes = HtmlElementAttributes();
    // Element comes first and name second, which keeps the attributes of one element side by side.
    EXPECT_TRUE(std::is_sorted(attributes.begin(), attributes.end(), [](const auto &a, const auto &b) {
        return a.element != b.element ? a.element < b.element : a.name < b.name;
    }));
    EXPECT_GT(CssProperties().size(), 800u);
    // The exact counts fail as soon as an entry is added or dropped, so new data means new numbers
    // here.
    EXPECT_EQ(HtmlElements().size(), 116u);
    EXPECT_EQ(HtmlGlobalAttributes().size(), 150u);
    EXPECT_EQ(HtmlValueSets().size(), 41u);
    EXPECT_EQ(CssNamedColours().size(), 150u);   // 148 names, transparent and currentcolor
}

TEST(WebData, KnownCssProperties)
{
    // Covers mixed case, descriptors, custom properties and browser prefixes. A bare prefix, a
    // bare pair of dashes, an empty name and a name with a blank in it must all be refused.
    const struct {
        const char *name;
        bool known;
    } cases[] = {
        {"color", true}, {"COLOR", true}, {"grid-template-areas", true}, {"unicode-range", true},   // a descriptor
        {"--brand-colour", true}, {"-webkit-transition", true}, {"-moz-box-sizing", true}, {"-MS-transform", true},
        {"colr", false}, {"-moz-nonsense", false}, {"--", false}, {"-webkit-", false}, {"", false}, {"col or", false},
    };
    for (const auto &c : cases) EXPECT_EQ(IsKnownCssProperty(c.name), c.known) << c.name;
}

TEST(WebData, StatusOfNames)
{
    // ASSERT stops the test here on a null result, before the next line reads through the pointer.
    ASSERT_NE(FindCssProperty("clip"), nullptr);
    EXPECT_EQ(FindCssProperty("clip")->status, Status::Obsolete);
    EXPECT_EQ(FindCssProperty("color")->status, Status::Widely);
    EXPECT_EQ(FindCssProperty("zoom")->status, Status::Newly);
    EXPECT_EQ(FindCssProperty("-moz-appearance")->status, Status::Nonstandard);
    EXPECT_EQ(FindCssProperty("src")->atRule, "@font-face");
    EXPECT_EQ(FindCssProperty("margin")->atRule, "");
}

TEST(WebData, ElementsAttributesAndValueSets)
{
    for (const char *name : {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
                             "track", "wbr"}) {
        const HtmlElement *e = FindHtmlElement(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_TRUE(e->isVoid) << name;
    }
    // Upper case must find the entry too, since HTML element names ignore case.
    const HtmlElement *div = FindHtmlElement("DIV");
    ASSERT_NE(div, nullptr);
    EXPECT_FALSE(div->isVoid);
    EXPECT_FALSE(div->description.empty());
    EXPECT_EQ(div->description.find("]("), std::string_view::npos);   // links reduced to their text
    EXPECT_EQ(FindHtmlElement("blink"), nullptr);

    const HtmlAttribute *dir = FindHtmlGlobalAttribute("dir");
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir->description.find('\n'), std::string_view::npos);   // one line
    // The attribute names its value set, and that name is the key into the second table; both
    // steps must work for the values to be found.
    const HtmlValueSet *values = FindHtmlValueSet(dir->valueSet);
    ASSERT_NE(values, nullptr);
    EXPECT_NE(std::find(values->values.begin(), values->values.end(), "rtl"), values->values.end());

    const auto input = HtmlAttributesOf("input");
    const auto type = std::find_if(input.begin(), input.end(), [](const auto &a) { return a.name == "type"; });
    ASSERT_NE(type, input.end());
    ASSERT_NE(FindHtmlValueSet(type->valueSet), nullptr);
    // The range must hold no attribute of a neighbouring element.
    EXPECT_TRUE(std::all_of(input.begin(), input.end(), [](const auto &a) { return a.element == "input"; }));
    EXPECT_TRUE(HtmlAttributesOf("nosuch").empty());
}

TEST(WebData, WordListsForTheLexer)
{
    const std::string &properties = CssPropertyWordList();
    // The blanks added at both ends make this a whole-word search, even for the first and last
    // word of the list.
    EXPECT_NE((" " + properties + " ").find(" margin-left "), std::string::npos);
    // With one blank between words, n words hold n - 1 blanks. A doubled or trailing blank would
    // break the count as much as a lost word.
    EXPECT_EQ(std::count(properties.begin(), properties.end(), ' ') + 1, long(CssProperties().size()));
    EXPECT_TRUE(IsCssNamedColour("RebeccaPurple"));
    EXPECT_FALSE(IsCssNamedColour("bluish"));
    EXPECT_NE((" " + CssColourWordList() + " ").find(" rebeccapurple "), std::string::npos);
}

// Each element a tag command writes is one the data knows, or one HTML lists
// as obsolete, so completion and the page check can say which it is.
TEST(WebData, TagCommandElementsAreKnownOrObsolete)
{
    for (const TagCommand &t : TagCommands()) {
        if (!*t.name) continue;   // Comment
        const HtmlElement *known = FindHtmlElement(t.name);
        const HtmlElement *obsolete = FindObsoleteHtmlElement(t.name);
        EXPECT_TRUE(known || obsolete) << t.name;
        // Together with the line above, this asks for exactly one of the two tables to hold the
        // name.
        EXPECT_FALSE(known && obsolete) << t.name;
        if (obsolete) EXPECT_EQ(obsolete->status, Status::Obsolete) << t.name;
    }
    EXPECT_TRUE(SortedAndUnique(ObsoleteHtmlElements()));
    // The two element tables may not share a name.
    for (const HtmlElement &e : ObsoleteHtmlElements()) EXPECT_EQ(FindHtmlElement(e.name), nullptr) << e.name;
    ASSERT_NE(FindObsoleteHtmlElement("FRAME"), nullptr);
    EXPECT_TRUE(FindObsoleteHtmlElement("frame")->isVoid);
    EXPECT_FALSE(FindObsoleteHtmlElement("center")->isVoid);
}

TEST(WebData, CssValuesAndDescriptions)
{
    const CssProperty *display = FindCssProperty("display");
    ASSERT_NE(display, nullptr);
    // The values are searched one by one, so their order within a property does not matter here.
    for (const char *v : {"block", "flex", "grid", "none"})
        EXPECT_NE(std::find(display->values.begin(), display->values.end(), v), display->values.end()) << v;
    EXPECT_FALSE(display->description.empty());
    EXPECT_EQ(display->description.find('\n'), std::string_view::npos);
    const auto a = HtmlAttributesOf("a");
    const auto href = std::find_if(a.begin(), a.end(), [](const auto &x) { return x.name == "href"; });
    ASSERT_NE(href, a.end());
    EXPECT_FALSE(href->description.empty());
}

// The names are case-sensitive (Eacute and eacute are two characters), so the
// table is sorted as bytes; each stands for the character HTML 4 gives it.
TEST(WebData, NamedCharacterReferences)
{
    const auto refs = NamedReferences();
    EXPECT_EQ(refs.size(), 252u);   // HTML 4's whole table
    EXPECT_TRUE(SortedAndUnique(refs));
    // Returns the text for a name, or a marker that no entry has, so a missing name shows up as a
    // plain mismatch rather than a read past the end.
    const auto text = [&](std::string_view name) {
        const auto it = std::find_if(refs.begin(), refs.end(), [&](const auto &r) { return r.name == name; });
        return it == refs.end() ? std::string_view("(none)") : it->text;
    };
    EXPECT_EQ(text("amp"), "&");
    EXPECT_EQ(text("lt"), "<");
    EXPECT_EQ(text("nbsp"), "\u00a0");
    EXPECT_EQ(text("eacute"), "\u00e9");
    EXPECT_EQ(text("Eacute"), "\u00c9");
    EXPECT_EQ(text("euro"), "\u20ac");
    EXPECT_EQ(text("apos"), "(none)");   // not HTML 4
}
