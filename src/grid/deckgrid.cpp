/*
 * Puts the document's table in a QTableView through DeckTableModel, converting at every boundary
 * between table numbering (header row and column 0, data from 1) and Qt's zero-based model
 * indices, so table cell (r, c) is model index (r - 1, c - 1). Cursor notification runs on three
 * pieces of state: silent_ mutes onCurrentChanged, inputDepth_ holds a move until the key or
 * viewport event that caused it ends, and cursorChangePending_ with lastCursor_ merges repeated
 * moves into one cursorChanged. A row change is bracketed by beforeStructureChange and
 * afterStructureChange, which must come in pairs because the first raises silent_ and only the
 * second lowers it. A FrozenColumnView child is kept in step through updateGeometries, scrollTo
 * and edit.
 */
#include "deckgrid.h"

#include "decktablemodel.h"
#include "frozencolumnview.h"
#include "gridheaderview.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace galewright {

namespace {

// The keys the grid runs itself rather than handing to the item view or to a window shortcut.
enum class EditingKey { None, Copy, Paste, Cut, SelectAll, Clear };

EditingKey editingKeyOf(const QKeyEvent* event)
{
    // Keypad keys carry KeypadModifier, so it is masked off. Ctrl with the keypad's Ins then still
    // counts as Copy.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // The modifiers must match exactly. Ctrl+Shift+C, for example, is None and goes on to the item
    // view.
    if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_C:
        case Qt::Key_Insert:
            return EditingKey::Copy;
        case Qt::Key_V:
            return EditingKey::Paste;
        case Qt::Key_X:
            return EditingKey::Cut;
        case Qt::Key_A:
            return EditingKey::SelectAll;
        default:
            return EditingKey::None;
        }
    }
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_Insert)
        return EditingKey::Paste;
    if (modifiers == Qt::NoModifier && key == Qt::Key_Delete)
        return EditingKey::Clear;
    return EditingKey::None;
}

} // namespace

// presentation_ is declared before model_, so it already exists when the model takes a reference
// to it here.
DeckGrid::DeckGrid(DeckDocument& document, QWidget* parent)
    : QTableView(parent), document_(document), model_(new DeckTableModel(document, presentation_, this))
{
    // The outer pair of signals brackets the model's own, so the cursor is
    // read before the model moves it and put back after.
    connect(&document_, &DeckDocument::structureAboutToChange, this, &DeckGrid::beforeStructureChange);
    connect(&document_, &DeckDocument::structureChanged, this, &DeckGrid::afterStructureChange);

    // The model needs the font before the first paint, because FontRole builds on it.
    model_->setBaseFont(font());
    // The header is installed before setModel, so setModel gives it the model along with the view.
    setHorizontalHeader(new GridHeaderView(Qt::Horizontal, this));
    setModel(model_);
    // The view creates its selection model in setModel, so this connection can only be made
    // afterwards.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DeckGrid::onCurrentChanged);
    // The column header paints no selection, yet with the view's selection
    // model it asks at each paint whether every row of each column is
    // selected: a full walk of a million rows after select all. Column
    // clicks still select through the view.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model_, this));

    // One fixed row height: a million rows scroll without measuring any.
    QHeaderView* rows = verticalHeader();
    // A minimum of 1 lets a row or column be one pixel wide. A width of 0 is handled by hiding the
    // section (see setTableColumnWidth).
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kDefaultRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* columns = horizontalHeader();
    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(kDefaultColumnWidth);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setDefaultAlignment(Qt::AlignCenter);
    // The header starts one row tall; fitHeaderHeight adds the name line when any column name is
    // shown.
    columns->setFixedHeight(kDefaultRowHeight);
    columns->setHighlightSections(false);
    rows->setHighlightSections(false);

    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    // Pixel steps sideways, so a column scrolls out from under the frozen ones.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Created last, because its constructor copies the model, the selection model and the header
    // settings from the grid.
    frozen_ = new FrozenColumnView(*this, kFrozenColumns);
}

DeckGrid::~DeckGrid()
{
    // The frozen part asks the model, which reads the presentation, a member
    // gone before Qt would delete this child.
    delete frozen_;
    // QTableView's teardown can still call updateGeometries or edit, and both of these test
    // frozen_ before using it.
    frozen_ = nullptr;
}

int DeckGrid::cursorRow() const
{
    const QModelIndex current = currentIndex();
    // Model row i is table row i + 1. When there is no current index the result is -1, never 0.
    return current.isValid() ? current.row() + 1 : -1;
}

int DeckGrid::cursorColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : -1;
}

