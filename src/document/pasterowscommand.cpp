/*
 * Holds pasted rows only while undone: undo moves them from the table into rows_ and counts their
 * bytes, and redo moves them back and empties rows_.
 */
#include "pasterowscommand.h"

#include "deckdocument.h"

namespace galewright {

PasteRowsCommand::PasteRowsCommand(DeckDocument& document, int position, int count)
    : document_(document), position_(position), count_(count)
{
}

void PasteRowsCommand::undo()
{
    rows_ = document_.takeRows(position_, position_ + count_ - 1);
    bytes_ = rows_.capacity() * sizeof(RowCells);
    for (const RowCells& row : rows_)
        bytes_ += row.blockBytes();
}

void PasteRowsCommand::redo()
{
    document_.putRows(position_, std::move(rows_));
    rows_ = std::vector<RowCells>();
    bytes_ = 0;
}

} // namespace galewright
