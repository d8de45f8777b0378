/*
 * Answers questions about CSS and HTML names from constant tables, some written here and the
 * others included. The tables are handed out as spans and their entries as pointers, without
 * copying, so both stay valid while the program runs. Look-ups by name put the name in lower case
 * and then search by halves, which works only while each searched table is sorted by byte value
 * and spelled in lower case. The two word lists are joined on first use and kept.
 */
#include "webdata.h"
#include <algorithm>
#include <vector>

namespace webdata {
namespace {

#include "webdata.inc"

// CSS Color's named colours, with the two keywords that stand for colours.
const std::string_view kNamedColours[] = {
    "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black", "blanchedalmond",
    "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse", "chocolate", "coral", "cornflowerblue",
    "cornsilk", "crimson", "currentcolor", "cyan", "darkblue", "darkcyan", "darkgoldenrod", "darkgray",
    "darkgreen", "darkgrey", "darkkhaki", "darkmagenta", "darkolivegreen", "darkorange", "darkorchid", "darkred",
    "darksalmon", "darkseagreen", "darkslateblue", "darkslategray", "darkslategrey", "darkturquoise",
    "darkviolet", "deeppink", "deepskyblue", "dimgray", "dimgrey", "dodgerblue", "firebrick", "floralwhite",
    "forestgreen", "fuchsia", "gainsboro", "ghostwhite", "gold", "goldenrod", "gray", "green", "greenyellow",
    "grey", "honeydew", "hotpink", "indianred", "indigo", "ivory", "khaki", "lavender", "lavenderblush",
    "lawngreen", "lemonchiffon", "lightblue", "lightcoral", "lightcyan", "lightgoldenrodyellow", "lightgray",
    "lightgreen", "lightgrey", "lightpink", "lightsalmon", "lightseagreen", "lightskyblue", "lightslategray",
    "lightslategrey", "lightsteelblue", "lightyellow", "lime", "limegreen", "linen", "magenta", "maroon",
    "mediumaquamarine", "mediumblue", "mediumorchid", "mediumpurple", "mediumseagreen", "mediumslateblue",
    "mediumspringgreen", "mediumturquoise", "mediumvioletred", "midnightblue", "mintcream", "mistyrose",
    "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab", "orange", "orangered", "orchid",
    "palegoldenrod", "palegreen", "paleturquoise", "palevioletred", "papayawhip", "peachpuff", "peru", "pink",
    "plum", "powderblue", "purple", "rebeccapurple", "red", "rosybrown", "royalblue", "saddlebrown", "salmon",
    "sandybrown", "seagreen", "seashell", "sienna", "silver", "skyblue", "slateblue", "slategray", "slategrey",
    "snow", "springgreen", "steelblue", "tan", "teal", "thistle", "tomato", "transparent", "turquoise", "violet",
    "wheat", "white", "whitesmoke", "yellow", "yellowgreen",
};

// The elements HTML once had and now lists as obsolete, which the data set
// leaves out and classic pages still use; sorted by name.
const HtmlElement kObsoleteElements[] = {
    {"acronym", false, Status::Obsolete, "An abbreviation; abbr replaces it."},
    {"applet", false, Status::Obsolete, "A Java applet; embed or object replaces it."},
    {"basefont", true, Status::Obsolete, "The default font of the page; CSS replaces it."},
    {"bgsound", true, Status::Obsolete, "A background sound; audio replaces it."},
    {"big", false, Status::Obsolete, "Text one size larger; CSS replaces it."},
    {"blink", false, Status::Obsolete, "Blinking text."},
    {"center", false, Status::Obsolete, "Centred content; CSS replaces it."},
    {"dir", false, Status::Obsolete, "A directory list; ul replaces it."},
    {"font", false, Status::Obsolete, "Text in a given face, size and colour; CSS replaces it."},
    {"frame", true, Status::Obsolete, "One frame of a frameset."},
    {"frameset", false, Status::Obsolete, "A group of frames that takes the place of the body."},
    {"isindex", true, Status::Obsolete, "A one-line search field; a form replaces it."},
    {"keygen", true, Status::Obsolete, "A key pair generator for forms."},
    {"listing", false, Status::Obsolete, "Preformatted text; pre replaces it."},
    {"marquee", false, Status::Obsolete, "Scrolling text."},
    {"menuitem", false, Status::Obsolete, "A command of a context menu."},
    {"multicol", false, Status::Obsolete, "Text in columns; CSS replaces it."},
    {"nextid", true, Status::Obsolete, "The next free identifier of a page's anchors."},
    {"nobr", false, Status::Obsolete, "Text that does not wrap; CSS replaces it."},
    {"noembed", false, Status::Obsolete, "Content for browsers without embed support."},
    {"noframes", false, Status::Obsolete, "Content for browsers without frames."},
    {"plaintext", false, Status::Obsolete, "The rest of the page as plain text."},
    {"rtc", false, Status::Obsolete, "A ruby text container."},
    {"spacer", true, Status::Obsolete, "Blank space; CSS replaces it."},
    {"strike", false, Status::Obsolete, "Struck-out text; s or del replaces it."},
    {"tt", false, Status::Obsolete, "Teletype text; code or CSS replaces it."},
    {"xmp", false, Status::Obsolete, "Example text shown as typed; pre replaces it."},
};

// The browser prefixes a property name may carry.
const std::string_view kVendorPrefixes[] = {"-webkit-", "-moz-", "-ms-", "-o-"};

// Changes only A to Z, whatever the C locale, and passes other bytes through. The result can
// therefore be compared byte by byte with the lower-case names of the tables.
std::string Lower(std::string_view s)
{
    std::string lower(s);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

// The entry named `name` (any case) in a table sorted by name, or nullptr.
template <typename T>
const T *Find(std::span<const T> table, std::string_view name)
{
    const std::string key = Lower(name);
    // Finds the first entry that does not sort before the key, in a number of steps that grows
    // with the logarithm of the table's size. An entry out of order could make this miss names
    // that are present.
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const T &e, const std::string &k) { return e.name < k; });
    // The entry found may be another name, or the end of the table. Among the obsolete elements,
    // "centre" stops at "dir", which differs, so the answer is nullptr; "CENTER" stops at "center"
    // and is found.
    return it != table.end() && it->name == key ? &*it : nullptr;
}

// Puts one space between names and none at either end; an empty table gives an empty string.
// Accepts tables as well as vectors, as long as their items can be appended to a string.
std::string Joined(const auto &names)
{
    std::string list;
    for (const auto &n : names) {
        if (!list.empty()) list += ' ';
        list += n;
    }
    return list;
}

} // namespace

