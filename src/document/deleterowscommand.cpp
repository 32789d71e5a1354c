/*
 * Holds deleted rows while the deletion stands: redo moves them out of the table, and undo moves
 * them back and leaves the step empty.
 */
#include "deleterowscommand.h"

#include "deckdocument.h"

namespace galewright {

DeleteRowsCommand::DeleteRowsCommand(DeckDocument& document, int firstRow, std::vector<RowCells> rows)
    : document_(document), firstRow_(firstRow), count_(static_cast<int>(rows.size())), rows_(std::move(rows))
{
    countBytes();
}

void DeleteRowsCommand::countBytes()
{
    // The vector's slots plus each row's block; zero while undone.
    bytes_ = rows_.capacity() * sizeof(RowCells);
    for (const RowCells& row : rows_)
        bytes_ += row.blockBytes();
}

void DeleteRowsCommand::undo()
{
    document_.putRows(firstRow_, std::move(rows_));
    rows_ = std::vector<RowCells>();
    bytes_ = 0;
}

void DeleteRowsCommand::redo()
{
    rows_ = document_.takeRows(firstRow_, firstRow_ + count_ - 1);
    countBytes();
}

} // namespace galewright
