/*
 * Picks the words to spell-check out of HTML, from the bytes and the lexer's style for each byte.
 * ScanProse walks the text: ReadTag parses each tag and Enter updates the stack of open elements,
 * which supplies the language and whether text is skipped. Element text and prose attributes go to
 * SplitProse, which cuts at blanks and passes each chunk to SplitChunk for its words. Positions
 * are relative to the text passed in, and offset is its place in the document. The stack belongs
 * to the caller and must describe the place where the scan begins.
 */
#include "prosescan.h"
#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>

namespace {

// The HTML lexer's style numbers (its SCE_H_* in SciLexer.h).
constexpr int kText = 0, kTag = 1, kUnknownTag = 2, kDoubleString = 6, kSingleString = 7, kEntity = 10, kValue = 19;
// A tag longer than this is not one a person wrote: its text is not scanned.
constexpr qsizetype kMaxTagScan = 16 << 10;
// Elements left open without their end tag (paragraphs, list items) would pile up.
constexpr qsizetype kMaxDepth = 256;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_' || c == '.'; }

// windows-1252 bytes 0x80-0x9F; iso-8859-15's differences from Latin-1.
constexpr char16_t k1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
constexpr std::array<std::pair<uchar, char16_t>, 8> k885915 = {
    {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D}, {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}}};

char32_t SingleByteChar(uchar b, ProseEncoding encoding)
{
    if (encoding == ProseEncoding::Windows1252 && b >= 0x80 && b < 0xA0) return k1252High[b - 0x80];
    if (encoding == ProseEncoding::Iso885915)
        for (const auto &[byte, ch] : k885915)
            if (byte == b) return ch;
    return b;
}

