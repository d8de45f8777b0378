#include "charentity.h"

namespace {

// The codes of the dialog's list, as ranges; blanks and control codes can
// still be typed.
struct CodeRange {
    int first;
    int last;
};
constexpr CodeRange kOfferedCodes[] = {{33, 126}, {161, 255}};

// windows-1252 bytes 0x80-0x9F and the characters they stand for (0 where the
// byte has none). Every other byte is the Latin-1 character of its value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QString FormatCharReference(char32_t code) { return QString::asprintf("&#%3.3u;", static_cast<unsigned>(code)); }

char32_t CharacterCode(char32_t ch, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8 || ch < 0x80) return ch;
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] == ch) return 0x80 + i;
    return ch;   // 0xA0-0xFF are Latin-1; anything else has no byte and keeps its number
}

char32_t FirstCharacter(const QString &text)
{
    if (text.isEmpty()) return 0;
    const QList<uint> codes = text.left(2).toUcs4();
    return codes.isEmpty() ? 0 : codes.first();
}

QStringList OfferedCharacters()
{
    QStringList out;
    for (const CodeRange &r : kOfferedCodes)
        for (int code = r.first; code <= r.last; ++code) out << QString(QChar(code));
    return out;
}