std::span<const CssProperty> CssProperties() { return kCssProperties; }
std::span<const HtmlElement> HtmlElements() { return kHtmlElements; }
std::span<const HtmlAttribute> HtmlGlobalAttributes() { return kHtmlGlobalAttributes; }
std::span<const HtmlElementAttribute> HtmlElementAttributes() { return kHtmlElementAttributes; }
std::span<const HtmlValueSet> HtmlValueSets() { return kHtmlValueSets; }
std::span<const std::string_view> CssNamedColours() { return kNamedColours; }
// Handed out whole: unlike most of the other tables, this one has no look-up here that ignores
// case.
std::span<const NamedReference> NamedReferences() { return kNamedReferences; }

// The note for a status worth mentioning. The texts are literals, so the view outlives the call.
std::string_view StatusNote(Status status)
{
    switch (status) {
    case Status::Limited: return "limited support";
    case Status::Experimental: return "experimental";
    case Status::Nonstandard: return "non-standard";
    case Status::Obsolete: return "obsolete";
    // Any other status has no note, which a caller can tell by the empty view.
    default: return {};
    }
}

// Looks for the exact property name apart from case. Custom properties and prefixed forms of a
// listed name are left to IsKnownCssProperty().
const CssProperty *FindCssProperty(std::string_view name) { return Find(CssProperties(), name); }
// A table of its own, which FindHtmlElement() does not search. A caller that wants to accept the
// elements of classic pages as well has to ask FindObsoleteHtmlElement() too.
std::span<const HtmlElement> ObsoleteHtmlElements() { return kObsoleteElements; }
const HtmlElement *FindHtmlElement(std::string_view name) { return Find(HtmlElements(), name); }
const HtmlElement *FindObsoleteHtmlElement(std::string_view name) { return Find(ObsoleteHtmlElements(), name); }
const HtmlAttribute *FindHtmlGlobalAttribute(std::string_view name) { return Find(HtmlGlobalAttributes(), name); }
const HtmlValueSet *FindHtmlValueSet(std::string_view name) { return Find(HtmlValueSets(), name); }

