#pragma once
#include "pageproblem.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// What the Problems pane says and does beyond the checker's own message: one
// sentence of plain words per kind of message, the rows that follow from one
// cause, and the mechanical fixes. All pure: bytes and problems in, text out.

// What is wrong and how it is usually fixed; empty for a kind not in the table.
QString PlainWords(int code);

// For each problem, the index of the first row of its cause: itself, or an
// earlier row whose message brought this one about (a misnesting's inserted
// and trimmed element, the stray end tag of an unknown element) on its line.
QList<int> CauseRows(const QList<PageProblem> &problems);

// How a fix writes what it inserts.
struct FixStyle {
    bool upperCase = false;         // the Tag Case option, for names that close nothing
    bool utf8 = true;               // the document's mode: the charset Make It HTML5 names
    QByteArray lineEnd = "\n";      // the document's line end
};

// One replacement: `removed` bytes at `at` become `inserted`.
struct PageFix {
    qsizetype at = 0;
    qsizetype removed = 0;
    QByteArray inserted;
    bool operator==(const PageFix &) const = default;
};

// The fix of problem `index` of a check of `bytes`; nothing when the fix is
// not mechanical or the program cannot tell for certain what was meant.
std::optional<PageFix> FixFor(QByteArrayView bytes, const QList<PageProblem> &problems, int index, const FixStyle &style);
// The action's name on a row that has a fix: "Fix", or "Make It HTML5".
QString FixName(const PageProblem &problem);

// Every fix of the kind of problem `index`, in order and never overlapping.
QList<PageFix> FixesOfKind(QByteArrayView bytes, const QList<PageProblem> &problems, int index, const FixStyle &style);

// `bytes` with `fixes` (in order, not overlapping) made.
QByteArray ApplyFixes(QByteArrayView bytes, const QList<PageFix> &fixes);
