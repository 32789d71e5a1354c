/*
 * Holds the deck as a vector of RowCells: row 0 exists from construction and data rows follow from
 * 1. Cells are read as views into each row's storage, and every edit rebuilds a whole row from
 * views of its old cells plus the new texts, then replaces it. Column 0 can hold a number instead
 * of text: a canonical decimal written there is kept as the row's number, and cellText shows it.
 * Inserts, deletes and moves keep row 0 first; appendRow builds rows in the table's arena, and
 * putRows moves in rows built elsewhere.
 */
#include "decktable.h"

#include "textrules.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

namespace galewright {

namespace {

// The text cellText gives for a cell outside the table.
const std::string kOutside = "\xBC\xD9"; // 假

// A canonical positive decimal that fits the row-number slot, else 0.
std::uint32_t canonicalNumber(std::string_view text)
{
    // Canonical means digits only, no leading zero and at most 10 digits; 0 doubles as no number.
    // Example: "42" gives 42, "042" gives 0, and "4294967296" fits ten digits but passes the
    // uint32 maximum, so it gives 0.
    if (text.empty() || text.size() > 10 || text[0] == '0')
        return 0;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(value) : 0;
}

} // namespace

// Row 0 always exists, so rowCount() is at least 1.
DeckTable::DeckTable() { rows_.emplace_back(); }

std::string DeckTable::cellText(int row, int column) const
{
    if (!validCell(row, column))
        return kOutside;
    const RowCells& cells = rows_[static_cast<std::size_t>(row)];
    // A row number stands in for column 0's text, whose stored cell setRowCells leaves empty.
    if (column == 0 && cells.number() != 0)
        return numberToText(static_cast<std::int64_t>(cells.number()));
    return std::string(cells.cell(column));
}

std::string_view DeckTable::dataCell(int row, int column) const
{
    // Column 0 never counts as data here, even when it holds text.
    if (!validCell(row, column) || column == 0)
        return {};
    return rows_[static_cast<std::size_t>(row)].cell(column);
}

int DeckTable::lastFilledColumn(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    // Stored cells end with a non-empty one, unless only column 0 is stored.
    const int stored = rows_[static_cast<std::size_t>(row)].storedCount();
    // storedCount includes column 0, so 3 stored cells make column 2 the last filled one; 1 or 0
    // stored cells give 0.
    return stored > 1 ? stored - 1 : 0;
}

int DeckTable::rowCells(int row, std::array<std::string_view, kColumnCount>& cells) const
{
    const int last = lastFilledColumn(row);
    if (last == 0)
        return 0;
    // Only cells[1..last] are written; cells[0] and those after last keep what they held. An empty
    // or invalid row returns 0.
    rows_[static_cast<std::size_t>(row)].cellsFrom(1, last, cells.data() + 1);
    return last;
}

bool DeckTable::setCellText(int row, int column, std::string_view text)
{
    if (!validCell(row, column))
        return false;
    rebuildRow(row, column, column, text);
    return true;
}

void DeckTable::rebuildRow(int row, int firstColumn, int lastColumn, std::string_view text)
{
    // Each column of the range gets the same text; setRowCells does the rebuild.
    std::array<std::pair<int, std::string_view>, kColumnCount> cells;
    std::size_t count = 0;
    for (int k = firstColumn; k <= lastColumn; ++k)
        cells[count++] = {k, text};
    setRowCells(row, std::span<const std::pair<int, std::string_view>>(cells.data(), count));
}

bool DeckTable::setRowCells(int row, std::span<const std::pair<int, std::string_view>> cells)
{
    if (row < 0 || row >= rowCount())
        return false;
    RowCells& stored = rows_[static_cast<std::size_t>(row)];
    std::array<std::string_view, kColumnCount> views{};
    // These views point into the old row's storage and stay valid until `stored` is replaced,
    // which is why the rebuild comes before the move.
    for (int k = 0; k < stored.storedCount(); ++k)
        views[static_cast<std::size_t>(k)] = stored.cell(k);
    std::uint32_t number = stored.number();
    for (const auto& [column, text] : cells) {
        // Columns outside 0..kLastColumn are skipped silently.
        if (column < 0 || column > kLastColumn)
            continue;
        views[static_cast<std::size_t>(column)] = text;
        // Writing column 0 recomputes the number: "17" becomes number 17 with an empty cell, while
        // "017" or "x" stays as text and sets the number to 0.
        if (column == 0) {
            number = canonicalNumber(text);
            if (number != 0)
                views[0] = {};
        }
    }
    RowCells rebuilt = RowCells::build(views); // copies out of the old block before it goes
    rebuilt.setNumber(number);
    stored = std::move(rebuilt);
    return true;
}

int DeckTable::insertRow(int position) { return insertRows(position, 1); }

int DeckTable::insertRows(int position, int count)
{
    if (count <= 0)
        return -1;
    // An out-of-range position, 0 included, appends at the end, so row 0 stays first.
    if (position < 1 || position >= rowCount())
        position = rowCount();
    const std::size_t old = rows_.size();
    // New empty rows are added at the end and rotated into place. Example: 5 rows, insertRows(2,
    // 3) grows to 8, the new rows 5..7 move to 2..4, and old rows 2..4 move to 5..7.
    rows_.resize(old + static_cast<std::size_t>(count));
    std::rotate(rows_.begin() + position, rows_.begin() + static_cast<std::ptrdiff_t>(old), rows_.end());
    return position;
}

bool DeckTable::deleteRow(int row)
{
    // Row 0 cannot be deleted.
    if (row < 1 || row >= rowCount())
        return false;
    return deleteRows(row, row);
}

bool DeckTable::deleteRows(int firstRow, int lastRow)
{
    // The range is clamped to data rows instead of failing: deleteRows(0, 100) on 5 rows erases
    // rows 1..4.
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rowCount() - 1);
    if (firstRow > lastRow)
        return false;
    rows_.erase(rows_.begin() + firstRow, rows_.begin() + lastRow + 1);
    return true;
}

