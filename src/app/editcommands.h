#pragma once

#include "cellrange.h"

#include <QObject>

class QWidget;

namespace galewright {

class Clipboard;
class DeckDocument;
class DeckGrid;
class DialogService;
class GridPresenter;
enum class CellCommand : int;

// The Edit menu and the grid's editing keys: inserting rows above, below or
// after the cursor row, deleting the selected rows, and the cell commands
// (copy, paste, cut, clear) between the document and the clipboard. The
// row commands run in the presenter's bulk-change frame; the cell commands
// touch nothing but the cells. Each command first commits an open cell
// editor, so it sees what was typed.
class EditCommands : public QObject {
    Q_OBJECT
public:
    EditCommands(QWidget& window, DeckDocument& document, DeckGrid& grid, GridPresenter& presenter,
                 DialogService& dialogs, Clipboard& clipboard);

    void insertRowAbove();
    void insertRowBelow();
    void appendRow();
    void deleteSelectedRows();
    void clearSelectedCells();
    void selectAllCells();
    // One step of the history back or forth, in the bulk-change frame; the
    // cursor goes to the first cell the step changed.
    void undo();
    void redo();

    // The clipboard holds Unicode text; hidden columns (width 0) take no
    // part. Copy: the selection's bounding box, nothing without a selection.
    void copyCells();
    // From the cursor cell, else the top-left visible data cell; never adds
    // rows. Cells GBK cannot hold keep their text, and a box names them.
    // Lines that do not fit in the table are left out and a box counts them.
    void pasteCells();
    // Every line of the clipboard as a new row below the cursor row (at the
    // bottom with no cursor), fields from column 1: one step, one change.
    void pasteAsNewRows();
    // Copies, then empties what it copied of the selected cells and of the
    // cursor cell (with nothing selected, the cursor cell alone).
    void cutCells();
    // Empties the cursor cell and the selection's bounding box.
    void clearCursorAndSelection();

private:
    void runCellCommand(CellCommand command);
    void runHistoryStep(bool undoing);
    void copyBlock(const CellRange& block);
    void refusePaste(int cells, int row, int column, const QString& character);

    QWidget& window_;
    DeckDocument& document_;
    DeckGrid& grid_;
    GridPresenter& presenter_;
    DialogService& dialogs_;
    Clipboard& clipboard_;
};

} // namespace galewright
