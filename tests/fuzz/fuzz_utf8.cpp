#include "core/utf8.h"
#include <QString>
#include <cstdlib>

// Qt's decoder is the second opinion: it turns every ill-formed sequence into
// U+FFFD, so only well-formed UTF-8 comes back byte for byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool roundTrips = QString::fromUtf8(bytes).toUtf8() == bytes;
    if (IsValidUtf8(bytes) != roundTrips) std::abort();
    return 0;
}
