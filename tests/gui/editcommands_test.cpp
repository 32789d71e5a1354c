// The Edit menu's commands on the real window, chosen through their menu
// actions: rows, cursor, selection, row numbers and status bar after each.

#include "editingtestsupport.h"
#include "gridpresenter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>

using namespace galewright;
using namespace galewright::test;

Q_DECLARE_METATYPE(galewright::MenuCommand)
Q_DECLARE_METATYPE(galewright::test::Cell)

namespace {

// "r1,c1-r2,c2" selects that block, "none" nothing.
void selectBlock(DeckGrid& grid, const QString& block)
{
    // Clearing first makes each block replace the selection left by earlier steps instead of
    // adding to it, and lets "none" mean an empty selection.
    grid.clearCellSelection();
    if (block == QStringLiteral("none"))
        return;
    // The string splits at '-' into two corners and each corner at ',' into row and column, so
    // "2,5-4,9" selects rows 2 to 4 and columns 5 to 9. Any string other than "none" must give
    // both corners.
    const QStringList corners = block.split(u'-');
    const QStringList first = corners[0].split(u',');
    const QStringList last = corners[1].split(u',');
    grid.selectCells(first[0].toInt(), first[1].toInt(), last[0].toInt(), last[1].toInt());
}

} // namespace

// Each test builds an EditingFixture whose cells read "row.column" (as the clear test spells out),
// triggers a command through the window's menu action, and checks the grid afterwards.
class EditCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the data row count, the starting cursor and selection, the command, then the
    // expected first-column texts, cursor, selection, status bar cell part and number of
    // cursorChanged signals.
    void rowCommands_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<Cell>("cursor");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<MenuCommand>("command");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::addColumn<Cell>("cursorAfter");
        QTest::addColumn<QString>("selectionAfter");
        QTest::addColumn<QString>("cellPart");
        QTest::addColumn<int>("cursorEvents");

        // The cell {-1,-1} stands for no cursor; it goes with the selection "none" and an empty
        // cell part of the status bar.
        const Cell none{-1, -1};
        // The blank row takes index 3 and the old row 3 moves to 4, so the cursor keeps its
        // coordinates 3,7, now on the blank row, and no cursorChanged is sent.
        QTest::newRow("insert above row 3 of five")
            << 5 << Cell{3, 7} << "3,7-3,7" << MenuCommand::InsertRowAbove
            << QStringList{"1.1", "2.1", "", "3.1", "4.1", "5.1"} << Cell{3, 7} << "3,7-3,7" << "单元格：3,7" << 0;
        // Inserting collapses the block 1,2-2,4 to the single cursor cell 1,2.
        QTest::newRow("insert above row 1")
            << 2 << Cell{1, 2} << "1,2-2,4" << MenuCommand::InsertRowAbove << QStringList{"", "1.1", "2.1"}
            << Cell{1, 2} << "1,2-1,2" << "单元格：1,2" << 0;
        QTest::newRow("insert above without a cursor appends")
            << 2 << none << "none" << MenuCommand::InsertRowAbove << QStringList{"1.1", "2.1", ""} << none << "none"
            << "" << 0;
        // The cursor follows down to the new blank row, from 3,7 to 4,7, which costs one
        // cursorChanged signal.
        QTest::newRow("insert below row 3 of five")
            << 5 << Cell{3, 7} << "3,7-3,7" << MenuCommand::InsertRowBelow
            << QStringList{"1.1", "2.1", "3.1", "", "4.1", "5.1"} << Cell{4, 7} << "4,7-4,7" << "单元格：4,7" << 1;
        QTest::newRow("insert below the last row appends")
            << 5 << Cell{5, 2} << "5,2-5,2" << MenuCommand::InsertRowBelow
            << QStringList{"1.1", "2.1", "3.1", "4.1", "5.1", ""} << Cell{6, 2} << "6,2-6,2" << "单元格：6,2" << 1;
        QTest::newRow("insert below without a cursor appends")
            << 2 << none << "none" << MenuCommand::InsertRowBelow << QStringList{"1.1", "2.1", ""} << none << "none"
            << "" << 0;
        // Unlike the insert commands, appending drops the selection entirely instead of collapsing
        // it to the cursor cell.
        QTest::newRow("append keeps the cursor, clears the selection")
            << 3 << Cell{2, 4} << "2,4-3,5" << MenuCommand::AppendRow << QStringList{"1.1", "2.1", "3.1", ""}
            << Cell{2, 4} << "none" << "单元格：2,4" << 0;
        // addRow formats the command's integer into the tag, so the three empty-table rows get
        // distinct names; each command yields one blank row and still no cursor.
        for (const MenuCommand command :
             {MenuCommand::InsertRowAbove, MenuCommand::InsertRowBelow, MenuCommand::AppendRow})
            QTest::addRow("empty table, command %d", static_cast<int>(command))
                << 0 << none << "none" << command << QStringList{""} << none << "none" << "" << 0;

        // Rows 2 to 4 go, leaving old rows 1, 5 and 6; row 3 is now old row 6, and the cursor
        // lands there in column 1.
        QTest::newRow("delete rows 2 to 4, cursor on 3")
            << 6 << Cell{3, 8} << "2,5-4,9" << MenuCommand::DeleteSelectedRows << QStringList{"1.1", "5.1", "6.1"}
            << Cell{3, 1} << "3,1-3,1" << "单元格：3,1" << 1;
        // Only rows 3 and 4 are removed; the cursor stays on row 1 but its column still resets to
        // 1, which counts as one cursorChanged.
        QTest::newRow("delete below the cursor")
            << 5 << Cell{1, 3} << "3,1-4,45" << MenuCommand::DeleteSelectedRows << QStringList{"1.1", "2.1", "5.1"}
            << Cell{1, 1} << "1,1-1,1" << "单元格：1,1" << 1;
        // With row 5 of 5 deleted there is no row left at the cursor's index, so the cursor
        // becomes none, with one signal.
        QTest::newRow("delete the last row with the cursor on it")
            << 5 << Cell{5, 2} << "5,2-5,2" << MenuCommand::DeleteSelectedRows
            << QStringList{"1.1", "2.1", "3.1", "4.1"} << none << "none" << "" << 1;
        // An empty selection deletes no row, yet the cursor still moves to column 1 and sends its
        // signal.
        QTest::newRow("delete with nothing selected")
            << 5 << Cell{4, 6} << "none" << MenuCommand::DeleteSelectedRows
            << QStringList{"1.1", "2.1", "3.1", "4.1", "5.1"} << Cell{4, 1} << "4,1-4,1" << "单元格：4,1" << 1;
        // Deleting all rows leaves no data rows and sends no cursorChanged signal.
        QTest::newRow("delete every row")
            << 3 << Cell{1, 1} << "1,1-3,45" << MenuCommand::DeleteSelectedRows << QStringList{} << none << "none"
            << "" << 0;
    }
    void rowCommands()
    {
        QFETCH(int, rows);
        QFETCH(Cell, cursor);
        QFETCH(QString, selection);
        QFETCH(MenuCommand, command);
        QFETCH(QStringList, firstColumn);
        QFETCH(Cell, cursorAfter);
        QFETCH(QString, selectionAfter);
        QFETCH(QString, cellPart);
        QFETCH(int, cursorEvents);

        EditingFixture editing(rows);
        DeckGrid& grid = editing.grid();
        // The cursor is placed before the block is selected, and the spy is created only after
        // both, so only the command's own cursorChanged signals are counted.
        grid.setCursorCell(cursor.row, cursor.column);
        selectBlock(grid, selection);
        QSignalSpy events(&grid, &DeckGrid::cursorChanged);

        // The command runs through its QAction, the same path as the Edit menu.
        editing.window().action(command)->trigger();

        QCOMPARE(columnTexts(grid, 1), firstColumn);
        QCOMPARE(cursorOf(grid), cursorAfter);
        QCOMPARE(selectionOf(grid), selectionAfter);
        QCOMPARE(events.count(), cursorEvents);
        // The frame numbered the rows again and refreshed the bar.
        QCOMPARE(columnTexts(grid, 0), numbers(1, static_cast<int>(firstColumn.size())));
        // Row 0 is a header row that rowCount includes (six data rows give seven in the clear
        // test); its column 45 still reads "45" after the command.
        QCOMPARE(grid.cellText(0, 45), std::string("45"));
        QCOMPARE(editing.window().statusText(1), cellPart);
        // The second status part stays empty after every one of these commands.
        QCOMPARE(editing.window().statusText(2), QString());
        QVERIFY(grid.isVisible());
        QVERIFY(grid.hasFocus());
        // A new row takes the presentation of its column.
        const int last = grid.rowCount() - 1;
        if (last >= 1) {
            // Columns 35 and 36 and column 1 carry the fixture's presentation; the last row must
            // show it even when that row was just created.
            QCOMPARE(grid.presentation().alignment(last, 35), CellAlignment::Right);
            QCOMPARE(grid.presentation().alignment(last, 36), CellAlignment::Left);
            QCOMPARE(grid.presentation().fontHeight(last, 1), 14);
        }
    }

    // Each of the four commands runs while a handler records whether the grid was visible whenever
    // the document reported a structure change.
    void rowCommandsRunInTheHiddenGrid()
    {
        EditingFixture editing(3);
        DeckGrid& grid = editing.grid();
        grid.setCursorCell(2, 2);
        bool shownDuringChange = false;
        // The OR keeps a single visible moment recorded across all four commands; the grid as
        // context object ties the connection's lifetime to the grid.
        connect(&grid.document(), &DeckDocument::structureChanged, &grid,
                [&] { shownDuringChange = shownDuringChange || grid.isVisible(); });
        for (const MenuCommand command : {MenuCommand::InsertRowAbove, MenuCommand::InsertRowBelow,
                                          MenuCommand::AppendRow, MenuCommand::DeleteSelectedRows}) {
            // The selection is set again before each command because the one before it may have
            // collapsed or cleared it.
            grid.selectCells(1, 1);
            editing.window().action(command)->trigger();
        }
        QVERIFY(!shownDuringChange);
        QVERIFY(grid.isVisible());
    }

    // Two separate cells are selected: grid cell 2,3 and model index (4,6), which is grid cell
    // 5,7. The model counts from 0 where the grid counts from 1, as the expected box 2,3-5,7
    // shows.
    void clearSelectedCellsEmptiesTheBoundingBox()
    {
        EditingFixture editing(6);
        DeckGrid& grid = editing.grid();
        grid.setCursorCell(2, 3);
        grid.selectCells(2, 3);
        grid.selectionModel()->select(grid.model()->index(4, 6), QItemSelectionModel::Select);
        // The second cell was added straight through the selection model, so the status bar is
        // refreshed by hand before the command.
        editing.window().refreshStatusBar();
        QSignalSpy refreshes(&editing.window().presenter(), &GridPresenter::cursorRowShown);

        editing.window().action(MenuCommand::ClearSelectedCells)->trigger();

        // Rows 1 to 6 and columns 2 to 8 cover the box plus one column on each side. Cells inside
        // rows 2 to 5 and columns 3 to 7 must be empty, so 4.7 is cleared and 4.8 is kept.
        for (int r = 1; r <= 6; ++r)
            for (int k = 2; k <= 8; ++k) {
                const bool inside = r >= 2 && r <= 5 && k >= 3 && k <= 7;
                const std::string expected = inside ? "" : std::to_string(r) + "." + std::to_string(k);
                QCOMPARE(grid.cellText(r, k), expected);
            }
        // No rows were added or removed: six data rows plus the header row.
        QCOMPARE(grid.rowCount(), 7);
        QCOMPARE(cursorOf(grid), (Cell{2, 3}));
        QCOMPARE(selectionOf(grid), QStringLiteral("2,3-5,7"));
        // Model index (2,3) is grid cell 3,4, inside the box but never selected, so clearing the
        // box did not widen the selection to it.
        QVERIFY(!grid.selectionModel()->isSelected(grid.model()->index(2, 3)));
        QCOMPARE(refreshes.count(), 0);
        QCOMPARE(editing.window().statusText(2), QStringLiteral("区域：2-3,5-7"));
    }

    // A cursor with no selection clears nothing.
    void clearWithNothingSelectedChangesNothing()
    {
        EditingFixture editing(2);
        DeckGrid& grid = editing.grid();
        grid.setCursorCell(1, 1);
        editing.window().action(MenuCommand::ClearSelectedCells)->trigger();
        QCOMPARE(grid.cellText(1, 1), std::string("1.1"));
    }

    void selectAllCells_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("selection");
        QTest::newRow("five rows") << 5 << "1,1-5,45";
        QTest::newRow("empty table") << 0 << "none";
    }
    void selectAllCells()
    {
        QFETCH(int, rows);
        QFETCH(QString, selection);
        EditingFixture editing(rows);
        DeckGrid& grid = editing.grid();
        // With data rows the cursor starts at 3,4; with none it is set to row -1, and the check
        // below expects no cursor at all.
        grid.setCursorCell(rows > 0 ? 3 : -1, 4);
        QSignalSpy events(&grid, &DeckGrid::cursorChanged);
        QSignalSpy refreshes(&editing.window().presenter(), &GridPresenter::cursorRowShown);

        editing.window().action(MenuCommand::SelectAll)->trigger();

        QCOMPARE(selectionOf(grid), selection);
        // Select All must leave the cursor where it was, without any cursorChanged or
        // cursorRowShown signal.
        QCOMPARE(cursorOf(grid), (rows > 0 ? Cell{3, 4} : Cell{-1, -1}));
        QCOMPARE(events.count(), 0);
        QCOMPARE(refreshes.count(), 0);
    }

    // A command triggered while a cell editor is open must first store the editor's text and only
    // then act.
    void commandsTakeTheOpenEditorsText()
    {
        EditingFixture editing(3);
        DeckGrid& grid = editing.grid();
        grid.setFocus();
        grid.setCursorCell(2, 2);
        grid.selectCells(2, 2);
        auto openEditor = [&](const QString& text) {
            QTest::keyClick(&grid, Qt::Key_F2);
            // The editor opens where the cell is seen: in the frozen key columns here.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            // A failing QVERIFY here returns only from the lambda, but the failure is still
            // recorded for the test.
            QVERIFY(editor);
            // Selecting all the editor's text before inserting replaces the old cell text instead
            // of appending to it.
            editor->selectAll();
            editor->insert(text);
        };
        openEditor(QStringLiteral("typed"));

        // Copy stores the open editor's text into the cell first, so both the clipboard and cell
        // 2,2 hold "typed".
        editing.window().action(MenuCommand::Copy)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("typed"));
        QCOMPARE(grid.cellText(2, 2), std::string("typed"));

        openEditor(QStringLiteral("again"));
        editing.window().action(MenuCommand::InsertRowBelow)->trigger();
        QCOMPARE(grid.cellText(2, 2), std::string("again"));
        // The edited cell is in column 2, so column 1 of row 2 keeps "2.1"; the blank row lands
        // below it at row 3.
        QCOMPARE(columnTexts(grid, 1), (QStringList{"1.1", "2.1", "", "3.1"}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EditCommandsTest)
#include "editcommands_test.moc"
