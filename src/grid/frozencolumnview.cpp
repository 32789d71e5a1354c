/*
 * A second QTableView laid over the grid's left edge as its child. It shares the grid's model and
 * both selection models, so cursor and selection are one. It shows only the first columns_ columns
 * and hides all others. followGrid copies the grid's widths, hidden columns, header height,
 * position and vertical scroll; width changes made on this side flow back through the section
 * resize handler. It never takes focus: keys go to the grid, except while one of its own editors
 * is open.
 */
#include "frozencolumnview.h"

#include "deckgrid.h"
#include "gridheaderview.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace galewright {

FrozenColumnView::FrozenColumnView(DeckGrid& grid, int columns) : QTableView(&grid), grid_(grid), columns_(columns)
{
    // Its header shows the names under the numbers as the grid's does.
    setHorizontalHeader(new GridHeaderView(Qt::Horizontal, this));
    setModel(grid.model());
    // Sharing the grid's selection model makes a selection or cursor made in either view show in
    // both.
    setSelectionModel(grid.selectionModel());
    // Keys stay with the grid, which owns the editing keys and the cursor.
    setFocusPolicy(Qt::NoFocus);
    // Focus given to this view goes to the grid.
    setFocusProxy(&grid);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    setCornerButtonEnabled(false);

    const QHeaderView* gridRows = grid.verticalHeader();
    verticalHeader()->setMinimumSectionSize(gridRows->minimumSectionSize());
    verticalHeader()->setDefaultSectionSize(gridRows->defaultSectionSize());
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    const QHeaderView* gridColumns = grid.horizontalHeader();
    header->setMinimumSectionSize(gridColumns->minimumSectionSize());
    header->setDefaultAlignment(gridColumns->defaultAlignment());
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The header shares the grid header's separate selection model, which keeps the same per-paint
    // cost as the grid header.
    header->setSelectionModel(gridColumns->selectionModel());
    setSelectionMode(grid.selectionMode());
    setSelectionBehavior(grid.selectionBehavior());
    setEditTriggers(grid.editTriggers());
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setVerticalScrollMode(grid.verticalScrollMode());
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Widths set on either side go to the other; up and down scroll together.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Only frozen columns of positive width are sent to the grid. The size check stops the
        // cycle, since the grid's resize calls followGrid, which resizes this header back to the
        // same size.
        if (logical < columns_ && size > 0 && grid_.horizontalHeader()->sectionSize(logical) != size)
            grid_.horizontalHeader()->resizeSection(logical, size);
    });
    connect(gridColumns, &QHeaderView::sectionResized, this, [this] { followGrid(); });
    // The two scroll bars drive each other; setValue with an unchanged value emits nothing, so the
    // echo ends there.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(), &QScrollBar::setValue);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // The grid's viewport is put below this view, so the frozen columns are painted on top of the
    // scrolled cells.
    grid.viewport()->stackUnder(this);
    followGrid();
}

int FrozenColumnView::frozenWidth() const
{
    // A hidden view covers nothing, so scrollTo and edit in the grid take it as 0 wide.
    if (isHidden())
        return 0;
    int width = 0;
    for (int column = 0; column < columns_; ++column)
        if (!horizontalHeader()->isSectionHidden(column))
            width += columnWidth(column);
    return width;
}

void FrozenColumnView::followGrid()
{
    const QHeaderView* gridColumns = grid_.horizontalHeader();
    QHeaderView* header = horizontalHeader();
    header->setFixedHeight(gridColumns->height());
    auto* names = qobject_cast<GridHeaderView*>(header);
    const auto* gridNames = qobject_cast<const GridHeaderView*>(gridColumns);
    if (names && gridNames)
        names->setNameLineShown(gridNames->nameLineShown());
    const int count = model() ? model()->columnCount() : 0;
    for (int column = 0; column < count; ++column) {
        // A column is shown only if it is among the first columns_ and not hidden in the grid.
        const bool shown = column < columns_ && !gridColumns->isSectionHidden(column);
        header->setSectionHidden(column, !shown);
        if (shown && header->sectionSize(column) != gridColumns->sectionSize(column))
            header->resizeSection(column, gridColumns->sectionSize(column));
    }
    const int frame = grid_.frameWidth();
    // The view starts right of the grid's frame and row header, where the grid's viewport begins.
    const int left = grid_.verticalHeader()->isHidden() ? 0 : grid_.verticalHeader()->width();
    int width = 0;
    for (int column = 0; column < columns_ && column < count; ++column)
        if (!header->isSectionHidden(column))
            width += header->sectionSize(column);
    // The height covers the header plus the grid's viewport; the width is the sum of the shown
    // frozen columns.
    setGeometry(frame + left, frame, width, grid_.viewport()->height() + gridColumns->height());
    // The scroll position is set after the geometry, because the new height can change the scroll
    // bar's range.
    verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
}

void FrozenColumnView::finishEditing()
{
    if (!isEditing())
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// When no editor is open, the event goes to the grid's own handlers, which run the editing keys
// and move the cursor.
void FrozenColumnView::keyPressEvent(QKeyEvent* event)
{
    // Only an open editor's keys arrive here (the grid has the focus
    // otherwise); hand anything else to the grid.
    if (isEditing()) {
        QTableView::keyPressEvent(event);
        return;
    }
    QApplication::sendEvent(&grid_, event);
}

} // namespace galewright

namespace galewright {

void FrozenColumnView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // This view takes no focus: without this the focus would go on to the
    // next widget of the window instead of back to the grid.
    const bool hadFocus = editor && editor->hasFocus();
    // hadFocus is read before the base class destroys the editor.
    QTableView::closeEditor(editor, hint);
    // The focus goes back to the grid only when no other editor is open, for example after Tab has
    // opened one on the next cell.
    if (hadFocus && state() != QAbstractItemView::EditingState)
        grid_.setFocus();
}

} // namespace galewright
