#include "matchmarks.h"
#include "editor/tagmatch.h"
#include <Qsci/qsciscintilla.h>

using SB = QsciScintillaBase;

namespace {

constexpr int kTagIndicator = 16;   // one of the indicators left to the program; Check Page uses 20-22

std::optional<TagMatch> MatchAtCaret(QsciScintilla &editor)
{
    const long length = editor.SendScintilla(SB::SCI_GETLENGTH);
    const auto *text = static_cast<const char *>(editor.SendScintillaPtrResult(SB::SCI_GETCHARACTERPOINTER));
    return FindTagMatch(QByteArrayView(text, length), editor.SendScintilla(SB::SCI_GETCURRENTPOS));
}

} // namespace

void SetUpMatchMarks(QsciScintilla &editor)
{
    editor.setBraceMatching(QsciScintilla::SloppyBraceMatch);
    editor.SendScintilla(SB::SCI_INDICSETSTYLE, kTagIndicator, SB::INDIC_ROUNDBOX);
    editor.SendScintilla(SB::SCI_INDICSETFORE, kTagIndicator, QColor(0x30, 0x80, 0xE0));
    editor.SendScintilla(SB::SCI_INDICSETALPHA, kTagIndicator, 60);
    editor.SendScintilla(SB::SCI_INDICSETUNDER, kTagIndicator, 1);
}

void UpdateMatchMarks(QsciScintilla &editor)
{
    editor.SendScintilla(SB::SCI_SETINDICATORCURRENT, kTagIndicator);
    editor.SendScintilla(SB::SCI_INDICATORCLEARRANGE, 0, editor.SendScintilla(SB::SCI_GETLENGTH));
    if (editor.SendScintilla(SB::SCI_GETSELECTIONEMPTY) == 0) return;
    if (const std::optional<TagMatch> m = MatchAtCaret(editor)) {
        for (const TagSpan &s : {m->tag, m->match})
            editor.SendScintilla(SB::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(s.start), s.end - s.start);
    }
}

void GoToMatch(QsciScintilla &editor)
{
    if (const std::optional<TagMatch> m = MatchAtCaret(editor)) {
        editor.SendScintilla(SB::SCI_GOTOPOS, static_cast<unsigned long>(m->match.start));
        return;
    }
    editor.moveToMatchingBrace();
}
