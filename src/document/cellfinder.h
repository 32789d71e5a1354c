#pragma once

#include <string>
#include <string_view>

namespace galewright {

class DeckTable;

// What to look for: GBK text, one data column or all (0), and whether it
// must be the whole cell or only part of it.
struct FindRequest {
    std::string text;
    int column = 0;
    bool wholeCell = false;
};

// Where a search stopped: a data cell, or row and column -1 when nothing
// matched. `wrapped` tells that the walk passed the end (or the start) of
// the table to get there.
struct FindResult {
    int row = -1;
    int column = -1;
    bool wrapped = false;
    bool found() const { return row > 0; }
};

// Finds cells of the table by their text as shown: trimmed, ASCII letters
// compared without regard to case, other characters byte for byte. The walk
// goes row by row, and within a row column by column, from the cell after
// (or before) the one given, round the end of the table back to that cell.
class CellFinder {
public:
    // The table must outlive the finder and not change during a search.
    explicit CellFinder(const DeckTable& table) : table_(table) {}

    // From the cell after (row, column); a row below 1 starts at the first cell.
    FindResult next(const FindRequest& request, int row, int column) const;
    // From the cell before (row, column); a row below 1 starts at the last cell.
    FindResult previous(const FindRequest& request, int row, int column) const;

    // Whether one cell's text matches (the same rule as the walk).
    static bool matches(const FindRequest& request, std::string_view cell);

private:
    class Needle;
    FindResult walk(const FindRequest& request, int row, int column, bool forward) const;

    const DeckTable& table_;
};

} // namespace galewright
