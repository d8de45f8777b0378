#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

class QPalette;
class QsciLexer;

// The look of every style a lexer uses, derived from the palette of the view:
// the lexer's own colours are made for dark text on white paper; on another
// paper each keeps its hue and takes a lightness that reads on that paper, the
// plain text takes the palette's text colour, and tinted backgrounds (script
// blocks, CDATA) become the same tint of the palette's base.
struct StyleLook {
    int style;
    QString description;
    QColor fore;
    QColor paper;
    QFont font;
};

// Contrast below this is hard to read (the WCAG figure for body text).
inline constexpr double kMinStyleContrast = 4.5;

// Every style of `lexer` with a description, in number order.
std::vector<StyleLook> StyleTable(const QsciLexer &lexer, const QPalette &palette);

// Gives the lexer the table's colours.
void ApplyStyleTable(QsciLexer &lexer, const QPalette &palette);

// The WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor &a, const QColor &b);
