#pragma once
#include <QByteArrayView>

// Length of the well-formed UTF-8 sequence at the start of `bytes`, or 0 when
// there is none there: a stray continuation byte, an overlong form (C0, C1,
// E0 80-9F, F0 80-8F), a surrogate, a code point above U+10FFFF, or a sequence
// cut off by the end. Inline: the loading and case loops call it per character.
inline int Utf8SequenceLength(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    if (n == 0) return 0;
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    int len;
    unsigned char lo = 0x80, hi = 0xBF;   // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b == 0xE0) len = 3, lo = 0xA0;
    else if (b == 0xED) len = 3, hi = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) len = 3;
    else if (b == 0xF0) len = 4, lo = 0x90;
    else if (b == 0xF4) len = 4, hi = 0x8F;
    else if (b >= 0xF1 && b <= 0xF3) len = 4;
    else return 0;
    if (n < len || p[1] < lo || p[1] > hi) return 0;
    for (int k = 2; k < len; ++k)
        if ((p[k] & 0xC0) != 0x80) return 0;
    return len;
}

// True when `bytes` is well-formed UTF-8 throughout. Decides whether a document
// is edited as UTF-8.
bool IsValidUtf8(QByteArrayView bytes);
