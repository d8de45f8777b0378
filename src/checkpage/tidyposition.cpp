/*
 * Translates between byte offsets and the lines and columns Tidy reports, in both directions, by
 * walking the text as Tidy counts it. One Walker serves a whole list of problems and never moves
 * back, which makes a list cost a single pass but requires it to be in order. Both directions use
 * the same Width for tabs, control characters and UTF-8, so they agree with each other.
 */
#include "tidyposition.h"
#include <algorithm>

namespace {

// Tidy's UTF-8 reading: the lead byte gives the sequence length, and the
// sequence ends early at the first byte that is not a continuation byte.
int Utf8SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    if ((lead & 0xFC) == 0xF8) return 5;
    if ((lead & 0xFE) == 0xFC) return 6;
    return 1;
}

class Walker {
public:
    // The tab size is kept at 1 or more because Width divides by it.
    Walker(QByteArrayView bytes, const TidyCounting &counting)
        : b_(bytes), utf8_(counting.utf8), tab_(std::clamp(counting.tabSize, 1, 255))
    {
        // Starts behind the byte order mark with the column still at 1, as the mark takes no
        // column.
        if (utf8_ && b_.startsWith("\xEF\xBB\xBF")) pos_ = 3;
    }

    qsizetype MoveTo(int line, int column)
    {
        while (line_ < line && pos_ < b_.size()) NextLine();
        if (line_ < line) return b_.size();
        while (pos_ < b_.size() && !EndsLine(b_[pos_])) {
            qsizetype length = 1;
            const int width = Width(&length);
            // Stops on the character that covers the column. With tab stops of 8, column 5 of a
            // line starting with a tab lands on the tab, which covers 1 to 8. Characters of no
            // width are stepped over.
            if (width > 0 && column_ + width > column) break;
            column_ += width;
            pos_ += length;
        }
        return pos_;
    }

    // The line and column Tidy gives the character at `offset`.
    void PlaceOf(qsizetype offset, int *line, int *column)
    {
        while (pos_ < offset && pos_ < b_.size()) {
            if (EndsLine(b_[pos_])) {
                // CR LF must be taken as a pair, or it would count as two lines.
                pos_ += b_[pos_] == '\r' && pos_ + 1 < b_.size() && b_[pos_ + 1] == '\n' ? 2 : 1;
                ++line_;
                column_ = 1;
                continue;
            }
            qsizetype length = 1;
            column_ += Width(&length);
            pos_ += length;
        }
        *line = line_;
        *column = column_;
    }

private:
    static bool EndsLine(char c) { return c == '\n' || c == '\r'; }

    void NextLine()
    {
        while (pos_ < b_.size() && !EndsLine(b_[pos_])) ++pos_;
        if (pos_ >= b_.size()) return;
        pos_ += b_[pos_] == '\r' && pos_ + 1 < b_.size() && b_[pos_ + 1] == '\n' ? 2 : 1;
        ++line_;
        column_ = 1;
    }

    // The columns the character at the walker takes, and its length in bytes.
    int Width(qsizetype *length) const
    {
        const auto c = static_cast<unsigned char>(b_[pos_]);
        // From column 3 with a tab size of 8 this is 8 - 2 % 8 = 6, which leads to column 9.
        // `length` is not set on the one-byte paths, so callers set it to 1 beforehand.
        if (c == '\t') return tab_ - (column_ - 1) % tab_;
        if (c < 0x20) return 0;
        if (!utf8_ || c < 0x80) return 1;
        // The bytes E2 82 41 announce three but hold one continuation byte, so the first two make
        // one character and the 41 is read next.
        const int n = Utf8SequenceLength(c);
        qsizetype len = 1;
        while (len < n && pos_ + len < b_.size() && (static_cast<unsigned char>(b_[pos_ + len]) & 0xC0) == 0x80) ++len;
        *length = len;
        return 1;
    }

    QByteArrayView b_;
    bool utf8_;
    int tab_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

} // namespace

void MapTidyPositions(QByteArrayView bytes, const TidyCounting &counting, QList<PageProblem> &problems)
{
    Walker walker(bytes, counting);
    for (PageProblem &p : problems) p.position = p.line <= 0 ? -1 : walker.MoveTo(p.line, p.column);
}

qsizetype TidyPositionToOffset(QByteArrayView bytes, const TidyCounting &counting, int line, int column)
{
    QList<PageProblem> one{PageProblem{ProblemLevel::Error, line, column, {}}};
    MapTidyPositions(bytes, counting, one);
    return one.front().position;
}

void SetTidyPlaces(QByteArrayView bytes, const TidyCounting &counting, QList<PageProblem> &problems)
{
    Walker walker(bytes, counting);
    // A problem with a negative position has no place, and its line and column stay as they were.
    for (PageProblem &p : problems)
        if (p.position >= 0) walker.PlaceOf(p.position, &p.line, &p.column);
}
