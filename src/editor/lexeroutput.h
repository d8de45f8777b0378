#pragma once
#include "editor/piecelexer.h"
#include <array>

class QsciScintillaBase;

// The HTML lexer's output as the control holds it: the lexer's state at the
// end of a line, read from the control or from a piece lexed elsewhere, and
// writing what the lexer returned into the control in bulk.

// The lexer's state at the end of a line, which is what lexing the next line
// starts from: the line state, the fold level, and the line's last styles.
struct LineEnd {
    static constexpr long kStyleBytes = 64;   // the last styles of a line compared
    int lineState = 0;
    int foldLevel = 0;
    std::array<char, kStyleBytes> styles{};   // fewer on a short line, the rest 0
};

// Of `line` in the control, as styled now.
LineEnd ControlLineEnd(const QsciScintillaBase *ed, long line);
// Of the line `line` of a piece, which spans [from, to) of the piece's text.
LineEnd PieceLineEnd(const PieceLexer::Output &out, long line, long from, long to);
// Whether lexing goes on from both alike. Fold level numbers aside: they count
// from where lexing began, so a piece's differ from the control's by a constant.
bool SameLexerState(const LineEnd &a, const LineEnd &b);
int FoldNumber(int level);

// What the lexer returned for a range, to be written into the control:
// styles (eight bits each) from `from`, line states from `stateLine`, fold
// levels from `levelLine`, each array in document order.
struct OutputRun {
    long from = 0;
    const char *styles = nullptr;
    long length = 0;
    long stateLine = 0;
    const int *lineStates = nullptr;
    long states = 0;
    long levelLine = 0;
    const int *foldLevels = nullptr;
    long levels = 0;
    // Whether a new fold point unfolds its block as the control does on an
    // edit; not for text being styled for the first time, which nothing could
    // have folded yet.
    bool followFoldChanges = true;
};

// The one place where lexer output enters the control: one call for the
// styles, then the line states and fold levels line by line, as the control's
// own lexers write them.
void WriteOutput(QsciScintillaBase *ed, const OutputRun &run);