// The character at `i` and its length in bytes; an invalid UTF-8 byte is one
// character that is no letter.
char32_t CharAt(QByteArrayView t, qsizetype i, ProseEncoding encoding, int *length)
{
    const auto b = uchar(t[i]);
    *length = 1;
    if (encoding != ProseEncoding::Utf8) return SingleByteChar(b, encoding);
    if (b < 0x80) return b;
    const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    // A stray continuation byte or a sequence cut off by the end keeps the length 1 set above, so
    // the scan resumes at the very next byte.
    if (n == 0 || i + n > t.size()) return 0xFFFD;
    // The shift leaves the lead byte's data bits: for 0xC3 0xA9, n is 2, 0xC3 & 0x1F is 3, and
    // joining the six bits 0x29 gives 0xE9, an e with an acute accent.
    char32_t c = b & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) {
        if ((uchar(t[i + k]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (uchar(t[i + k]) & 0x3F);
    }
    *length = n;
    return c;
}

// Marks count as letters, so that an accent stored as a combining character does not cut its word
// in two.
bool IsLetter(char32_t c) { return c < 0x80 ? std::isalpha(int(c)) != 0 : QChar::isLetter(c) || QChar::isMark(c); }
bool IsApostrophe(char32_t c) { return c == '\'' || c == 0x2019; }

// The length of a character reference at `i` ("&amp;", "&#233;"), 0 for none.
qsizetype ReferenceAt(QByteArrayView t, qsizetype i)
{
    if (t[i] != '&') return 0;
    qsizetype j = i + 1;
    if (j < t.size() && t[j] == '#') ++j;
    const qsizetype nameStart = j;
    while (j < t.size() && j - i < 40 && std::isalnum(static_cast<unsigned char>(t[j]))) ++j;
    // For "&#233;" the name starts at 2, the loop stops at the semicolon at 5, and the length is
    // 6; "&;" and "&#;" have no name and give 0.
    return j > nameStart && j < t.size() && t[j] == ';' ? j + 1 - i : 0;
}

bool IsSpaceReference(QByteArrayView ref)
{
    return ref == "&nbsp;" || ref == "&#160;" || ref == "&#xA0;" || ref == "&#xa0;" || ref == "&ensp;" || ref == "&emsp;"
        || ref == "&thinsp;";
}

// One blank-separated chunk: its words, unless the chunk is an address.
void SplitChunk(QByteArrayView t, qsizetype from, qsizetype to, qsizetype offset, ProseEncoding encoding,
                const QByteArray &lang, QList<ProseWord> &words)
{
    const QByteArrayView chunk = t.sliced(from, to - from);
    if (chunk.contains("://") || chunk.contains('@') || chunk.startsWith("www.") || chunk.startsWith("WWW."))
        return;
    qsizetype i = from;
    while (i < to) {
        // A word: letters, with apostrophes inside; digits, underscores and
        // references joined to it make it one not to check.
        qsizetype start = i, end = i;
        // An upper-case letter after the first letter also rules a word out: "HTML" and "d'Or" are
        // left unchecked, "Paris" is checked.
        bool checkable = true, upperInside = false, hasLetter = false;
        while (i < to) {
            if (const qsizetype ref = ReferenceAt(t, i)) {
                checkable = false;
                i += ref;
                end = i;
                continue;
            }
            int n = 1;
            const char32_t c = CharAt(t, i, encoding, &n);
            if (IsLetter(c)) {
                if (hasLetter && QChar::isUpper(c)) upperInside = true;
                hasLetter = true;
                i += n;
                end = i;
            } else if ((c < 0x80 && (std::isdigit(int(c)) || c == '_'))) {
                checkable = false;
                i += n;
                end = i;
            } else if (IsApostrophe(c) && hasLetter && i + n < to) {
                int m = 1;
                // Looks past the apostrophe before taking it: in "don't" a letter follows and the
                // word goes on; in "dogs'," the word ends before the apostrophe, which the next
                // round steps over.
                if (!IsLetter(CharAt(t, i + n, encoding, &m))) break;
                i += n;
            } else {
                break;
            }
        }
        if (end > start && hasLetter && checkable && !upperInside) words.append({offset + start, offset + end, lang});
        // Nothing was taken, as at a comma: one character is passed over, or the loop would never
        // move on.
        if (i == start) {
            int n = 1;
            CharAt(t, i, encoding, &n);
            i += n;
        }
    }
}

struct Attribute {
    QByteArray name;   // lower case
    qsizetype valueFrom = -1;   // inside the quotes; -1 for none
    qsizetype valueTo = -1;
};

struct Tag {
    QByteArray name;   // lower case
    bool end = false;
    bool selfClosing = false;
    qsizetype to = 0;  // after its '>'
    QList<Attribute> attributes;
};

// The tag whose '<' is at `i`, read from its bytes; nothing when it does not
// end within reach.
std::optional<Tag> ReadTag(QByteArrayView t, qsizetype i)
{
    Tag tag;
    const qsizetype limit = std::min(t.size(), i + kMaxTagScan);
    qsizetype j = i + 1;
    if (j < limit && t[j] == '/') {
        tag.end = true;
        ++j;
    }
    const qsizetype nameStart = j;
    while (j < limit && IsNameChar(t[j])) ++j;
    tag.name = t.sliced(nameStart, j - nameStart).toByteArray().toLower();
    while (j < limit) {
        while (j < limit && IsSpace(t[j])) ++j;
        if (j >= limit) break;
        if (t[j] == '>') {
            tag.to = j + 1;
            return tag;
        }
        if (t[j] == '/') {
            tag.selfClosing = j + 1 < limit && t[j + 1] == '>';
            ++j;
            continue;
        }
        Attribute a;
        const qsizetype an = j;
        while (j < limit && !IsSpace(t[j]) && t[j] != '=' && t[j] != '>' && t[j] != '/') ++j;
        a.name = t.sliced(an, j - an).toByteArray().toLower();
        if (j == an) ++j;   // a stray character
        while (j < limit && IsSpace(t[j])) ++j;
        if (j < limit && t[j] == '=') {
            ++j;
            while (j < limit && IsSpace(t[j])) ++j;
            if (j < limit && (t[j] == '"' || t[j] == '\'')) {
                const char quote = t[j];
                // A quoted value is taken whole, so a '>' in it does not end the tag; without its
                // closing quote within reach the tag is given up.
                const qsizetype close = t.sliced(j + 1, limit - j - 1).indexOf(quote);
                if (close < 0) return std::nullopt;
                a.valueFrom = j + 1;
                a.valueTo = j + 1 + close;
                j = a.valueTo + 1;
            } else {
                a.valueFrom = j;
                while (j < limit && !IsSpace(t[j]) && t[j] != '>') ++j;
                a.valueTo = j;
            }
        }
        tag.attributes.append(a);
    }
    return std::nullopt;
}

bool IsVoid(const QByteArray &name)
{
    static const QByteArrayList kVoid = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                                         "meta", "param", "source", "track", "wbr", "basefont", "frame", "isindex"};
    return kVoid.contains(name);
}

bool IsSkippedElement(const QByteArray &name)
{
    static const QByteArrayList kSkipped = {"code", "pre", "kbd", "samp", "var"};
    return kSkipped.contains(name);
}

// An element whose start tag ends one of its kind left open before it.
bool ClosesItsKind(const QByteArray &name)
{
    static const QByteArrayList kSelfClosing = {"p", "li", "dt", "dd", "option", "tr", "td", "th"};
    return kSelfClosing.contains(name);
}

QByteArray ValueOf(QByteArrayView t, const Tag &tag, const char *name)
{
    for (const Attribute &a : tag.attributes)
        if (a.name == name && a.valueFrom >= 0) return t.sliced(a.valueFrom, a.valueTo - a.valueFrom).toByteArray().trimmed();
    return {};
}

bool IsProseAttribute(const Tag &tag, const QByteArray &attribute, QByteArrayView t)
{
    static const QByteArrayList kProse = {"alt", "title", "placeholder", "aria-label"};
    if (kProse.contains(attribute)) return true;
    return tag.name == "meta" && attribute == "content" && ValueOf(t, tag, "name").toLower() == "description";
}

void Enter(ElementStack &stack, const Tag &tag, QByteArrayView t)
{
    if (tag.end) {
        // Closes the innermost element of the name with everything opened inside it: with html,
        // body, ul and li open, an end tag for ul leaves html and body. An end tag that matches
        // nothing open changes nothing.
        for (qsizetype k = stack.size() - 1; k >= 0; --k)
            if (stack[k].name == tag.name) {
                stack.resize(k);
                break;
            }
        return;
    }
    // These get no end tag that would take them off the stack again.
    if (IsVoid(tag.name) || tag.selfClosing || tag.name.isEmpty()) return;
    // Only the innermost element is looked at, so an li in a nested list leaves the li around that
    // list open.
    if (ClosesItsKind(tag.name) && !stack.isEmpty() && stack.last().name == tag.name) stack.removeLast();
    // Text deeper than this takes the language and skipping of the last element recorded.
    if (stack.size() >= kMaxDepth) return;
    OpenElement e;
    e.name = tag.name;
    // Points into the stack, so it must not be used after the append, which may move the elements.
    const OpenElement *parent = stack.isEmpty() ? nullptr : &stack.last();
    e.lang = ValueOf(t, tag, "lang");
    if (e.lang.isEmpty() && parent) e.lang = parent->lang;
    // Handed down, so ScanProse need look only at the innermost element: text in a b inside a pre
    // is skipped too.
    e.skipped = IsSkippedElement(tag.name) || (parent && parent->skipped);
    stack.append(e);
}

int StyleAt(QByteArrayView styles, qsizetype i) { return i < styles.size() ? uchar(styles[i]) : -1; }

} // namespace

