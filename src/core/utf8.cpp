/*
 * Checks UTF-8 in one pass, stepping over ASCII in blocks and leaving other bytes to
 * Utf8SequenceLength().
 */
#include "utf8.h"
#include <cstring>

bool IsValidUtf8(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        // 32 ASCII bytes at a time, then eight: most of a page is ASCII.
        if (i + 32 <= bytes.size()) {
            quint64 words[4];
            // Copied because the position need not be aligned for a quint64.
            std::memcpy(words, bytes.data() + i, 32);
            // The mask keeps the top bit of each byte, which is clear in ASCII, so byte order does
            // not matter.
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0) {
                i += 32;
                continue;
            }
        }
        if (i + 8 <= bytes.size()) {
            quint64 word;
            std::memcpy(&word, bytes.data() + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const int len = Utf8SequenceLength(bytes.sliced(i));
        // A length of 0 must leave the loop, as `i` would no longer advance.
        if (len == 0) return false;
        i += len;
    }
    return true;
}
