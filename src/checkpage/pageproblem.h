#pragma once
#include <QList>
#include <QString>

enum class ProblemLevel { Error, Warning, Info };

// One message about the page, as the checker reported it, with its place in
// the checked bytes.
struct PageProblem {
    ProblemLevel level = ProblemLevel::Error;
    int line = 0;     // from 1; 0 for a message about the whole page
    int column = 0;   // from 1, tabs expanded to the check's tab size
    QString text;
    int code = 0;        // the checker's message code, which the plain words and the fixes go by
    QString subject = {};   // the name the message is about (an element or attribute); may be empty
    qsizetype position = -1;   // byte offset of the reported character; -1: no place
    bool stale = false;        // the text it points at was edited since the check
};

struct PageCheckResult {
    QList<PageProblem> problems;   // in line and column order
    int counts[3] = {0, 0, 0};     // every message per level, listed or not
    bool cancelled = false;
    // Why the check could not finish (its worker crashed, ran too long or did
    // not start); then the one problem listed says so. Empty when it finished.
    QString failure;

    int Count(ProblemLevel level) const { return counts[int(level)]; }
    int Total() const { return counts[0] + counts[1] + counts[2]; }
};

// After `removed` bytes at `at` were replaced by `inserted` bytes, the places
// after the edit move with their text; places inside removed text go to `at`.
void ShiftPositions(QList<PageProblem> &problems, qsizetype at, qsizetype removed, qsizetype inserted);

// How many bytes the mark under a reported place covers: a whole tag when the
// place starts one, else the word there; never past the end of the line.
qsizetype MarkLength(QByteArrayView bytes, qsizetype position);