QString DecodeWord(QByteArrayView bytes, ProseEncoding encoding)
{
    if (encoding == ProseEncoding::Utf8) return QString::fromUtf8(bytes);
    QString s;
    s.reserve(bytes.size());
    for (const char b : bytes) s.append(QChar(char16_t(SingleByteChar(uchar(b), encoding))));
    return s;
}

void SplitProse(QByteArrayView text, qsizetype offset, ProseEncoding encoding, const QByteArray &lang,
                QList<ProseWord> &words)
{
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size()) {
            if (IsSpace(text[i])) ++i;
            else if (const qsizetype r = ReferenceAt(text, i); r && IsSpaceReference(text.sliced(i, r))) i += r;
            else break;
        }
        const qsizetype from = i;
        while (i < text.size() && !IsSpace(text[i])) {
            // "one&nbsp;two" gives two chunks, while "&amp;" stays inside its chunk and makes a
            // word it touches one not to check.
            if (const qsizetype r = ReferenceAt(text, i); r && IsSpaceReference(text.sliced(i, r))) break;
            ++i;
        }
        if (i > from) SplitChunk(text, from, i, offset, encoding, lang, words);
    }
}

qsizetype ScanProse(QByteArrayView text, QByteArrayView styles, qsizetype offset, qsizetype stop,
                    ProseEncoding encoding, ElementStack &stack, QList<ProseWord> *words)
{
    const qsizetype end = std::min(text.size(), styles.size());
    // stop is a document position: with offset 1000 and stop 1200 the scan ends at index 200, or
    // at end when that comes first.
    const qsizetype stopAt = std::clamp<qsizetype>(stop - offset, 0, end);
    qsizetype i = 0;
    while (i < stopAt) {
        const int style = StyleAt(styles, i);
        if ((style == kTag || style == kUnknownTag) && text[i] == '<') {
            const std::optional<Tag> tag = ReadTag(text.first(end), i);
            if (!tag) {
                // A '<' whose tag has no end within reach is passed over alone; the stack stays as
                // it was, and the bytes after it are judged by their own styles.
                ++i;
                continue;
            }
            // A tag's own lang counts for its attributes, else the one around it.
            const QByteArray own = ValueOf(text, *tag, "lang");
            const QByteArray lang = !own.isEmpty() ? own : stack.isEmpty() ? QByteArray() : stack.last().lang;
            Enter(stack, *tag, text);
            for (const Attribute &a : words && !tag->end ? tag->attributes : QList<Attribute>()) {
                const int vs = StyleAt(styles, a.valueFrom);
                if (a.valueTo > a.valueFrom && (vs == kDoubleString || vs == kSingleString || vs == kValue)
                    && IsProseAttribute(*tag, a.name, text))
                    SplitProse(text.sliced(a.valueFrom, a.valueTo - a.valueFrom), offset + a.valueFrom, encoding, lang, *words);
            }
            // Goes past the whole tag even when that lies beyond stop, so the returned position
            // never falls inside a tag that was read.
            i = tag->to;
            continue;
        }
        if (style != kText && style != kEntity) {
            ++i;
            continue;
        }
        // A run of element text, to its last word even beyond `stop` when words are wanted.
        const qsizetype from = i, runEnd = words ? end : stopAt;
        while (i < runEnd && (StyleAt(styles, i) == kText || StyleAt(styles, i) == kEntity) && text[i] != '<') ++i;
        const bool skipped = !stack.isEmpty() && stack.last().skipped;
        if (words && !skipped) SplitProse(text.sliced(from, i - from), offset + from, encoding,
                                          stack.isEmpty() ? QByteArray() : stack.last().lang, *words);
        // A '<' styled as text gives an empty run; without this step the loop would stay on it for
        // ever.
        if (i == from) ++i;
    }
    // Can lie beyond stop, after a tag or a run; the stack matches this position, so a scan that
    // goes on with it has to start here and not at stop.
    return offset + i;
}
