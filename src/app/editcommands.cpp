/*
 * Carries out the grid's editing commands on the document. Row insertions, deletions, undo and
 * redo run inside the presenter's runBulkChange: its first function changes the document and its
 * second places the cursor afterwards. The cell commands change cells directly. The constructor
 * routes the grid's cellCommandRequested to runCellCommand, which dispatches copy, paste, cut and
 * clear. Data rows and columns count from 1, and a cursor or selection number below 1 is treated
 * as none.
 */
#include "editcommands.h"

#include "clipboard.h"
#include "deckdocument.h"
#include "deckgrid.h"
#include "dialogservice.h"
#include "gridclipboard.h"
#include "gridpresenter.h"

#include <QCoreApplication>

#include <algorithm>

namespace galewright {

EditCommands::EditCommands(QWidget& window, DeckDocument& document, DeckGrid& grid, GridPresenter& presenter,
                           DialogService& dialogs, Clipboard& clipboard)
    : window_(window), document_(document), grid_(grid), presenter_(presenter), dialogs_(dialogs),
      clipboard_(clipboard)
{
    connect(&grid_, &DeckGrid::cellCommandRequested, this, &EditCommands::runCellCommand);
}

void EditCommands::insertRowAbove()
{
    // Set inside the change function and read by the cursor function, so both lambdas capture it
    // by reference.
    int row = -1;
    presenter_.runBulkChange(
        [&] {
            row = grid_.cursorRow();
            // With no cursor (-1) the position appends.
            document_.insertRows(row, 1);
        },
        [&] {
            // The grid kept the cursor's numbers, so it already stands on the
            // new row: setting it again raises no cursor event.
            const int column = grid_.cursorColumn();
            grid_.setCursorCell(row, column);
            grid_.selectCells(row, column);
        });
}

void EditCommands::insertRowBelow()
{
    // With the cursor on row 3, below is 4: the new row lands under row 3, and the cursor moves
    // onto it in the same column.
    int below = 0;
    presenter_.runBulkChange(
        [&] {
            below = grid_.cursorRow() + 1;
            // Below the last row, or with no cursor (0), the position appends.
            document_.insertRows(below, 1);
        },
        [&] {
            const int column = grid_.cursorColumn();
            grid_.setCursorCell(below, column);
            grid_.selectCells(below, column);
        });
}

// The last data row is rowCount() - 1, so rowCount() + 1 lies past the end of the table, and the
// document appends there.
void EditCommands::appendRow()
{
    // The cursor keeps its numbers and inserting clears the selection.
    presenter_.runBulkChange([&] { document_.insertRows(grid_.rowCount() + 1, 1); }, {});
}

void EditCommands::deleteSelectedRows()
{
    int row = -1;
    presenter_.runBulkChange(
        [&] {
            // Read before the removal, so the cursor function can put the cursor back on the same
            // row number.
            row = grid_.cursorRow();
            const CellRange selected = grid_.selectedRange();
            // Whole rows of the selection's bounding box, in one removal;
            // with nothing selected (-1) nothing goes.
            if (selected.firstRow >= 1)
                document_.deleteRows(selected.firstRow, selected.lastRow);
        },
        [&] {
            // The old cursor row number, which now holds the record below the
            // deleted ones; none when the table no longer reaches it.
            grid_.setCursorCell(row, 1);
            grid_.selectCells(row, 1);
        });
}

void EditCommands::clearSelectedCells()
{
    grid_.finishEditing();
    const CellRange selected = grid_.selectedRange();
    // Only the selection's bounding box is emptied here; unlike clearCursorAndSelection, a cursor
    // cell outside it keeps its text.
    document_.clearRange(selected.firstRow, selected.firstColumn, selected.lastRow, selected.lastColumn);
}

void EditCommands::selectAllCells()
{
    grid_.finishEditing();
    grid_.selectAllCells();
}

void EditCommands::undo() { runHistoryStep(true); }

void EditCommands::redo() { runHistoryStep(false); }

void EditCommands::runHistoryStep(bool undoing)
{
    // Receives the first cell the undone or redone step touched, for the cursor function to use.
    CellRange first;
    presenter_.runBulkChange([&] { first = undoing ? document_.undo() : document_.redo(); },
                             [&] {
                                 // Undoing an insertion at the end leaves its
                                 // first row past the table: the last row.
                                 const int row = std::min(first.firstRow, grid_.rowCount() - 1);
                                 // With rowCount() 5 and a first row of 7, row becomes 4. A row
                                 // below 1, as in a table with no data rows, leaves the cursor
                                 // where it is.
                                 if (row < 1)
                                     return;
                                 // A first column below 1 is raised to 1.
                                 const int column = std::max(first.firstColumn, 1);
                                 grid_.setCursorCell(row, column);
                                 grid_.selectCells(row, column);
                             });
}

void EditCommands::runCellCommand(CellCommand command)
{
    switch (command) {
    case CellCommand::Copy:
        copyCells();
        break;
    case CellCommand::Paste:
        pasteCells();
        break;
    case CellCommand::Cut:
        cutCells();
        break;
    case CellCommand::Clear:
        clearCursorAndSelection();
        break;
    }
}

void EditCommands::copyBlock(const CellRange& block)
{
    // Only the visible columns between the block's edges are copied, so a hidden column inside the
    // block leaves no field in the text.
    const std::vector<int> columns = grid_.visibleColumns(block.firstColumn, block.lastColumn);
    clipboard_.setText(GridClipboard::copyText(document_.table(), block.firstRow, block.lastRow, columns));
}

void EditCommands::copyCells()
{
    grid_.finishEditing();
    const CellRange block = grid_.selectedRange();
    if (block.firstRow >= 1)
        copyBlock(block);
}

void EditCommands::pasteCells()
{
    grid_.finishEditing();
    int row = grid_.cursorRow();
    int column = grid_.cursorColumn();
    // Without a cursor, the start is one row and one column on from the cell at the view's origin.
    if (row < 1 || column < 1) {
        row = grid_.rowAt(0) + 1;
        column = grid_.columnAt(0) + 1;
    }
    // When either number is still below 1, nothing is pasted.
    if (row < 1 || column < 1)
        return;
    // The plan is bounded by the last data row and by the visible columns from the start column
    // rightward. It holds the edits that fit, the first refused cell, and counts of what was left
    // out.
    const GridClipboard::PastePlan plan = GridClipboard::planPaste(
        clipboard_.text(), row, grid_.rowCount() - 1, grid_.visibleColumns(column, grid_.columnCount() - 1));
    // The fitting edits are applied first; the boxes that follow only report what was refused or
    // left out.
    document_.setCells(plan.edits);
    if (plan.refused.cells > 0)
        refusePaste(plan.refused.cells, plan.refused.row, plan.refused.column, plan.refused.character);
    if (plan.linesLeftOut > 0 || plan.fieldsLeftOut > 0)
        dialogs_.showMessage(&window_,
                             QCoreApplication::translate("galewright::EditCommands", "粘贴的内容超出了表格：有%1行、%2个字段没有粘贴，其余内容已经粘贴。"
                                            "要把各行粘贴为新行，请用“粘贴为新行（Ctrl+Shift+V）”。")
                                 .arg(plan.linesLeftOut)
                                 .arg(plan.fieldsLeftOut),
                             QCoreApplication::translate("galewright::EditCommands", "粘贴"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
}

void EditCommands::pasteAsNewRows()
{
    grid_.finishEditing();
    // Fields go into the visible columns from column 1 on; an empty plan changes nothing and opens
    // no bulk change.
    GridClipboard::NewRows plan = GridClipboard::planNewRows(clipboard_.text(), grid_.visibleColumns(1, grid_.columnCount() - 1));
    if (plan.rows.empty())
        return;
    int first = -1;
    presenter_.runBulkChange(
        [&] {
            // Below the cursor row; with no cursor (0) at the bottom.
            first = document_.insertFilledRows(grid_.cursorRow() + 1, std::move(plan.rows));
        },
        [&] {
            grid_.setCursorCell(first, 1);
            grid_.selectCells(first, 1);
        });
    if (plan.refused.cells > 0)
        refusePaste(plan.refused.cells, first + plan.refused.row, plan.refused.column, plan.refused.character);
    if (plan.fieldsLeftOut > 0)
        dialogs_.showMessage(&window_,
                             QCoreApplication::translate("galewright::EditCommands", "粘贴的内容超出了表格：有%1个字段在第45列之后，没有粘贴，其余内容已经粘贴。")
                                 .arg(plan.fieldsLeftOut),
                             QCoreApplication::translate("galewright::EditCommands", "粘贴"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
}

void EditCommands::cutCells()
{
    grid_.finishEditing();
    const int row = grid_.cursorRow();
    const int column = grid_.cursorColumn();
    // With nothing selected, the block to cut is the cursor cell alone; with no cursor either,
    // nothing happens.
    CellRange block = grid_.selectedRange();
    if (block.firstRow < 1)
        block = CellRange::cell(row, column);
    if (block.firstRow < 1 || block.firstColumn < 1)
        return;
    copyBlock(block);
    // Only what reached the clipboard is emptied: not a cursor cell outside
    // the copied block, nor the cells of hidden columns, which copying skips.
    std::vector<CellRange> cut;
    auto addVisible = [&](const CellRange& range) {
        // One range per run of neighbouring visible columns.
        for (const int k : grid_.visibleColumns(range.firstColumn, range.lastColumn)) {
            // A column extends the last range only when it lies just right of that range in the
            // same rows. For example, visible columns 2, 3 and 5 of rows 4 to 6 give the ranges
            // 2–3 and 5–5.
            const bool extends = !cut.empty() && cut.back().firstRow == range.firstRow &&
                                 cut.back().lastRow == range.lastRow && cut.back().lastColumn == k - 1;
            if (extends)
                cut.back().lastColumn = k;
            else
                cut.push_back({range.firstRow, k, range.lastRow, k});
        }
    };
    // Each selected range is split on its own, so several selected ranges are emptied range by
    // range rather than by their bounding box.
    for (const CellRange& range : grid_.selectedRanges())
        addVisible(range);
    if (block.contains(row, column))
        addVisible(CellRange::cell(row, column));
    document_.clearRanges(cut);
}

void EditCommands::clearCursorAndSelection()
{
    grid_.finishEditing();
    std::vector<CellRange> ranges;
    // The cursor cell is cleared even when it lies outside the selection; both go to the document
    // in one call.
    if (grid_.cursorRow() >= 1 && grid_.cursorColumn() >= 1)
        ranges.push_back(CellRange::cell(grid_.cursorRow(), grid_.cursorColumn()));
    const CellRange box = grid_.selectedRange();
    if (box.firstRow >= 1)
        ranges.push_back(box);
    document_.clearRanges(ranges);
}

// Shows a warning box counting the pasted cells left unchanged because their text holds a
// character GBK cannot hold, and names the first such cell and character.
void EditCommands::refusePaste(int cells, int row, int column, const QString& character)
{
    dialogs_.showMessage(&window_,
                         // Named in full: the source scanner loses the class in this file.
                         QCoreApplication::translate("galewright::EditCommands", "粘贴时有%1个单元格没有改变：它们的内容含有GBK没有的字符（第一个是第%2行第%3列的“%4”），"
                                                     "这些单元格保留了原来的内容，其余单元格已经粘贴。")
                             .arg(QString::number(cells), QString::number(row), QString::number(column), character),
                         QCoreApplication::translate("galewright::EditCommands", "粘贴"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
}

} // namespace galewright