// Only data cells 1..rowCount()-1 are accepted; row 0 or any row out of range clears the cursor.
// No signal is emitted, but lastCursor_ is updated so the next real move is compared against the
// new cell.
void DeckGrid::placeCursorSilently(int row, int column)
{
    ++silent_;
    if (row >= 1 && row < rowCount() && column >= 1 && column < columnCount())
        selectionModel()->setCurrentIndex(model_->index(row - 1, column - 1), QItemSelectionModel::NoUpdate);
    else
        selectionModel()->clearCurrentIndex();
    --silent_;
    lastCursor_ = cursorCell();
}

void DeckGrid::setCursorCell(int row, int column)
{
    const auto before = lastCursor_;
    ++silent_;
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount()) {
        // Row or column 0 is raised to 1 here, so (0, 3) becomes model index (0, 2), that is table
        // cell (1, 3).
        const QModelIndex index = model_->index(std::max(row, 1) - 1, std::max(column, 1) - 1);
        // With only the header row, row 0 passes the range check but model index (0, c) is
        // invalid, so no cursor is placed.
        if (index.isValid()) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            scrollTo(index);
        }
    }
    --silent_;
    lastCursor_ = cursorCell();
    // The signal is emitted below, so a flush still waiting in the queue must find nothing
    // pending.
    cursorChangePending_ = false;
    if (lastCursor_ != before)
        emit cursorChanged();
}

void DeckGrid::onCurrentChanged()
{
    if (silent_ > 0)
        return;
    const auto now = cursorCell();
    if (now == lastCursor_)
        return;
    lastCursor_ = now;
    cursorChangePending_ = true;
    // Inside a key or viewport event, the flush runs when that event ends. Otherwise the move came
    // from elsewhere (a header click, an editor's Tab), and a queued call lets the selection
    // change first. Several queued calls emit only once, because the first clears the flag.
    if (inputDepth_ == 0)
        QMetaObject::invokeMethod(this, &DeckGrid::flushCursorChanged, Qt::QueuedConnection);
}

void DeckGrid::flushCursorChanged()
{
    if (!cursorChangePending_)
        return;
    cursorChangePending_ = false;
    emit cursorChanged();
}

void DeckGrid::keyPressEvent(QKeyEvent* event)
{
    // An open cell editor has the keys to itself.
    if (state() != QAbstractItemView::EditingState && runEditingKey(event)) {
        event->accept();
        return;
    }
    // The base handler moves the cursor and then the selection. Deferring to the end of the event
    // lets the signal's handlers see both.
    ++inputDepth_;
    QTableView::keyPressEvent(event);
    --inputDepth_;
    if (inputDepth_ == 0)
        flushCursorChanged();
}

bool DeckGrid::viewportEvent(QEvent* event)
{
    // Mouse clicks and drags reach the view through here, so they get the same deferral as keys.
    ++inputDepth_;
    const bool handled = QTableView::viewportEvent(event);
    --inputDepth_;
    if (inputDepth_ == 0)
        flushCursorChanged();
    return handled;
}

CellRange DeckGrid::selectedRange() const
{
    // Disjoint blocks are merged into one box. Rows 2–3 × column 1 together with row 5 × columns
    // 4–6 give rows 2–5 × columns 1–6.
    const QItemSelection selection = selectionModel()->selection();
    CellRange box;
    bool any = false;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.isEmpty())
            continue;
        const CellRange cells{range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1};
        if (!any) {
            box = cells;
            any = true;
            continue;
        }
        box.firstRow = std::min(box.firstRow, cells.firstRow);
        box.firstColumn = std::min(box.firstColumn, cells.firstColumn);
        box.lastRow = std::max(box.lastRow, cells.lastRow);
        box.lastColumn = std::max(box.lastColumn, cells.lastColumn);
    }
    return box;
}

void DeckGrid::selectCells(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    firstRow = std::max(firstRow, 1);
    firstColumn = std::max(firstColumn, 1);
    // The last data row is rowCount() - 1, so selectAllCells passing rowCount() is cut back to it.
    lastRow = std::min(lastRow, rowCount() - 1);
    lastColumn = std::min(lastColumn, columnCount() - 1);
    ++silent_;
    if (firstRow > lastRow || firstColumn > lastColumn) {
        selectionModel()->clearSelection();
    } else {
        const QItemSelection cells(model_->index(firstRow - 1, firstColumn - 1),
                                   model_->index(lastRow - 1, lastColumn - 1));
        // ClearAndSelect changes only the selection; the current index, and so the cursor, stays
        // where it is.
        selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    }
    --silent_;
}

