#include "htmllexer.h"
#include "editor/html5names.h"
#include "editor/lexeroutput.h"
#include "editor/parallellex.h"
#include <ILexer.h>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using SB = QsciScintillaBase;

namespace {

// Line states or fold levels the lexer wrote, over a run of lines: a line not
// written reads as the control holds it, and one between two written lines
// holds the control's value, so that writing the run back changes only what
// the lexer wrote.
class WrittenLines {
public:
    WrittenLines(const QsciScintillaBase &ed, unsigned int get, long lines) : ed_(ed), get_(get), lines_(lines) {}

    int Get(long line) const
    {
        return line >= first_ && line < first_ + long(values_.size()) ? values_[size_t(line - first_)] : Control(line);
    }
    int Set(long line, int value)
    {
        if (line < 0 || line >= lines_) return 0;
        if (values_.empty()) first_ = line;
        while (line < first_) values_.insert(values_.begin(), Control(--first_));
        while (line >= first_ + long(values_.size())) values_.push_back(Control(first_ + long(values_.size())));
        return std::exchange(values_[size_t(line - first_)], value);
    }
    long First() const { return first_; }
    const std::vector<int> &Values() const { return values_; }

private:
    int Control(long line) const { return int(ed_.SendScintilla(get_, static_cast<unsigned long>(line))); }

