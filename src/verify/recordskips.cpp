/*
 * Tallies skipped records per reason in counts_, indexed by the enum's value; add() keeps the line
 * of each reason's first skip.
 */
#include "recordskips.h"

namespace galewright {

void RecordSkips::add(SkipReason reason, std::size_t line)
{
    Count& count = counts_[static_cast<std::size_t>(reason)];
    if (count.records++ == 0)
        count.firstLine = line;
}

std::size_t RecordSkips::total() const
{
    std::size_t sum = 0;
    for (const Count& count : counts_)
        sum += count.records;
    return sum;
}

} // namespace galewright
