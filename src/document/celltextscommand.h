#pragma once

#include "cellrange.h"
#include "deckstep.h"
#include "rowcells.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace galewright {

class DeckDocument;

// Texts of cells changed (typing, paste, cut, clearing, the picker): keeps
// the other version of every row it touched. Undo and redo exchange those
// rows with the table's, so neither copies a cell.
class CellTextsCommand : public DeckStep {
public:
    explicit CellTextsCommand(DeckDocument& document);

    bool holds(int row) const;
    // The row as it was before the step; called before the row changes.
    void keep(int row, RowCells before);
    // Adds cells to the block the step announces when it runs.
    void widen(const CellRange& cells);
    bool empty() const { return rows_.empty(); }

    void undo() override { exchange(); }
    void redo() override { exchange(); }
    std::size_t bytes() const override { return bytes_; }
    int firstRow() const override { return first_.firstRow; }
    int firstColumn() const override { return first_.firstColumn; }

private:
    void exchange();

    DeckDocument& document_;
    std::vector<std::pair<int, RowCells>> rows_;
    std::unordered_set<int> rowNumbers_;
    CellRange box_;
    CellRange first_;
    std::size_t bytes_ = 0;
};

} // namespace galewright
