/*
 * Owns the deck table and its undo history, and is the path through which cells and rows change.
 * Each edit first keeps the previous state in a step, then alters the table and pushes the step.
 * Typing in one event-loop pass, or again in the same cell, merges into the open step. Structural
 * changes emit about-to and done signals around the table call. Loading or closing a deck replaces
 * all rows and clears the history, and the history's clean state is reported as modifiedChanged.
 */
#include "deckdocument.h"

#include "celltextscommand.h"
#include "deckreader.h"
#include "deleterowscommand.h"
#include "insertrowscommand.h"
#include "pasterowscommand.h"

#include <algorithm>
#include <optional>

namespace galewright {

DeckDocument::DeckDocument(QObject* parent) : QObject(parent)
{
    // The history reports clean; views are told modified, its opposite.
    connect(&history_, &DeckHistory::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
    connect(&history_, &DeckHistory::changed, this, &DeckDocument::historyChanged);
}

void DeckDocument::endGroup()
{
    // Ends any typing group, so the next text change starts a new step.
    groupOpen_ = false;
    typingCell_ = {-1, -1};
}

void DeckDocument::keepRow(CellTextsCommand& step, int row)
{
    // Only the first snapshot of a row in a step is kept, which is the row as it was before the
    // step began.
    if (!step.holds(row))
        step.keep(row, table_.copyRow(row));
}

void DeckDocument::keepRows(CellTextsCommand& step, const CellRange& cells)
{
    for (int row = cells.firstRow; row <= cells.lastRow; ++row)
        // Rows with nothing stored in the range do not change.
        if (cells.firstColumn == 0 || table_.lastFilledColumn(row) >= cells.firstColumn)
            keepRow(step, row);
}

void DeckDocument::changeTexts(bool typing, std::pair<int, int> cell,
                               const std::function<void(CellTextsCommand&)>& change)
{
    // Typing joins the open top text step only when the file was not marked clean at it and either
    // this pass's group is still open or the same cell is typed again.
    auto* top = dynamic_cast<CellTextsCommand*>(history_.openTop());
    // A step the file's state was marked at stays as it is.
    const bool joins = typing && top && !history_.isClean() && (groupOpen_ || typingCell_ == cell);
    std::unique_ptr<CellTextsCommand> fresh;
    if (!joins)
        fresh = std::make_unique<CellTextsCommand>(*this);
    CellTextsCommand& step = joins ? *top : *fresh;
    change(step);
    // Non-typing edits always end the group; a typing pass that neither joined nor kept any row
    // leaves the group state as it was.
    if (!typing) {
        endGroup();
    } else if (joins || !step.empty()) {
        typingCell_ = cell;
        groupOpen_ = true;
        // The group ends with this pass of the event loop.
        if (!groupClosePending_) {
            groupClosePending_ = true;
            // One queued call per pass closes the group, so every edit made later in the same pass
            // still joins.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    groupClosePending_ = false;
                    groupOpen_ = false;
                },
                Qt::QueuedConnection);
        }
    }
    // A joined step is already in the history, so only its change is reported; a fresh step that
    // kept no rows is dropped.
    if (joins)
        history_.topChanged();
    else if (!fresh->empty())
        history_.push(std::move(fresh));
}

bool DeckDocument::setCellText(int row, int column, std::string_view text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    // Data cells compare as views: a cell may hold megabytes.
    const bool same = column == 0 ? table_.cellText(row, column) == text : table_.dataCell(row, column) == text;
    if (same)
        return true;
    // This counts as typing, so repeated edits of one cell merge into a single undo step.
    changeTexts(true, {row, column}, [&](CellTextsCommand& step) {
        keepRow(step, row);
        table_.setCellText(row, column, text);
        step.widen(CellRange::cell(row, column));
        emit cellsChanged(CellRange::cell(row, column));
    });
    return true;
}

int DeckDocument::insertRows(int position, int count)
{
    if (count <= 0)
        return -1;
    // Out-of-range positions append: with 5 rows (header included), position 0 or 7 becomes 5.
    if (position < 1 || position >= rowCount())
        position = rowCount();
    endGroup();
    putRows(position, std::vector<RowCells>(static_cast<std::size_t>(count)));
    history_.push(std::make_unique<InsertRowsCommand>(*this, position, count));
    return position;
}

