#include "caretcontext.h"
#include "editor/tagscan.h"
#include <algorithm>
#include <optional>

namespace {

// How far back a CSS rule is read for its property.
constexpr qsizetype kCssReach = 4096;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsNameChar(char c) { return IsAlnum(c) || c == '-' || c == '_' || c == ':' || c == '.'; }
bool IsCssNameChar(char c) { return IsAlnum(c) || c == '-' || c == '_'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }
// What ends an attribute's name.
bool EndsAttributeName(char c) { return IsBlank(c) || c == '=' || c == '>' || c == '/' || c == '<'; }

QByteArray Lower(QByteArrayView s) { return s.toByteArray().toLower(); }

// Where the run of bytes `keep` accepts, ending at `end`, starts (not before `first`).
template <typename Pred>
qsizetype RunStart(QByteArrayView b, qsizetype end, qsizetype first, Pred keep)
{
    while (end > first && keep(b[end - 1])) --end;
    return end;
}

class Reader {
public:
    explicit Reader(const CaretText &t) : t_(t), b_(t.before), caret_(t.before.size()) {}

    CaretContext Read() const
    {
        if (t_.style && caret_ > 0) {
            const StyleKind k = KindAt(caret_ - 1);
            if (k == StyleKind::Comment || k == StyleKind::Script || k == StyleKind::Other) return {};
            if (k == StyleKind::Css) {
                const qsizetype lo = std::max<qsizetype>(0, caret_ - kCssReach);
                qsizetype start = caret_ - 1;
                while (start > lo && KindAt(start - 1) == StyleKind::Css) --start;
                // A style attribute's CSS follows its value's opening quote.
                const bool inAttribute = start > 0 && IsQuote(b_[start - 1]) && KindAt(start - 1) == StyleKind::Value;
                return Css(start, !inAttribute);
            }
        }
        const qsizetype lt = TagStartBefore(b_, caret_, 0);
        if (lt >= 0 && (!t_.style || KindAt(lt) == StyleKind::Tag))
            if (const std::optional<CaretContext> c = InTag(lt)) return *c;
        const qsizetype ref = RunStart(b_, caret_, 0, IsAlnum);
        if (ref > 0 && b_[ref - 1] == '&') return Make(CaretContext::Reference, ref);
        return Make(CaretContext::Text, RunStart(b_, caret_, 0, IsNameChar));
    }

private:
    StyleKind KindAt(qsizetype i) const { return KindOfStyle(t_.style(t_.origin + i) & 0xff); }

    CaretContext Make(CaretContext::Kind kind, qsizetype from) const
    {
        CaretContext c;
        c.kind = kind;
        c.wordStart = t_.origin + from;
        c.word = b_.sliced(from).toByteArray();
        return c;
    }

    // The caret in the tag that starts at `lt`; nothing when that tag ends before the caret.
    std::optional<CaretContext> InTag(qsizetype lt) const
    {
        qsizetype i = lt + 1;
        if (i < caret_ && (b_[i] == '!' || b_[i] == '?')) return CaretContext{};
        const bool end = i < caret_ && b_[i] == '/';
        if (end) ++i;
        const qsizetype nameStart = i;
        while (i < caret_ && IsNameChar(b_[i])) ++i;
        if (i == caret_) return Make(end ? CaretContext::EndTagName : CaretContext::ElementName, nameStart);
        if (i == nameStart || end) return end ? std::optional(CaretContext{}) : std::nullopt;   // "a < b" is text
        const QByteArray element = b_.sliced(nameStart, i - nameStart).toByteArray();
        QByteArrayList present;
        auto withTag = [&](CaretContext c) {
            c.element = element;
            c.present = present + PresentAfterCaret();
            return c;
        };
        while (i < caret_) {
            const char c = b_[i];
            if (IsBlank(c) || c == '/') {
                ++i;
                continue;
            }
            if (c == '>' || c == '<') return std::nullopt;   // the tag ended before the caret
            const qsizetype a0 = i;
            while (i < caret_ && !EndsAttributeName(b_[i])) ++i;
            if (i == caret_) return withTag(Make(CaretContext::AttributeName, a0));
            const QByteArray name = b_.sliced(a0, i - a0).toByteArray();
            present << Lower(name);
            qsizetype j = i;
            while (j < caret_ && IsBlank(b_[j])) ++j;
            if (j == caret_ || b_[j] != '=') {
                i = j;
                continue;
            }
            ++j;
            while (j < caret_ && IsBlank(b_[j])) ++j;
            if (j == caret_) return CaretContext{};   // just after "=": no quote yet
            if (IsQuote(b_[j])) {
                const qsizetype close = b_.sliced(0, caret_).indexOf(b_[j], j + 1);
                if (close < 0) return withTag(Value(name, j + 1, true));
                i = close + 1;
            } else {
                qsizetype k = j;
                while (k < caret_ && !IsBlank(b_[k]) && b_[k] != '>') ++k;
                if (k == caret_) return withTag(Value(name, j, false));
                i = k;
            }
        }
        if (IsBlank(b_[caret_ - 1])) return withTag(Make(CaretContext::AttributeName, caret_));
        return CaretContext{};   // just after a value's closing quote or a "/"
    }

