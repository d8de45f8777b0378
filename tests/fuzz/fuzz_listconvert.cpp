/*
 * Fuzzes list conversion: one byte picks the list kind, the next the tag case, and the rest is
 * converted.
 */
#include "editor/listconvert.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const auto kind = ListKind(in.Byte() % 5);
    const int tagCase = in.Byte() & 1;
    ConvertToList(in.Rest(), kind, tagCase);
    return 0;
}
