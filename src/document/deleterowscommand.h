#pragma once

#include "deckstep.h"
#include "rowcells.h"

#include <vector>

namespace galewright {

class DeckDocument;

// Rows deleted: the step holds their storage, moved out of the table, and
// undo moves it back. A deletion of a million rows costs the history no
// more than those rows' own bytes, and no cell is copied either way.
class DeleteRowsCommand : public DeckStep {
public:
    DeleteRowsCommand(DeckDocument& document, int firstRow, std::vector<RowCells> rows);

    void undo() override;
    void redo() override;
    std::size_t bytes() const override { return bytes_; }
    int firstRow() const override { return firstRow_; }
    int firstColumn() const override { return 1; }

private:
    void countBytes();

    DeckDocument& document_;
    int firstRow_;
    int count_;
    std::vector<RowCells> rows_;
    std::size_t bytes_ = 0;
};

} // namespace galewright
