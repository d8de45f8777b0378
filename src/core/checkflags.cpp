/*
 * Both functions walk a checkbox table up to its end row, one gathering a flags word from the
 * ticked boxes, the other spreading a word back over them.
 */
#include "checkflags.h"

uint32_t FlagsFromChecks(const CheckFlagEntry *table, const std::function<bool(int32_t)> &isTicked)
{
    uint32_t flags = 0;
    for (const CheckFlagEntry *row = table; row && row->controlId != kEndOfFlagTable; ++row)
        if (isTicked(row->controlId)) flags |= static_cast<uint32_t>(row->flag);
    return flags;
}

void ForEachCheckFlag(const CheckFlagEntry *table, uint32_t flags, const std::function<void(int32_t, bool)> &setBox)
{
    // A row whose flag has several bits is ticked as soon as one of them is set.
    for (const CheckFlagEntry *row = table; row && row->controlId != kEndOfFlagTable; ++row)
        setBox(row->controlId, (flags & static_cast<uint32_t>(row->flag)) != 0);
}
