#pragma once
#include "core/textencoding.h"
#include <QByteArray>

// Make Uppercase and Make Lowercase on a selection's bytes, tags and content
// alike.
//
// UTF-8: every letter that has a case is converted, with Unicode's full
// mappings (so the length may change, e.g. "ß" upper-cases to "SS"); bytes that
// are not valid UTF-8 pass through unchanged.
// Single-byte: windows-1252 letters whose other case also exists in
// windows-1252 are converted; every other byte stays, so the length is kept.
QByteArray ToUpperCase(const QByteArray &text, TextEncoding encoding);
QByteArray ToLowerCase(const QByteArray &text, TextEncoding encoding);
