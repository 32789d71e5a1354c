// Working in a big deck, through the real window: the frozen key columns,
// the find bar with next, previous and wrap, go to row, the error list with
// its marks and a click on a line, recent files, a dropped deck, and the
// window state brought back at the next start.

#include "cellfinder.h"
#include "deckgrid.h"
#include "decktablemodel.h"
#include "editortestsupport.h"
#include "errorlistcontroller.h"
#include "errorlistdock.h"
#include "errorlistview.h"
#include "errorlistmodel.h"
#include "findbar.h"
#include "frozencolumnview.h"
#include "recentfiles.h"
#include "usersettings.h"
#include "windowstatekeeper.h"

#include <QComboBox>
#include <QDockWidget>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include <set>

using namespace galewright;
using namespace galewright::test;

namespace {

using Cell = std::pair<int, int>;

// "AID" in column 5 of rows 2 and 4, "aidx" in column 7 of row 3.
const std::string kFindDeck = "WP, 01, 2014070100, , BEST, 0, 150N\n"
                              "WP, 01, 2014070100, , AID, 0, 150N\n"
                              "WP, 01, 2014070100, , BEST, 0, aidx\n"
                              "WP, 01, 2014070100, , AID, 0, 150N\n";

// Row 2: column 1 too long and no basin code; row 3: column 19 fails its rule.
const std::string kErrorDeck = "WP,11,2014072718,,BEST,0,120N,1514E\n"
                               "WPX,11,2014072718,,BEST,0,120N,1514E\n"
                               "WP,11,2014072718,,BEST,0,120N,1514E" + std::string(11, ',') + "-1\n";

Cell cursorOf(const MainWindow& window) { return {window.grid().cursorRow(), window.grid().cursorColumn()}; }

QColor textColour(const MainWindow& window, int row, int column)
{
    const DeckTableModel& model = window.grid().tableModel();
    return model.data(model.index(row - 1, column - 1), Qt::ForegroundRole).value<QColor>();
}

std::set<Cell> redCells(const MainWindow& window)
{
    std::set<Cell> cells;
    for (int row = 1; row < window.grid().rowCount(); ++row)
        for (int column = 1; column < window.grid().columnCount(); ++column)
            if (textColour(window, row, column) == QColor(255, 0, 0))
                cells.insert({row, column});
    return cells;
}

void press(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
}

} // namespace

class BigDeckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorFixture> fixture;
    MainWindow* window = nullptr;

    MainWindow& startWith(const std::string& deckText)
    {
        fixture = std::make_unique<EditorFixture>();
        const std::string path = fixture->files.file("deck.dat");
        writeFile(path, deckText);
        window = &fixture->start();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the editor window did not become active in time");
        window->loadDeck(path);
        return *window;
    }