    // The attributes written after the caret, up to the end of the tag.
    QByteArrayList PresentAfterCaret() const
    {
        QByteArrayList names;
        const QByteArrayView a = t_.after;
        qsizetype i = RunStart(a, 0, 0, IsNameChar);   // the rest of a word the caret is in is no attribute
        while (i < a.size() && !EndsAttributeName(a[i])) ++i;
        while (i < a.size()) {
            const char c = a[i];
            if (c == '>' || c == '<') break;
            if (IsBlank(c) || c == '/') {
                ++i;
                continue;
            }
            if (c == '=') {
                ++i;
                while (i < a.size() && IsBlank(a[i])) ++i;
                if (i < a.size() && IsQuote(a[i])) {
                    const qsizetype close = a.indexOf(a[i], i + 1);
                    if (close < 0) break;
                    i = close + 1;
                } else {
                    while (i < a.size() && !IsBlank(a[i]) && a[i] != '>') ++i;
                }
                continue;
            }
            const qsizetype a0 = i;
            while (i < a.size() && !EndsAttributeName(a[i])) ++i;
            names << Lower(a.sliced(a0, i - a0));
        }
        return names;
    }

    // The caret in the value of `attribute`, which starts at `start`.
    CaretContext Value(const QByteArray &attribute, qsizetype start, bool quoted) const
    {
        const QByteArray name = Lower(attribute);
        if (name == "style" && quoted) return Css(start, false);
        CaretContext c;
        if (name == "href" || name == "src" || name == "action") {
            c = PathFrom(start);
        } else {
            c = Make(CaretContext::AttributeValue, RunStart(b_, caret_, start, [](char ch) { return !IsBlank(ch); }));
        }
        c.attribute = attribute;
        return c;
    }

    // A file path typed from `start`: the word is what follows its last slash.
    CaretContext PathFrom(qsizetype start) const
    {
        const qsizetype word = RunStart(b_, caret_, start, [](char ch) { return ch != '/' && ch != '\\'; });
        CaretContext c = Make(CaretContext::Path, word);
        c.folder = b_.sliced(start, word - start).toByteArray();
        return c;
    }

    // Whether the CSS at `at` is inside a rule's braces, read back to `lo`.
    bool InBlock(qsizetype at, qsizetype lo) const
    {
        for (qsizetype j = at; j >= lo; --j) {
            if (b_[j] == '{') return true;
            if (b_[j] == '}') return false;
        }
        return false;
    }

    // The caret in CSS that starts at `start`: a style element's text (rules in
    // braces) or a style attribute's value (the declarations alone).
    CaretContext Css(qsizetype start, bool braces) const
    {
        const qsizetype lo = std::max(start, caret_ - kCssReach);
        const qsizetype word = RunStart(b_, caret_, lo, IsCssNameChar);
        for (qsizetype j = word - 1; j >= lo; --j) {
            const char c = b_[j];
            if (c == '}') return {};
            if (c == '{' || c == ';') {
                if (braces && !InBlock(j, lo)) return {};
                return Make(CaretContext::CssProperty, word);
            }
            if (c == '(' && j >= 3 && Lower(b_.sliced(j - 3, 3)) == "url") {
                qsizetype from = j + 1;
                while (from < caret_ && IsBlank(b_[from])) ++from;
                if (from < caret_ && IsQuote(b_[from])) ++from;
                return PathFrom(from);
            }
            if (c == ':') {
                if (braces && !InBlock(j, lo)) return {};   // a selector's pseudo-class
                const qsizetype nameEnd = RunStart(b_, j, lo, IsBlank);
                const qsizetype nameStart = RunStart(b_, nameEnd, lo, IsCssNameChar);
                CaretContext v = Make(CaretContext::CssValue, word);
                v.property = Lower(b_.sliced(nameStart, nameEnd - nameStart));
                return v;
            }
        }
        if (braces) return {};
        return Make(CaretContext::CssProperty, word);
    }

    const CaretText &t_;
    const QByteArrayView b_;
    const qsizetype caret_;
};

} // namespace

StyleKind KindOfStyle(int style)
{
    // The numbers are the HTML lexer's (SCE_H_*, SCE_HJ_* and on, and our CSS styles from 128).
    if (style >= 128 && style <= 144) return StyleKind::Css;
    if (style >= 40) return StyleKind::Script;   // JavaScript, VBScript, Python, PHP
    switch (style) {
    case 0: return StyleKind::Text;
    case 1: case 2: case 11: return StyleKind::Tag;
    case 8: return StyleKind::InTag;
    case 3: case 4: return StyleKind::AttributeName;
    case 5: case 6: case 7: case 19: return StyleKind::Value;
    case 9: case 20: return StyleKind::Comment;
    case 10: return StyleKind::Reference;
    case 14: return StyleKind::Script;
    default: return StyleKind::Other;   // XML, ASP, CDATA, "<?", SGML
    }
}

CaretContext ContextAt(const CaretText &t) { return Reader(t).Read(); }
