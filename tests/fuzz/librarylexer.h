#pragma once
#include "core/utf8.h"
#include "editor/restyle.h"
#include "support/waitfor.h"
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <algorithm>
#include <cstdlib>

// A lexer of the library's (JSON), or ours in another mode (XML), through the
// control as the editor runs it, with the restyler: any bytes opened as a file is opened, styled in the background,
// painted at the end, edited and styled again. A failed assertion of the
// lexer ends the run; so does styling that does not reach the end.

namespace librarylexer {

using SB = QsciScintillaBase;

inline void StyledToTheEnd(QsciScintilla &ed, const Restyler &restyler)
{
    if (!WaitFor([&] { return !restyler.HasWork(); }, 600000)) std::abort();
    if (ed.SendScintilla(SB::SCI_GETENDSTYLED) != ed.SendScintilla(SB::SCI_GETLENGTH)) std::abort();
}

inline void Initialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);   // never destroyed: the driver ends the process
}

// The first byte chooses folding, a paint at the end first, the lexing threads
// in small pieces (for our lexer), and where the edit goes; the rest is the
// document.
inline int Run(const uint8_t *data, size_t size, QsciLexer *lexer)
{
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    QsciScintilla ed;
    ed.resize(400, 300);
    lexer->setParent(&ed);
    ed.setLexer(lexer);
    if (flags & 1) ed.setFolding(QsciScintilla::BoxedTreeFoldStyle);
    ed.SendScintilla(SB::SCI_SETCODEPAGE, IsValidUtf8(bytes) ? int(SB::SC_CP_UTF8) : 0);
    auto *restyler = new Restyler(&ed);
    if (flags & 4) restyler->SetParallel({1, {2048, 512, 128, 2}});
    ed.SendScintilla(SB::SCI_SETMODEVENTMASK, 0L);
    ed.SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    ed.show();
    restyler->Start();
    if (flags & 2) {
        ed.SendScintilla(SB::SCI_DOCUMENTEND);
        ed.viewport()->repaint();
    }
    StyledToTheEnd(ed, *restyler);

    const unsigned long at = static_cast<unsigned long>(bytes.size() * (flags >> 3) / 32);
    ed.SendScintilla(SB::SCI_INSERTTEXT, at, bytes.left(64).constData());
    StyledToTheEnd(ed, *restyler);
    ed.SendScintilla(SB::SCI_DELETERANGE, at / 2, std::min<long>(bytes.size() / 4, 4096));
    StyledToTheEnd(ed, *restyler);
    ed.SendScintilla(SB::SCI_UNDO);
    StyledToTheEnd(ed, *restyler);
    delete restyler;
    return 0;
}

} // namespace librarylexer
