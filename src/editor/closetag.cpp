/*
 * Works out end tags from the raw bytes around the caret, keeping no state between calls.
 * EndTagFor judges the one tag that ends at the caret, scanning back to its "<" and then forward
 * again to confirm it. InnermostOpenElement instead walks forward through its whole buffer and
 * keeps a stack of open names. Both handle names as views into the caller's bytes and copy one
 * only when returning it.
 */
#include "closetag.h"
#include "core/webdata.h"
#include "editor/tagmatch.h"
#include "editor/tagscan.h"
#include <algorithm>
#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.'; }

// The element name that starts at `from`.
QByteArrayView NameAt(QByteArrayView b, qsizetype from)
{
    // `from` may equal the size, which gives an empty name, but must not pass it, since sliced()
    // needs a range inside the view.
    qsizetype i = from;
    while (i < b.size() && IsNameChar(b[i])) ++i;
    return b.sliced(from, i - from);
}

bool IsEmptyElement(QByteArrayView name)
{
    const std::string_view n(name.data(), size_t(name.size()));
    const webdata::HtmlElement *e = webdata::FindHtmlElement(n);
    // The obsolete table is asked second, so an obsolete element without content gets no end tag
    // either.
    if (!e) e = webdata::FindObsoleteHtmlElement(n);
    return e && e->isVoid;
}

bool SameName(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether `b` holds "</" + `name` at `at`, followed by the end of the name.
bool EndTagAt(QByteArrayView b, qsizetype at, QByteArrayView name)
{
    // One past the name: with `at` 0 and name "p", `end` is 3, so "</p>" passes and "</pre>" fails
    // on its "r". Testing `end` against the size first keeps b[at] and b[at + 1] in range.
    const qsizetype end = at + 2 + name.size();
    if (end > b.size() || b[at] != '<' || b[at + 1] != '/' || !SameName(b.sliced(at + 2, name.size()), name))
        return false;
    return end == b.size() || b[end] == '>' || IsBlank(b[end]);
}

// Where the end tag of the raw text element `name` starts from `from`; -1 for none.
qsizetype RawTextEnd(QByteArrayView b, qsizetype from, QByteArrayView name)
{
    for (qsizetype at = b.indexOf("</", from); at >= 0; at = b.indexOf("</", at + 2))
        if (EndTagAt(b, at, name)) return at;
    return -1;
}

bool IsRawText(QByteArrayView name)
{
    // Markup inside these is plain text, so a "<b" in a script must not count as a tag.
    for (const char *raw : {"script", "style", "textarea", "title"})
        if (SameName(name, raw)) return true;
    return false;
}

} // namespace

bool MayOmitEndTag(QByteArrayView element)
{
    for (const char *name : {"body", "colgroup", "dd", "dt", "head", "html", "li", "option", "p", "tbody", "td",
                             "tfoot", "th", "thead", "tr"})
        if (SameName(element, name)) return true;
    return false;
}

QByteArray EndTagFor(const CaretText &t, PageMarkup markup)
{
    const QByteArrayView b = t.before;
    const qsizetype caret = b.size();
    // The shortest start tag, "<a>", has three bytes; the size test also keeps both index reads in
    // range.
    if (caret < 3 || b[caret - 1] != '>' || b[caret - 2] == '/') return {};
    // Turns an index in `before` into a document position. Each use tests t.style first, so
    // without styles the text alone decides.
    const auto kind = [&](qsizetype i) { return KindOfStyle(t.style(t.origin + i) & 0xff); };
    if (t.style && kind(caret - 1) != StyleKind::Tag) return {};
    const qsizetype lt = TagStartBefore(b, caret, std::max<qsizetype>(0, caret - kMaxTagLength));
    // The letter test turns away "</", "<!" and "<?".
    if (lt < 0 || !IsLetter(b[lt + 1]) || (t.style && kind(lt) != StyleKind::Tag)) return {};
    const TagScan scan = ScanTag(b, lt + 1, caret);
    // The tag must close exactly at the caret; otherwise this ">" belongs to something else, such
    // as a quoted value.
    if (scan.stop != TagScan::Closed || scan.at != caret) return {};
    const QByteArrayView name = NameAt(b, lt + 1);
    if (IsEmptyElement(name) || (markup == PageMarkup::Classic && MayOmitEndTag(name))) return {};
    qsizetype next = 0;
    while (next < t.after.size() && IsBlank(t.after[next])) ++next;
    // When only blanks follow, `next` equals the size and EndTagAt returns false before reading a
    // byte.
    if (EndTagAt(t.after, next, name)) return {};
    return "</" + name.toByteArray() + ">";
}

QByteArray InnermostOpenElement(QByteArrayView b)
{
    // Outermost element first, innermost last.
    std::vector<QByteArrayView> open;
    qsizetype i = 0;
    while (i < b.size()) {
        const qsizetype lt = b.indexOf('<', i);
        if (lt < 0 || lt + 1 >= b.size()) break;
        const char next = b[lt + 1];
        // Tested before the general "<!" case, because a comment may contain ">" and ends only at
        // "-->".
        if (b.sliced(lt).startsWith("<!--")) {
            const qsizetype end = b.indexOf("-->", lt + 4);
            if (end < 0) return {};   // the caret is in the comment
            i = end + 3;
        } else if (next == '!' || next == '?') {
            const qsizetype end = b.indexOf('>', lt);
            if (end < 0) return {};
            i = end + 1;
        } else if (next == '/') {
            const QByteArrayView name = NameAt(b, lt + 2);
            const auto it = std::find_if(open.rbegin(), open.rend(), [&](QByteArrayView o) { return SameName(o, name); });
            // Also drops the unclosed elements inside the match: with ul, li, b open, "</li>"
            // leaves ul. std::next(it).base() is the forward iterator to the element `it` points
            // at. An end tag that matches nothing leaves the stack alone.
            if (it != open.rend()) open.erase(std::next(it).base(), open.end());
            const qsizetype end = b.indexOf('>', lt);
            if (end < 0) break;
            i = end + 1;
        } else if (IsLetter(next)) {
            const QByteArrayView name = NameAt(b, lt + 1);
            const TagScan scan = ScanTag(b, lt + 1, b.size());
            if (scan.stop == TagScan::Unended) return {};   // the caret is in the tag
            i = scan.at;
            if (scan.stop == TagScan::LessThan || b[scan.at - 2] == '/' || IsEmptyElement(name)) continue;
            // Pushed before its text is searched, so that when no end tag follows, the break below
            // leaves this element as the answer.
            open.push_back(name);
            if (IsRawText(name)) {
                const qsizetype end = RawTextEnd(b, i, name);
                if (end < 0) break;   // the caret is in its text
                open.pop_back();
                i = b.indexOf('>', end);
                if (i < 0) break;
                ++i;
            }
        } else {
            // A "<" before anything else, as in "a < b", is text; only that one byte is stepped
            // over.
            i = lt + 1;
        }
    }
    return open.empty() ? QByteArray() : open.back().toByteArray();
}
