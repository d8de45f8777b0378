#pragma once
#include <span>
#include <string>
#include <string_view>

// The web platform's names, from a maintained data set (webdata.inc, generated
// by tools/webdata.sh): CSS properties and their values, HTML elements,
// attributes and their value sets, each with how far browsers support it, and
// HTML 4's named character references.
namespace webdata {

// The data's standing of a name. Widely and Newly are the baseline's "high"
// and "low"; Limited is a name the baseline says is not yet everywhere;
// Unknown a name without baseline data.
enum class Status : unsigned char { Widely, Newly, Limited, Unknown, Experimental, Nonstandard, Obsolete };

struct CssProperty {
    std::string_view name;
    Status status;
    std::string_view atRule;   // the at-rule it is also, or only, a descriptor of ("@font-face"), or empty
    std::span<const std::string_view> values;   // keywords and functions it takes, as the data lists them
    std::string_view description;
};

struct HtmlElement {
    std::string_view name;
    bool isVoid;   // has no end tag
    Status status;
    std::string_view description;
};

struct HtmlAttribute {
    std::string_view name;
    std::string_view valueSet;   // name of its value set, or empty
    Status status;
    std::string_view description;
};

struct HtmlElementAttribute {
    std::string_view element;
    std::string_view name;
    std::string_view valueSet;
    Status status;
    std::string_view description;
};

// A named character reference: "amp" stands for "&" (UTF-8).
struct NamedReference {
    std::string_view name;
    std::string_view text;
};

struct HtmlValueSet {
    std::string_view name;
    std::span<const std::string_view> values;
};

// Each table is sorted by name (element attributes by element, then name).
std::span<const CssProperty> CssProperties();
std::span<const HtmlElement> HtmlElements();
std::span<const HtmlAttribute> HtmlGlobalAttributes();
std::span<const HtmlElementAttribute> HtmlElementAttributes();
std::span<const HtmlValueSet> HtmlValueSets();
// The elements the data leaves out because HTML lists them as obsolete
// (center, font, frameset, ...), each marked Obsolete.
std::span<const HtmlElement> ObsoleteHtmlElements();
// Sorted by name as bytes: the names are case-sensitive.
std::span<const NamedReference> NamedReferences();

// Look-ups ignore ASCII case; nullptr or empty when the name is not listed.
const CssProperty *FindCssProperty(std::string_view name);
const HtmlElement *FindHtmlElement(std::string_view name);
const HtmlElement *FindObsoleteHtmlElement(std::string_view name);
const HtmlAttribute *FindHtmlGlobalAttribute(std::string_view name);
std::span<const HtmlElementAttribute> HtmlAttributesOf(std::string_view element);
const HtmlValueSet *FindHtmlValueSet(std::string_view name);

// A word for a status the user should know of ("obsolete"), or empty.
std::string_view StatusNote(Status status);

// Whether a stylesheet may use `name` as a property: a listed one, a custom
// property ("--name"), or a listed one behind a browser prefix ("-webkit-").
bool IsKnownCssProperty(std::string_view name);

// The CSS named colours (lower case, sorted), "transparent" and "currentcolor".
std::span<const std::string_view> CssNamedColours();
bool IsCssNamedColour(std::string_view name);

// Word lists for the HTML lexer, names separated by spaces: the CSS property
// names, and the named colours.
const std::string &CssPropertyWordList();
const std::string &CssColourWordList();

} // namespace webdata