int DeckDocument::insertFilledRows(int position, std::vector<RowCells>&& rows)
{
    if (rows.empty())
        return -1;
    if (position < 1 || position >= rowCount())
        position = rowCount();
    const int count = static_cast<int>(rows.size());
    endGroup();
    putRows(position, std::move(rows));
    history_.push(std::make_unique<PasteRowsCommand>(*this, position, count));
    return position;
}

bool DeckDocument::deleteRows(int firstRow, int lastRow)
{
    // Row 0 is the header and is never deleted; with 5 rows, deleting 0..9 removes rows 1..4.
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rowCount() - 1);
    if (firstRow > lastRow)
        return false;
    endGroup();
    // The removed rows are handed to the step by move rather than copied.
    std::vector<RowCells> removed = takeRows(firstRow, lastRow);
    history_.push(std::make_unique<DeleteRowsCommand>(*this, firstRow, std::move(removed)));
    return true;
}

void DeckDocument::putRows(int position, std::vector<RowCells>&& rows)
{
    const int count = static_cast<int>(rows.size());
    // Listeners hear structureAboutToChange before the row-model signal, and structureChanged
    // after it with the kind, position and count.
    emit structureAboutToChange();
    emit rowsAboutToBeInserted(position, count);
    table_.putRows(position, std::move(rows));
    emit rowsInserted(position, count);
    emit structureChanged({ChangeKind::RowsInserted, position, count, 0});
}

std::vector<RowCells> DeckDocument::takeRows(int firstRow, int lastRow)
{
    emit structureAboutToChange();
    emit rowsAboutToBeRemoved(firstRow, lastRow);
    std::vector<RowCells> taken = table_.takeRows(firstRow, lastRow);
    emit rowsRemoved(firstRow, lastRow);
    emit structureChanged({ChangeKind::RowsRemoved, firstRow, lastRow - firstRow + 1, 0});
    return taken;
}

void DeckDocument::exchangeRows(std::vector<std::pair<int, RowCells>>& rows, const CellRange& box)
{
    // Swapping gives the table the kept version and the step the current one, so the same call
    // serves both undo and redo.
    for (auto& [row, cells] : rows)
        table_.swapRow(row, cells);
    emit cellsChanged(box);
}

bool DeckDocument::clearRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    const auto range = CellRange::clamped({firstRow, firstColumn, lastRow, lastColumn}, rowCount(), columnCount());
    if (!range)
        return false;
    bool cleared = false;
    changeTexts(false, {-1, -1}, [&](CellTextsCommand& step) {
        // Rows are kept before the table clears them.
        keepRows(step, *range);
        cleared = table_.clearRange(firstRow, firstColumn, lastRow, lastColumn);
        if (cleared && !step.empty())
            step.widen(*range);
    });
    if (cleared)
        emit cellsChanged(*range);
    return cleared;
}

namespace {

void extend(std::optional<CellRange>& box, const CellRange& cells)
{
    if (!box) {
        box = cells;
        return;
    }
    box->firstRow = std::min(box->firstRow, cells.firstRow);
    box->firstColumn = std::min(box->firstColumn, cells.firstColumn);
    box->lastRow = std::max(box->lastRow, cells.lastRow);
    box->lastColumn = std::max(box->lastColumn, cells.lastColumn);
}

} // namespace

