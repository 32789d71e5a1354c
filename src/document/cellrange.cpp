/*
 * Clamps a caller's range to the table: last bounds that are too large shrink to the final row or
 * column before the range is checked.
 */
#include "cellrange.h"

namespace galewright {

std::optional<CellRange> CellRange::clamped(CellRange range, int rowCount, int columnCount)
{
    if (range.lastRow >= rowCount)
        range.lastRow = rowCount - 1;
    if (range.lastColumn >= columnCount)
        range.lastColumn = columnCount - 1;
    // With 10 rows, {2,1,50,3} becomes {2,1,9,3}, while a first row of 12 fails here.
    if (range.firstRow < 0 || range.firstColumn < 0 || range.lastRow < 0 || range.lastColumn < 0 ||
        range.firstRow > range.lastRow || range.firstColumn > range.lastColumn || range.firstRow >= rowCount ||
        range.firstColumn >= columnCount)
        return std::nullopt;
    return range;
}

} // namespace galewright
