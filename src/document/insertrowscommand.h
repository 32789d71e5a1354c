/*
 * Declares the step for inserted empty rows, which keeps only position and count, so it holds no
 * bytes and points the cursor at column 1 of the first row.
 */
#pragma once

#include "deckstep.h"

namespace galewright {

class DeckDocument;

// Empty rows inserted: undo takes them out again.
class InsertRowsCommand : public DeckStep {
public:
    InsertRowsCommand(DeckDocument& document, int position, int count);

    void undo() override;
    void redo() override;
    std::size_t bytes() const override { return 0; }
    int firstRow() const override { return position_; }
    int firstColumn() const override { return 1; }

private:
    DeckDocument& document_;
    int position_;
    int count_;
};

} // namespace galewright
