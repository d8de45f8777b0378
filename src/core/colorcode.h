#pragma once
#include <QString>
#include <array>
#include <cstdint>

class ProfileStore;

// A colour value: red in bits 0-7, green in 8-15, blue in 16-23, top byte 0.
using COLORREF = uint32_t;

constexpr COLORREF MakeColorRef(int red, int green, int blue)
{
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int RedOf(COLORREF c) { return c & 0xFF; }
constexpr int GreenOf(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(COLORREF c) { return (c >> 16) & 0xFF; }

// The colour chooser's list, in list order. 127 and 191 stand where the usual
// HTML names have 128 and 192.
struct NamedColor {
    const char *name;
    COLORREF color;
};
inline constexpr std::array<NamedColor, 16> NamedColorTable = {{
    {"Aqua", MakeColorRef(0, 255, 255)},
    {"Black", MakeColorRef(0, 0, 0)},
    {"Blue", MakeColorRef(0, 0, 255)},
    {"Fuchsia", MakeColorRef(255, 0, 255)},
    {"Gray", MakeColorRef(127, 127, 127)},
    {"Green", MakeColorRef(0, 127, 0)},
    {"Lime", MakeColorRef(0, 255, 0)},
    {"Maroon", MakeColorRef(127, 0, 0)},
    {"Navy", MakeColorRef(0, 0, 127)},
    {"Olive", MakeColorRef(127, 127, 0)},
    {"Purple", MakeColorRef(127, 0, 127)},
    {"Red", MakeColorRef(255, 0, 0)},
    {"Silver", MakeColorRef(191, 191, 191)},
    {"Teal", MakeColorRef(0, 127, 127)},
    {"White", MakeColorRef(255, 255, 255)},
    {"Yellow", MakeColorRef(255, 255, 0)},
}};

// The text form of a colour in HTML: "#" and two upper-case hexadecimal digits
// each of red, green and blue, red first ("#FF8000").
QString FormatColorCode(COLORREF color);

// The sixteen custom colours of the colour dialog, kept in "Custom Colors"
// values "0" to "15"; a missing value is black.
using CustomColors = std::array<COLORREF, 16>;
inline const QString kCustomColorsSection = QStringLiteral("Custom Colors");
CustomColors LoadCustomColors(const ProfileStore &store);
void SaveCustomColors(ProfileStore &store, const CustomColors &colors);
