#pragma once

#include <QTableView>

namespace galewright {

class DeckGrid;

// The key columns that stay in view while the others scroll sideways: a
// second view over the grid's model and selection laid over the grid's
// first columns, scrolled up and down with it. The grid keeps the keyboard
// focus; cells under this view are edited here, so the editor is seen.
class FrozenColumnView : public QTableView {
    Q_OBJECT
public:
    FrozenColumnView(DeckGrid& grid, int columns);

    int frozenColumns() const { return columns_; }
    // Width of the frozen part in pixels, 0 while hidden.
    int frozenWidth() const;
    // Follows the grid's column widths, header sizes and viewport.
    void followGrid();
    void startEditing(const QModelIndex& index, EditTrigger trigger, QEvent* event) { edit(index, trigger, event); }
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    void finishEditing();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    DeckGrid& grid_;
    int columns_;
};

} // namespace galewright
