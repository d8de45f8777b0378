#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Scintilla's HTML lexer run over a piece of text outside any control, so that
// it can run on any thread: each PieceLexer is used by one thread at a time.
// It writes what the control's own copy of the lexer writes into a document
// holding just that text.
class PieceLexer {
public:
    struct Setup {
        int codePage = 0;
        std::vector<std::pair<std::string, std::string>> properties;
        std::array<std::string, 9> keywords;   // by Scintilla's set number; CSS's from the web data when empty
        bool operator==(const Setup &) const = default;
    };
    struct Output {
        std::vector<char> styles;      // one a byte
        std::vector<int> lineStates;   // one a line
        std::vector<int> foldLevels;
    };

    // The names of the properties the lexer reads.
    static std::vector<std::string> PropertyNames();

    explicit PieceLexer(const Setup &setup);
    ~PieceLexer();
    PieceLexer(const PieceLexer &) = delete;
    PieceLexer &operator=(const PieceLexer &) = delete;

    // Lexes the whole of `text` as a document of its own.
    void Lex(const char *text, long length, Output &out);
    // Lexes `text` again from the start of line `line` on, as the control does
    // after an edit there: `out` holds what lexing it wrote, and what it holds
    // before that line (styles, line states, the line's level) is where the
    // lexer starts from.
    void LexFromLine(const char *text, long length, long line, Output &out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
