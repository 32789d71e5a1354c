#pragma once

#include "deckstep.h"
#include "rowcells.h"

#include <vector>

namespace galewright {

class DeckDocument;

// Rows with texts inserted (paste as new rows): undo moves their storage
// out of the table into the step, and redo moves it back, so no cell is
// copied either way however many rows were pasted.
class PasteRowsCommand : public DeckStep {
public:
    PasteRowsCommand(DeckDocument& document, int position, int count);

    void undo() override;
    void redo() override;
    std::size_t bytes() const override { return bytes_; }
    int firstRow() const override { return position_; }
    int firstColumn() const override { return 1; }

private:
    DeckDocument& document_;
    int position_;
    int count_;
    std::vector<RowCells> rows_; // held while undone
    std::size_t bytes_ = 0;
};

} // namespace galewright
