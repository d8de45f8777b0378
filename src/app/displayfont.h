#pragma once
#include "appsettings.h"
#include <QFont>

// Converts between the stored font description and a QFont. Any stored value
// gives a usable font: sizes are brought into a range the editor can draw.
QFont FontFromLogFont(const LogFont &lf);
LogFont LogFontFromFont(const QFont &font, double dpi = 96.0);
