#pragma once
#include <cstdint>
#include <functional>

// One row of a checkbox flag table: a checkbox's control id and the bit it
// stands for. A row with the id kEndOfFlagTable ends the table.
struct CheckFlagEntry {
    int32_t controlId;
    int32_t flag;
};
inline constexpr int32_t kEndOfFlagTable = -1;

// The flags word the boxes stand for: the bits of the ticked rows; bits that
// no row names stay 0. A null table gives 0.
uint32_t FlagsFromChecks(const CheckFlagEntry *table, const std::function<bool(int32_t controlId)> &isTicked);

// Calls `setBox` for each row in table order with whether `flags` has its bit.
void ForEachCheckFlag(const CheckFlagEntry *table, uint32_t flags,
                      const std::function<void(int32_t controlId, bool ticked)> &setBox);
