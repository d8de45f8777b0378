/*
 * Runs Scintilla's HTML or XML lexer over plain text held in memory, with no editor control behind
 * it. An in-memory document answers the lexer's questions about text and lines and puts the
 * styles, line states and fold levels it sets straight into the caller's output. A lexer is
 * created and configured once, from a setup, and then reused for any number of runs. A run either
 * starts from a cleared output, continues from a given line over an output kept from before, or
 * works on a document that the caller supplies.
 */
#include "piecelexer.h"
#include "core/webdata.h"
#include <ILexer.h>
#include <LexerModule.h>
#include <Scintilla.h>
#include <algorithm>
#include <cstring>
#include <sstream>

using namespace Scintilla;
extern LexerModule lmHTML;   // LexHTML.cpp defines them outside the namespace
extern LexerModule lmXML;

namespace {

// The document the lexer sees: the piece's text, and the styles, line states
// and fold levels it writes, with the answers Scintilla's own document gives
// (a fresh document's styles are 0, its line states 0, its levels the base).
class PieceDocument : public IDocument {
public:
    // `keep`: what `out` holds stays, as a document styled before has it.
    PieceDocument(const char *text, long length, int codePage, PieceLexer::Output &out, bool keep = false)
        : text_(text), length_(length), codePage_(codePage), out_(out)
    {
        lineStarts_.push_back(0);
        // A CR directly before an LF starts no line of its own, so "a\r\nb" gives the starts 0 and
        // 3. A lone CR, also as the last byte, does. Text that ends in a line break gets a last,
        // empty line that starts at length.
        for (long i = 0; i < length; ++i) {
            const char c = text[i];
            if (c == '\n' || (c == '\r' && (i + 1 >= length || text[i + 1] != '\n'))) lineStarts_.push_back(i + 1);
        }
        const size_t lines = lineStarts_.size();
        if (keep) {
            // Resizing keeps the entries by index and gives defaults to the new ones only. After
            // an edit the entries behind it may therefore belong to other text, until the lexer
            // writes over them.
            out_.styles.resize(length, 0);
            out_.lineStates.resize(lines, 0);
            out_.foldLevels.resize(lines, SC_FOLDLEVELBASE);
        } else {
            out_.styles.assign(length, 0);
            out_.lineStates.assign(lines, 0);
            out_.foldLevels.assign(lines, SC_FOLDLEVELBASE);
        }
    }

    // Tells the lexer to keep to the basic document interface, the only one this class implements.
    int SCI_METHOD Version() const override { return dvOriginal; }
    void SCI_METHOD SetErrorStatus(int) override {}
    Sci_Position SCI_METHOD Length() const override { return length_; }
    void SCI_METHOD GetCharRange(char *buffer, Sci_Position position, Sci_Position n) const override
    {
        if (n <= 0 || position < 0 || position + n > length_) return;   // as the control's buffer does
        std::memcpy(buffer, text_ + position, n);
    }
    char SCI_METHOD StyleAt(Sci_Position position) const override
    {
        return position >= 0 && position < length_ ? out_.styles[position] : 0;
    }
    Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override
    {
        const auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
        return std::max<Sci_Position>(0, it - lineStarts_.begin() - 1);
    }
    Sci_Position SCI_METHOD LineStart(Sci_Position line) const override
    {
        if (line < 0) return 0;
        // A line past the last starts at the text's end, so the start of line + 1 is the end of
        // any line, the last included.
        return line < Lines() ? lineStarts_[line] : length_;
    }
    int SCI_METHOD GetLevel(Sci_Position line) const override
    {
        return line >= 0 && line < Lines() ? out_.foldLevels[line] : SC_FOLDLEVELBASE;
    }
    int SCI_METHOD SetLevel(Sci_Position line, int level) override
    {
        if (line < 0 || line >= Lines()) return SC_FOLDLEVELBASE;
        // The caller gets the level the line had before, as with line states below.
        return std::exchange(out_.foldLevels[line], level);
    }
    int SCI_METHOD GetLineState(Sci_Position line) const override
    {
        return line >= 0 && line < Lines() ? out_.lineStates[line] : 0;
    }
    int SCI_METHOD SetLineState(Sci_Position line, int state) override
    {
        if (line < 0 || line >= Lines()) return 0;
        return std::exchange(out_.lineStates[line], state);
    }
    void SCI_METHOD StartStyling(Sci_Position position, char) override { endStyled_ = position; }
    bool SCI_METHOD SetStyleFor(Sci_Position n, char style) override
    {
        // What runs past the text is cut off, yet the styling position moves on by all of n. With
        // 10 bytes, position 8 and n 5, two styles are written and the position becomes 13; the
        // next call then writes none.
        const long from = std::clamp<long>(endStyled_, 0, length_);
        std::fill_n(out_.styles.begin() + from, std::clamp<long>(n, 0, length_ - from), style);
        endStyled_ += n;
        return true;
    }
    bool SCI_METHOD SetStyles(Sci_Position n, const char *styles) override
    {
        const long from = std::clamp<long>(endStyled_, 0, length_);
        std::copy_n(styles, std::clamp<long>(n, 0, length_ - from), out_.styles.begin() + from);
        endStyled_ += n;
        return true;
    }
    void SCI_METHOD DecorationSetCurrentIndicator(int) override {}
    void SCI_METHOD DecorationFillRange(Sci_Position, int, Sci_Position) override {}
    void SCI_METHOD ChangeLexerState(Sci_Position, Sci_Position) override {}
    int SCI_METHOD CodePage() const override { return codePage_; }
    // The editor uses UTF-8 or a single-byte code page, never a double-byte one.
    bool SCI_METHOD IsDBCSLeadByte(char) const override { return false; }
    const char *SCI_METHOD BufferPointer() override { return text_; }
    int SCI_METHOD GetLineIndentation(Sci_Position line) override
    {
        int indent = 0;
        // A tab moves to the next multiple of 8: two spaces and a tab give 8, one more space 9.
        for (long p = LineStart(line); p < length_ && (text_[p] == ' ' || text_[p] == '\t'); ++p)
            indent = text_[p] == ' ' ? indent + 1 : (indent / 8 + 1) * 8;
        return indent;
    }

private:
    long Lines() const { return long(lineStarts_.size()); }

