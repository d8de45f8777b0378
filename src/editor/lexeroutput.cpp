#include "lexeroutput.h"
#include "editor/shownrange.h"
#include <Qsci/qsciscintillabase.h>
#include <QWidget>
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

void WriteOutput(QsciScintillaBase *ed, const OutputRun &run)
{
    const auto S = [ed](unsigned int msg, long w = 0, long l = 0) {
        return ed->SendScintilla(msg, static_cast<unsigned long>(w), l);
    };
    // Styles written where they are not shown change nothing on screen, but
    // the control would repaint the whole window after each write.
    QWidget *viewport = ed->viewport();
    const ShownRange shown = ShownBytes(ed);
    const bool offScreen = run.from + run.length <= shown.from || run.from >= shown.to;
    const bool wasDisabled = viewport->testAttribute(Qt::WA_UpdatesDisabled);
    if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, true);

    if (run.length > 0) {
        S(SB::SCI_STARTSTYLING, run.from, 0);
        ed->SendScintilla(SB::SCI_SETSTYLINGEX, static_cast<unsigned long>(run.length), run.styles);
    }
    for (long i = 0; i < run.states; ++i) S(SB::SCI_SETLINESTATE, run.stateLine + i, run.lineStates[i]);
    // Scintilla answers a new fold point by finding the end of its block,
    // asking for styles up to there first: for text styled the first time,
    // beyond what is written, for nothing.
    const long automaticFold = S(SB::SCI_GETAUTOMATICFOLD);
    if (!run.followFoldChanges) S(SB::SCI_SETAUTOMATICFOLD, automaticFold & ~SB::SC_AUTOMATICFOLD_CHANGE);
    for (long i = 0; i < run.levels; ++i) S(SB::SCI_SETFOLDLEVEL, run.levelLine + i, run.foldLevels[i]);
    if (!run.followFoldChanges) S(SB::SCI_SETAUTOMATICFOLD, automaticFold);

    if (offScreen) viewport->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
}
