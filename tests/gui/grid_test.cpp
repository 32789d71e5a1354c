// The grid component on its own: cursor and selection rules, which
// operations raise cursor-changed, presentation kept by range through row
// changes, column widths, and in-place editing through the document.

#include "deckdocument.h"
#include "deckgrid.h"
#include "decktablemodel.h"
#include "frozencolumnview.h"
#include "gbktext.h"
#include "testsupport.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace galewright;
using galewright::test::gbk;

// Drives a DeckGrid over a DeckDocument loaded with five short rows and checks it through its
// public calls, key and mouse events and its table model. Grid rows and columns are counted from
// 1, with 0 for the header row and column; the table model counts from 0, so model.index(0, 0) is
// cell (1, 1). init builds a fresh document and a shown grid for every test, and cleanup deletes
// both. QSignalSpy counts cursorChanged to show which operations emit it. CellRange is registered
// as a metatype so it can be a data column, and the toString overloads make QCOMPARE print ranges
// and cells on failure.
Q_DECLARE_METATYPE(galewright::CellRange)

namespace galewright {
// Sits in galewright beside CellRange so QCOMPARE finds it by argument-dependent lookup; the
// buffer QTest::toString returns is freed by the test framework.
char* toString(const CellRange& r)
{
    return QTest::toString(QStringLiteral("[%1,%2 - %3,%4]").arg(r.firstRow).arg(r.firstColumn).arg(r.lastRow).arg(r.lastColumn));
}
} // namespace galewright

namespace {

// n data rows whose cell (r, k) reads "r.k" for k up to 3.
void fill(DeckDocument& document, int rows)
{
    // Builds one line per row with three comma-separated fields, e.g. rows = 2 gives
    // "1.1,1.2,1.3\n2.1,2.2,2.3\n"; rows = 0 gives empty text.
    std::string text;
    for (int r = 1; r <= rows; ++r)
        text += std::to_string(r) + ".1," + std::to_string(r) + ".2," + std::to_string(r) + ".3\n";
    // Loading replaces the whole table, which the "load" case relies on to reset the cursor.
    document.loadText(text);
}

// Defaulted equality lets QCOMPARE check both cursor coordinates as one value.
struct Cell {
    int row;
    int column;
    bool operator==(const Cell&) const = default;
};
// A grid with no cursor reads (-1, -1), as the out-of-range cases expect.
Cell cursorOf(const DeckGrid& grid) { return {grid.cursorRow(), grid.cursorColumn()}; }
char* toString(const Cell& cell) { return QTest::toString(QStringLiteral("(%1,%2)").arg(cell.row).arg(cell.column)); }

} // namespace

class GridTest : public QObject {
    Q_OBJECT

