#include "editor/piecelexer.h"
#include <cstdlib>

// Any bytes, lexed with folding on or off, tags cased or not, as UTF-8 or a
// single-byte page: a style for every byte, a state and a level for every line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    const uint8_t flags = data[0];
    const char *text = reinterpret_cast<const char *>(data + 1);
    const long length = long(size - 1);
    PieceLexer::Setup setup;
    setup.codePage = flags & 1 ? 65001 : 0;
    setup.properties = {{"fold", flags & 2 ? "1" : "0"}, {"fold.html", "1"}, {"html.tags.case.sensitive", flags & 4 ? "1" : "0"}};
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
    return 0;
}
