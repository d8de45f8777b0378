/*
 * Puts checker messages into plain words, finds which messages merely follow from an earlier one,
 * and works out mechanical fixes as byte replacements. FixFor and FixesOfKind ask CauseRows first,
 * then FixOf picks a fix function by message code; that function reads the tags it needs and
 * returns nothing when the bytes do not fit the pattern it knows. Offsets in a fix refer to the
 * bytes passed in, which must be the ones the problems' places refer to. No fix function changes
 * the page: ApplyFixes makes the replacements in a copy.
 */
#include "problemhelp.h"
#include "sitelinks.h"
#include <tidy/tidyenum.h>
#include <QSet>
#include <algorithm>

namespace {

struct Words {
    int code;
    const char *words;
};
// The messages a hand-written page gets most, in plain words.
const Words kWords[] = {
    {MISSING_ENDTAG_FOR, "An element is opened but never closed: add its end tag where the element should end."},
    {MISSING_ENDTAG_BEFORE, "An element is still open where the element around it ends: close it before that end tag."},
    {MISSING_ENDTAG_OPTIONAL, "This end tag may be left out, but writing it makes the element's end plain."},
    {NON_MATCHING_ENDTAG, "End tags are in the wrong order: close the element opened last first, as in <b><i>...</i></b>."},
    {COERCE_TO_ENDTAG, "A start tag stands where its end tag belongs: a slash is probably missing, as in </em>."},
    {DISCARDING_UNEXPECTED, "This tag closes or opens nothing here: remove it, or add the tag it belongs with."},
    {UNEXPECTED_ENDTAG, "This end tag has no open element to close: remove it, or add its start tag."},
    {UNEXPECTED_ENDTAG_IN, "This end tag closes nothing inside the element it stands in: remove it or move it."},
    {UNEXPECTED_ENDTAG_ERR, "This end tag has no open element to close: remove it, or add its start tag."},
    {MISSING_STARTTAG, "An end tag has no start tag: add the start tag, or remove the end tag."},
    {INSERTING_TAG, "The browser has to imagine a tag here to make sense of the page: write it yourself."},
    {TRIM_EMPTY_ELEMENT, "An element holds nothing and is dropped; often the trace of a tag in the wrong place."},
    {NESTED_EMPHASIS, "The same emphasis is opened twice in a row: the inner one is probably meant to close the first."},
    {CANT_BE_NESTED, "This element cannot stand inside another of its kind: close the first before opening the next."},
    {UNKNOWN_ELEMENT, "This is not an HTML element: check its spelling, or use a known element with a class."},
    {UNKNOWN_ELEMENT_LOOKS_CUSTOM, "This looks like a custom element, which needs a script to define it."},
    {ATTRIBUTE_IS_NOT_ALLOWED, "This attribute does not belong on this element: remove it, or move it where it belongs."},
    {MISMATCHED_ATTRIBUTE_WARN, "This attribute does not belong on this element in this version of HTML."},
    {MISMATCHED_ATTRIBUTE_ERROR, "This attribute does not belong on this element in this version of HTML."},
    {PROPRIETARY_ATTRIBUTE, "This attribute is no part of HTML: one browser's own, or misspelt. Use CSS or remove it."},
    {PROPRIETARY_ATTR_VALUE, "This value is no part of HTML for this attribute: check the allowed values."},
    {BAD_ATTRIBUTE_VALUE, "This value is not allowed for the attribute: check its spelling and the allowed values."},
    {REPEATED_ATTRIBUTE, "The attribute is written twice on one tag: keep the one you mean."},
    {MISSING_ATTRIBUTE, "A required attribute is missing. For an image: alt says what it shows, alt=\"\" if it is only decoration."},
    {MISSING_IMAGEMAP, "An image map is named but has no <map>: add the map or remove usemap."},
    {MISSING_QUOTEMARK, "A value's quote mark is not closed: add the closing quote."},
    {MISSING_QUOTEMARK_OPEN, "A value has no quote marks: quote it, as in width=\"50%\"; unquoted values break at spaces."},
    {UNEXPECTED_QUOTEMARK, "A stray quote mark in the tag: remove it, or quote the value it belongs to."},
    {MISSING_ATTR_VALUE, "An attribute needs a value here: write name=\"value\"."},
    {ANCHOR_NOT_UNIQUE, "Two elements have the same id: each id names one element, so rename one of them."},
    {ID_NAME_MISMATCH, "An element's id and name differ: give both the same value."},
    {UNESCAPED_AMPERSAND, "A bare & starts a character reference: write &amp; for the & sign itself."},
    {UNKNOWN_ENTITY, "A & starts an unknown character reference: write &amp; for the & sign, or fix the name."},
    {MISSING_SEMICOLON, "A character reference must end in a semicolon: add ; after the name."},
    {MISSING_SEMICOLON_NCR, "A numeric character reference must end in a semicolon: add ; after the number."},
    {APOS_UNDEFINED, "&apos; is not known to older browsers: write &#39; instead."},
    {MISSING_DOCTYPE, "The page has no doctype, so browsers draw it in their old quirks mode: start it with <!DOCTYPE html>."},
    {MISSING_TITLE_ELEMENT, "The page has no <title>: add one in <head>; it names the page in tabs, bookmarks and searches."},
    {TOO_MANY_ELEMENTS, "This element may appear only once in a page: remove the second one."},
    {TOO_MANY_ELEMENTS_IN, "This element may appear only once here: remove the second one."},
    {OBSOLETE_ELEMENT, "This element is obsolete: use its modern replacement or CSS."},
    {ELEMENT_VERS_MISMATCH_WARN, "This element is not part of the page's version of HTML: use CSS or a current element."},
    {ELEMENT_VERS_MISMATCH_ERROR, "This element is not part of the page's version of HTML: use CSS or a current element."},
    {ELEMENT_NOT_EMPTY, "This element may not have content or an end tag: remove what is inside it."},
    {UNEXPECTED_END_OF_FILE, "The page ends in the middle of a tag or element: finish it."},
    {UNEXPECTED_GT, "A tag is missing its closing >, or has one too many: check the tag."},
    // The site's own link checks.
    {kLinkTargetMissing, "The link leads to no file: correct the name (the case of its letters counts), or add the file."},
    {kLinkFragmentMissing, "The page linked to has no element with this id: correct the name after #, or give the element that id."},
};

// A message that brings about others just after it, and the kinds it brings about.
bool IsCause(int code)
{
    return code == NON_MATCHING_ENDTAG || code == COERCE_TO_ENDTAG || code == UNKNOWN_ELEMENT ||
           code == MISSING_ENDTAG_FOR || code == MISSING_ENDTAG_BEFORE;
}
// These kinds count as consequences only when CauseRows finds them behind a cause on the same
// line; standing alone they are problems of their own and may get a fix.
bool IsConsequence(int code)
{
    return code == INSERTING_TAG || code == TRIM_EMPTY_ELEMENT || code == DISCARDING_UNEXPECTED;
}

// ---- a small tag reader over the bytes ----

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }
// The whitespace HTML allows inside a tag; unlike std::isspace it leaves out the vertical tab and
// does not depend on the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// A tag as a range of byte offsets, so it holds only for the bytes it was read from. end - start
// is its full length with both angle brackets, and end is where reading goes on.
struct Tag {
    qsizetype start = -1, end = -1;   // end: after its '>'
    bool endTag = false;
    bool selfClosed = false;          // written with "/>"
    QByteArray name;                  // as written
    QByteArray lower() const { return name.toLower(); }
};