void DeckGrid::clearCellSelection() { selectionModel()->clearSelection(); }

std::optional<CellRange> DeckGrid::clampedRange(const CellRange& range) const
{
    return CellRange::clamped(range, rowCount(), columnCount());
}

// The model's dataChanged covers the cells; the viewport update repaints the whole viewport as
// well.
void DeckGrid::presentationChanged(const CellRange& range)
{
    model_->presentationChanged(range);
    viewport()->update();
}

void DeckGrid::setRangeTextColour(const CellRange& range, const QColor& colour)
{
    // A range that clampedRange rejects changes nothing and repaints nothing.
    if (const auto cells = clampedRange(range)) {
        presentation_.setTextColour(*cells, colour);
        presentationChanged(*cells);
    }
}

void DeckGrid::setRangeFontFace(const CellRange& range, const QString& face)
{
    if (const auto cells = clampedRange(range)) {
        presentation_.setFontFace(*cells, face);
        presentationChanged(*cells);
    }
}

void DeckGrid::setRangeFontHeight(const CellRange& range, int pixels)
{
    if (const auto cells = clampedRange(range)) {
        presentation_.setFontHeight(*cells, pixels);
        presentationChanged(*cells);
    }
}

void DeckGrid::setRangeAlignment(const CellRange& range, CellAlignment alignment)
{
    if (const auto cells = clampedRange(range)) {
        presentation_.setAlignment(*cells, alignment);
        presentationChanged(*cells);
    }
}

void DeckGrid::finishEditing()
{
    // The frozen view has its own editors for the first columns, so it is finished first.
    if (frozen_)
        frozen_->finishEditing();
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The text is committed before the editor closes, otherwise it would be lost; NoHint
        // leaves the cursor where it is.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int DeckGrid::tableColumnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return -1;
    // Table column 0 is the row header; data column c is header section c - 1.
    if (column == 0)
        return verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    const QHeaderView* columns = horizontalHeader();
    return columns->isSectionHidden(column - 1) ? 0 : columns->sectionSize(column - 1);
}

void DeckGrid::setTableColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return;
    if (column == 0) {
        // For column 0, a width of 0 or less hides the row header instead of sizing it.
        verticalHeader()->setHidden(width <= 0);
        if (width > 0)
            verticalHeader()->setFixedWidth(width);
        return;
    }
    QHeaderView* columns = horizontalHeader();
    if (width <= 0) {
        columns->hideSection(column - 1);
        return;
    }
    // A section hidden earlier must be shown again before its new width has any effect on screen.
    columns->showSection(column - 1);
    columns->resizeSection(column - 1, width);
}

void DeckGrid::changeEvent(QEvent* event)
{
    // The base class runs first, so font() already returns the new font.
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        model_->setBaseFont(font());
        // The name line is as tall as the header's font makes it.
        fitHeaderHeight();
    }
}

void DeckGrid::beforeStructureChange()
{
    // silent_ stays raised until afterStructureChange, so the model's own moves of the current
    // index during the change raise no signal.
    ++silent_;
    cursorBeforeChange_ = cursorCell();
}

void DeckGrid::afterStructureChange(const DeckDocument::RowChange& change)
{
    // Inserted rows keep the cursor's numbers, so after an insert above it the cursor rests on
    // different content.
    auto [row, column] = cursorBeforeChange_;
    switch (change.kind) {
    case DeckDocument::ChangeKind::RowsInserted:
        presentation_.rowsInserted(change.first, change.count);
        break;
    case DeckDocument::ChangeKind::RowsRemoved:
        presentation_.rowsRemoved(change.first, change.first + change.count - 1);
        // The cursor keeps its numbers; past the end it moves up to the last
        // row, and with no row left there is none.
        row = std::min(row, rowCount() - 1);
        break;
    case DeckDocument::ChangeKind::RowsReplaced:
        // A replace is treated as removing all old data rows and inserting the new count from row
        // 1, then dropping the cursor.
        presentation_.rowsRemoved(1, change.count);
        presentation_.rowsInserted(1, change.newCount);
        row = -1;
        break;
    }
    selectionModel()->clearSelection();
    // silent_ is lowered before placeCursorSilently, which raises and lowers it on its own.
    --silent_;
    placeCursorSilently(row, column);
}