std::vector<RowCells> DeckTable::takeRows(int firstRow, int lastRow)
{
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rowCount() - 1);
    if (firstRow > lastRow)
        return {};
    const auto first = rows_.begin() + firstRow;
    const auto last = rows_.begin() + lastRow + 1;
    // Rows are moved out, not copied, so putRows can insert them elsewhere.
    std::vector<RowCells> taken(std::make_move_iterator(first), std::make_move_iterator(last));
    rows_.erase(first, last);
    return taken;
}

void DeckTable::putRows(int position, std::vector<RowCells>&& rows)
{
    // Position rowCount appends, and so does any position outside 1..rowCount; `rows` is left
    // empty.
    if (position < 1 || position > rowCount())
        position = rowCount();
    rows_.insert(rows_.begin() + position, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    rows.clear();
}

RowCells DeckTable::copyRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const RowCells& source = rows_[static_cast<std::size_t>(row)];
    std::array<std::string_view, kColumnCount> views{};
    const int stored = source.storedCount();
    if (stored > 0)
        source.cellsFrom(0, stored - 1, views.data());
    // The copy has all stored cells, column 0 included, built without the arena, and keeps the
    // number.
    RowCells copy = RowCells::build(std::span<const std::string_view>(views.data(), static_cast<std::size_t>(stored)));
    copy.setNumber(source.number());
    return copy;
}

bool DeckTable::swapRow(int row, RowCells& cells)
{
    if (row < 0 || row >= rowCount())
        return false;
    // The caller's row and the stored one trade places; row 0 is allowed here.
    std::swap(rows_[static_cast<std::size_t>(row)], cells);
    return true;
}

RowCells DeckTable::buildRow(std::span<const std::string_view> fields, RowArena& arena)
{
    std::array<std::string_view, kColumnCount> views{};
    // Field i goes to column i + 1 and column 0 stays empty; fields past kLastColumn are dropped.
    // The arena is a parameter, so RowsBuilder can build rows apart from the table.
    const std::size_t count = std::min<std::size_t>(fields.size(), kLastColumn);
    std::copy_n(fields.begin(), count, views.begin() + 1);
    return RowCells::build(std::span<const std::string_view>(views.data(), count + 1), &arena);
}

void DeckTable::appendRow(std::span<const std::string_view> fields) { rows_.push_back(buildRow(fields, arena_)); }

bool DeckTable::clearRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    // The far corner is clamped to the table while the first corner must be valid, so a range past
    // the end clears up to it.
    if (lastRow >= rowCount())
        lastRow = rowCount() - 1;
    if (lastColumn > kLastColumn)
        lastColumn = kLastColumn;
    if (firstRow < 0 || firstColumn < 0 || lastRow < 0 || lastColumn < 0 || firstRow > lastRow ||
        firstColumn > lastColumn || !validCell(firstRow, firstColumn) || !validCell(lastRow, lastColumn))
        return false;
    for (int r = firstRow; r <= lastRow; ++r) {
        const RowCells& cells = rows_[static_cast<std::size_t>(r)];
        // Nothing stored in the range and no number to drop: no need to rebuild.
        const bool touchesNumber = firstColumn == 0 && cells.number() != 0;
        if (!touchesNumber && cells.storedCount() <= firstColumn)
            continue;
        // The range is rebuilt with empty text, which also clears the number when column 0 is in
        // it.
        rebuildRow(r, firstColumn, lastColumn, {});
    }
    return true;
}

void DeckTable::numberHeaders()
{
    for (int r = 1; r < rowCount(); ++r) {
        RowCells& cells = rows_[static_cast<std::size_t>(r)];
        // Text in column 0 is cleared so the row's index, set as its number next, is what shows;
        // rebuildRow replaces the element in place, so `cells` stays valid.
        if (!cells.cell(0).empty())
            rebuildRow(r, 0, 0, {});
        cells.setNumber(static_cast<std::uint32_t>(r));
    }
    // Row 0 is rebuilt only when its columns from 1 on do not already hold their own index as
    // text; its column 0 text and number are kept.
    bool headerDone = rows_[0].storedCount() == kColumnCount;
    for (int k = 1; headerDone && k < kColumnCount; ++k)
        headerDone = rows_[0].cell(k) == numberToText(k);
    if (!headerDone) {
        std::array<std::string, kColumnCount> texts;
        std::array<std::string_view, kColumnCount> views{};
        // Column 0's text is copied out, since its view would point into the row that is about to
        // be replaced.
        texts[0] = std::string(rows_[0].cell(0));
        views[0] = texts[0];
        for (int k = 1; k < kColumnCount; ++k) {
            texts[static_cast<std::size_t>(k)] = numberToText(k);
            views[static_cast<std::size_t>(k)] = texts[static_cast<std::size_t>(k)];
        }
        const std::uint32_t number = rows_[0].number();
        rows_[0] = RowCells::build(views);
        rows_[0].setNumber(number);
    }
}

std::size_t DeckTable::memoryBytes() const
{
    // The vector's capacity counts, not just its size, plus each row's blockBytes.
    std::size_t total = rows_.capacity() * sizeof(RowCells);
    for (const auto& row : rows_)
        total += row.blockBytes();
    return total;
}

} // namespace galewright
