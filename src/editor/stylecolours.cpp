#include "stylecolours.h"
#include <Qsci/qscilexer.h>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxStyle = 255;

double Luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

bool IsDark(const QColor &c) { return Luminance(c) < 0.18; }

// A lexer's paper is white with, for some styles, a light tint: the same tint
// over the palette's base, fainter on a dark base.
QColor DerivedPaper(const QColor &designed, const QColor &base)
{
    const int strength = IsDark(base) ? 3 : 1;
    const auto tint = [&](int d, int b) { return std::clamp(b - (255 - d) / strength, 0, 255); };
    return QColor(tint(designed.red(), base.red()), tint(designed.green(), base.green()), tint(designed.blue(), base.blue()));
}

// The designed hue and saturation, at the lightness nearest the designed one
// that reads on `paper`: lightness mirrored on a dark paper, then moved away
// from the paper until the contrast is enough.
QColor DerivedFore(const QColor &designed, const QColor &paper)
{
    const bool dark = IsDark(paper);
    if (!dark && ContrastRatio(designed, paper) >= kMinStyleContrast) return designed;
    float h, s, l, a;
    designed.getHslF(&h, &s, &l, &a);
    if (dark) l = 1.0f - l;
    QColor c = QColor::fromHslF(h, s, l);
    for (int step = 0; step < 100 && ContrastRatio(c, paper) < kMinStyleContrast; ++step) {
        l = std::clamp(l + (dark ? 0.02f : -0.02f), 0.0f, 1.0f);
        c = QColor::fromHslF(h, s, l);
    }
    return QColor(c.rgb());   // eight bits a channel, as the control keeps them
}

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<StyleLook> StyleTable(const QsciLexer &lexer, const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    std::vector<StyleLook> table;
    for (int style = 0; style <= kMaxStyle; ++style) {
        const QString description = lexer.description(style);
        if (description.isEmpty()) continue;
        const QColor designed = lexer.defaultColor(style);
        const QColor paper = DerivedPaper(lexer.defaultPaper(style), base);
        // Black is the plain text: the palette's own, when it reads there.
        const QColor fore = designed == Qt::black && ContrastRatio(text, paper) >= kMinStyleContrast
                                ? text
                                : DerivedFore(designed, paper);
        table.push_back({style, description, fore, paper, lexer.defaultFont(style)});
    }
    return table;
}

void ApplyStyleTable(QsciLexer &lexer, const QPalette &palette)
{
    // Styles without colours of their own take the lexer's defaults, which
    // this sets too: the table is read with the designed ones, black on white.
    lexer.setDefaultColor(Qt::black);
    lexer.setDefaultPaper(Qt::white);
    const std::vector<StyleLook> table = StyleTable(lexer, palette);
    lexer.setDefaultColor(palette.color(QPalette::Text));
    lexer.setDefaultPaper(palette.color(QPalette::Base));
    for (const StyleLook &look : table) {
        lexer.setColor(look.fore, look.style);
        lexer.setPaper(look.paper, look.style);
    }
}
