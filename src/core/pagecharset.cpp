/*
 * Decides whether a page's bytes are edited as UTF-8 or as a single-byte encoding. PageEncoding
 * looks at the bytes first and turns to the declared label only when they are all ASCII. The label
 * comes from MetaScan, which walks the start of the page with one forward-moving position shared
 * by its methods, and SingleByteCharset then looks it up in a fixed table.
 */
#include "pagecharset.h"
#include "core/utf8.h"
#include <algorithm>
#include <cstring>

namespace {

// The labels browsers read as each single-byte encoding (the web's encoding
// table): iso-8859-1 and even us-ascii are read as windows-1252.
const struct {
    // Must be in lower case, since the lookup lowers the wanted label and compares exactly.
    const char *label;
    const char *encoding;
} kSingleByteLabels[] = {
    {"ansi_x3.4-1968", "windows-1252"}, {"ascii", "windows-1252"},       {"cp1252", "windows-1252"},
    {"cp819", "windows-1252"},          {"csisolatin1", "windows-1252"}, {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"},     {"iso-ir-100", "windows-1252"},  {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"},       {"iso_8859-1", "windows-1252"},  {"iso_8859-1:1987", "windows-1252"},
    {"l1", "windows-1252"},             {"latin1", "windows-1252"},      {"us-ascii", "windows-1252"},
    {"windows-1252", "windows-1252"},   {"x-cp1252", "windows-1252"},
    {"csisolatin9", "iso-8859-15"},     {"iso-8859-15", "iso-8859-15"},  {"iso8859-15", "iso-8859-15"},
    {"iso885915", "iso-8859-15"},       {"iso_8859-15", "iso-8859-15"},  {"l9", "iso-8859-15"},
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Reads the page's tags one attribute at a time, as a browser's charset scan does.
class MetaScan {
public:
    // Only a view is kept, so the page's bytes must outlive the scan.
    explicit MetaScan(QByteArrayView text) : t_(text) {}

    QByteArray Charset()
    {
        while (i_ < t_.size()) {
            // Tested before the "<!" branch, which would also match a comment but end it at the
            // first ">" inside it.
            if (At("<!--")) {
                // The search starts at the opening dashes, so "<!-->" is already a whole comment.
                const qsizetype end = t_.indexOf("-->", i_ + 2);
                if (end < 0) return {};
                i_ = end + 3;
            } else if (AtTag("<meta")) {
                i_ += 5;
                // A meta tag that gives no charset, such as a viewport one, does not end the scan.
                if (QByteArray c = MetaCharset(); !c.isEmpty()) return c;
            } else if (t_[i_] == '<' && i_ + 1 < t_.size() && (IsLetter(t_[i_ + 1]) || t_[i_ + 1] == '/')) {
                // Any other tag: its attributes are passed by, so a quoted ">" ends nothing.
                ++i_;
                while (i_ < t_.size() && !IsSpace(t_[i_]) && t_[i_] != '>') ++i_;
                while (NextAttribute()) {}
            } else if (At("<!") || At("<?")) {
                const qsizetype end = t_.indexOf('>', i_);
                if (end < 0) return {};
                i_ = end + 1;
            } else {
                ++i_;
            }
        }
        return {};
    }

private:
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    bool At(const char *s) const
    {
        const QByteArrayView w(s);
        return t_.sliced(i_).startsWith(w);
    }
    bool AtTag(const char *name) const
    {
        const qsizetype n = qstrlen(name);
        // With ">=" a byte is sure to follow the name, which the next line reads.
        if (i_ + n >= t_.size() || t_.sliced(i_, n).toByteArray().toLower() != name) return false;
        // Keeps "<metadata>" from passing as "<meta"; a bare "<meta>" has no attributes and is
        // left to the branch for other tags.
        return IsSpace(t_[i_ + n]) || t_[i_ + n] == '/';
    }

    // After "<meta": its charset, from a charset attribute or from the content
    // of an http-equiv Content-Type; empty when it gives none.
    QByteArray MetaCharset()
    {
        bool pragma = false, fromContent = false;
        QByteArray charset;
        while (NextAttribute()) {
            if (name_ == "http-equiv") {
                pragma = pragma || value_.toLower() == "content-type";
            } else if (name_ == "content" && charset.isEmpty()) {
                charset = CharsetInContent(value_);
                fromContent = !charset.isEmpty();
            } else if (name_ == "charset" && charset.isEmpty()) {
                charset = value_.trimmed().toLower();
            }
        }
        // Judged only after the last attribute, because http-equiv may stand after content. A
        // charset found in content counts only beside http-equiv="content-type".
        return fromContent && !pragma ? QByteArray() : charset;
    }

    static QByteArray CharsetInContent(const QByteArray &content)
    {
        const QByteArray lower = content.toLower();
        // Steps over the 7 letters of "charset" each time, so a mention without "=" is passed and
        // a later one can still match. "text/html; charset=utf-8" gives "utf-8".
        for (qsizetype at = lower.indexOf("charset"); at >= 0; at = lower.indexOf("charset", at + 7)) {
            qsizetype p = at + 7;
            while (p < lower.size() && IsSpace(lower[p])) ++p;
            if (p >= lower.size() || lower[p] != '=') continue;
            ++p;
            while (p < lower.size() && IsSpace(lower[p])) ++p;
            if (p >= lower.size()) return {};
            const char quote = lower[p];
            if (quote == '"' || quote == '\'') {
                const qsizetype end = lower.indexOf(quote, p + 1);
                // A quote that is never closed gives no charset.
                return end < 0 ? QByteArray() : lower.mid(p + 1, end - p - 1).trimmed();
            }
            qsizetype end = p;
            while (end < lower.size() && !IsSpace(lower[end]) && lower[end] != ';') ++end;
            return lower.mid(p, end - p);
        }
        return {};
    }

    // The next attribute of the tag into name_ and value_; false at the tag's end.
    bool NextAttribute()
    {
        while (i_ < t_.size() && (IsSpace(t_[i_]) || t_[i_] == '/')) ++i_;
        // The scanned text may be cut off inside a tag, so running out of bytes ends the tag too.
        if (i_ >= t_.size()) return false;
        if (t_[i_] == '>') {
            // Steps past the ">" so that Charset resumes with the text after the tag.
            ++i_;
            return false;
        }
        const qsizetype start = i_;
        while (i_ < t_.size() && !IsSpace(t_[i_]) && t_[i_] != '=' && t_[i_] != '>' && t_[i_] != '/') ++i_;
        name_ = t_.sliced(start, i_ - start).toByteArray().toLower();
        value_.clear();
        while (i_ < t_.size() && IsSpace(t_[i_])) ++i_;
        // An attribute without "=" has an empty value, and the position already stands at the next
        // name: "a b=1" yields "a", then "b" with "1".
        if (i_ >= t_.size() || t_[i_] != '=') return true;
        ++i_;
        while (i_ < t_.size() && IsSpace(t_[i_])) ++i_;
        if (i_ >= t_.size()) return true;
        const char quote = t_[i_];
        if (quote == '"' || quote == '\'') {
            const qsizetype end = t_.indexOf(quote, i_ + 1);
            // An unclosed quoted value takes all the remaining text, which also ends the scan.
            const qsizetype stop = end < 0 ? t_.size() : end;
            value_ = t_.sliced(i_ + 1, stop - i_ - 1).toByteArray();
            i_ = end < 0 ? t_.size() : end + 1;
        } else {
            const qsizetype vstart = i_;
            while (i_ < t_.size() && !IsSpace(t_[i_]) && t_[i_] != '>') ++i_;
            value_ = t_.sliced(vstart, i_ - vstart).toByteArray();
        }
        return true;
    }

    QByteArrayView t_;
    // Never moves back, and stays within 0 to the size of the text, as sliced() requires.
    qsizetype i_ = 0;
    // The attribute last read by NextAttribute, overwritten by its next one: the name in lower
    // case, the value as written.
    QByteArray name_, value_;
};

qsizetype FirstNonAscii(QByteArrayView bytes)
{
    qsizetype i = 0;
    // Eight bytes at a time: a large page is mostly ASCII.
    for (quint64 word; i + 8 <= bytes.size(); i += 8) {
        // Copied because the bytes need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes.data() + i, 8);
        // The mask tests the top bit of each byte, whatever the byte order. The loop below then
        // finds the exact byte, and also covers a tail shorter than eight.
        if (word & 0x8080808080808080ULL) break;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return i;
    return -1;
}

} // namespace

QByteArray DeclaredCharset(QByteArrayView page)
{
    // first() must not be asked for more bytes than the page has, hence the minimum.
    return MetaScan(page.first(std::min(page.size(), kCharsetScanBytes))).Charset();
}

QByteArray SingleByteCharset(QByteArrayView label)
{
    const QByteArray wanted = label.toByteArray().trimmed().toLower();
    for (const auto &l : kSingleByteLabels)
        if (wanted == l.label) return l.encoding;
    return {};
}

TextEncoding PageEncoding(QByteArrayView page)
{
    const qsizetype firstHigh = FirstNonAscii(page);
    // The ASCII bytes before the first high one are valid UTF-8 by themselves, so checking starts
    // there.
    if (firstHigh >= 0 && IsValidUtf8(page.sliced(firstHigh))) return TextEncoding::Utf8;
    // Reached with a high byte only when the UTF-8 check failed: "caf" followed by a lone 0xE9 is
    // single-byte without a look at its label.
    if (firstHigh >= 0 || !SingleByteCharset(DeclaredCharset(page)).isEmpty()) return TextEncoding::SingleByte;
    return TextEncoding::Utf8;
}
