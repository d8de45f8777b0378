#include "spelling/prosescan.h"
#include <cstdlib>

// The words found in a page, whatever its bytes and styles: inside the page,
// in order, apart, never empty and never holding a blank. The first byte picks
// the encoding and where the scan stops; the rest is text, then one style a byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) return 0;
    const auto encoding = static_cast<ProseEncoding>(data[0] % 3);
    const qsizetype half = qsizetype(size - 1) / 2;
    const QByteArrayView text(reinterpret_cast<const char *>(data + 1), half);
    const QByteArrayView styles(reinterpret_cast<const char *>(data + 1 + half), half);
    const qsizetype stop = half * (data[0] >> 2) / 63;
    ElementStack stack;
    QList<ProseWord> words;
    const qsizetype end = ScanProse(text, styles, 100, 100 + stop, encoding, stack, &words);
    if (end < 100 + std::min(stop, half) || end > 100 + half) std::abort();
    qsizetype previous = 100;
    for (const ProseWord &w : words) {
        if (w.start < previous || w.end <= w.start || w.end > 100 + half) std::abort();
        for (qsizetype i = w.start; i < w.end; ++i)
            if (text[i - 100] == ' ' || text[i - 100] == '\n') std::abort();
        previous = w.end;
    }
    return 0;
}
