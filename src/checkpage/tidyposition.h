#pragma once
#include "pageproblem.h"
#include <QByteArrayView>

// Tidy counts lines and columns in characters of the input encoding: a tab
// moves to the next tab stop, C0 controls other than tab and line ends take no
// column, a UTF-8 byte order mark at the start takes none, and each malformed
// UTF-8 sequence counts as one character, as Tidy's decoder reads it. CR LF,
// LF and a lone CR each end a line (the checker hands Tidy a lone CR as LF).
struct TidyCounting {
    bool utf8 = true;
    int tabSize = 8;
};

// Sets `position` of each problem from its line and column. The problems must
// be in line and column order, so that the bytes are walked once. A line past
// the end lands on the end; a column past its line's end on that line's end.
void MapTidyPositions(QByteArrayView bytes, const TidyCounting &counting, QList<PageProblem> &problems);

// The byte offset of one line and column; -1 for line 0.
qsizetype TidyPositionToOffset(QByteArrayView bytes, const TidyCounting &counting, int line, int column);

// The other way: sets `line` and `column` of each problem with a place from its
// `position`, as Tidy would count them. The places must be in order.
void SetTidyPlaces(QByteArrayView bytes, const TidyCounting &counting, QList<PageProblem> &problems);
