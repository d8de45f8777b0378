#pragma once
#include "core/appsettings.h"
#include <QFont>

// Converts between the stored font description and a QFont. Any stored value
// gives a usable font: sizes are brought into a range the editor can draw.
QFont FontFromLogFont(const LogFont &lf);
// The fields a QFont carries come from `font`; the others (width, escapement,
// character set, precisions, quality) from `base`.
LogFont LogFontFromFont(const QFont &font, double dpi = 96.0, const LogFont &base = LogFont());
