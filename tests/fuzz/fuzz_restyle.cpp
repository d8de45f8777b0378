#include "core/utf8.h"
#include "editor/htmllexer.h"
#include "editor/restyle.h"
#include "support/waitfor.h"
#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <algorithm>
#include <cstdlib>

// The control's own path for any bytes, up to a few MB: opened as the editor
// opens a file (UTF-8 or one byte a character, by the bytes), styled in the
// background on this thread and on the lexing threads, painted at the end,
// edited and styled again. Any failed assertion of the lexer ends the run; so
// does styling that does not reach the end.

using SB = QsciScintillaBase;

namespace {

void StyledToTheEnd(QsciScintilla &ed, const Restyler &restyler)
{
    if (!WaitFor([&] { return !restyler.HasWork(); }, 600000)) std::abort();
    if (ed.SendScintilla(SB::SCI_GETENDSTYLED) != ed.SendScintilla(SB::SCI_GETLENGTH)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // For the whole run, and never destroyed: the process ends from inside
    // the fuzzer's driver, after Qt's own globals are gone.
    new QApplication(*argc, *argv);
    return 0;
}

// The first byte chooses: the threads in small pieces or not, folding, a paint
// at the end first, and where the edit goes; the rest is the document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    QsciScintilla ed;
    ed.resize(400, 300);
    ed.setLexer(new CHtmlLexer(&ed));
    if (flags & 2) ed.setFolding(QsciScintilla::BoxedTreeFoldStyle);
    ed.SendScintilla(SB::SCI_SETCODEPAGE, IsValidUtf8(bytes) ? int(SB::SC_CP_UTF8) : 0);
    auto *restyler = new Restyler(&ed);
    Restyler::Parallel parallel{1L << 40, {}};
    if (flags & 1) parallel = {1, {2048, 512, 128, 2}};
    restyler->SetParallel(parallel);
    ed.SendScintilla(SB::SCI_SETMODEVENTMASK, 0L);
    ed.SendScintilla(SB::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    ed.show();
    restyler->Start();
    if (flags & 4) {
        ed.SendScintilla(SB::SCI_DOCUMENTEND);
        ed.viewport()->repaint();
    }
    StyledToTheEnd(ed, *restyler);

    // An edit somewhere, a piece of the document itself typed there; then undone.
    const unsigned long at = static_cast<unsigned long>(bytes.size() * (flags >> 3) / 32);
    ed.SendScintilla(SB::SCI_INSERTTEXT, at, bytes.left(64).constData());
    StyledToTheEnd(ed, *restyler);
    ed.SendScintilla(SB::SCI_DELETERANGE, at / 2, std::min<long>(bytes.size() / 4, 4096));
    StyledToTheEnd(ed, *restyler);
    ed.SendScintilla(SB::SCI_UNDO);
    StyledToTheEnd(ed, *restyler);
    return 0;
}
