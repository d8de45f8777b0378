#include "textcase.h"
#include "core/utf8.h"
#include <QString>
#include <array>

namespace {

// The case pairs of windows-1252: upper-case letters first..last and the lower
// case of `first`. "ß", "µ", "×" and "÷" have no partner and stay as they are.
struct CasePairs {
    uchar upperFirst, upperLast, lowerFirst;
};
constexpr CasePairs kWindows1252Pairs[] = {
    {'A', 'Z', 'a'},       // ASCII
    {0xC0, 0xD6, 0xE0},    // À-Ö / à-ö
    {0xD8, 0xDE, 0xF8},    // Ø-Þ / ø-þ
    {0x8A, 0x8A, 0x9A},    // Š / š
    {0x8C, 0x8C, 0x9C},    // Œ / œ
    {0x8E, 0x8E, 0x9E},    // Ž / ž
    {0x9F, 0x9F, 0xFF},    // Ÿ / ÿ
};

using ByteMap = std::array<uchar, 256>;

constexpr ByteMap MakeMap(bool toUpper)
{
    ByteMap map{};
    for (int b = 0; b < 256; ++b) map[b] = uchar(b);
    for (const CasePairs &p : kWindows1252Pairs)
        for (int u = p.upperFirst; u <= p.upperLast; ++u) {
            const int l = p.lowerFirst + (u - p.upperFirst);
            if (toUpper) map[l] = uchar(u);
            else map[u] = uchar(l);
        }
    return map;
}

constexpr ByteMap kUpper1252 = MakeMap(true);
constexpr ByteMap kLower1252 = MakeMap(false);

QByteArray MapBytes(const QByteArray &text, const ByteMap &map)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const uchar *>(text.constData());
    auto *dst = reinterpret_cast<uchar *>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i) dst[i] = map[in[i]];
    return out;
}

QByteArray ConvertUtf8(const QByteArray &text, bool toUpper)
{
    QByteArray out;
    out.reserve(text.size());
    const auto *p = reinterpret_cast<const uchar *>(text.constData());
    const qsizetype n = text.size();
    const ByteMap &ascii = toUpper ? kUpper1252 : kLower1252;   // the same as ASCII's below 0x80

    // ASCII runs, the common case, stay on the byte table; each run of
    // well-formed non-ASCII sequences goes through QString (measured faster
    // than sending whole mixed runs there); other bytes are copied as they are.
    qsizetype i = 0;
    while (i < n) {
        const qsizetype runStart = i;
        if (p[i] < 0x80) {
            while (i < n && p[i] < 0x80) ++i;
            const qsizetype at = out.size();
            out.resize(at + (i - runStart));
            auto *dst = reinterpret_cast<uchar *>(out.data()) + at;
            for (qsizetype k = runStart; k < i; ++k) *dst++ = ascii[p[k]];
            continue;
        }
        int len;
        while (i < n && p[i] >= 0x80 && (len = Utf8SequenceLength(QByteArrayView(text).sliced(i))) > 0) i += len;
        if (i > runStart) {
            const QString run = QString::fromUtf8(text.constData() + runStart, i - runStart);
            out += (toUpper ? run.toUpper() : run.toLower()).toUtf8();
        } else {
            out += char(p[i]);   // not UTF-8: kept byte for byte
            ++i;
        }
    }
    return out;
}

} // namespace

QByteArray ToUpperCase(const QByteArray &text, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? ConvertUtf8(text, true) : MapBytes(text, kUpper1252);
}

QByteArray ToLowerCase(const QByteArray &text, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? ConvertUtf8(text, false) : MapBytes(text, kLower1252);
}
