/*
 * Checks DeckTable as a grid whose row 0 and column 0 hold header text and whose data sit in rows
 * 1 to rowCount() - 1 and columns 1 to 45. Reads outside the grid return a fixed GBK text, and
 * writes outside it return false. numberHeaders fills column 0 with row numbers and row 0 with
 * column numbers. Insert, delete and clear calls clamp or refuse positions as the cases show. Rows
 * can be taken out as RowCells, put back, copied and swapped, and moving them carries their stored
 * text without copying it.
 */
#include "deckreader.h"
#include "decktable.h"
#include "decktestsupport.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace galewright;
using galewright::test::gbk;
using galewright::test::Rows;
using galewright::test::rowsOf;

namespace {

// Rows r1 to rN each hold text only in column 1. The view points at a loop-local string, so later
// reads of "r1" show that appendRow keeps text of its own.
DeckTable tableWithRows(int rows)
{
    DeckTable table;
    for (int r = 1; r <= rows; ++r) {
        const std::string text = "r" + std::to_string(r);
        const std::string_view field = text;
        table.appendRow(std::span<const std::string_view>(&field, 1));
    }
    return table;
}

// Collects column 1 of the data rows only, skipping header row 0.
std::vector<std::string> column1(const DeckTable& table)
{
    std::vector<std::string> texts;
    for (int r = 1; r < table.rowCount(); ++r)
        texts.push_back(table.cellText(r, 1));
    return texts;
}

} // namespace

TEST(DeckTable, StartsWithTheHeaderRowOnly)
{
    DeckTable table;
    EXPECT_EQ(table.rowCount(), 1);
    // columnCount includes header column 0, so 46 here means 45 data columns.
    EXPECT_EQ(table.columnCount(), 46);
    EXPECT_EQ(table.cellText(1, 1), gbk("假"));
    // An empty table has no row 1, so the write is refused and adds no row.
    EXPECT_FALSE(table.setCellText(1, 1, "x"));
    EXPECT_EQ(table.rowCount(), 1);
    // The corner cell (0, 0) reads empty rather than as the out-of-range text.
    EXPECT_EQ(table.cellText(0, 0), "");
}

TEST(DeckTable, OutsideCellsReadFalseAndIgnoreWrites)
{
    DeckTable table = tableWithRows(2);
    // Column 46 lies outside the grid for every row, the header row included.
    for (int r : {0, 1, 2}) {
        EXPECT_EQ(table.cellText(r, 46), gbk("假"));
        EXPECT_FALSE(table.setCellText(r, 46, "x"));
    }
    EXPECT_EQ(table.cellText(-1, 1), gbk("假"));
    EXPECT_EQ(table.cellText(3, 1), gbk("假"));
    EXPECT_EQ(table.cellText(1, -1), gbk("假"));
}

TEST(DeckTable, StoresTextsUnchanged)
{
    DeckTable table = tableWithRows(1);
    const std::string texts[] = {"  padded  ", "a,b", "\r", gbk("台风"), std::string(70000, 'x'), ""};
    // Column 45 is written first and lower columns after it. Each later write therefore lands
    // inside a row that is already long.
    int column = 45;
    for (const auto& text : texts) {
        ASSERT_TRUE(table.setCellText(1, column, text));
        EXPECT_EQ(table.cellText(1, column), text);
        --column;
    }
    // Earlier cells survive rebuilding the row around them, short and long.
    EXPECT_EQ(table.cellText(1, 45), "  padded  ");
    EXPECT_EQ(table.cellText(1, 41), std::string(70000, 'x'));
    EXPECT_EQ(table.cellText(1, 1), "r1");
    EXPECT_EQ(table.lastFilledColumn(1), 45);
    ASSERT_TRUE(table.setCellText(1, 45, ""));
    // Clearing column 45 leaves column 44, which holds "a,b", as the last filled one.
    EXPECT_EQ(table.lastFilledColumn(1), 44);
}

TEST(DeckTable, InsertRowPositions)
{
    // Position 0, a negative position or one past the end appends the new row and returns its
    // index, 3.
    for (int position : {0, -1, 3, 99}) {
        DeckTable table = tableWithRows(2);
        EXPECT_EQ(table.insertRow(position), 3) << position;
        EXPECT_EQ(column1(table), (std::vector<std::string>{"r1", "r2", ""}));
    }
    DeckTable table = tableWithRows(2);
    EXPECT_EQ(table.insertRow(1), 1);
    EXPECT_EQ(column1(table), (std::vector<std::string>{"", "r1", "r2"}));
    // Three rows go in before row 2, which held "r1", and the call returns 2.
    EXPECT_EQ(table.insertRows(2, 3), 2);
    EXPECT_EQ(column1(table), (std::vector<std::string>{"", "", "", "", "r1", "r2"}));
}

