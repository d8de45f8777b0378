#include "editor/piecelexer.h"
#include <cctype>
#include <cstdlib>
#include <string>

// Any bytes, lexed with folding on or off, tags cased or not, as UTF-8 or a
// single-byte page, with CSS or without, as a page or a style sheet: a style
// for every byte, a state and a level for every line. With CSS, lexing again
// from a line start in the middle gives the whole run's styles, wherever it
// does without; and a page without CSS gets the styles it gets without.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    const char *text = reinterpret_cast<const char *>(data + 1);
    const long length = long(size - 1);
    PieceLexer::Setup setup;
    setup.codePage = flags & 1 ? 65001 : 0;
    setup.properties = {{"fold", flags & 2 ? "1" : "0"}, {"fold.html", "1"}, {"html.tags.case.sensitive", flags & 4 ? "1" : "0"},
                        {"lexer.html.css", flags & 8 ? "1" : "0"}, {"lexer.html.css.file", flags & 16 ? "1" : "0"}};
    setup.keywords[0] = "a b body div head html p script style table td tr";
    setup.keywords[1] = "var function if else return";
    PieceLexer lexer(setup);
    PieceLexer::Output out;
    lexer.Lex(text, length, out);
    long lines = 1;
    for (long i = 0; i < length; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= length || text[i + 1] != '\n'))) ++lines;
    if (long(out.styles.size()) != length || long(out.lineStates.size()) != lines || long(out.foldLevels.size()) != lines)
        std::abort();

    if (!(flags & 8)) return 0;
    PieceLexer::Setup released = setup;
    released.properties[3].second = released.properties[4].second = "0";
    // Bytes without the word "style" come out as the released lexer styles them.
    const std::string lower = [&] {
        std::string s(text, length);
        for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    if (!(flags & 16) && lower.find("style") == std::string::npos) {
        PieceLexer plain(released);
        PieceLexer::Output without;
        plain.Lex(text, length, without);
        if (without.styles != out.styles || without.lineStates != out.lineStates || without.foldLevels != out.foldLevels)
            std::abort();
    }

    if (lines < 2) return 0;
    // The released lexer does not always resume where it left off (server code
    // across lines, for one): only where it does is CSS held to it.
    const long line = 1 + long(flags >> 5) % (lines - 1);
    auto resumes = [&](const PieceLexer::Setup &s) {
        PieceLexer whole(s);
        PieceLexer::Output first;
        whole.Lex(text, length, first);
        PieceLexer::Output again = first;
        whole.LexFromLine(text, length, line, again);
        return again.styles == first.styles && again.lineStates == first.lineStates && again.foldLevels == first.foldLevels;
    };
    if (resumes(released) && !resumes(setup)) std::abort();
    return 0;
}
