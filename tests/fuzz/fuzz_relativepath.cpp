/*
 * Fuzzes relative paths from any base and target; besides crashes, it rejects a backslash in the
 * chosen path when option bit 2 is set.
 */
#include "fuzzinput.h"
#include "core/pathformat.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t options = in.Byte();
    const QString base = in.Text();
    const QString target = in.Text();
    MakeRelativePath(base, target);
    const QString chosen = FormatChosenPath(target, base, options & 1, options & 2);
    if ((options & 2) && chosen.contains('\\')) std::abort();
    return 0;
}
