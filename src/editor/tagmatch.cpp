#include "tagmatch.h"
#include "editor/tagscan.h"
#include <QByteArray>
#include <cstring>

namespace {

struct Tag {
    TagSpan span;
    QByteArray name;   // lower case
    bool closing = false;
    bool selfClosing = false;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.'; }

bool IsVoidElement(const QByteArray &name)
{
    static const char *const kVoid[] = {"area",  "base",   "basefont", "bgsound", "br",     "col",   "embed",
                                        "frame", "hr",     "img",      "input",   "isindex", "keygen", "link",
                                        "meta",  "param",  "source",   "spacer",  "track",  "wbr"};
    for (const char *v : kVoid)
        if (name == v) return true;
    return false;
}

// The tag whose "<" is at `at`: nothing for text, comments, declarations and
// processing instructions, or a tag that does not end.
std::optional<Tag> ParseTag(QByteArrayView t, qsizetype at)
{
    const qsizetype n = t.size();
    qsizetype i = at + 1;
    Tag tag;
    if (i < n && t[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= n || !IsLetter(t[i])) return std::nullopt;
    const qsizetype nameStart = i;
    while (i < n && IsNameChar(t[i])) ++i;
    tag.name = t.sliced(nameStart, i - nameStart).toByteArray().toLower();
    // A tag holds no "<" outside its quoted values: one there starts the next tag.
    const TagScan scan = ScanTag(t, i, at + kMaxTagLength);
    if (scan.stop != TagScan::Closed) return std::nullopt;
    tag.span = {at, scan.at};
    tag.selfClosing = t[scan.at - 2] == '/';
    return tag;
}

// Whether the tag at `at` (start or end tag) is named `name`: a quick look
// before a tag is read whole.
bool NameAt(QByteArrayView t, qsizetype at, QByteArrayView name)
{
    qsizetype i = at + 1;
    if (i < t.size() && t[i] == '/') ++i;
    const qsizetype after = i + name.size();
    // Letters only differ in case by 0x20; the first one rules most tags out.
    return after <= t.size() && (t[i] | 0x20) == (name[0] | 0x20) && qstrnicmp(t.data() + i, name.data(), name.size()) == 0 &&
           (after == t.size() || !IsNameChar(t[after]));
}

bool IsRawTextElementAt(QByteArrayView t, qsizetype at) { return NameAt(t, at, "script") || NameAt(t, at, "style"); }

// The tag the caret is on: one starting at the caret comes first.
std::optional<Tag> TagAtCaret(QByteArrayView t, qsizetype caret)
{
    if (caret < t.size() && t[caret] == '<') return ParseTag(t, caret);
    const qsizetype start = TagStartBefore(t, caret, caret - kMaxTagLength);
    if (start < 0) return std::nullopt;
    std::optional<Tag> tag = ParseTag(t, start);
    if (tag && tag->span.end >= caret) return tag;
    return std::nullopt;
}

// Where `what` is next found from `from`, letter case aside; the end of the text if nowhere.
qsizetype FindNoCase(QByteArrayView t, qsizetype from, QByteArrayView what)
{
    for (qsizetype p = from; p + what.size() <= t.size(); ++p) {
        const void *hit = std::memchr(t.data() + p, what[0], static_cast<size_t>(t.size() - p));
        if (!hit) break;
        p = static_cast<const char *>(hit) - t.data();
        if (p + what.size() <= t.size() && qstrnicmp(t.data() + p, what.data(), what.size()) == 0) return p;
    }
    return t.size();
}

// Where `what` last begins before `before`, letter case aside; -1 if nowhere.
qsizetype FindLastNoCase(QByteArrayView t, qsizetype before, QByteArrayView what)
{
    for (qsizetype p = std::min(before, t.size() - what.size()); p >= 0; --p)
        if (t[p] == what[0] && qstrnicmp(t.data() + p, what.data(), what.size()) == 0) return p;
    return -1;
}

// A script or style element's text holds no tags: the scan goes on at its end tag.
qsizetype RawTextEnd(QByteArrayView t, qsizetype from, const QByteArray &name)
{
    if (name != "script" && name != "style") return from;
    return FindNoCase(t, from, "</" + name);
}

std::optional<TagSpan> FindEndTag(QByteArrayView t, const Tag &open, qsizetype reach)
{
    int depth = 0;
    const qsizetype last = std::min(t.size(), open.span.end + reach);
    qsizetype pos = RawTextEnd(t, open.span.end, open.name);
    while (pos < last) {
        const void *hit = std::memchr(t.data() + pos, '<', static_cast<size_t>(last - pos));
        if (!hit) break;
        const qsizetype p = static_cast<const char *>(hit) - t.data();
        if (t.sliced(p).startsWith("<!--")) {
            pos = std::min(t.size(), FindNoCase(t, p + 4, "-->") + 3);
            continue;
        }
        const std::optional<Tag> tag =
            NameAt(t, p, open.name) || IsRawTextElementAt(t, p) ? ParseTag(t, p) : std::nullopt;
        if (!tag) {
            pos = p + 1;
            continue;
        }
        pos = tag->closing ? tag->span.end : RawTextEnd(t, tag->span.end, tag->name);
        if (tag->name != open.name) continue;
        if (tag->closing) {
            if (depth == 0) return tag->span;
            --depth;
        } else if (!tag->selfClosing) {
            ++depth;
        }
    }
    return std::nullopt;
}

std::optional<TagSpan> FindStartTag(QByteArrayView t, const Tag &close, qsizetype reach)
{
    int depth = 0;
    const qsizetype first = std::max<qsizetype>(0, close.span.start - reach);
    for (qsizetype p = close.span.start - 1; p >= first; --p) {
        if (t[p] == '>' && p >= 2 && t[p - 1] == '-' && t[p - 2] == '-') {
            p = FindLastNoCase(t, p - 2, "<!--");   // the comment's start
            if (p < 0) break;
            continue;
        }
        if (t[p] != '<' || !(NameAt(t, p, close.name) || IsRawTextElementAt(t, p))) continue;
        const std::optional<Tag> tag = ParseTag(t, p);
        if (!tag) continue;
        if (tag->closing && tag->name != close.name && (tag->name == "script" || tag->name == "style")) {
            p = FindLastNoCase(t, p, "<" + tag->name);   // the element's start tag
            if (p < 0) break;
            continue;
        }
        if (tag->name != close.name || tag->span.end > close.span.start) continue;
        if (tag->closing) {
            ++depth;
        } else if (!tag->selfClosing) {
            if (depth == 0) return tag->span;
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<Tag> PairedTagAtCaret(QByteArrayView text, qsizetype caret)
{
    if (caret < 0 || caret > text.size()) return std::nullopt;
    std::optional<Tag> tag = TagAtCaret(text, caret);
    if (!tag || tag->selfClosing || IsVoidElement(tag->name)) return std::nullopt;
    return tag;
}

} // namespace

bool IsOnPairedTag(QByteArrayView text, qsizetype caret) { return PairedTagAtCaret(text, caret).has_value(); }

std::optional<TagMatch> FindTagMatch(QByteArrayView text, qsizetype caret, qsizetype reach)
{
    const std::optional<Tag> tag = PairedTagAtCaret(text, caret);
    if (!tag) return std::nullopt;
    const std::optional<TagSpan> match = tag->closing ? FindStartTag(text, *tag, reach) : FindEndTag(text, *tag, reach);
    if (!match) return std::nullopt;
    return TagMatch{tag->span, *match};
}
