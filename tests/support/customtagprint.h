#pragma once
#include "customtags/customtaglist.h"
#include <ostream>

// Failure messages show a tag's fields, line breaks escaped, instead of its bytes.
inline void PrintTo(const CCustomTag &t, std::ostream *os)
{
    auto shown = [](QString s) { return s.replace("\r", "\\r").replace("\n", "\\n").toStdString(); };
    *os << "{start \"" << shown(t.startText) << "\", end \"" << shown(t.endText) << "\", name \"" << shown(t.name)
        << "\", id " << t.commandId << "}";
}