TEST(DeckTable, DeleteRowNeverTouchesTheHeader)
{
    DeckTable table = tableWithRows(3);
    // rowCount() is one past the last row, so deleting there is refused, just as for row 0 and
    // negative rows.
    EXPECT_FALSE(table.deleteRow(table.rowCount()));
    EXPECT_FALSE(table.deleteRow(0));
    EXPECT_FALSE(table.deleteRow(-1));
    EXPECT_TRUE(table.deleteRow(2));
    EXPECT_EQ(column1(table), (std::vector<std::string>{"r1", "r3"}));
    // The range is clamped to rows 1 and up, removing every data row. Deleting from a table with
    // no data rows then fails.
    EXPECT_TRUE(table.deleteRows(-5, 100));
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_FALSE(table.deleteRows(1, 1));
}

TEST(DeckTable, ClearRangeClampsAndRefuses)
{
    DeckTable table = tableWithRows(3);
    table.numberHeaders();
    table.setCellText(2, 45, "x");
    // Ends beyond the grid are clamped to the last row and column 45. Header column 0 and header
    // row 0 are left untouched.
    EXPECT_TRUE(table.clearRange(1, 1, 1000, 1000));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(table.cellText(r, 1), "");
        EXPECT_EQ(table.cellText(r, 45), "");
        EXPECT_EQ(table.cellText(r, 0), std::to_string(r));
    }
    EXPECT_EQ(table.cellText(0, 7), "7");

    table.setCellText(1, 1, "keep");
    // Bounds given as first row, first column, last row, last column. A start below 0, a reversed
    // range, a start row past the data or column 46 is refused, and "keep" shows nothing was
    // cleared.
    for (auto bounds : std::vector<std::array<int, 4>>{
             {-1, 1, 2, 2}, {2, 1, 1, 2}, {1, 3, 1, 2}, {4, 1, 4, 1}, {1, 46, 1, 46}})
        EXPECT_FALSE(table.clearRange(bounds[0], bounds[1], bounds[2], bounds[3]));
    EXPECT_EQ(table.cellText(1, 1), "keep");
}

TEST(DeckTable, SetRowCellsWritesLikeSetCellText)
{
    DeckTable table = tableWithRows(2);
    table.numberHeaders();
    // Pairs of column and text. Columns 46 and -1 are skipped while the call still succeeds, and
    // the empty text clears column 1.
    const std::pair<int, std::string_view> cells[] = {{3, "c"}, {1, ""}, {45, "last"}, {46, "lost"}, {-1, "lost"}};
    EXPECT_TRUE(table.setRowCells(2, cells));
    EXPECT_EQ(table.cellText(2, 1), "");
    EXPECT_EQ(table.cellText(2, 2), "");
    EXPECT_EQ(table.cellText(2, 3), "c");
    EXPECT_EQ(table.cellText(2, 45), "last");
    EXPECT_EQ(table.cellText(2, 0), "2");
    EXPECT_EQ(table.cellText(1, 1), "r1");

    const std::pair<int, std::string_view> header[] = {{0, "007"}, {2, "b"}};
    // Column 0 on a data row sets its header cell and leaves unlisted columns as they were.
    EXPECT_TRUE(table.setRowCells(1, header));
    EXPECT_EQ(table.cellText(1, 0), "007");
    EXPECT_EQ(table.cellText(1, 1), "r1");
    EXPECT_EQ(table.cellText(1, 2), "b");
    const std::pair<int, std::string_view> number[] = {{0, "12"}};
    EXPECT_TRUE(table.setRowCells(1, number));
    EXPECT_EQ(table.cellText(1, 0), "12");
    // Row 3 does not exist in a table with two data rows, so the call is refused.
    EXPECT_FALSE(table.setRowCells(3, number));
    EXPECT_FALSE(table.setRowCells(-1, number));
}