// The rows of one element, in any case, as a part of the whole table. This needs the rows sorted
// by element, so that those of one element stand together. The global attributes have their own
// table and are not added here.
std::span<const HtmlElementAttribute> HtmlAttributesOf(std::string_view element)
{
    const std::string key = Lower(element);
    const std::span<const HtmlElementAttribute> all = kHtmlElementAttributes;
    // The first row whose element does not sort before the key. With rows for "a", "a" and "img",
    // the key "a" gives row 0 and the key "b" gives row 2.
    const auto from = std::lower_bound(all.begin(), all.end(), key,
                                       [](const HtmlElementAttribute &a, const std::string &k) { return a.element < k; });
    // The first row past the key's run, searched from `from` onwards. In the same example "a" ends
    // at row 2, giving two rows; "b" ends where it began, giving an empty span. The comparison
    // takes its arguments the other way round from the one above, as upper_bound passes the key
    // first.
    const auto to = std::upper_bound(from, all.end(), key,
                                     [](const std::string &k, const HtmlElementAttribute &a) { return k < a.element; });
    return {from, to};
}

// Tries the cheapest and widest rule first: a custom property, then the name as it stands, then
// the name without a browser prefix.
bool IsKnownCssProperty(std::string_view name)
{
    // Custom properties are named by the page, so no table can list them. The two dashes alone are
    // not a name.
    if (name.size() > 2 && name.starts_with("--")) return true;
    if (FindCssProperty(name)) return true;
    // The prefixes are compared as plain text, so the name has to be in lower case before the
    // loop.
    const std::string lower = Lower(name);
    // What follows the prefix must itself be a listed property: "-WebKit-Color" is known if
    // "color" is. The size test keeps a bare prefix from being looked up as an empty name. Only
    // one prefix is taken off.
    for (std::string_view prefix : kVendorPrefixes)
        if (lower.size() > prefix.size() && lower.starts_with(prefix) && FindCssProperty(lower.substr(prefix.size())))
            return true;
    return false;
}

// Also true for the keywords "currentcolor" and "transparent", which are in the same table.
// Hexadecimal and functional colours are not names and give false.
bool IsCssNamedColour(std::string_view name)
{
    const std::string key = Lower(name);
    // This table holds bare names instead of entries with a name field, so it is searched directly
    // and not through Find(). A new colour must be put in at its sorted place.
    return std::binary_search(std::begin(kNamedColours), std::end(kNamedColours), std::string_view(key));
}

const std::string &CssPropertyWordList()
{
    // Built by the first call and shared by later ones; the language runs this initialisation once
    // even when threads call together. The reference returned stays good after the call.
    static const std::string list = [] {
        std::vector<std::string_view> names;
        // Gathers views of the names, not copies, since Joined() wants items that are text
        // themselves; the text is copied once, into the list.
        for (const CssProperty &p : kCssProperties) names.push_back(p.name);
        return Joined(names);
    }();
    return list;
}

const std::string &CssColourWordList()
{
    // The colour table already consists of plain names, so it is joined without an intermediate
    // list, and also only once.
    static const std::string list = Joined(kNamedColours);
    return list;
}

} // namespace webdata