    // The text isn't copied, and the output below is a reference: both must outlive this object.
    const char *text_;
    long length_;
    int codePage_;
    PieceLexer::Output &out_;
    std::vector<long> lineStarts_;
    long endStyled_ = 0;
};

// A Scintilla lexer is freed through its own Release, not with delete.
struct LexerRelease {
    void operator()(ILexer *lexer) const { lexer->Release(); }
};

} // namespace

struct PieceLexer::Impl {
    int codePage = 0;
    std::unique_ptr<ILexer, LexerRelease> lexer;
};

const std::vector<std::string> &PieceLexer::PropertyNames()
{
    // Filled on the first call, which C++ makes safe from several threads, and kept for the rest
    // of the program. The lexer made here only supplies the names, one to a line.
    static const std::vector<std::string> names = [] {
        std::unique_ptr<ILexer, LexerRelease> lexer(lmHTML.Create());
        std::vector<std::string> list;
        std::istringstream text(lexer->PropertyNames());
        for (std::string name; std::getline(text, name);)
            if (!name.empty()) list.push_back(name);
        return list;
    }();
    return names;
}

PieceLexer::PieceLexer(const Setup &setup) : impl_(std::make_unique<Impl>())
{
    impl_->codePage = setup.codePage;
    impl_->lexer.reset((setup.xml ? lmXML : lmHTML).Create());
    for (const auto &[key, value] : setup.properties) impl_->lexer->PropertySet(key.c_str(), value.c_str());
    for (int set = 0; set < int(setup.keywords.size()); ++set)
        impl_->lexer->WordListSet(set, setup.keywords[set].c_str());
    // The lexer's sets for CSS: the property names and the named colours.
    if (setup.keywords[6].empty()) impl_->lexer->WordListSet(6, webdata::CssPropertyWordList().c_str());
    if (setup.keywords[7].empty()) impl_->lexer->WordListSet(7, webdata::CssColourWordList().c_str());
}

PieceLexer::~PieceLexer() = default;

void PieceLexer::Lex(const char *text, long length, Output &out)
{
    PieceDocument doc(text, length, impl_->codePage, out);
    Lex(doc, 0, length, 0);
}

void PieceLexer::Lex(IDocument &document, long start, long length, int initStyle)
{
    if (length <= 0) return;
    impl_->lexer->Lex(start, length, initStyle, &document);
    // Folding comes after styling, since a Scintilla folder may read the styles just written.
    impl_->lexer->Fold(start, length, initStyle, &document);
}

void PieceLexer::LexFromLine(const char *text, long length, long line, Output &out)
{
    PieceDocument doc(text, length, impl_->codePage, out, true);
    const long start = doc.LineStart(line);
    // True for a line past the last, or an empty last one: nothing is lexed, though the output has
    // already been fitted to the new length.
    if (start >= length) return;
    // The style before the line, as the control passes it: read as a char.
    const int initStyle = start > 0 ? out.styles[start - 1] : 0;
    impl_->lexer->Lex(start, length - start, initStyle, &doc);
    impl_->lexer->Fold(start, length - start, initStyle, &doc);
}
