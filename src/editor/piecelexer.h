#pragma once
#include <QtGlobal>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Scintilla {
class IDocument;
}

// Scintilla's HTML lexer, our copy of it, run over a piece of text outside any
// control, so that it can run on any thread: each PieceLexer is used by one
// thread at a time. The control styles its own document with it too (see
// CHtmlLexer), so both write the same styles.
class PieceLexer {
public:
    struct Setup {
        int codePage = 0;
        std::vector<std::pair<std::string, std::string>> properties;
        std::array<std::string, 9> keywords;   // by Scintilla's set number; CSS's from the web data when empty
        bool xml = false;                      // the lexer's XML mode: no element is unknown, no CSS
        bool operator==(const Setup &) const = default;
    };
    struct Output {
        std::vector<char> styles;      // one a byte
        std::vector<int> lineStates;   // one a line
        std::vector<int> foldLevels;

        // Positions and lines count from the piece's start. A wrong offset
        // would read past the piece: debug builds stop there.
        const char *StylesAt(long at, long n) const
        {
            Q_ASSERT(at >= 0 && n >= 0 && at + n <= long(styles.size()));
            return styles.data() + at;
        }
        const int *LineStatesAt(long line, long n) const
        {
            Q_ASSERT(line >= 0 && n >= 0 && line + n <= long(lineStates.size()));
            return lineStates.data() + line;
        }
        int LineState(long line) const
        {
            Q_ASSERT(line >= 0 && line < long(lineStates.size()));
            return lineStates[size_t(line)];
        }
        int FoldLevel(long line) const
        {
            Q_ASSERT(line >= 0 && line < long(foldLevels.size()));
            return foldLevels[size_t(line)];
        }
        long Lines() const { return long(lineStates.size()); }
    };

    // The names of the properties the lexer reads.
    static const std::vector<std::string> &PropertyNames();

    explicit PieceLexer(const Setup &setup);
    ~PieceLexer();
    PieceLexer(const PieceLexer &) = delete;
    PieceLexer &operator=(const PieceLexer &) = delete;

    // Lexes the whole of `text` as a document of its own.
    void Lex(const char *text, long length, Output &out);
    // Lexes [start, start + length) of a document kept elsewhere, from the
    // style `initStyle` before it, as Scintilla lexes its own documents.
    void Lex(Scintilla::IDocument &document, long start, long length, int initStyle);
    // Lexes `text` again from the start of line `line` on, as the control does
    // after an edit there: `out` holds what lexing it wrote, and what it holds
    // before that line (styles, line states, the line's level) is where the
    // lexer starts from.
    void LexFromLine(const char *text, long length, long line, Output &out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
