#include "editor/striptags.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const StripTagsResult r = StripTags(text);
    // Stripping only ever removes bytes, and an incomplete tag changes nothing.
    if (r.text.size() > text.size() || (r.incompleteTag && !r.text.isEmpty())) std::abort();
    return 0;
}
