/*
 * Moves byte places along with edits and works out how many bytes to mark at a place, by
 * arithmetic and a short scan, keeping no state.
 */
#include "pageproblem.h"
#include <QByteArrayView>

void ShiftPositions(QList<PageProblem> &problems, qsizetype at, qsizetype removed, qsizetype inserted)
{
    for (PageProblem &p : problems) {
        if (p.position < at) continue;
        // With 5 bytes at 10 replaced by 2, place 12 goes to 10 and place 15 to 12.
        p.position = p.position < at + removed ? at : p.position - removed + inserted;
    }
}

qsizetype MarkLength(QByteArrayView bytes, qsizetype position)
{
    constexpr qsizetype kLongest = 200;   // a runaway tag is marked only at its start
    if (position < 0 || position >= bytes.size()) return 0;
    const auto endsLine = [](char c) { return c == '\n' || c == '\r'; };
    const qsizetype limit = std::min(bytes.size(), position + kLongest);
    qsizetype end = position;
    if (bytes[position] == '<') {
        while (end < limit && !endsLine(bytes[end]) && bytes[end] != '>') ++end;
        if (end < limit && bytes[end] == '>') return end + 1 - position;
        return end - position;
    }
    while (end < limit && !endsLine(bytes[end]) && bytes[end] != ' ' && bytes[end] != '\t' && bytes[end] != '<')
        ++end;
    // On a space or tab the word is empty, so one byte is marked; on a line break, none.
    return std::max<qsizetype>(end - position, endsLine(bytes[position]) ? 0 : 1);
}