void DeckDocument::setCells(const std::vector<CellEdit>& edits)
{
    std::optional<CellRange> changed;
    changeTexts(false, {-1, -1}, [&](CellTextsCommand& step) {
        // Neighbouring edits of one row are written with one rebuild of it.
        std::vector<std::pair<int, std::string_view>> row;
        // Edits are grouped by runs of one row: (3,1),(3,2),(5,1) rebuild row 3 once and row 5
        // once, whereas a row split by edits of another row is rebuilt once per run.
        for (std::size_t i = 0; i < edits.size(); ++i) {
            const CellEdit& edit = edits[i];
            // Edits outside the table are skipped; header cells in column 0 are always written,
            // and data cells only when their text differs.
            const bool inside =
                edit.row >= 0 && edit.row < rowCount() && edit.column >= 0 && edit.column < columnCount();
            // Unchanged cells cost no rebuild and widen no announcement.
            if (inside && (edit.column == 0 || table_.dataCell(edit.row, edit.column) != edit.text)) {
                row.emplace_back(edit.column, edit.text);
                extend(changed, CellRange::cell(edit.row, edit.column));
                step.widen(CellRange::cell(edit.row, edit.column));
            }
            // keepRow runs just before setRowCells, so the row is kept before its first rebuild in
            // this step.
            if (!row.empty() && (i + 1 == edits.size() || edits[i + 1].row != edit.row)) {
                keepRow(step, edit.row);
                table_.setRowCells(edit.row, row);
                row.clear();
            }
        }
    });
    if (changed)
        emit cellsChanged(*changed);
}

void DeckDocument::clearRanges(const std::vector<CellRange>& ranges)
{
    std::optional<CellRange> changed;
    changeTexts(false, {-1, -1}, [&](CellTextsCommand& step) {
        // Each range is clamped on its own; one that yields no range is skipped without stopping
        // the rest.
        for (const CellRange& range : ranges) {
            const auto cells = CellRange::clamped(range, rowCount(), columnCount());
            if (!cells)
                continue;
            keepRows(step, *cells);
            // Only ranges that cleared something grow the announced box.
            if (table_.clearRange(cells->firstRow, cells->firstColumn, cells->lastRow, cells->lastColumn)) {
                extend(changed, *cells);
                if (!step.empty())
                    step.widen(*cells);
            }
        }
    });
    if (changed)
        emit cellsChanged(*changed);
}

void DeckDocument::numberHeaders()
{
    table_.numberHeaders();
    // Two announcements: the header row, then the header column.
    emit cellsChanged({0, 0, 0, columnCount() - 1});
    emit cellsChanged({0, 0, rowCount() - 1, 0});
}

void DeckDocument::loadText(std::string_view text)
{
    replaceRows([&] { loadDeckBytes(table_, text); });
}

DeckLoadResult DeckDocument::loadFile(const std::string& path)
{
    // Read into a table of its own before anything is replaced: a file that
    // exists but cannot be read must leave the open deck as it was, or a
    // save would write the empty table over that file. A path without a
    // file is a new deck.
    DeckTable read;
    const DeckLoadResult result = loadDeckFile(read, path);
    if (!result.file.ok() && result.file.fault != FileFault::kNotFound)
        return result;
    // The rows read are moved from the temporary table into the emptied one.
    replaceRows([&] {
        table_.deleteAllDataRows();
        table_.putRows(1, read.takeRows(1, read.rowCount() - 1));
    });
    return result;
}

void DeckDocument::replaceRows(const std::function<void()>& load)
{
    // Captured before loading, since structureChanged reports both the old and the new count of
    // data rows.
    const int oldCount = rowCount() - 1;
    endGroup();
    emit structureAboutToChange();
    emit aboutToReplaceRows();
    load();
    emit rowsReplaced();
    emit structureChanged({ChangeKind::RowsReplaced, 1, oldCount, rowCount() - 1});
    // Steps hold row numbers of the replaced deck, so the history is cleared after every
    // replacement.
    history_.clear();
}

void DeckDocument::closeDeck()
{
    // A replacement with no rows, as loading an empty deck is: views that
    // showed the deck learn that it is gone, not that rows were deleted.
    replaceRows([&] { table_.deleteAllDataRows(); });
}

CellRange DeckDocument::undo()
{
    endGroup();
    const DeckStep* step = history_.undo();
    // Returns the first cell of the undone step, or a range of -1s when there was nothing to undo.
    return step ? CellRange::cell(step->firstRow(), step->firstColumn()) : CellRange{};
}

CellRange DeckDocument::redo()
{
    endGroup();
    const DeckStep* step = history_.redo();
    return step ? CellRange::cell(step->firstRow(), step->firstColumn()) : CellRange{};
}

void DeckDocument::markSaved()
{
    endGroup();
    // Ending the group first keeps later typing from joining the step the save is marked at.
    history_.setClean();
}

} // namespace galewright
