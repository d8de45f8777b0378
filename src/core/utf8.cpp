#include "utf8.h"

bool IsValidUtf8(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const int len = Utf8SequenceLength(bytes.sliced(i));
        if (len == 0) return false;
        i += len;
    }
    return true;
}
