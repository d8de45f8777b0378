#include "lexeroutput.h"
#include <Qsci/qsciscintillabase.h>
#include <algorithm>

using SB = QsciScintillaBase;

LineEnd ControlLineEnd(const QsciScintillaBase *ed, long line)
{
    LineEnd e;
    e.lineState = int(ed->SendScintilla(SB::SCI_GETLINESTATE, line));
    e.foldLevel = int(ed->SendScintilla(SB::SCI_GETFOLDLEVEL, line));
    const long end = ed->SendScintilla(SB::SCI_POSITIONFROMLINE, line + 1);
    const long from = std::max(ed->SendScintilla(SB::SCI_POSITIONFROMLINE, line), end - LineEnd::kStyleBytes);
    for (long p = from; p < end; ++p) e.styles[size_t(p - from)] = char(ed->SendScintilla(SB::SCI_GETSTYLEAT, p));
    return e;
}

LineEnd PieceLineEnd(const PieceLexer::Output &out, long line, long from, long to)
{
    LineEnd e;
    e.lineState = out.LineState(line);
    e.foldLevel = out.FoldLevel(line);
    from = std::max(from, to - LineEnd::kStyleBytes);
    std::copy_n(out.StylesAt(from, to - from), to - from, e.styles.begin());
    return e;
}

int FoldNumber(int level) { return level & SB::SC_FOLDLEVELNUMBERMASK; }

bool SameLexerState(const LineEnd &a, const LineEnd &b)
{
    return a.lineState == b.lineState && a.styles == b.styles &&
           (a.foldLevel & ~SB::SC_FOLDLEVELNUMBERMASK) == (b.foldLevel & ~SB::SC_FOLDLEVELNUMBERMASK);
}
