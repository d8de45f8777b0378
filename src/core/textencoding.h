#pragma once
#include <QByteArray>
#include <QString>

// How a document's bytes map to characters: valid UTF-8 (or new), or one
// character per byte (windows-1252 for letter case).
enum class TextEncoding { Utf8, SingleByte };

// Program text as bytes of `encoding`: UTF-8, or one byte per character up to
// U+00FF with each character beyond it written as a numeric character reference.
// `exact` tells whether no reference was needed.
QByteArray EncodeText(const QString &text, TextEncoding encoding, bool *exact = nullptr);
