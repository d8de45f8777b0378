/*
 * Encodes program text as document bytes, with decimal references for what one byte cannot hold.
 */
#include "textencoding.h"
#include <QList>

QByteArray EncodeText(const QString &text, TextEncoding encoding, bool *exact)
{
    if (exact) *exact = true;
    if (encoding == TextEncoding::Utf8) return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    // Goes by code points, not UTF-16 units, so U+1F600 gives the single reference 128512 instead
    // of two surrogates.
    for (const char32_t c : text.toUcs4()) {
        if (c <= 0xFF) {
            out.append(static_cast<char>(c));
        } else {
            out.append("&#" + QByteArray::number(static_cast<uint>(c)) + ';');
            if (exact) *exact = false;
        }
    }
    return out;
}