    DeckDocument* document = nullptr;
    DeckGrid* grid = nullptr;

private slots:
    // The grid must be shown and exposed before key clicks, mouse clicks and visualRect give real
    // results; the rows are loaded after the grid exists, so it receives the load through the
    // document.
    void init()
    {
        document = new DeckDocument;
        grid = new DeckGrid(*document);
        grid->resize(600, 400);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid));
        fill(*document, 5);
    }
    // The grid was built on a reference to the document, so it is deleted first and never outlives
    // it.
    void cleanup()
    {
        delete grid;
        delete document;
    }

    // Row 5 and column 45 are the last cell. A 0 in either coordinate becomes 1, while anything
    // past the table or negative leaves no cursor at all.
    void setCursorCell_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("cursorRow");
        QTest::addColumn<int>("cursorColumn");
        QTest::newRow("data cell") << 3 << 7 << 3 << 7;
        QTest::newRow("header row and column become 1") << 0 << 0 << 1 << 1;
        QTest::newRow("header row") << 0 << 45 << 1 << 45;
        QTest::newRow("last cell") << 5 << 45 << 5 << 45;
        QTest::newRow("row below the table") << 6 << 1 << -1 << -1;
        QTest::newRow("column past the table") << 1 << 46 << -1 << -1;
        QTest::newRow("negative") << -1 << 2 << -1 << -1;
    }
    void setCursorCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, cursorRow);
        QFETCH(int, cursorColumn);
        // Starts at (2, 2), which no expected cursor equals, and adds a selection, so every row
        // proves that the call clears the selection and emits exactly once.
        grid->setCursorCell(2, 2);
        grid->selectCells(1, 1, 4, 4);
        QSignalSpy changed(grid, &DeckGrid::cursorChanged);
        grid->setCursorCell(row, column);
        QCOMPARE(cursorOf(*grid), (Cell{cursorRow, cursorColumn}));
        QCOMPARE(grid->selectedRange(), (CellRange{-1, -1, -1, -1}));
        QCOMPARE(changed.count(), 1);
    }

    // A repeated position emits nothing; leaving the table clears the cursor, which counts as one
    // change, and leaving it again does not.
    void setCursorCellRaisesOnlyOnChange()
    {
        QSignalSpy changed(grid, &DeckGrid::cursorChanged);
        grid->setCursorCell(2, 3);
        grid->setCursorCell(2, 3);
        QCOMPARE(changed.count(), 1);
        grid->setCursorCell(9, 9); // outside: no cursor, which is a change
        grid->setCursorCell(9, 9);
        QCOMPARE(changed.count(), 2);
    }

    void setCursorCellScrollsIntoView()
    {
        // With 5000 rows, cell (4800, 40) lies far outside the 600x400 viewport, so the
        // intersection check shows the grid scrolled to it.
        fill(*document, 5000);
        grid->setCursorCell(4800, 40);
        const QRect cell = grid->visualRect(grid->currentIndex());
        QVERIFY(grid->viewport()->rect().intersects(cell));
    }

    void selectCellsKeepsCursorAndRaisesNothing()
    {
        grid->setCursorCell(2, 2);
        QSignalSpy changed(grid, &DeckGrid::cursorChanged);
        // The last bounds are clamped to the table and the first ones are raised to 1: (0, 0, 99,
        // 99) becomes (1, 1, 5, 45).
        grid->selectCells(0, 0, 99, 99);
        QCOMPARE(grid->selectedRange(), (CellRange{1, 1, 5, 45}));
        // The two-argument form selects a single cell.
        grid->selectCells(4, 6);
        QCOMPARE(grid->selectedRange(), (CellRange{4, 6, 4, 6}));
        grid->selectCells(7, 1, 9, 3); // no such cell: nothing selected
        QCOMPARE(grid->selectedRange(), (CellRange{-1, -1, -1, -1}));
        QCOMPARE(cursorOf(*grid), (Cell{2, 2}));
        QCOMPARE(changed.count(), 0);
    }

    // The cursor keeps its row number instead of following its row. Only when that row no longer
    // exists does it drop to the new last row: deleting 2..5 leaves one row, so row 4 becomes 1.
    // An empty table or a reload leaves no cursor.
    void rowChangesKeepCursorNumbersSilently_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("cursorRow");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("insert above") << "insert 1" << 3 << 3;
        QTest::newRow("insert at end") << "insert end" << 5 << 5;
        QTest::newRow("delete above") << "delete 1 2" << 3 << 3;
        QTest::newRow("delete the cursor row") << "delete 3 3" << 3 << 3;
        QTest::newRow("delete the last row") << "delete 5 5" << 5 << 4;
        QTest::newRow("delete to the end") << "delete 2 5" << 4 << 1;
        QTest::newRow("delete every row") << "delete 1 5" << 2 << -1;
        QTest::newRow("load") << "load" << 2 << -1;
    }
    void rowChangesKeepCursorNumbersSilently()
    {
        QFETCH(QString, change);
        QFETCH(int, cursorRow);
        QFETCH(int, expectedRow);
        // The column stays 7 in every case unless the cursor is gone, when both coordinates read
        // -1.
        grid->setCursorCell(cursorRow, 7);
        grid->selectCells(1, 1, 2, 2);
        QSignalSpy changed(grid, &DeckGrid::cursorChanged);
        const QStringList words = change.split(' ');
        // "end" is passed as position -1, and each insert adds 2 rows.
        if (words[0] == "insert")
            document->insertRows(words[1] == "end" ? -1 : words[1].toInt(), 2);
        else if (words[0] == "delete")
            document->deleteRows(words[1].toInt(), words[2].toInt());
        else
            fill(*document, 3);
        QCOMPARE(cursorOf(*grid), (Cell{expectedRow, expectedRow < 0 ? -1 : 7}));
        QCOMPARE(grid->selectedRange(), (CellRange{-1, -1, -1, -1}));
        QCOMPARE(changed.count(), 0);
    }

    void navigationKeysAndClicksRaiseCursorChanged()
    {
        // Focus is needed for the key clicks to reach the grid.
        grid->setFocus();
        grid->setCursorCell(2, 2);
        QSignalSpy changed(grid, &DeckGrid::cursorChanged);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(cursorOf(*grid), (Cell{3, 2}));
        QCOMPARE(changed.count(), 1);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(changed.count(), 2);
        // A click on the cursor cell itself moves nothing.
        const QRect here = grid->visualRect(grid->currentIndex());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, here.center());
        QCOMPARE(changed.count(), 2);
        // Model index (0, 0) is grid cell (1, 1), so this click moves the cursor there.
        const QRect other = grid->visualRect(grid->tableModel().index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, other.center());
        QCOMPARE(cursorOf(*grid), (Cell{1, 1}));
        QCOMPARE(changed.count(), 3);
        // Editing, writing cells and colouring are no cursor moves.
        document->setCellText(1, 1, "X");
        grid->setRangeTextColour({1, 1, 5, 45}, Qt::red);
        QCOMPARE(changed.count(), 3);
        // A click on a row header selects the row; the event sees the
        // selection too.
        QHeaderView* rows = grid->verticalHeader();
        // Section 3 of the vertical header is grid row 4; 5 pixels down puts the click inside that
        // section.
        const QPoint rowFour(rows->width() / 2, rows->sectionViewportPosition(3) + 5);
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowFour);
        // QTRY_COMPARE polls because the header click's effect may arrive only after events are
        // processed.
        QTRY_COMPARE(changed.count(), 4);
        QCOMPARE(grid->cursorRow(), 4);
        QCOMPARE(grid->selectedRange(), (CellRange{4, 1, 4, 45}));
    }

    void headersShowRowZeroAndColumnZero()
    {
        // The model counts only data rows and columns; header numbers come from headerData, so
        // horizontal section 0 reads "1" and section 44 reads "45".
        document->numberHeaders();
        DeckTableModel& model = grid->tableModel();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 45);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("1"));
        QCOMPARE(model.headerData(44, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("45"));
        QCOMPARE(model.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("5"));
        // Model index (1, 2) is cell (2, 3), which fill set to "2.3".
        QCOMPARE(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("2.3"));
        QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(grid->rowHeight(0), DeckGrid::kDefaultRowHeight);
    }

    void aHugeCellShowsItsStartAndEditsWhole()
    {
        // A file without line feeds makes one cell of many megabytes: the
        // grid shows its start (never cutting a double-byte character) and
        // paints at once; editing still sees every byte.
        const std::string huge = "A" + gbk("台") + std::string(4 * 1024 * 1024, 'x');
        document->loadText(huge + ",next");
        DeckTableModel& model = grid->tableModel();
        const QString shown = model.data(model.index(0, 0), Qt::DisplayRole).toString();
        QVERIFY(shown.startsWith(QStringLiteral("A台xxx")));
        // The display text is cut below 5000 characters and ends in U+2026, while the edit role
        // keeps every character.
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(shown.size() < 5000);
        QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toString().size(), qsizetype(2 + 4 * 1024 * 1024));
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("next"));
        // Forces a synchronous paint of the huge cell, which must leave the stored bytes
        // unchanged.
        grid->viewport()->repaint();
        QCOMPARE(document->table().cellText(1, 1), huge);
    }

    void presentationFollowsRows()
    {
        const QColor red(255, 0, 0);
        grid->setRangeAlignment({1, 1, 5, 35}, CellAlignment::Right);
        grid->setRangeTextColour({0, 0, 5, 45}, Qt::black);
        grid->setRangeTextColour(CellRange::cell(2, 4), red);
        grid->setRangeTextColour(CellRange::cell(5, 1), red);

        // Rows after the insert point shift down by two: the red mark at (5, 1) moves to (7, 1),
        // and (2, 4) above it stays put.
        document->insertRows(3, 2); // rows 3..4 new; old 3..5 now 5..7
        const GridPresentation& p = grid->presentation();
        QCOMPARE(p.textColour(2, 4), red);
        QCOMPARE(p.textColour(7, 1), red);
        QCOMPARE(p.textColour(5, 1), QColor(Qt::black)); // old row 3
        QVERIFY(!p.textColour(3, 1).isValid());          // a new row gets no colour
        // The new row 3 takes row 2's right alignment within columns 1..35; column 36 lies outside
        // that range and stays left.
        QCOMPARE(p.alignment(3, 1), CellAlignment::Right); // but the alignment of the row above
        QCOMPARE(p.alignment(3, 36), CellAlignment::Left);

        // Deleting rows 2..3 drops the mark at (2, 4) and moves (7, 1) up to (5, 1); deleting row
        // 5 then leaves no colour there.
        document->deleteRows(2, 3);
        QVERIFY(p.textColour(2, 4) != red);
        QCOMPARE(p.textColour(5, 1), red);
        document->deleteRows(5, 5);
        QCOMPARE(p.textColour(5, 1), QColor());

        // A later range over a marked cell replaces the mark.
        grid->setRangeTextColour(CellRange::cell(1, 1), red);
        // The later black range covers (1, 1) and replaces its red mark, even though its last row,
        // 9, lies past the table.
        grid->setRangeTextColour({0, 0, 9, 45}, Qt::black);
        QCOMPARE(p.textColour(1, 1), QColor(Qt::black));
    }

    // Last bounds past the table are clamped, but a negative bound, inverted rows or a first
    // corner past the table reject the whole range.
    void presentationRangesAreCheckedAgainstTheTable_data()
    {
        QTest::addColumn<CellRange>("range");
        QTest::addColumn<bool>("applied");
        QTest::newRow("inside") << CellRange{1, 1, 2, 2} << true;
        QTest::newRow("last bounds past the table") << CellRange{1, 1, 99, 99} << true;
        QTest::newRow("negative bound") << CellRange{-1, 1, 2, 2} << false;
        QTest::newRow("inverted rows") << CellRange{2, 1, 1, 2} << false;
        QTest::newRow("first corner outside") << CellRange{6, 1, 9, 2} << false;
    }
    void presentationRangesAreCheckedAgainstTheTable()
    {
        QFETCH(CellRange, range);
        QFETCH(bool, applied);
        grid->setRangeAlignment(range, CellAlignment::Centre);
        // Checks the range's first corner, raised to at least (1, 1) for the negative case;
        // "applied" is true exactly when that cell became centred.
        QCOMPARE(grid->presentation().alignment(std::max(range.firstRow, 1), std::max(range.firstColumn, 1)) ==
                     CellAlignment::Centre,
                 applied);
    }

    void fontsAndAlignmentReachTheView()
    {
        grid->setRangeFontFace({1, 1, 5, 45}, QStringLiteral("Verdana"));
        grid->setRangeFontHeight({1, 1, 5, 45}, 14);
        // Row 0 is the header row, so this range sets the header font and alignment, not those of
        // the data cells.
        grid->setRangeFontHeight({0, 0, 0, 45}, 16);
        grid->setRangeAlignment({0, 0, 0, 45}, CellAlignment::Centre);
        DeckTableModel& model = grid->tableModel();
        const QFont cellFont = model.data(model.index(0, 0), Qt::FontRole).value<QFont>();
        QCOMPARE(cellFont.pixelSize(), 14);
        QCOMPARE(cellFont.families().first(), QStringLiteral("Verdana"));
        QCOMPARE(model.headerData(3, Qt::Horizontal, Qt::FontRole).value<QFont>().pixelSize(), 16);
        // Centre alignment maps to both horizontal and vertical centring.
        QCOMPARE(model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignHCenter | Qt::AlignVCenter);
    }

    // Names under the numbers: a column without one shows its number
    // alone. The header takes a second line only while a name shows, the
    // frozen columns' header with it, and no column changes its width.
    void columnNamesUnderTheNumbers()
    {
        document->numberHeaders();
        DeckTableModel& model = grid->tableModel();
        // Column 7 is set to 52 before any names appear, to prove later that names never change a
        // width.
        grid->setTableColumnWidth(7, 52);
        // One-line header height, taken before names are set, for the later comparisons.
        const int oneLine = grid->horizontalHeader()->height();
        QStringList names(45);
        // Index 6 is column 7, the same number as header section 6.
        names[6] = QStringLiteral("纬度");
        grid->setColumnNames(names);
        QVERIFY(grid->columnNamesShown());
        QCOMPARE(model.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("7\n纬度"));
        QCOMPARE(model.headerData(6, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("纬度"));
        QCOMPARE(model.headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("8"));
        // An unnamed column has no tool tip at all, not an empty one.
        QVERIFY(model.headerData(7, Qt::Horizontal, Qt::ToolTipRole).isNull());
        const int twoLines = grid->horizontalHeader()->height();
        QVERIFY(twoLines > oneLine);
        QCOMPARE(grid->frozenView().horizontalHeader()->height(), twoLines);
        QCOMPARE(grid->tableColumnWidth(7), 52);
        // The name is painted on the second line of its own section only.
        QHeaderView* header = grid->horizontalHeader();
        const QImage painted = header->grab().toImage();
        // Counts dark pixels (gray below 128) in the second-line band of one section, one pixel
        // inside its edges so borders are not counted.
        auto inkUnderTheNumber = [&](int section) {
            const int left = header->sectionViewportPosition(section);
            int ink = 0;
            for (int y = oneLine; y < twoLines - 1; ++y)
                for (int x = left + 1; x < left + header->sectionSize(section) - 1; ++x)
                    ink += qGray(painted.pixel(x, y)) < 128;
            return ink;
        };
        QVERIFY(inkUnderTheNumber(6) > 0);
        // Section 7 (column 8) has no name, so its second line must stay blank.
        QCOMPARE(inkUnderTheNumber(7), 0);

        // Names that are all empty (a missing Method.set) show none.
        grid->setColumnNames(QStringList(45));
        QVERIFY(!grid->columnNamesShown());
        QCOMPARE(model.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("7"));
        QCOMPARE(grid->horizontalHeader()->height(), oneLine);
        QCOMPARE(grid->frozenView().horizontalHeader()->height(), oneLine);
        QCOMPARE(grid->tableColumnWidth(7), 52);
    }

    void columnWidths()
    {
        // Widths take 1-based table columns, while isColumnHidden takes 0-based view columns, so
        // width 0 on column 5 hides view column 4.
        grid->setTableColumnWidth(3, 80);
        QCOMPARE(grid->tableColumnWidth(3), 80);
        QCOMPARE(grid->tableColumnWidth(4), DeckGrid::kDefaultColumnWidth);
        grid->setTableColumnWidth(5, 0);
        QCOMPARE(grid->tableColumnWidth(5), 0);
        QVERIFY(grid->isColumnHidden(4));
        grid->setTableColumnWidth(5, 40);
        QVERIFY(!grid->isColumnHidden(4));
        QCOMPARE(grid->tableColumnWidth(5), 40);
        // Columns outside 1..45 report -1, and setting one does nothing.
        QCOMPARE(grid->tableColumnWidth(46), -1);
        QCOMPARE(grid->tableColumnWidth(-1), -1);
        grid->setTableColumnWidth(46, 10); // ignored, no crash
    }

    void typedTextIsStoredAsGbk()
    {
        grid->setFocus();
        grid->setCursorCell(2, 5);
        // F2 opens the in-place editor, a QLineEdit child of the grid.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        editor->insert(QStringLiteral("台风"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The committed edit may reach the document only after events run, so the comparison
        // polls; the stored bytes are the GBK form of the typed text.
        QTRY_COMPARE(document->table().cellText(2, 5), gbk("台风"));
    }

    void typedTextWithoutGbkFormIsRefused()
    {
        QSignalSpy refused(&grid->tableModel(), &DeckTableModel::editRefused);
        QSignalSpy changed(document, &DeckDocument::cellsChanged);
        DeckTableModel& model = grid->tableModel();
        // U+1F300 has no GBK form, so setData returns false and the cell keeps "1.1".
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("A\U0001F300B"), Qt::EditRole));
        QCOMPARE(document->table().cellText(1, 1), std::string("1.1"));
        QCOMPARE(refused.count(), 1);
        // The first editRefused argument is 1 for cell (1, 1), and cellsChanged never fires
        // because nothing was written.
        QCOMPARE(refused.first().at(0).toInt(), 1);
        QCOMPARE(changed.count(), 0);
    }

    void typedTextTheCellCannotHoldIsRefused_data()
    {
        // "held" is the cell's bytes before the edit; "reason" must appear in the refusal message.
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a comma would split the record") << QByteArray("keep") << QStringLiteral("keep,lost")
                                                        << QStringLiteral("第1行第45列：内容含有逗号");
        QTest::newRow("a character without GBK form") << QByteArray("ab") << QStringLiteral("ab\U0001F600")
                                                      << QStringLiteral("“\U0001F600”不是GBK字符");
        // The held bytes are not valid GBK, so even a typed text that merely adds "c" to their
        // decoding is refused.
        QTest::newRow("a cell holding bytes that are not GBK")
            << QByteArray("\x80\xFF" "ab") << fromGbk("\x80\xFF" "ab") + "c"
            << QStringLiteral("单元格里有不是GBK文字的字节，无法在原内容上修改，请整个重新输入");
    }
    void typedTextTheCellCannotHoldIsRefused()
    {
        QFETCH(QByteArray, held);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        // Cell (1, 45) is model index (0, 44), the cell edited below.
        document->setCellText(1, 45, held.toStdString());
        QSignalSpy refused(&grid->tableModel(), &DeckTableModel::editRefused);
        DeckTableModel& model = grid->tableModel();
        QVERIFY(!model.setData(model.index(0, 44), typed, Qt::EditRole));
        QCOMPARE(document->table().cellText(1, 45), held.toStdString());
        QCOMPARE(refused.count(), 1);
        // The message is the third editRefused argument; QVERIFY2 prints it whole if the reason is
        // missing.
        const QString message = refused.first().at(2).toString();
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
};

// QTEST_MAIN creates the application object the widgets need, and the moc include is required
// because GridTest, with Q_OBJECT, is declared in this .cpp file.
QTEST_MAIN(GridTest)
#include "grid_test.moc"
