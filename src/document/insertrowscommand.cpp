/*
 * Undo takes the inserted rows out and discards them; redo puts the same number of default-made
 * rows back at the same position.
 */
#include "insertrowscommand.h"

#include "deckdocument.h"

namespace galewright {

InsertRowsCommand::InsertRowsCommand(DeckDocument& document, int position, int count)
    : document_(document), position_(position), count_(count)
{
}

void InsertRowsCommand::undo() { document_.takeRows(position_, position_ + count_ - 1); }

void InsertRowsCommand::redo() { document_.putRows(position_, std::vector<RowCells>(static_cast<std::size_t>(count_))); }

} // namespace galewright
