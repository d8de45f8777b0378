#include "tagscan.h"
#include <algorithm>

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Whether the quote at `at` opens a value: "=" before it, blanks aside.
bool OpensValue(QByteArrayView t, qsizetype at, qsizetype first)
{
    qsizetype i = at - 1;
    while (i >= first && IsSpace(t[i])) --i;
    return i >= first && t[i] == '=';
}

} // namespace

TagScan ScanTag(QByteArrayView t, qsizetype from, qsizetype limit)
{
    limit = std::min(limit, t.size());
    // Where the reading is: among names, just after "=", or in a value without quotes.
    enum { Names, BeforeValue, Unquoted } where = Names;
    for (qsizetype i = from; i < limit; ++i) {
        const char c = t[i];
        if (c == '>') return {TagScan::Closed, i + 1};
        if (c == '<') return {TagScan::LessThan, i};
        if (where == BeforeValue && IsQuote(c)) {
            const qsizetype close = t.sliced(0, limit).indexOf(c, i + 1);
            if (close < 0) return {TagScan::Unended, limit};
            i = close;
            where = Names;
        } else if (IsSpace(c)) {
            if (where == Unquoted) where = Names;
        } else if (where == BeforeValue) {
            where = Unquoted;
        } else if (where == Names && c == '=') {
            where = BeforeValue;
        }
    }
    return {TagScan::Unended, limit};
}

qsizetype TagEndAsRead(QByteArrayView t, qsizetype from)
{
    for (;;) {
        const TagScan scan = ScanTag(t, from, t.size());
        if (scan.stop != TagScan::LessThan) return scan.at;
        from = scan.at + 1;
    }
}

qsizetype TagStartBefore(QByteArrayView t, qsizetype pos, qsizetype first)
{
    first = std::max<qsizetype>(first, 0);
    for (qsizetype j = std::min(pos, t.size()) - 1; j >= first; --j) {
        const char c = t[j];
        if (c == '<') return j;
        if (c == '>' && j != pos - 1) return -1;   // the end of an earlier tag: text lies between
        if (IsQuote(c)) {
            // A closing quote: on past the value when its opening quote follows an "=".
            const qsizetype open = t.sliced(first, j - first).lastIndexOf(c);
            if (open >= 0 && OpensValue(t, first + open, first)) j = first + open;
        }
    }
    return -1;
}
