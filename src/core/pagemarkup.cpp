/*
 * Chooses between classic and HTML5 markup by parsing the opening of a page up to its doctype. One
 * cursor moves forward over blanks, comments and fixed words, and the doctype check goes on from
 * where the comment loop left it. Input that ends early simply fails to match.
 */
#include "pagemarkup.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Reads the text from the front, ASCII letters compared in any case.
struct Reader {
    QByteArrayView text;
    qsizetype at = 0;

    bool AtEnd() const { return at >= text.size(); }
    qsizetype SkipBlanks()
    {
        const qsizetype from = at;
        while (!AtEnd() && IsBlank(text[at])) ++at;
        return at - from;
    }
    // `word` must be given in lower case, as only the text's side is folded. On a mismatch the
    // position stays put, so another word can be tried at the same place.
    bool Take(QByteArrayView word)
    {
        if (text.size() - at < word.size()) return false;
        for (qsizetype i = 0; i < word.size(); ++i)
            if (AsciiLower(text[at + i]) != word[i]) return false;
        at += word.size();
        return true;
    }
};

// After "<!DOCTYPE": " html" and an optional legacy-compat system id, then ">".
bool IsHtml5Doctype(Reader &r)
{
    if (r.SkipBlanks() == 0 || !r.Take("html")) return false;
    // The count matters only for the longer form: `html>` needs no blank here, but `htmlsystem` is
    // refused.
    const qsizetype blanks = r.SkipBlanks();
    if (r.Take(">")) return true;
    if (blanks == 0 || !r.Take("system") || r.SkipBlanks() == 0 || r.AtEnd()) return false;
    // Remembered because the closing quote has to be the same character as the opening one.
    const char quote = r.text[r.at];
    if (quote != '"' && quote != '\'') return false;
    ++r.at;
    if (!r.Take("about:legacy-compat") || r.AtEnd() || r.text[r.at] != quote) return false;
    ++r.at;
    r.SkipBlanks();
    return r.Take(">");
}

} // namespace

PageMarkup PageMarkupOf(QByteArrayView start, bool html5WithoutDoctype)
{
    const PageMarkup withoutDoctype = html5WithoutDoctype ? PageMarkup::Html5 : PageMarkup::Classic;
    Reader r{start.first(std::min(start.size(), kDoctypeWindow))};
    if (r.text.startsWith("\xef\xbb\xbf")) r.at = 3;
    for (;;) {
        r.SkipBlanks();
        if (!r.Take("<!--")) break;
        const qsizetype close = r.text.sliced(r.at).indexOf("-->");
        if (close < 0) return withoutDoctype;   // the window ends inside a comment
        // `close` counts from the current position, and 3 more passes the `-->` itself.
        r.at += close + 3;
    }
    if (!r.Take("<!doctype")) return withoutDoctype;
    return IsHtml5Doctype(r) ? PageMarkup::Html5 : PageMarkup::Classic;
}