// The tag starting at `at`, read to its '>' past quoted values.
std::optional<Tag> TagAt(QByteArrayView b, qsizetype at)
{
    // A negative place is accepted and gives nothing, which lets NextTag pass on a failed
    // FindEndTag unchecked.
    if (at < 0 || at + 1 >= b.size() || b[at] != '<') return std::nullopt;
    Tag t;
    t.start = at;
    qsizetype i = at + 1;
    if (b[i] == '/') t.endTag = true, ++i;
    const qsizetype nameStart = i;
    while (i < b.size() && IsNameChar(b[i])) ++i;
    // A name must begin with a letter, so "a < b", "<!", "</>" and "<3" are not taken for tags.
    if (i == nameStart || !std::isalpha(static_cast<unsigned char>(b[nameStart]))) return std::nullopt;
    t.name = b.sliced(nameStart, i - nameStart).toByteArray();
    // Holds the quote mark that opened the current value, or 0 outside values. In <a title="x>y">
    // the first '>' is inside the value, so the tag ends at the second one.
    char quote = 0;
    for (; i < b.size(); ++i) {
        if (quote) {
            if (b[i] == quote) quote = 0;
        } else if (b[i] == '"' || b[i] == '\'') {
            quote = b[i];
        } else if (b[i] == '<') {
            return std::nullopt;   // a tag left open: nothing about it is certain
        } else if (b[i] == '>') {
            t.end = i + 1;
            t.selfClosed = b[i - 1] == '/';
            return t;
        }
    }
    return std::nullopt;
}