TEST(DeckTable, HeadersAreOrdinaryCells)
{
    DeckTable table = tableWithRows(3);
    EXPECT_EQ(table.cellText(2, 0), "");
    table.numberHeaders();
    EXPECT_EQ(table.cellText(2, 0), "2");
    EXPECT_EQ(table.cellText(0, 45), "45");
    EXPECT_EQ(table.cellText(0, 0), "");
    // A new row's number is empty and the ones below stay stale until renumbered.
    table.insertRow(1);
    EXPECT_EQ(table.cellText(1, 0), "");
    // After the insert, the old row 1 moved down but still shows its old number.
    EXPECT_EQ(table.cellText(2, 0), "1");
    // Any text can stand in column 0.
    for (const std::string text : {"007", "x", "0", "", "4294967296"}) {
        EXPECT_TRUE(table.setCellText(3, 0, text));
        EXPECT_EQ(table.cellText(3, 0), text);
    }
    // Renumbering overwrites the "4294967296" left in row 3. That row now holds r2, which the
    // insert pushed down.
    table.numberHeaders();
    EXPECT_EQ(table.cellText(3, 0), "3");
    EXPECT_EQ(table.cellText(3, 1), "r2");
}

TEST(DeckTable, RowsTakenOutComeBackUnchanged)
{
    DeckTable table = tableWithRows(5);
    table.setCellText(3, 45, "last");
    table.numberHeaders();
    // The address of row 3's column-1 text is kept so it can be compared after the rows move.
    const char* before3 = table.dataCell(3, 1).data();

    // Rows 2 to 4 inclusive, so three rows come out.
    std::vector<RowCells> taken = table.takeRows(2, 4);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(column1(table), (std::vector<std::string>{"r1", "r5"}));
    // The storage itself moved: the text still lies where it did.
    EXPECT_EQ(taken[1].cell(1).data(), before3);
    table.putRows(2, std::move(taken));
    // putRows moves the rows out of the vector and leaves it empty.
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(column1(table), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(table.cellText(3, 45), "last");
    EXPECT_EQ(table.dataCell(3, 1).data(), before3);

    // The header row never leaves; a position past the end appends.
    EXPECT_TRUE(table.takeRows(0, 0).empty());
    // The start is clamped to row 1, so only r1 is taken.
    std::vector<RowCells> first = table.takeRows(-3, 1);
    table.putRows(99, std::move(first));
    EXPECT_EQ(column1(table), (std::vector<std::string>{"r2", "r3", "r4", "r5", "r1"}));
}

TEST(DeckTable, CopiedRowsSwapBackAndForth)
{
    DeckTable table = tableWithRows(2);
    table.setCellText(2, 9, "25");
    table.numberHeaders();
    // The copy includes header column 0, which is why row 2 reads "2" again after the swap.
    RowCells kept = table.copyRow(2);
    table.setCellText(2, 1, "changed");
    ASSERT_TRUE(table.swapRow(2, kept));
    EXPECT_EQ(table.cellText(2, 1), "r2");
    EXPECT_EQ(table.cellText(2, 9), "25");
    EXPECT_EQ(table.cellText(2, 0), "2");
    EXPECT_EQ(kept.cell(1), "changed");
    // Row 3 is out of range, so the swap is refused and the copy comes back empty with storedCount
    // 0.
    EXPECT_FALSE(table.swapRow(3, kept));
    EXPECT_EQ(table.copyRow(3).storedCount(), 0);
}

// Loaded rows share large blocks; taking rows out for undo and putting them
// back moves them without copying, and they outlive the rows around them.
TEST(DeckTableStorage, LoadedRowsMoveWithoutCopying)
{
    DeckTable table;
    loadDeckBytes(table, "a,b\nc,d\ne,f\n");
    // The address of "c" in the loaded text. It must stay the same through the delete and the
    // reload.
    const char* stored = table.dataCell(2, 1).data();
    std::vector<RowCells> taken = table.takeRows(2, 2);
    table.deleteAllDataRows();
    loadDeckBytes(table, "g\n");
    table.putRows(1, std::move(taken));
    // The taken row still points at its original text after the rows loaded with it were deleted.
    EXPECT_EQ(table.dataCell(1, 1).data(), stored);
    EXPECT_EQ(rowsOf(table), (Rows{{"c", "d"}, {"g"}}));
    // An edited row moves to a block of its own; its neighbours stay.
    EXPECT_TRUE(table.setCellText(1, 2, "x"));
    EXPECT_EQ(rowsOf(table), (Rows{{"c", "x"}, {"g"}}));
    // The copy of the row holding "g" must still read "g" after every data row is deleted.
    const RowCells copy = table.copyRow(2);
    table.deleteAllDataRows();
    EXPECT_EQ(copy.cell(1), "g");
}
