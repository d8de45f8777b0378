/*
 * Upper-cases and lower-cases arbitrary bytes in either encoding, and aborts if a single-byte text
 * changes length.
 */
#include "editor/textcase.h"
#include "fuzzinput.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // An odd first byte picks single-byte; an empty input reads as 0, so UTF-8.
    const TextEncoding encoding = (in.Byte() & 1) ? TextEncoding::SingleByte : TextEncoding::Utf8;
    const QByteArray text = in.Rest();
    const QByteArray upper = ToUpperCase(text, encoding);
    const QByteArray lower = ToLowerCase(text, encoding);
    // A single-byte document keeps its length, so the reselection stays right.
    if (encoding == TextEncoding::SingleByte && (upper.size() != text.size() || lower.size() != text.size()))
        std::abort();
    return 0;
}