// Where "</name" starts at or after `from`, in any case; -1 if nowhere.
qsizetype FindEndTag(QByteArrayView b, qsizetype from, const QByteArray &lowerName)
{
    // The slice is cut to the bytes that are left, so a page that breaks off in "</scr" is
    // compared without reading past its end.
    for (qsizetype i = QByteArrayView(b).indexOf("</", from); i >= 0; i = QByteArrayView(b).indexOf("</", i + 2))
        if (b.sliced(i + 2).first(std::min(b.size() - i - 2, lowerName.size())).toByteArray().toLower() == lowerName) return i;
    return -1;
}

// The next tag at or after `from`, past comments, declarations and script and
// style elements whole.
std::optional<Tag> NextTag(QByteArrayView b, qsizetype from)
{
    for (qsizetype i = from; i < b.size(); ++i) {
        if (b[i] != '<') continue;
        if (b.sliced(i).startsWith("<!--")) {
            const qsizetype close = QByteArrayView(b).indexOf("-->", i + 4);
            if (close < 0) return std::nullopt;
            // This is the '>' of "-->"; the loop's own step then moves past it.
            i = close + 2;
            continue;
        }
        // Only the '<' of a declaration is passed here; the scan then runs on through its text to
        // the next '<'.
        if (i + 1 < b.size() && (b[i + 1] == '!' || b[i + 1] == '?')) continue;
        // When TagAt finds no whole tag, the scan goes on with the next byte, so a stray '<' in
        // the text does not hide the tags after it.
        if (std::optional<Tag> t = TagAt(b, i)) {
            const QByteArray name = t->lower();
            if (!t->endTag && (name == "script" || name == "style")) {
                // Script and style text may hold strings such as "<b>", which must not count as
                // tags of the page.
                const qsizetype close = FindEndTag(b, t->end, name);
                const std::optional<Tag> end = TagAt(b, close);
                // Without a complete end tag the rest of the page belongs to the script or style,
                // so there are no more tags to give.
                if (!end) return std::nullopt;
                i = end->end - 1;   // the element as a whole, its end tag too
                continue;
            }
            return t;
        }
    }
    return std::nullopt;
}

// Elements that never have an end tag. CloseElement must not wait for one, or a <br> on the way
// would look like an element left open.
bool IsVoid(const QByteArray &lowerName)
{
    static const QSet<QByteArray> kVoid = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                           "link", "meta", "param", "source", "track", "wbr"};
    return kVoid.contains(lowerName);
}

