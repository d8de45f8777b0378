#pragma once
#include "editor/piecelexer.h"
#include <array>

class QsciScintillaBase;

// The HTML lexer's output as the control holds it: the lexer's state at the
// end of a line, read from the control or from a piece lexed elsewhere.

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