bool DeckGrid::event(QEvent* event)
{
    // The grid's own keys go before any window shortcut: Shift+Ins and
    // Ctrl+Ins are not the Ins hot key.
    if (event->type() == QEvent::ShortcutOverride && state() != QAbstractItemView::EditingState &&
        editingKeyOf(static_cast<QKeyEvent*>(event)) != EditingKey::None) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which
        // keyPressEvent then runs.
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

bool DeckGrid::focusNextPrevChild(bool next)
{
    // Hiding the focused grid (the frame of a bulk change) passes the focus
    // on through here, where the item view would take it for a Tab key and
    // move the cursor and the selection one cell on.
    if (isHidden())
        return QAbstractScrollArea::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

bool DeckGrid::runEditingKey(const QKeyEvent* event)
{
    // Select all is done here; the other keys go out as commands. Every key except None is
    // reported as handled.
    switch (editingKeyOf(event)) {
    case EditingKey::None:
        return false;
    case EditingKey::Copy:
        emit cellCommandRequested(CellCommand::Copy);
        break;
    case EditingKey::Paste:
        emit cellCommandRequested(CellCommand::Paste);
        break;
    case EditingKey::Cut:
        emit cellCommandRequested(CellCommand::Cut);
        break;
    case EditingKey::SelectAll:
        selectAllCells();
        break;
    case EditingKey::Clear:
        emit cellCommandRequested(CellCommand::Clear);
        break;
    }
    return true;
}

std::vector<CellRange> DeckGrid::selectedRanges() const
{
    std::vector<CellRange> ranges;
    // Each block is converted on its own, in the selection's order; blocks are not merged.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (range.isValid() && !range.isEmpty())
            ranges.push_back({range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1});
    return ranges;
}

std::vector<int> DeckGrid::visibleColumns(int first, int last) const
{
    std::vector<int> columns;
    // Starts at data column 1 and stops before columnCount(); columns of width 0 (hidden) are left
    // out.
    for (int column = std::max(first, 1); column <= last && column < columnCount(); ++column)
        if (tableColumnWidth(column) > 0)
            columns.push_back(column);
    return columns;
}

} // namespace galewright

namespace galewright {

void DeckGrid::setFrozenColumnsShown(bool shown)
{
    // frozen_ is only null after destruction, so it is not checked here.
    frozen_->setVisible(shown);
    // Widths and the header height may have changed while the view was hidden, so it is brought up
    // to date.
    if (shown)
        frozen_->followGrid();
}

bool DeckGrid::frozenColumnsShown() const { return frozen_ && !frozen_->isHidden(); }

void DeckGrid::setColumnNames(QStringList names)
{
    model_->setColumnNames(std::move(names));
    fitHeaderHeight();
}

void DeckGrid::fitHeaderHeight()
{
    // Only a GridHeaderView has a name line; with any other header the height is left alone.
    auto* header = qobject_cast<GridHeaderView*>(horizontalHeader());
    if (!header)
        return;
    header->setNameLineShown(columnNamesShown());
    // For example, 24 pixels plus the name line's height while any name is shown, 24 otherwise.
    int height = kDefaultRowHeight;
    if (header->nameLineShown())
        height += header->nameLineHeight();
    // An unchanged height returns early, so the geometry update is not repeated.
    if (horizontalHeader()->height() == height)
        return;
    horizontalHeader()->setFixedHeight(height);
    // The frozen columns follow through here.
    updateGeometries();
}

bool DeckGrid::columnNamesShown() const
{
    const QStringList& names = model_->columnNames();
    // A list made only of empty names counts as showing none.
    return std::any_of(names.begin(), names.end(), [](const QString& name) { return !name.isEmpty(); });
}

void DeckGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Any change of the grid's layout is copied to the frozen view: widths, header height,
    // position and vertical scroll.
    if (frozen_)
        frozen_->followGrid();
}

void DeckGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    // A cell right of the frozen columns must not end up under them.
    if (!index.isValid() || !frozen_ || index.column() < kFrozenColumns)
        return;
    // Viewport x 0 is where the frozen view begins. With a frozen width of 210 and a cell whose
    // left edge is at 150, hidden is 60, so the scroll value drops by 60 and the cell then starts
    // at 210.
    const int hidden = frozen_->frozenWidth() - visualRect(index).left();
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

bool DeckGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // The grid's own editor would open under the frozen columns, unseen.
    if (index.isValid() && index.column() < kFrozenColumns && frozenColumnsShown() && frozen_->frozenWidth() > 0) {
        frozen_->startEditing(index, trigger, event);
        // The result reports whether the frozen view really opened an editor.
        return frozen_->isEditing();
    }
    return QTableView::edit(index, trigger, event);
}

} // namespace galewright
