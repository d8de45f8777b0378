#include "htmllexer.h"
#include "editor/html5names.h"
#include "editor/parallellex.h"
#include <ILexer.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstring>

using SB = QsciScintillaBase;

namespace {

// The control's document as the lexer sees it, with the answers the control
// gives its own lexers; the text does not change while the lexer runs.
class ControlDocument : public Scintilla::IDocument {
public:
    explicit ControlDocument(const QsciScintillaBase &ed)
        : ed_(ed), length_(S(SB::SCI_GETLENGTH)), lines_(S(SB::SCI_GETLINECOUNT)), codePage_(int(S(SB::SCI_GETCODEPAGE)))
    {
    }

    // The same interface as the threads' pieces give the lexer (PieceLexer).
    int SCI_METHOD Version() const override { return Scintilla::dvOriginal; }
    void SCI_METHOD SetErrorStatus(int) override {}
    Sci_Position SCI_METHOD Length() const override { return length_; }
    void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position n) const override
    {
        if (n <= 0 || position < 0 || position + n > length_) return;   // as the control's buffer does
        std::memcpy(buffer, reinterpret_cast<const char *>(S(SB::SCI_GETRANGEPOINTER, position, n)), n);
    }
    char SCI_METHOD StyleAt(Sci_Position position) const override { return char(S(SB::SCI_GETSTYLEAT, position)); }
    Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override
    {
        return position <= 0 ? 0 : S(SB::SCI_LINEFROMPOSITION, position);
    }
    Sci_Position SCI_METHOD LineStart(Sci_Position line) const override
    {
        return line <= 0 ? 0 : line >= lines_ ? length_ : S(SB::SCI_POSITIONFROMLINE, line);
    }
    int SCI_METHOD GetLevel(Sci_Position line) const override { return int(S(SB::SCI_GETFOLDLEVEL, line)); }
    int SCI_METHOD SetLevel(Sci_Position line, int level) override
    {
        const int previous = GetLevel(line);
        S(SB::SCI_SETFOLDLEVEL, line, level);
        return previous;
    }
    int SCI_METHOD GetLineState(Sci_Position line) const override { return int(S(SB::SCI_GETLINESTATE, line)); }
    int SCI_METHOD SetLineState(Sci_Position line, int state) override { return int(S(SB::SCI_SETLINESTATE, line, state)); }
    void SCI_METHOD StartStyling(Sci_Position position, char) override { S(SB::SCI_STARTSTYLING, position, 0); }
    bool SCI_METHOD SetStyleFor(Sci_Position n, char style) override
    {
        S(SB::SCI_SETSTYLING, n, static_cast<unsigned char>(style));
        return true;
    }
    bool SCI_METHOD SetStyles(Sci_Position n, const char *styles) override
    {
        ed_.SendScintilla(SB::SCI_SETSTYLINGEX, static_cast<unsigned long>(n), styles);
        return true;
    }
    // The HTML lexer marks no indicators.
    void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
    void SCI_METHOD DecorationFillRange(Sci_Position, int, Sci_Position) override {}
    void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) override { S(SB::SCI_CHANGELEXERSTATE, start, end); }
    int SCI_METHOD CodePage() const override { return codePage_; }
    // UTF-8 or a single-byte page: no lead bytes.
    bool SCI_METHOD IsDBCSLeadByte(char) const override { return false; }
    const char *SCI_METHOD BufferPointer() override
    {
        return reinterpret_cast<const char *>(S(SB::SCI_GETCHARACTERPOINTER));
    }
    int SCI_METHOD GetLineIndentation(Sci_Position line) override { return int(S(SB::SCI_GETLINEINDENTATION, line)); }

private:
    long S(unsigned int msg, long w = 0, long l = 0) const { return ed_.SendScintilla(msg, static_cast<unsigned long>(w), l); }

    const QsciScintillaBase &ed_;
    long length_;
    long lines_;
    int codePage_;
};

} // namespace

CHtmlLexer::~CHtmlLexer() = default;

const char *CHtmlLexer::keywords(int set) const
{
    // Set 1 holds the HTML element and attribute names.
    if (set != 1) return QsciLexerHTML::keywords(set);
    static const QByteArray names = WithHtml5Names(QsciLexerHTML::keywords(1));
    return names.constData();
}

int CHtmlLexer::lexerId() const { return SB::SCLEX_CONTAINER; }

void CHtmlLexer::setEditor(QsciScintilla *ed)
{
    disconnect(styleNeeded_);
    copy_.reset();
    QsciLexerHTML::setEditor(ed);
    if (ed) styleNeeded_ = connect(ed, &SB::SCN_STYLENEEDED, this, [this](int position) { StyleTo(position); });
}

void CHtmlLexer::FollowSetup()
{
    QsciScintilla *ed = editor();
    if (!ed) return;
    PieceLexer::Setup now = ParallelLexer::SetupOf(ed);
    if (copy_ && now == setup_) return;
    copy_ = std::make_unique<PieceLexer>(now);
    setup_ = std::move(now);
    ed->SendScintilla(SB::SCI_STARTSTYLING, 0UL, 0L);
}

void CHtmlLexer::StyleTo(long position)
{
    // Asked again while it styles (a new fold point makes the control look for
    // the end of its block): the control's own lexers are not run twice either.
    QsciScintilla *ed = editor();
    if (!ed || styling_) return;
    styling_ = true;
    FollowSetup();
    const long start = ed->SendScintilla(SB::SCI_POSITIONFROMLINE,
                                         ed->SendScintilla(SB::SCI_LINEFROMPOSITION, ed->SendScintilla(SB::SCI_GETENDSTYLED)));
    const long end = std::min(position, ed->SendScintilla(SB::SCI_GETLENGTH));
    if (start < end) {
        const int initStyle = start > 0 ? char(ed->SendScintilla(SB::SCI_GETSTYLEAT, start - 1)) : 0;
        ControlDocument document(*ed);
        copy_->Lex(document, start, end - start, initStyle);
    }
    styling_ = false;
}