// Changes the case in one direction only, so callers pass the name in lower case.
QByteArray Cased(const char *name, const FixStyle &style)
{
    return style.upperCase ? QByteArray(name).toUpper() : QByteArray(name);
}

// ---- the fixes, one per kind ----

// The end tag of the element opened at `open` goes before the end tag of the
// element around it: the first end tag after it that closes nothing opened
// inside. Anything else on the way (an element inside it left open) is unclear.
std::optional<PageFix> CloseElement(QByteArrayView b, qsizetype open)
{
    // Needs a start tag that can have an end tag; one written with "/>" is left alone as well.
    const std::optional<Tag> start = TagAt(b, open);
    if (!start || start->endTag || start->selfClosed || IsVoid(start->lower())) return std::nullopt;
    // The elements opened since the start tag and not yet closed, innermost last.
    QList<QByteArray> inside;
    for (std::optional<Tag> t = NextTag(b, start->end); t; t = NextTag(b, t->end)) {
        const QByteArray name = t->lower();
        if (!t->endTag) {
            // An element of the same name as the one being closed is also put here, so its end tag
            // is matched to it and not to the outer one.
            if (!t->selfClosed && !IsVoid(name)) inside << name;
        } else if (!inside.isEmpty() && inside.last() == name) {
            inside.removeLast();
        } else if (inside.isEmpty() && name != start->lower()) {
            // In <div><b>x<i>y</i></div> with `open` at 5, <i> is put on the list and taken off
            // again; </div> then closes nothing inside, so "</b>" is inserted at 17, in front of
            // it. The name keeps the case of the start tag.
            return PageFix{t->start, 0, "</" + start->name + ">"};
        } else {
            // Either an inner element is still open, or the element's own end tag turned up, so
            // that it is closed after all. A guess could make the page worse.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// An end tag nothing is open for goes.
std::optional<PageFix> RemoveEndTag(QByteArrayView b, qsizetype at)
{
    const std::optional<Tag> t = TagAt(b, at);
    // The message may also be reported at a start tag; removing that would leave its end tag
    // behind, so only end tags go.
    if (!t || !t->endTag) return std::nullopt;
    return PageFix{t->start, t->end - t->start, {}};
}

// <b>..<i>..</b></i>, reported at <i>: the two end tags side by side change places.
std::optional<PageFix> SwapEndTags(QByteArrayView b, qsizetype innerAt)
{
    const std::optional<Tag> inner = TagAt(b, innerAt);
    if (!inner || inner->endTag) return std::nullopt;
    // The very next tag must be the outer end tag. Another element inside the inner one, even a
    // closed one, means no fix.
    const std::optional<Tag> outer = NextTag(b, inner->end);
    if (!outer || !outer->endTag || outer->lower() == inner->lower()) return std::nullopt;
    const std::optional<Tag> close = NextTag(b, outer->end);
    if (!close || !close->endTag || close->lower() != inner->lower()) return std::nullopt;
    const QByteArrayView between = b.sliced(outer->end, close->start - outer->end);
    // Text between the two end tags would change its formatting if they were swapped, so only
    // whitespace may stand there; it is kept between them.
    if (!std::all_of(between.begin(), between.end(), IsSpace)) return std::nullopt;
    const auto text = [&](const Tag &t) { return b.sliced(t.start, t.end - t.start).toByteArray(); };
    // In <b><i>x</b></i> with `innerAt` at 3, the 8 bytes from 7 are replaced by "</i></b>". One
    // replacement covers both tags, so they cannot be changed by halves.
    return PageFix{outer->start, close->end - outer->start, text(*close) + between.toByteArray() + text(*outer)};
}

// The unquoted value of `attribute` on the tag at `at` gets quote marks.
std::optional<PageFix> QuoteValue(QByteArrayView b, qsizetype at, const QString &attribute)
{
    const std::optional<Tag> t = TagAt(b, at);
    if (!t || t->endTag || attribute.isEmpty()) return std::nullopt;
    // Attribute names are compared in lower case, as HTML does not tell their case apart.
    const QByteArray wanted = attribute.toLatin1().toLower();
    // Starts just after the tag's name. From here on t->end - 1, the place of the closing '>', is
    // the limit for names and unquoted values.
    qsizetype i = t->start + 1 + t->name.size();
    while (i < t->end - 1) {
        while (i < t->end - 1 && (IsSpace(b[i]) || b[i] == '/')) ++i;
        const qsizetype nameStart = i;
        while (i < t->end - 1 && !IsSpace(b[i]) && b[i] != '=' && b[i] != '>') ++i;
        const QByteArray name = b.sliced(nameStart, i - nameStart).toByteArray().toLower();
        while (i < t->end - 1 && IsSpace(b[i])) ++i;
        if (i >= t->end - 1 || b[i] != '=') {
            // Nothing was read as a name, so going round again would stand still at the same byte;
            // the search ends here.
            if (i == nameStart) return std::nullopt;
            continue;   // an attribute without a value
        }
        ++i;
        while (i < t->end - 1 && IsSpace(b[i])) ++i;
        const qsizetype valueStart = i;
        if (b[i] == '"' || b[i] == '\'') {
            const qsizetype close = QByteArrayView(b).indexOf(b[i], i + 1);
            // A closing quote beyond the tag's end belongs to something else, so the attributes
            // cannot be told apart.
            if (close < 0 || close >= t->end) return std::nullopt;
            i = close + 1;
            if (name == wanted) return std::nullopt;   // quoted already
            continue;
        }
        while (i < t->end - 1 && !IsSpace(b[i])) ++i;
        // Values of other attributes are stepped over, so that text inside them is not mistaken
        // for the wanted name.
        if (name != wanted) continue;
        const QByteArrayView value = b.sliced(valueStart, i - valueStart);
        // A value ending in '/' before '>' may be the tag's own slash: unclear.
        if (value.isEmpty() || (i == t->end - 1 && value.endsWith('/'))) return std::nullopt;
        // Double quotes are preferred, single ones are used when the value holds a double quote,
        // and a value with both gets no fix.
        const char quote = value.contains('"') ? '\'' : '"';
        if (value.contains(quote)) return std::nullopt;
        // In <td width=50%> the value starts at 10 and is 3 bytes long, so those bytes are
        // replaced by "50%" with its quote marks.
        return PageFix{valueStart, value.size(), quote + value.toByteArray() + quote};
    }
    return std::nullopt;
}

// An image without alt gets an empty one, before the tag's end.
std::optional<PageFix> AddEmptyAlt(QByteArrayView b, qsizetype at, const QString &attribute)
{
    const std::optional<Tag> t = TagAt(b, at);
    // The same message reports other missing attributes too, and those need a value only the user
    // knows; only alt on an image has a usable empty one.
    if (!t || t->endTag || t->lower() != "img" || attribute != QLatin1String("alt")) return std::nullopt;
    qsizetype end = t->end - 1;
    if (t->selfClosed) {
        // Steps back over the slash and the spaces before it: in <img src="a" /> the place moves
        // from 14 to 12, which gives <img src="a" alt="" />.
        --end;
        while (end > t->start && IsSpace(b[end - 1])) --end;
    }
    // The new attribute follows the case of the tag's own name, not the page's style: <IMG> gets
    // ALT, while <img> and <Img> get alt.
    const bool upper = t->name == t->name.toUpper();
    return PageFix{end, 0, upper ? QByteArray(" ALT=\"\"") : QByteArray(" alt=\"\"")};
}

// A bare & becomes &amp;. One followed by a name and ';' is a misspelt reference: unclear.
std::optional<PageFix> EscapeAmpersand(QByteArrayView b, qsizetype at)
{
    if (at < 0 || at >= b.size() || b[at] != '&') return std::nullopt;
    qsizetype i = at + 1;
    while (i < b.size() && (IsNameChar(b[i]) || b[i] == '#')) ++i;
    // "&nbps;" is left to the user, while "a&b=1" becomes "a&amp;b=1", since no semicolon follows
    // the name.
    if (i < b.size() && b[i] == ';') return std::nullopt;
    // Only the & itself is replaced; the bytes after it stay as they are.
    return PageFix{at, 1, "&amp;"};
}

// The doctype first, and a charset where the head starts (or where it would).
std::optional<PageFix> MakeHtml5(QByteArrayView b, const FixStyle &style)
{
    // A UTF-8 byte order mark must stay the first thing in the file, so the doctype goes after its
    // 3 bytes.
    const qsizetype start = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArray lower = b.toByteArray().toLower();
    const qsizetype headEnd = lower.indexOf("</head");
    // Looks for the bare word, so both <meta charset> and the older http-equiv form count, in any
    // case. Only the part before "</head" is searched, or the whole page when there is no such
    // tag; a second charset is not added.
    const bool hasCharset = lower.first(headEnd < 0 ? lower.size() : headEnd).contains("charset");
    // Where the meta tag goes: after the first <head>, else after the first <html>. A found tag
    // always ends beyond `start`, so equality with `start` means that neither was found.
    qsizetype anchor = start;
    for (const char *name : {"head", "html"}) {
        for (std::optional<Tag> t = NextTag(b, start); t && anchor == start; t = NextTag(b, t->end))
            if (!t->endTag && t->lower() == name) anchor = t->end;
        if (anchor != start) break;
    }
    QByteArray meta;
    if (!hasCharset)
        meta = "<" + Cased("meta", style) + " " + Cased("charset", style) + "=\"" +
               (style.utf8 ? "utf-8" : "windows-1252") + "\">";
    const QByteArray doctype = "<!DOCTYPE html>" + style.lineEnd;
    // With neither tag there is nothing to keep in between: both lines are inserted at the start,
    // and no byte is removed.
    if (anchor == start) return PageFix{start, 0, doctype + (meta.isEmpty() ? meta : meta + style.lineEnd)};
    // The bytes from the start to the anchor are written back unchanged between the two additions,
    // so that one replacement makes both. A page starting <html><head> gets the doctype line
    // before these tags, and the meta tag on a new line after them.
    const QByteArray kept = b.sliced(start, anchor - start).toByteArray();
    return PageFix{start, anchor - start, doctype + kept + (meta.isEmpty() ? meta : style.lineEnd + meta)};
}

} // namespace

QString PlainWords(int code)
{
    // A code that is not in the table gives a null string, so a caller can tell that there are no
    // plain words for it.
    const auto it = std::find_if(std::begin(kWords), std::end(kWords), [code](const Words &w) { return w.code == code; });
    return it == std::end(kWords) ? QString() : QString::fromUtf8(it->words);
}

// Gives for each row the row that caused it, or the row itself. Only neighbours are compared, so
// the problems must be in the order the checker reported them.
QList<int> CauseRows(const QList<PageProblem> &problems)
{
    QList<int> cause;
    for (int i = 0; i < problems.size(); ++i) {
        int c = i;
        if (i > 0 && IsConsequence(problems[i].code)) {
            // Goes by the cause of the row before, not by that row itself, so a chain leads back
            // to its first row. An unknown element in row 0 followed by two discarded tags on the
            // same line gives 0, 0, 0; a discarded tag on the next line starts afresh as row 3.
            const PageProblem &lead = problems[cause[i - 1]];
            if (IsCause(lead.code) && problems[i].line == problems[i - 1].line) c = cause[i - 1];
        }
        cause << c;
    }
    return cause;
}

namespace {

// The one gate for single and grouped fixes, so both refuse the same rows. A message kind without
// a case below has no mechanical fix.
std::optional<PageFix> FixOf(QByteArrayView bytes, const PageProblem &p, bool followsACause, const FixStyle &style)
{
    // A missing doctype concerns the whole page and is fixed from its start, so it alone needs no
    // place.
    if (p.stale || (p.position < 0 && p.code != MISSING_DOCTYPE)) return std::nullopt;
    // What follows from another row's cause is mended with that cause.
    if (followsACause) return std::nullopt;
    switch (p.code) {
    case MISSING_ENDTAG_FOR:
    case MISSING_ENDTAG_BEFORE: return CloseElement(bytes, p.position);
    case DISCARDING_UNEXPECTED:
    case UNEXPECTED_ENDTAG:
    case UNEXPECTED_ENDTAG_ERR: return RemoveEndTag(bytes, p.position);
    case NON_MATCHING_ENDTAG: return SwapEndTags(bytes, p.position);
    case MISSING_QUOTEMARK_OPEN: return QuoteValue(bytes, p.position, p.subject);
    case MISSING_ATTRIBUTE: return AddEmptyAlt(bytes, p.position, p.subject);
    case UNESCAPED_AMPERSAND:
    case UNKNOWN_ENTITY: return EscapeAmpersand(bytes, p.position);
    case MISSING_DOCTYPE: return MakeHtml5(bytes, style);
    default: return std::nullopt;
    }
}

} // namespace

std::optional<PageFix> FixFor(QByteArrayView bytes, const QList<PageProblem> &problems, int index, const FixStyle &style)
{
    if (index < 0 || index >= problems.size()) return std::nullopt;
    // A row that is not its own cause gets no fix of its own: mending the cause usually removes
    // it, and both changes together could clash.
    return FixOf(bytes, problems[index], CauseRows(problems)[index] != index, style);
}

// The doctype fix may also add a charset, so it has a name of its own; it does not tell whether a
// fix exists.
QString FixName(const PageProblem &problem)
{
    return problem.code == MISSING_DOCTYPE ? QStringLiteral("Make It HTML5") : QStringLiteral("Fix");
}

// Each fix is worked out on the same unchanged bytes, as if it were the only one. The result is
// therefore sorted and thinned out until the fixes can be made together. Rows without a fix are
// left out, so the list may be shorter than the number of problems of that kind.
QList<PageFix> FixesOfKind(QByteArrayView bytes, const QList<PageProblem> &problems, int index, const FixStyle &style)
{
    QList<PageFix> fixes;
    if (index < 0 || index >= problems.size()) return fixes;
    const QList<int> cause = CauseRows(problems);
    for (int i = 0; i < problems.size(); ++i)
        if (problems[i].code == problems[index].code)
            if (std::optional<PageFix> f = FixOf(bytes, problems[i], cause[i] != i, style)) fixes << *f;
    // A stable sort keeps fixes at one place in the order of their rows, so the first of them is
    // the one kept below.
    std::stable_sort(fixes.begin(), fixes.end(), [](const PageFix &a, const PageFix &b) { return a.at < b.at; });
    QList<PageFix> apart;   // two fixes at one place would be made in an unknown order: only the first is
    for (const PageFix &f : fixes)
        if (apart.isEmpty() || (f.at >= apart.last().at + apart.last().removed && f.at != apart.last().at)) apart << f;
    return apart;
}

// Expects fixes sorted by place and not overlapping, as FixesOfKind returns them; an empty list
// gives a plain copy.
QByteArray ApplyFixes(QByteArrayView bytes, const QList<PageFix> &fixes)
{
    QByteArray out = bytes.toByteArray();
    // Goes from the last fix to the first: a replacement moves only the bytes after it, so the
    // offsets of the fixes still to be made stay right.
    for (auto it = fixes.rbegin(); it != fixes.rend(); ++it) out.replace(it->at, it->removed, it->inserted);
    return out;
}