    const QsciScintillaBase &ed_;
    unsigned int get_;
    long lines_;
    long first_ = 0;
    std::vector<int> values_;
};

// The control's document as the lexer sees it, with the answers the control
// gives its own lexers; what the lexer writes is kept aside, read back where
// the lexer asks for it, and written into the control in bulk at the end.
// The text does not change while the lexer runs.
class LexedDocument : public Scintilla::IDocument {
public:
    explicit LexedDocument(const QsciScintillaBase &ed)
        : ed_(ed), length_(S(SB::SCI_GETLENGTH)), lines_(S(SB::SCI_GETLINECOUNT)), codePage_(int(S(SB::SCI_GETCODEPAGE))),
          states_(ed, SB::SCI_GETLINESTATE, lines_), levels_(ed, SB::SCI_GETFOLDLEVEL, lines_)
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
    char SCI_METHOD StyleAt(Sci_Position position) const override
    {
        if (position >= stylesFrom_ && position < stylesFrom_ + long(styles_.size()))
            return styles_[size_t(position - stylesFrom_)];
        return ControlStyle(position);
    }
    Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override
    {
        return position <= 0 ? 0 : S(SB::SCI_LINEFROMPOSITION, position);
    }
    Sci_Position SCI_METHOD LineStart(Sci_Position line) const override
    {
        return line <= 0 ? 0 : line >= lines_ ? length_ : S(SB::SCI_POSITIONFROMLINE, line);
    }
    int SCI_METHOD GetLevel(Sci_Position line) const override { return levels_.Get(line); }
    int SCI_METHOD SetLevel(Sci_Position line, int level) override { return levels_.Set(line, level); }
    int SCI_METHOD GetLineState(Sci_Position line) const override { return states_.Get(line); }
    int SCI_METHOD SetLineState(Sci_Position line, int state) override { return states_.Set(line, state); }
    void SCI_METHOD StartStyling(Sci_Position position, char) override { styleAt_ = position; }
    bool SCI_METHOD SetStyleFor(Sci_Position n, char style) override
    {
        std::fill_n(Room(n), std::clamp<long>(n, 0, length_ - std::clamp<long>(styleAt_, 0, length_)), style);
        styleAt_ += n;
        return true;
    }
    bool SCI_METHOD SetStyles(Sci_Position n, const char *styles) override
    {
        std::copy_n(styles, std::clamp<long>(n, 0, length_ - std::clamp<long>(styleAt_, 0, length_)), Room(n));
        styleAt_ += n;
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

    // Everything the lexer wrote.
    OutputRun Output() const
    {
        OutputRun run;
        run.from = stylesFrom_;
        run.styles = styles_.data();
        run.length = long(styles_.size());
        run.stateLine = states_.First();
        run.lineStates = states_.Values().data();
        run.states = long(states_.Values().size());
        run.levelLine = levels_.First();
        run.foldLevels = levels_.Values().data();
        run.levels = long(levels_.Values().size());
        return run;
    }

private:
    long S(unsigned int msg, long w = 0, long l = 0) const { return ed_.SendScintilla(msg, static_cast<unsigned long>(w), l); }
    char ControlStyle(long position) const { return char(S(SB::SCI_GETSTYLEAT, position)); }

    // Where the next `n` styles go; the styles kept stay one run, the control's
    // own filling any gap.
    char *Room(long n)
    {
        const long from = std::clamp<long>(styleAt_, 0, length_);
        const long to = std::clamp<long>(from + std::max(0L, n), 0, length_);
        if (styles_.empty()) stylesFrom_ = from;
        while (from < stylesFrom_) styles_.insert(styles_.begin(), ControlStyle(--stylesFrom_));
        while (stylesFrom_ + long(styles_.size()) < to) styles_.push_back(ControlStyle(stylesFrom_ + long(styles_.size())));
        return styles_.data() + (from - stylesFrom_);
    }

    const QsciScintillaBase &ed_;
    long length_;
    long lines_;
    int codePage_;
    long styleAt_ = 0;
    long stylesFrom_ = 0;
    std::vector<char> styles_;
    WrittenLines states_;
    WrittenLines levels_;
};

// The CSS styles, coloured as their HTML kin: property names as attribute
// names, values as attribute values, comments as HTML comments.
// Their numbers are the lexer's SCE_HCSS_* (its SciLexer.h, whose macros
// would clash with the control's names here).
struct CssStyle {
    int style;
    const char *description;
    QRgb colour;
    bool bold;
};

const CssStyle kCssStyles[] = {
    {128, "CSS default", 0x000000, false},
    {129, "CSS element selector", 0x000080, true},
    {130, "CSS class selector", 0x0050a0, false},
    {131, "CSS id selector", 0x0050a0, true},
    {132, "CSS pseudo-class", 0x805000, false},
    {133, "CSS pseudo-element", 0x805000, true},
    {134, "CSS attribute selector", 0x008080, false},
    {135, "CSS operator", 0x000000, true},
    {136, "CSS at-rule", 0x800000, true},
    {137, "CSS property", 0x008080, false},
    {138, "CSS unknown property", 0xd00000, false},
    {139, "CSS value", 0x7f007f, false},
    {140, "CSS number", 0x007000, false},
    {141, "CSS colour", 0x0000d0, false},
    {142, "CSS string", 0x9c4a00, false},
    {143, "CSS !important", 0xc00060, true},
    {144, "CSS comment", 0x808000, false},
};

constexpr int kCssComment = 144;

const CssStyle *CssStyleOf(int style)
{
    for (const CssStyle &c : kCssStyles)
        if (c.style == style) return &c;
    return nullptr;
}

} // namespace

CHtmlLexer::~CHtmlLexer() = default;

QColor CHtmlLexer::defaultColor(int style) const
{
    const CssStyle *css = CssStyleOf(style);
    if (!css) return QsciLexerHTML::defaultColor(style);
    return QColor(css->colour);
}

QFont CHtmlLexer::defaultFont(int style) const
{
    const CssStyle *css = CssStyleOf(style);
    if (!css) return QsciLexerHTML::defaultFont(style);
    if (style == kCssComment) return QsciLexerHTML::defaultFont(HTMLComment);
    QFont f = QsciLexerHTML::defaultFont(Default);
    f.setBold(css->bold);
    return f;
}

QString CHtmlLexer::description(int style) const
{
    const CssStyle *css = CssStyleOf(style);
    return css ? QString::fromLatin1(css->description) : QsciLexerHTML::description(style);
}

const char *CHtmlLexer::language() const { return xml_ ? "XML" : QsciLexerHTML::language(); }

const char *CHtmlLexer::keywords(int set) const
{
    if (xml_) return nullptr;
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

CHtmlLexer *CHtmlLexer::Of(QsciScintillaBase *ed)
{
    auto *view = qobject_cast<QsciScintilla *>(ed);
    return view ? qobject_cast<CHtmlLexer *>(view->lexer()) : nullptr;
}

void CHtmlLexer::StyleTo(long position)
{
    QsciScintilla *ed = editor();
    if (!ed) return;
    Style(ed->SendScintilla(SB::SCI_POSITIONFROMLINE, ed->SendScintilla(SB::SCI_LINEFROMPOSITION, ed->SendScintilla(SB::SCI_GETENDSTYLED))),
          position);
}

void CHtmlLexer::Style(long start, long end)
{
    // Asked again while it styles (a new fold point makes the control look for
    // the end of its block): the control's own lexers are not run twice either.
    QsciScintilla *ed = editor();
    if (!ed || styling_) return;
    styling_ = true;
    FollowSetup();
    // A changed setup restyles from the document's start.
    start = std::min(start, ed->SendScintilla(SB::SCI_POSITIONFROMLINE,
                                              ed->SendScintilla(SB::SCI_LINEFROMPOSITION, ed->SendScintilla(SB::SCI_GETENDSTYLED))));
    end = std::min(end, ed->SendScintilla(SB::SCI_GETLENGTH));
    if (start < end) {
        // Styles are eight bits, and the control answers with a signed char:
        // 128 and up are styles too, not negative ones.
        const int initStyle = start > 0 ? int(ed->SendScintilla(SB::SCI_GETSTYLEAT, start - 1) & 0xff) : 0;
        LexedDocument document(*ed);
        copy_->Lex(document, start, end - start, initStyle);
        WriteOutput(ed, document.Output());
    }
    styling_ = false;
}
