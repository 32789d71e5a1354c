#pragma once

#include <QColor>

namespace galewright {

// Text colours laid over the grid's presentation by a list of findings,
// asked when a cell is painted, so that a mark costs no more than the
// finding it comes from. An invalid colour leaves the cell as presented.
class CellMarks {
public:
    virtual ~CellMarks() = default;
    virtual QColor markColour(int row, int column) const = 0;
};

} // namespace galewright
