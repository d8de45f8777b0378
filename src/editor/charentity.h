#pragma once
#include "core/textencoding.h"
#include <QString>
#include <QStringList>

// The Character wizard's record: the reference of the last accepted character.
struct CharEntityInfo {
    QString text;
};

// "&#", the code in decimal with at least three digits, ";": 65 gives "&#065;".
QString FormatCharReference(char32_t code);

// The number a reference to `ch` carries. In a UTF-8 document that is its
// Unicode number; in a single-byte document its windows-1252 code where it has
// one (so "€" gives 128), its Unicode number otherwise.
char32_t CharacterCode(char32_t ch, TextEncoding encoding);

// The first character of `text` (a whole surrogate pair counts as one); 0 when empty.
char32_t FirstCharacter(const QString &text);

// The characters the dialog's list offers, in code order: 33-126 and 161-255.
QStringList OfferedCharacters();
