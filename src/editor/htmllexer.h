#pragma once
#include <Qsci/qscilexerhtml.h>

// The HTML lexer with the element and attribute names of current HTML known.
class CHtmlLexer : public QsciLexerHTML {
    Q_OBJECT
public:
    using QsciLexerHTML::QsciLexerHTML;
    const char *keywords(int set) const override;
};
