#pragma once

#include "cellrange.h"
#include "deckreader.h"
#include "deckhistory.h"
#include "decktable.h"

#include <QObject>

#include <functional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace galewright {

class CellTextsCommand;

// The open deck: owns the DeckTable and is the only way to change it, so
// that every change (typing, the editing commands, paste, the picker,
// loading) is seen by the views, and every change of texts or rows is one
// step of the history, which tells whether the deck differs from what was
// last loaded or saved. Readers use table().
//
// setCellText joins the step before it when both come from one pass of the
// event loop (a pick writes two columns) or when it changes the same cell
// again (typing into a box keystroke by keystroke); every other change is
// a step of its own. Loading and closing clear the history.
//
// Each change is announced as: structureAboutToChange (row changes only),
// the model-shaped signal pair around the change, then structureChanged;
// views that must fix things up after the model (cursor, presentation)
// listen to the outer pair.
class DeckDocument : public QObject {
    Q_OBJECT
public:
    enum class ChangeKind { RowsInserted, RowsRemoved, RowsReplaced };
    struct RowChange {
        ChangeKind kind;
        int first = 0;        // first row inserted or removed (1 for a replacement)
        int count = 0;        // rows inserted or removed; for a replacement the old data-row count
        int newCount = 0;     // for a replacement: the new data-row count
    };
    struct CellEdit {
        int row = 0;
        int column = 0;
        std::string text;
    };

    explicit DeckDocument(QObject* parent = nullptr);

    const DeckTable& table() const { return table_; }
    int rowCount() const { return table_.rowCount(); }
    int columnCount() const { return table_.columnCount(); }

    // False (and no signal) for a cell outside the table; no signal either
    // when the text is what the cell holds already.
    bool setCellText(int row, int column, std::string_view text);
    // Inserts `count` empty rows with DeckTable's rule for the position;
    // returns the first new row, -1 when nothing was inserted.
    int insertRows(int position, int count);
    // Inserts rows that hold texts, with insertRows' rule for the position,
    // as one step and one change; returns the first new row, -1 for none.
    int insertFilledRows(int position, std::vector<RowCells>&& rows);
    bool deleteRows(int firstRow, int lastRow);
    void deleteAllDataRows() { deleteRows(1, rowCount() - 1); }
    bool clearRange(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // Many cells as one change (a paste): one cellsChanged over the block
    // the written cells span. Cells outside the table are skipped.
    void setCells(const std::vector<CellEdit>& edits);
    // Empties every cell of the ranges (clamped like clearRange) as one
    // change, announced over the block the ranges span.
    void clearRanges(const std::vector<CellRange>& ranges);
    // Row numbers into column 0 and column numbers into row 0; no step.
    void numberHeaders();
    // Replaces every data row with the records of a deck text, or removes
    // them all; either clears the history and leaves the deck unmodified.
    void loadText(std::string_view text);
    // Replaces every data row with the records of a deck file, read as the
    // command line reads it. A file that exists but cannot be read changes
    // nothing (the result's file status says why); a path without a file
    // loads as no records.
    [[nodiscard]] DeckLoadResult loadFile(const std::string& path);
    void closeDeck();

    // Undoes or redoes one step; the first cell it changed (row -1 when
    // there was no step).
    CellRange undo();
    CellRange redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    bool isModified() const { return !history_.isClean(); }
    // The deck as it stands is what the file holds now.
    void markSaved();
    const DeckHistory& history() const { return history_; }

signals:
    void structureAboutToChange();
    void structureChanged(const galewright::DeckDocument::RowChange& change);

    void rowsAboutToBeInserted(int first, int count);
    void rowsInserted(int first, int count);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void aboutToReplaceRows();
    void rowsReplaced();
    // Texts changed inside this block (table numbering); rows stay.
    void cellsChanged(const galewright::CellRange& range);
    void modifiedChanged(bool modified);
    // Undo or redo became possible or impossible, or a step was added.
    void historyChanged();

private:
    void replaceRows(const std::function<void()>& load);
    friend class CellTextsCommand;
    friend class InsertRowsCommand;
    friend class DeleteRowsCommand;
    friend class PasteRowsCommand;

    // The changes themselves, announced, without a step.
    void exchangeRows(std::vector<std::pair<int, RowCells>>& rows, const CellRange& box);
    std::vector<RowCells> takeRows(int firstRow, int lastRow);
    void putRows(int position, std::vector<RowCells>&& rows);

    // Runs a change of texts into a step: the open one it joins (typing
    // only, see above) or a new one, recorded when anything changed.
    void changeTexts(bool typing, std::pair<int, int> cell, const std::function<void(CellTextsCommand&)>& change);
    void keepRow(CellTextsCommand& step, int row);
    void keepRows(CellTextsCommand& step, const CellRange& cells);
    void endGroup();

    DeckTable table_;
    DeckHistory history_;
    bool groupOpen_ = false;
    bool groupClosePending_ = false;
    std::pair<int, int> typingCell_{-1, -1};
};

} // namespace galewright
