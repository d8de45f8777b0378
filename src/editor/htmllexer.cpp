#include "htmllexer.h"
#include "editor/html5names.h"

const char *CHtmlLexer::keywords(int set) const
{
    // Set 1 holds the HTML element and attribute names.
    if (set != 1) return QsciLexerHTML::keywords(set);
    static const QByteArray names = WithHtml5Names(QsciLexerHTML::keywords(1));
    return names.constData();
}
