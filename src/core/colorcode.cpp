/*
 * Formats a colour as HTML text, and moves the custom colour list between its array and the
 * profile store, where each array index is the value name.
 */
#include "colorcode.h"
#include "core/profilestore.h"

QString FormatColorCode(COLORREF color)
{
    // The masks keep each part within 0 to 255, so two digits suffice: 0x0080FF gives "#FF8000".
    return QString::asprintf("#%2.2X%2.2X%2.2X", RedOf(color), GreenOf(color), BlueOf(color));
}

CustomColors LoadCustomColors(const ProfileStore &store)
{
    CustomColors colors{};
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = static_cast<COLORREF>(store.GetProfileInt(kCustomColorsSection, QString::number(i), 0));
    return colors;
}

void SaveCustomColors(ProfileStore &store, const CustomColors &colors)
{
    for (size_t i = 0; i < colors.size(); ++i)
        store.WriteProfileInt(kCustomColorsSection, QString::number(i), static_cast<int32_t>(colors[i]));
}
