#pragma once
#include <Qsci/qsciscintillabase.h>

// The bytes a control shows now, from the start of its first visible line to
// the start of the line after its last (a little beyond, for a partly shown
// line), or the document's end.
struct ShownRange {
    long from = 0;
    long to = 0;
};

inline ShownRange ShownBytes(const QsciScintillaBase *ed)
{
    using SB = QsciScintillaBase;
    const auto S = [ed](unsigned int msg, unsigned long w = 0) { return ed->SendScintilla(msg, w, 0L); };
    const long first = S(SB::SCI_GETFIRSTVISIBLELINE);
    const long last = S(SB::SCI_DOCLINEFROMVISIBLE, first + S(SB::SCI_LINESONSCREEN) + 2);
    ShownRange r;
    r.from = S(SB::SCI_POSITIONFROMLINE, S(SB::SCI_DOCLINEFROMVISIBLE, first));
    r.to = last + 1 < S(SB::SCI_GETLINECOUNT) ? S(SB::SCI_POSITIONFROMLINE, last + 1) : S(SB::SCI_GETLENGTH);
    return r;
}
