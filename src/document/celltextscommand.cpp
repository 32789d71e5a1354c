/*
 * Records row snapshots for one text-editing step and swaps them with the table on undo and redo,
 * while tracking the block of cells to announce and the earliest cell touched.
 */
#include "celltextscommand.h"

#include "deckdocument.h"

#include <algorithm>
#include <utility>

namespace galewright {

CellTextsCommand::CellTextsCommand(DeckDocument& document) : document_(document) {}

bool CellTextsCommand::holds(int row) const
{
    return rowNumbers_.contains(row);
}

void CellTextsCommand::keep(int row, RowCells before)
{
    // The size estimate counts the block of each kept row plus its vector entry.
    bytes_ += before.blockBytes() + sizeof(std::pair<int, RowCells>);
    rows_.emplace_back(row, std::move(before));
    rowNumbers_.insert(row);
}

void CellTextsCommand::widen(const CellRange& cells)
{
    // An unset box has firstRow -1; the first cells widened set both box_ and first_.
    if (box_.firstRow < 0) {
        box_ = cells;
        first_ = CellRange::cell(cells.firstRow, cells.firstColumn);
        return;
    }
    box_.firstRow = std::min(box_.firstRow, cells.firstRow);
    box_.firstColumn = std::min(box_.firstColumn, cells.firstColumn);
    box_.lastRow = std::max(box_.lastRow, cells.lastRow);
    box_.lastColumn = std::max(box_.lastColumn, cells.lastColumn);
    // first_ stays the earliest cell in row-then-column order: after (4,2), widening with (3,7)
    // moves it to (3,7).
    if (std::pair(cells.firstRow, cells.firstColumn) < std::pair(first_.firstRow, first_.firstColumn))
        first_ = CellRange::cell(cells.firstRow, cells.firstColumn);
}

void CellTextsCommand::exchange()
{
    document_.exchangeRows(rows_, box_);
    bytes_ = 0;
    // Sizes are counted again because after the swap the kept rows hold the other version.
    for (const auto& [row, cells] : rows_)
        bytes_ += cells.blockBytes() + sizeof(std::pair<int, RowCells>);
}

} // namespace galewright