private slots:
    void init() { userSettings()->clear(); }
    void cleanup() { fixture.reset(); }

    void cellMatching_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeCell");
        QTest::addColumn<bool>("matches");
        QTest::newRow("letters without regard to case") << "BEST" << "best" << true << true;
        QTest::newRow("blanks around the cell do not count") << "  BEST " << "BEST" << true << true;
        QTest::newRow("blanks around the text do not count") << "BEST" << " BEST " << true << true;
        QTest::newRow("whole cell needs all of it") << "BESTX" << "BEST" << true << false;
        QTest::newRow("contains takes a part") << "2014070100" << "070" << false << true;
        QTest::newRow("a part not there") << "2014070100" << "071" << false << false;
        QTest::newRow("Chinese text") << "台风 麦德姆" << "麦德姆" << false << true;
        // 乤 is 0x81 0x61: its second byte is no letter a.
        QTest::newRow("second byte of a pair is no letter") << "乤" << "a" << false << false;
        QTest::newRow("nor an upper-case one") << "乤" << "A" << false << false;
        QTest::newRow("the pair itself is found") << "x乤" << "乤" << false << true;
        QTest::newRow("empty text finds nothing") << "BEST" << "  " << false << false;
        QTest::newRow("empty cell") << "" << "B" << false << false;
    }
    void cellMatching()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(bool, wholeCell);
        QFETCH(bool, matches);
        FindRequest request{gbk(text.toStdString()), 0, wholeCell};
        QCOMPARE(CellFinder::matches(request, gbk(cell.toStdString())), matches);
    }

    void findNextAndPreviousWrap()
    {
        startWith(kFindDeck);
        FindBar& bar = window->findBar();
        window->grid().setFocus();
        press(*window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar.isVisible());
        QVERIFY(bar.textField().hasFocus());
        QTest::keyClicks(&bar.textField(), "aid");
        QCOMPARE(cursorOf(*window), Cell(1, 1));

        // Enter, then F3: row by row, column by column, from after the cursor.
        press(*window, Qt::Key_Return);
        QCOMPARE(cursorOf(*window), Cell(2, 5));
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：2,5"));
        press(*window, Qt::Key_F3);
        QCOMPARE(cursorOf(*window), Cell(3, 7));
        press(*window, Qt::Key_F3);
        QCOMPARE(cursorOf(*window), Cell(4, 5));
        QCOMPARE(bar.note(), QString());
        press(*window, Qt::Key_F3);
        QCOMPARE(cursorOf(*window), Cell(2, 5));
        QCOMPARE(bar.note(), QStringLiteral("已到表格末尾，从开头继续查找。"));

        press(*window, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(cursorOf(*window), Cell(4, 5));
        QCOMPARE(bar.note(), QStringLiteral("已到表格开头，从末尾继续查找。"));
        press(*window, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(cursorOf(*window), Cell(3, 7));
        QCOMPARE(bar.note(), QString());

        // Whole cell passes over "aidx"; one column looks nowhere else.
        bar.modeChoice().setCurrentIndex(1);
        window->grid().setCursorCell(2, 5);
        press(*window, Qt::Key_F3);
        QCOMPARE(cursorOf(*window), Cell(4, 5));
        bar.modeChoice().setCurrentIndex(0);
        bar.columnChoice().setCurrentIndex(7);
        window->grid().setCursorCell(1, 1);
        press(*window, Qt::Key_F3);
        QCOMPARE(cursorOf(*window), Cell(3, 7));
        press(*window, Qt::Key_F3);
        QCOMPARE(cursorOf(*window), Cell(3, 7));
        QCOMPARE(bar.note(), QStringLiteral("已到表格末尾，从开头继续查找。"));

        // Nothing found: the cursor stays and the bar says so.
        bar.columnChoice().setCurrentIndex(0);
        bar.textField().setText(QStringLiteral("ZZZ"));
        press(*window, Qt::Key_F3);
        QCOMPARE(cursorOf(*window), Cell(3, 7));
        QCOMPARE(bar.note(), QStringLiteral("找不到“ZZZ”。"));
        QVERIFY(fixture->dialogs.messages.empty());

        press(*window, Qt::Key_Escape);
        QVERIFY(!bar.isVisible());
    }

    // The row found or gone to is wholly in view, also when the bar opens
    // with the command and takes its room from the grid.
    void foundRowIsWhollyInView()
    {
        std::string deck;
        for (int row = 1; row <= 300; ++row)
            deck += "WP, 01, 2014070100, , " + std::string(row == 200 || row == 40 ? "MARK" : "BEST") + ", 0, 150N\n";
        startWith(deck);
        DeckGrid& grid = window->grid();
        FindBar& bar = window->findBar();
        auto whollyShown = [&] {
            const QRect cell = grid.visualRect(grid.tableModel().index(grid.cursorRow() - 1, grid.cursorColumn() - 1));
            return cell.top() >= 0 && cell.bottom() < grid.viewport()->height();
        };

        // The cursor row at the bottom edge stays in view when the bar opens
        // and takes its room from the grid.
        for (const MenuCommand command : {MenuCommand::GoToRow, MenuCommand::Find}) {
            bar.closeBar();
            grid.setCursorCell(1, 1);
            int bottom = 1;
            while (bottom < 300 && grid.visualRect(grid.tableModel().index(bottom, 0)).bottom() < grid.viewport()->height())
                ++bottom;
            grid.setCursorCell(bottom, 1); // the last row wholly shown
            QVERIFY(whollyShown());
            window->action(command)->trigger();
            QVERIFY(bar.isVisible());
            QVERIFY2(whollyShown(), qPrintable(QStringLiteral("row %1 is cut").arg(bottom)));
        }
        bar.closeBar();

        // F3 with the bar closed opens it and finds at once.
        bar.textField().setText(QStringLiteral("MARK"));
        grid.setCursorCell(1, 1);
        QVERIFY(!bar.isVisible());
        window->action(MenuCommand::FindNext)->trigger();
        QCOMPARE(cursorOf(*window), Cell(40, 5));
        QVERIFY2(whollyShown(), "row 40 is cut");
        bar.closeBar();
        window->action(MenuCommand::FindNext)->trigger();
        QCOMPARE(cursorOf(*window), Cell(200, 5));
        QVERIFY2(whollyShown(), "row 200 is cut");

        // Go to row, from a closed bar and from an open one, downwards and up.
        for (const int row : {120, 299, 300, 2, 260}) {
            bar.closeBar();
            bar.rowField().setText(QString::number(row));
            bar.goToRow();
            QCOMPARE(grid.cursorRow(), row);
            QVERIFY2(whollyShown(), qPrintable(QStringLiteral("row %1 is cut").arg(row)));
            bar.rowField().setText(QString::number(row - 1));
            bar.goToRow();
            QVERIFY2(whollyShown(), qPrintable(QStringLiteral("row %1 is cut").arg(row - 1)));
        }
    }

    void goToRow()
    {
        startWith(kFindDeck);
        window->grid().setCursorCell(1, 5);
        window->grid().setFocus();
        press(*window, Qt::Key_G, Qt::ControlModifier);
        FindBar& bar = window->findBar();
        QVERIFY(bar.rowField().hasFocus());
        QTest::keyClicks(&bar.rowField(), "3");
        press(*window, Qt::Key_Return);
        QCOMPARE(cursorOf(*window), Cell(3, 5));
        QVERIFY(window->grid().hasFocus());

        bar.rowField().setText(QStringLiteral("5"));
        bar.goToRow();
        QCOMPARE(cursorOf(*window), Cell(3, 5));
        QCOMPARE(bar.note(), QStringLiteral("行号应在 1 到 4 之间。"));
    }

    void errorListMarksAsTheCheckDoes()
    {
        startWith(kErrorDeck);
        // What the check command marks, every box answered OK.
        window->action(MenuCommand::CheckErrors)->trigger();
        const std::set<Cell> checkMarks = redCells(*window);
        QCOMPARE(checkMarks, (std::set<Cell>{{2, 1}}));
        const std::size_t checkBoxes = fixture->dialogs.messages.size();
        QCOMPARE(checkBoxes, std::size_t(4));
        window->grid().setRangeTextColour({0, 0, 3, 45}, QColor(0, 0, 0));

        window->action(MenuCommand::ErrorList)->trigger();
        QCOMPARE(fixture->dialogs.messages.size(), checkBoxes); // no box
        ErrorListDock& dock = window->errorList().dock();
        QVERIFY(dock.isVisible());
        QCOMPARE(dock.windowTitle(), QStringLiteral("错误列表（3）"));
        QCOMPARE(window->dockWidgetArea(&dock), Qt::BottomDockWidgetArea);
        QCOMPARE(redCells(*window), checkMarks);

        const QAbstractItemModel& lines = *dock.view().model();
        auto line = [&](int i) {
            QStringList texts;
            for (int k = 0; k < lines.columnCount(); ++k)
                texts << lines.data(lines.index(i, k)).toString();
            return texts;
        };
        QCOMPARE(lines.rowCount(), 3);
        const QStringList first = line(0);
        QCOMPARE(first.mid(0, 2), (QStringList{"2", "1"}));
        QCOMPARE(first[3], QStringLiteral("长度"));
        QCOMPARE(first[4], QStringLiteral("内容长度超过限制：长度 3，限制 2"));
        QCOMPARE(first[5], QStringLiteral("WPX"));
        QCOMPARE(line(1)[3], QStringLiteral("规则"));
        QCOMPARE(line(2).mid(0, 2), (QStringList{"3", "19"}));
        QCOMPARE(line(2)[5], QStringLiteral("-1"));

        // A click on a line puts the cursor on its cell.
        ErrorListView& view = dock.view();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.lineRect(2).center());
        QCOMPARE(cursorOf(*window), Cell(3, 19));
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：3,19"));

        // An edit leaves the list as it was and says it may be out of date;
        // a change of rows also takes the marks off.
        QVERIFY(!dock.noteShown());
        window->document().setCellText(1, 2, "12");
        QVERIFY(dock.noteShown());
        QCOMPARE(lines.rowCount(), 3);
        QCOMPARE(redCells(*window), checkMarks);
        window->document().insertRows(1, 1);
        QVERIFY(redCells(*window).empty());
        QCOMPARE(lines.rowCount(), 3);

        // Run again over the empty row: the same marks as the check command,
        // which keeps a box for every line and its summary.
        window->action(MenuCommand::ErrorList)->trigger();
        QVERIFY(!dock.noteShown());
        const std::set<Cell> listMarks = redCells(*window);
        QVERIFY(listMarks.count({3, 1}));
        const auto lineCount = static_cast<std::size_t>(lines.rowCount());
        QVERIFY(lineCount > 3);
        window->action(MenuCommand::CheckErrors)->trigger();
        QCOMPARE(fixture->dialogs.messages.size(), checkBoxes + lineCount + 1);
        QCOMPARE(redCells(*window), listMarks);
    }

    void recentFiles()
    {
        startWith(kFindDeck);
        std::vector<std::string> paths;
        for (int i = 0; i < 12; ++i) {
            paths.push_back(fixture->files.file("deck" + std::to_string(i) + ".dat"));
            writeFile(paths.back(), kFindDeck);
            fixture->dialogs.chosenFiles.push_back(utf8(paths.back()));
            window->openDeckCommand();
        }
        // The missing file loads an empty table and is no recent file.
        window->openDeckFile(fixture->files.file("missing.dat"));
        const QStringList recent = window->recentFiles().paths();
        QCOMPARE(recent.size(), RecentFiles::kMost);
        QCOMPARE(recent.front(), utf8(paths[11]));
        QCOMPARE(recent.back(), utf8(paths[2]));

        // Opening one again moves it to the top; the menu offers it first.
        window->openDeckFile(paths[5]);
        QCOMPARE(window->recentFiles().paths().front(), utf8(paths[5]));
        QMenu* recentMenu = nullptr;
        for (QMenu* candidate : window->findChildren<QMenu*>())
            if (candidate->title() == QStringLiteral("&R.最近打开的文件"))
                recentMenu = candidate;
        QVERIFY(recentMenu);
        QCOMPARE(recentMenu->actions().front()->text(), QStringLiteral("&1 ") + utf8(paths[5]));
        recentMenu->actions()[1]->trigger();
        QCOMPARE(utf8(window->currentDeckPath()), utf8(paths[11]));
        QCOMPARE(window->grid().rowCount(), 5);

        // A listed file that has gone is named, and nothing is loaded.
        std::filesystem::remove(paths[10]);
        for (QAction* item : recentMenu->actions())
            if (item->text().endsWith(utf8(paths[10])))
                item->trigger();
        QCOMPARE(fixture->dialogs.messages.size(), std::size_t(1));
        QVERIFY(fixture->dialogs.messages[0].text.contains(utf8(paths[10])));
        QCOMPARE(utf8(window->currentDeckPath()), utf8(paths[11]));

        // Another window of the editor sees the same list.
        fixture.reset();
        EditorFixture second;
        MainWindow& again = second.start();
        QCOMPARE(again.recentFiles().paths().front(), utf8(paths[11]));
    }

    void droppedDeckOpens()
    {
        startWith(kFindDeck);
        const std::string dropped = fixture->files.file("dropped.dat");
        writeFile(dropped, kErrorDeck);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(utf8(dropped))});
        const QPoint where = window->rect().center();
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drop);
        QVERIFY(drop.isAccepted());
        QTRY_COMPARE(utf8(window->currentDeckPath()), utf8(dropped));
        QCOMPARE(shownCaption(*window), utf8(dropped) + QStringLiteral(" - Galewright"));
        QCOMPARE(window->grid().cellText(2, 1), std::string("WPX"));
        QCOMPARE(window->recentFiles().paths().front(), utf8(dropped));

        // Text that names no file is not taken.
        QMimeData text;
        text.setText(QStringLiteral("WP, 01"));
        QDragEnterEvent refused(where, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        refused.ignore();
        QCoreApplication::sendEvent(window, &refused);
        QVERIFY(!refused.isAccepted());
    }

    void frozenKeyColumns()
    {
        startWith(kFindDeck);
        DeckGrid& grid = window->grid();
        FrozenColumnView& frozen = grid.frozenView();
        QAction* choice = window->action(MenuCommand::FreezeColumns);
        QVERIFY(choice->isChecked());
        QVERIFY(frozen.isVisible());
        int width = 0;
        for (int column = 1; column <= 6; ++column)
            width += grid.tableColumnWidth(column);
        QCOMPARE(frozen.frozenWidth(), width);
        for (int column = 7; column <= 45; ++column)
            QVERIFY(frozen.isColumnHidden(column - 1));

        // Far right: the key columns stay, the cell shows beside them.
        grid.setCursorCell(2, 44);
        const QRect cell = grid.visualRect(grid.model()->index(1, 43));
        QVERIFY(grid.horizontalScrollBar()->value() > 0);
        QVERIFY(cell.left() >= frozen.frozenWidth());
        QVERIFY(cell.right() <= grid.viewport()->width());
        QCOMPARE(frozen.columnViewportPosition(0), 0);

        // A width set on the grid follows into the frozen part.
        grid.setTableColumnWidth(3, 90);
        QCOMPARE(frozen.columnWidth(2), 90);

        // Typing into a key column edits there, in view; the selection is shared.
        grid.setCursorCell(3, 5);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        QVERIFY(frozen.isEditing());
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && frozen.isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "CARQ");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid.cellText(3, 5), std::string("CARQ"));
        QTRY_VERIFY(grid.hasFocus());
        grid.selectCells(1, 2, 2, 3);
        QVERIFY(frozen.selectionModel()->isSelected(grid.model()->index(1, 2)));

        // Off and on from the View menu; the choice is kept.
        choice->trigger();
        QVERIFY(!frozen.isVisible());
        QVERIFY(!WindowStateKeeper::frozenColumnsChoice());
        choice->trigger();
        QVERIFY(frozen.isVisible());
    }

    void windowStateComesBack()
    {
        auto first = std::make_unique<EditorFixture>();
        MainWindow& fresh = first->start();
        // The very first start: the design size and place.
        QCOMPARE(fresh.size(), QSize(640, 480));
        QCOMPARE(fresh.pos(), QPoint(50, 50));
        QVERIFY(fresh.grid().frozenColumnsShown());

        fresh.resize(900, 700);
        fresh.move(120, 90);
        fresh.action(MenuCommand::FreezeColumns)->trigger();
        QDockWidget& dock = fresh.errorList().dock();
        fresh.action(MenuCommand::ErrorList)->trigger();
        fresh.addDockWidget(Qt::RightDockWidgetArea, &dock);
        QVERIFY(fresh.close());
        first.reset();

        EditorFixture second;
        MainWindow& back = second.start();
        QCOMPARE(back.size(), QSize(900, 700));
        QCOMPARE(back.pos(), QPoint(120, 90));
        QVERIFY(!back.grid().frozenColumnsShown());
        QVERIFY(!back.action(MenuCommand::FreezeColumns)->isChecked());
        QVERIFY(!back.errorList().dock().isVisible());
        back.action(MenuCommand::ErrorList)->trigger();
        QCOMPARE(back.dockWidgetArea(&back.errorList().dock()), Qt::RightDockWidgetArea);

        back.showMaximized();
        QTRY_VERIFY(back.isMaximized());
        QVERIFY(back.close());
        EditorFixture third;
        QTRY_VERIFY(third.start().isMaximized());
    }
};

QTEST_MAIN(BigDeckTest)
#include "bigdeck_test.moc"
