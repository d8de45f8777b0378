/*
 * Converts both ways between the stored LogFont and a QFont, and picks the font the editors show.
 * DisplayFontFor builds on FontFromLogFont, so the desktop font it may return instead gets a size
 * already brought into range. Both directions read the same family table.
 */
#include "displayfont.h"
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDefaultPixels = 13;
constexpr int kMaxPixels = 400;   // beyond this a text editor is unusable and drawing slows to a crawl

constexpr uint8_t kFixedPitch = 1, kVariablePitch = 2;
struct FamilyHint {
    uint8_t family;
    QFont::StyleHint hint;
};
const FamilyHint kFamilies[] = {
    {0x10, QFont::Serif}, {0x20, QFont::SansSerif}, {0x30, QFont::TypeWriter},
    {0x40, QFont::Cursive}, {0x50, QFont::Decorative},
};
} // namespace

QFont FontFromLogFont(const LogFont &lf)
{
    QFont f(lf.faceName.isEmpty() ? QStringLiteral("Courier") : lf.faceName);
    // The sign of the height is dropped, so -16 and 16 both give 16 pixels; widening to 64 bits
    // first keeps the smallest 32-bit value from overflowing.
    const int64_t h = std::llabs(static_cast<int64_t>(lf.height));
    f.setPixelSize(h == 0 ? kDefaultPixels : static_cast<int>(std::clamp<int64_t>(h, 1, kMaxPixels)));
    f.setWeight(lf.weight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::clamp(lf.weight, 1, 1000)));
    f.setItalic(lf.italic != 0);
    f.setUnderline(lf.underline != 0);
    f.setStrikeOut(lf.strikeOut != 0);
    const bool fixed = (lf.pitchAndFamily & 3) == kFixedPitch;
    f.setFixedPitch(fixed);
    QFont::StyleHint hint = fixed ? QFont::Monospace : QFont::AnyStyle;
    // A family match overrides the hint taken from the pitch: 0x11 is fixed pitch yet ends as
    // Serif. Without a match the pitch's hint stands.
    for (const FamilyHint &fh : kFamilies)
        if ((lf.pitchAndFamily & 0xF0) == fh.family) hint = fh.hint;
    f.setStyleHint(hint);
    return f;
}

QFont DisplayFontFor(const LogFont &lf, bool chosen)
{
    const QFont described = FontFromLogFont(lf);
    if (chosen || lf != LogFont()) return described;
    QFont desktop = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    desktop.setPixelSize(described.pixelSize());
    return desktop;
}

LogFont LogFontFromFont(const QFont &font, double dpi, const LogFont &base)
{
    LogFont lf = base;
    // A font sized in points has a pixel size of -1 and is converted: 10 points at 96 dpi make
    // 13.33, stored as -13.
    const int px = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
    lf.height = -std::max(px, 1);
    lf.weight = font.weight();
    lf.italic = font.italic();
    lf.underline = font.underline();
    lf.strikeOut = font.strikeOut();
    uint8_t family = 0;
    for (const FamilyHint &fh : kFamilies)
        if (font.styleHint() == fh.hint) family = fh.family;
    // The table lacks Monospace, the hint FontFromLogFont gives a fixed font without a listed
    // family.
    if (font.styleHint() == QFont::Monospace) family = 0x30;
    lf.pitchAndFamily = family | (QFontInfo(font).fixedPitch() ? kFixedPitch : kVariablePitch);
    lf.faceName = font.family().left(LogFont::kMaxFaceName);
    return lf;
}
