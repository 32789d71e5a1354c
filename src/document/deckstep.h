#pragma once

#include <QUndoCommand>

#include <cstddef>

namespace galewright {

// One undoable change of the document. A step is recorded once its change
// is made, so the history never runs redo() on recording; undo() and redo()
// then take the table back and forth.
class DeckStep : public QUndoCommand {
public:
    // Bytes of table data the step holds beyond the table, for the
    // history's bound.
    virtual std::size_t bytes() const = 0;
    // The first cell the step changes (table numbering), where the cursor
    // goes after the step is undone or redone; row -1 for none.
    virtual int firstRow() const = 0;
    virtual int firstColumn() const = 0;
};

} // namespace galewright
