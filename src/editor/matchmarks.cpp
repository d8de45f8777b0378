#include "matchmarks.h"
#include <Qsci/qsciscintilla.h>
#include <algorithm>

using SB = QsciScintillaBase;

namespace {
constexpr int kTagIndicator = 16;   // one of the indicators left to the program; Check Page uses 20-22
// The marks follow every caret move and look this far for the partner (about
// 1 ms in a page dense with tags, so that a keystroke stays within 2 ms); Go
// to Match looks through the whole document.
constexpr qsizetype kMarkReach = 512 << 10;
}

MatchMarks::MatchMarks(QsciScintilla &editor) : editor_(editor)
{
    editor_.setBraceMatching(QsciScintilla::SloppyBraceMatch);
    editor_.SendScintilla(SB::SCI_INDICSETSTYLE, kTagIndicator, SB::INDIC_ROUNDBOX);
    editor_.SendScintilla(SB::SCI_INDICSETFORE, kTagIndicator, QColor(0x30, 0x80, 0xE0));
    editor_.SendScintilla(SB::SCI_INDICSETALPHA, kTagIndicator, 60);
    editor_.SendScintilla(SB::SCI_INDICSETUNDER, kTagIndicator, 1);
}


std::optional<TagMatch> MatchMarks::MatchAtCaret(qsizetype reach) const
{
    // The bytes around the caret first: the whole document is read only when
    // the caret is on a tag, as that moves the editor's gap.
    const long length = editor_.SendScintilla(SB::SCI_GETLENGTH);
    const long caret = editor_.SendScintilla(SB::SCI_GETCURRENTPOS);
    const long from = std::max(0L, caret - long(kMaxTagLength));
    const long to = std::min(length, caret + long(kMaxTagLength));
    const auto *around = reinterpret_cast<const char *>(
        editor_.SendScintilla(SB::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    if (!around || !IsOnPairedTag(QByteArrayView(around, to - from), caret - from)) return std::nullopt;
    // Only the bytes the search may reach: asking for all of them would move the
    // editor's gap to the end, a copy of the whole document on every keystroke.
    // The tag is within kMaxTagLength of the caret, and a partner found at the
    // reach's end may run on for as much again.
    const long lo = std::max(0L, caret - long(reach) - long(kMaxTagLength));
    const long hi = std::min(length, caret + long(reach) + 2 * long(kMaxTagLength));
    const auto *text = reinterpret_cast<const char *>(
        editor_.SendScintilla(SB::SCI_GETRANGEPOINTER, static_cast<unsigned long>(lo), hi - lo));
    if (!text) return std::nullopt;
    std::optional<TagMatch> m = FindTagMatch(QByteArrayView(text, hi - lo), caret - lo, reach);
    if (m)
        for (TagSpan *span : {&m->tag, &m->match}) {
            span->start += lo;
            span->end += lo;
        }
    return m;
}

void MatchMarks::Mark(const TagMatch &m, bool on)
{
    editor_.SendScintilla(SB::SCI_SETINDICATORCURRENT, kTagIndicator);
    const long length = editor_.SendScintilla(SB::SCI_GETLENGTH);
    for (const TagSpan &s : {m.tag, m.match}) {
        // An edit may have moved or shortened what was marked.
        const long start = std::min<long>(s.start, length), end = std::min<long>(s.end, length);
        editor_.SendScintilla(on ? SB::SCI_INDICATORFILLRANGE : SB::SCI_INDICATORCLEARRANGE,
                              static_cast<unsigned long>(start), end - start);
    }
}

void MatchMarks::Update()
{
    const bool empty = editor_.SendScintilla(SB::SCI_GETSELECTIONEMPTY) != 0;
    std::optional<TagMatch> now = empty ? MatchAtCaret(kMarkReach) : std::nullopt;
    Clear();
    if (now) Mark(*now, true);
    shown_ = now;
}

void MatchMarks::Clear()
{
    if (shown_) Mark(*shown_, false);
    shown_.reset();
}

void MatchMarks::GoToMatch()
{
    if (const std::optional<TagMatch> m = MatchAtCaret(editor_.SendScintilla(SB::SCI_GETLENGTH))) {
        editor_.SendScintilla(SB::SCI_GOTOPOS, static_cast<unsigned long>(m->match.start));
        return;
    }
    editor_.moveToMatchingBrace();
}
