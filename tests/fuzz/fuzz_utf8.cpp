#include "core/utf8.h"
#include <QString>
#include <cstdlib>

// Qt's decoder is the second opinion: it turns every ill-formed sequence into
// U+FFFD, so only well-formed UTF-8 comes back byte for byte. It also drops a
// byte order mark at the very start, so what it decodes starts with a letter.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray probe = "a" + bytes;
    const bool roundTrips = QString::fromUtf8(probe).toUtf8() == probe;
    if (IsValidUtf8(bytes) != roundTrips) std::abort();
    return 0;
}
