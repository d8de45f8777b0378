#pragma once
#include "core/appsettings.h"
#include <QFont>

// Converts between the stored font description and a QFont. Any stored value
// gives a usable font: sizes are brought into a range the editor can draw.
QFont FontFromLogFont(const LogFont &lf);
// The font the editors show and print with. While nobody chose a font (with
// Change Display Font, `chosen`) and the description is still the first
// start's Courier, that is the desktop's own fixed-width font at the
// description's size: Courier is mapped to a thin clone on most desktops.
QFont DisplayFontFor(const LogFont &lf, bool chosen);
// The fields a QFont carries come from `font`; the others (width, escapement,
// character set, precisions, quality) from `base`.
LogFont LogFontFromFont(const QFont &font, double dpi = 96.0, const LogFont &base = LogFont());
