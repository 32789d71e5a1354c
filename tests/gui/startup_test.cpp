// Start-up of the main window: its design, the command line (first file
// here, each further one in a new process), the presentation after a load,
// the column settings read at creation, the menu bar and the hot keys.

#include "columnconfig.h"
#include "deckgrid.h"
#include "decktablemodel.h"
#include "editortestsupport.h"
#include "gbktext.h"
#include "statusbar.h"
#include "usersettingssupport.h"
#include "usersettings.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>

using namespace galewright;
using namespace galewright::test;

namespace {

// Three lines of uneven length: the first stops after cell 8 with cell 4 empty, and the second
// stops after its date. The third has three cells and then 42 commas, which makes 3 + 42 = 45
// cells. Its 45th cell is " last", and withFile reads it back as "last", so the leading blank is
// dropped on load.
const std::string kThreeRows = "WP, 11, 2014072718, , BEST, 0, 120N, 1514E\n"
                               "WP, 11, 2014072800\n"
                               "WP, 11, 2014072806" + std::string(42, ',') + " last\n";

} // namespace

// Each slot builds its own EditorFixture, so windows, dialogs and recorded process starts never
// carry over between slots. Only the user settings folder is set once, in initTestCase.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // F1 opens the picker, which keeps its size in the user's settings.
    void initTestCase() { useScratchUserSettings(); }
    // With no path on the command line, the window keeps its design size and position and shows
    // only the header row. It starts no further process and opens no message box.
    void withoutFile()
    {
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        QCOMPARE(shownCaption(window), QStringLiteral("Galewright"));
        QCOMPARE(window.size(), QSize(640, 480));
        QCOMPARE(window.pos(), QPoint(50, 50));
        QCOMPARE(window.grid().rowCount(), 1);
        // Row -1 means there is no cell cursor, because no data row exists to hold one.
        QCOMPARE(window.grid().cursorRow(), -1);
        // Numbered and named headers, but no status refresh: the status
        // bar's third field keeps its first text.
        QCOMPARE(window.grid().tableModel().headerData(44, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("45\n用户字段10"));
        QCOMPARE(window.statusText(3), QStringLiteral("请先打开或新建一个文件。"));
        QCOMPARE(window.statusText(1), QString());
        QVERIFY(window.currentDeckPath().empty());
        QVERIFY(fixture.processes.starts.empty());
        QVERIFY(fixture.dialogs.messages.empty());
    }

    void statusBarParts()
    {
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        // The rule profile's part is hidden while the default profile is active.
        QList<QLabel*> parts = window.statusPanel().findChildren<QLabel*>();
        // The hidden parts are dropped before counting, so the count covers only the parts a user
        // can see.
        parts.removeIf([](const QLabel* part) { return !part->isVisible(); });
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0]->width(), 100);
        QCOMPARE(parts[1]->width(), 150);
    }

    // A deck named on the command line is loaded during start: caption, path, file dialog name,
    // grid contents, headers, presentation and cursor all follow from it.
    void withFile()
    {
        ScratchDir decks;
        const std::string path = decks.file("three.dat");
        writeFile(path, kThreeRows);
        EditorFixture fixture({path});
        MainWindow& window = fixture.start();
        DeckGrid& grid = window.grid();
        DeckTableModel& model = grid.tableModel();

        QCOMPARE(shownCaption(window), utf8(path) + " - Galewright");
        QCOMPARE(window.currentDeckPath(), path);
        QCOMPARE(window.fileDialogName(), path);
        // Four rows are the header row plus the three lines of kThreeRows.
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(grid.cellText(1, 3), std::string("2014072718"));
        QCOMPARE(grid.cellText(1, 4), std::string());
        QCOMPARE(grid.cellText(3, 45), std::string("last"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(model.headerData(r - 1, Qt::Vertical, Qt::DisplayRole).toString(), QString::number(r));
        // Each column's number over its name from Method.set.
        for (int k = 1; k <= 45; ++k)
            QCOMPARE(model.headerData(k - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
                     QString::number(k) + QLatin1Char('\n') +
                         fromGbk(window.columnConfig().columnDescription(k, ColumnConfig::kType)));
        // Section 6 is column 7, so this checks one concrete header text as well as the loop's
        // rule.
        QCOMPARE(model.headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("7\n纬度"));

        const GridPresentation& look = grid.presentation();
        // Data columns 1 to 35 are right-aligned and 36 to 45 left-aligned, while the row-number
        // column 0 is centred. Column 0 uses 16-high text, and data cells use 14.
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(look.alignment(r, 1), CellAlignment::Right);
            QCOMPARE(look.alignment(r, 35), CellAlignment::Right);
            QCOMPARE(look.alignment(r, 36), CellAlignment::Left);
            QCOMPARE(look.alignment(r, 45), CellAlignment::Left);
            QCOMPARE(look.alignment(r, 0), CellAlignment::Centre);
            QCOMPARE(look.fontHeight(r, 0), 16);
            QCOMPARE(look.fontHeight(r, 7), 14);
        }
        // Every header cell, column 0 included, is centred in 16-high Verdana.
        for (int k = 0; k <= 45; ++k) {
            QCOMPARE(look.alignment(0, k), CellAlignment::Centre);
            QCOMPARE(look.fontHeight(0, k), 16);
            QCOMPARE(look.fontFace(0, k), QStringLiteral("Verdana"));
        }
        // Model index (0, 0) is grid cell (1, 1): the model drops the header row and the number
        // column, as the headers' r - 1 and k - 1 sections show above.
        QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);

        // After a load, the cursor and a one-cell selection sit on the first data cell, and the
        // status bar's first part names it.
        QCOMPARE(grid.cursorRow(), 1);
        QCOMPARE(grid.cursorColumn(), 1);
        QCOMPARE(grid.selectedRange(), (CellRange{1, 1, 1, 1}));
        QCOMPARE(window.statusText(1), QStringLiteral("单元格：1,1"));
        QVERIFY(grid.isVisible());
        QVERIFY(grid.hasFocus());
    }

    // When the first file is missing, only the header row remains (0 loaded rows), yet the path
    // and caption still name it and no message box appears.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("loadedRows");
        QTest::newRow("two files, blanks in the names") << QStringList{"first deck.dat", "second deck.dat"} << 3;
        QTest::newRow("three files") << QStringList{"a.dat", "b.dat", "c.dat"} << 3;
        QTest::newRow("missing first file") << QStringList{"missing.dat", "b.dat"} << 0;
    }
    void commandLine()
    {
        QFETCH(QStringList, names);
        QFETCH(int, loadedRows);
        ScratchDir decks;
        std::vector<std::string> paths;
        for (const QString& name : names)
            paths.push_back(decks.file(name.toStdString()));
        // Names starting with "missing" are never written, which leaves that path absent on disk.
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (!names[static_cast<int>(i)].startsWith("missing"))
                writeFile(paths[i], kThreeRows);
        EditorFixture fixture(paths);
        MainWindow& window = fixture.start();

        QCOMPARE(window.currentDeckPath(), paths.front());
        QCOMPARE(shownCaption(window), utf8(paths.front()) + " - Galewright");
        QCOMPARE(window.grid().rowCount(), loadedRows + 1);
        // The first path is opened here, and every further path starts one new process. For
        // example, three files give two starts, each with kFakeExecutable and that single path as
        // its only argument.
        QCOMPARE(fixture.processes.starts.size(), paths.size() - 1);
        for (std::size_t i = 1; i < paths.size(); ++i) {
            QCOMPARE(fixture.processes.starts[i - 1].program, kFakeExecutable);
            QCOMPARE(fixture.processes.starts[i - 1].arguments, std::vector<std::string>{paths[i]});
        }
        QVERIFY(fixture.dialogs.messages.empty());
    }

    // Handling the command line again, or activating the window, must not start the second file's
    // process a second time.
    void commandLineRunsOnce()
    {
        ScratchDir decks;
        const std::string first = decks.file("a.dat");
        writeFile(first, kThreeRows);
        EditorFixture fixture({first, decks.file("b.dat")});
        MainWindow& window = fixture.start();
        window.handleCommandLine();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window, &activate);
        QCoreApplication::processEvents();
        QCOMPARE(fixture.processes.starts.size(), std::size_t(1));
    }

    // "60,80" sets columns 1 and 2 and leaves the rest at 35. An empty or non-numeric entry gives
    // width 0, which hides the column. With no Width.set, every column keeps 35.
    void columnWidthsFromWidthSet_data()
    {
        QTest::addColumn<QByteArray>("widthSet");
        QTest::addColumn<QList<int>>("firstWidths");
        QTest::newRow("two entries") << QByteArray("60,80") << QList<int>{60, 80, 35, 35};
        QTest::newRow("empty and non-numeric entries hide") << QByteArray("50,,x,70") << QList<int>{50, 0, 0, 70};
        QTest::newRow("missing file") << QByteArray() << QList<int>{35, 35, 35, 35};
    }
    void columnWidthsFromWidthSet()
    {
        QFETCH(QByteArray, widthSet);
        QFETCH(QList<int>, firstWidths);
        EditorFixture fixture;
        // Any Width.set is removed first, so the missing-file row really runs without one.
        std::filesystem::remove(fixture.settings.path() / "Width.set");
        if (!widthSet.isEmpty())
            writeFile(fixture.settings.path() / "Width.set", widthSet.toStdString());
        MainWindow& window = fixture.create(); // read at creation, before showing
        for (int k = 1; k <= firstWidths.size(); ++k)
            QCOMPARE(window.grid().tableColumnWidth(k), firstWidths[k - 1]);
        // Column 45 has no entry in any row, so it keeps the default width of 35.
        QCOMPARE(window.grid().tableColumnWidth(45), 35);
    }

    // Entry k is k + 10, so column 1 gets 11 and column 45 gets 55. Entries 46 to 48 have no
    // column and are ignored without a message.
    void widthSetPastTheLastColumn()
    {
        EditorFixture fixture;
        QStringList entries;
        for (int k = 1; k <= 48; ++k)
            entries << QString::number(k + 10);
        writeFile(fixture.settings.path() / "Width.set", entries.join(',').toStdString());
        MainWindow& window = fixture.create();
        QCOMPARE(window.grid().tableColumnWidth(1), 11);
        QCOMPARE(window.grid().tableColumnWidth(45), 55);
    }

    void lengthLimitsFromByteSet()
    {
        EditorFixture fixture;
        writeFile(fixture.settings.path() / "Byte.set", " 3 ,7");
        MainWindow& window = fixture.create();
        // Entries are split on commas and kept as strings with their blanks intact, so " 3 " is
        // not trimmed.
        QCOMPARE(window.columnConfig().lengthLimits(), (std::vector<std::string>{" 3 ", "7"}));
    }

    void hotKeys()
    {
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        // Window shortcuts fire only in an active window, so the test waits for activation before
        // sending keys.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy insertBelow(window.action(MenuCommand::InsertRowBelow), &QAction::triggered);
        QSignalSpy picker(window.action(MenuCommand::CoordinatePicker), &QAction::triggered);
        QWidget* focus = &window.grid();
        focus->setFocus();

        // Ctrl+O and Ctrl+S each open one file dialog, the second in save mode. Ctrl+N starts a
        // new process with no arguments, which gives an empty window.
        QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(fixture.dialogs.fileDialogs.size(), std::size_t(1));
        QVERIFY(!fixture.dialogs.fileDialogs[0].save);
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fixture.dialogs.fileDialogs.size(), std::size_t(2));
        QVERIFY(fixture.dialogs.fileDialogs[1].save);
        QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(fixture.processes.starts.size(), std::size_t(1));
        QCOMPARE(fixture.processes.starts[0].program, kFakeExecutable);
        QVERIFY(fixture.processes.starts[0].arguments.empty());

        // Only a bare Insert triggers insert-row-below: with Ctrl or Shift held, the count stays
        // at 1.
        QTest::keyClick(focus, Qt::Key_Insert);
        QCOMPARE(insertBelow.count(), 1);
        QTest::keyClick(focus, Qt::Key_Insert, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(insertBelow.count(), 1);
        QTest::keyClick(focus, Qt::Key_F1);
        QCOMPARE(picker.count(), 1);
    }

    void resizeKeepsGridAboveStatusBar()
    {
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        // The layout is checked after both growing and shrinking the window.
        for (const QSize size : {QSize(900, 700), QSize(400, 300)}) {
            window.resize(size);
            // The window system may apply a resize later, so the test waits for it and then lets
            // the layout settle.
            QTRY_COMPARE(window.size(), size);
            QCoreApplication::processEvents();
            // In the window's coordinates: the grid sits in a column below
            // the bar that tells of changes on disk.
            const QRect grid(window.grid().mapTo(&window, QPoint(0, 0)), window.grid().size());
            // QRect::bottom() is top + height - 1, so the + 1 gives the first pixel row below the
            // grid, which must be the status panel's top.
            QCOMPARE(grid.bottom() + 1, window.statusPanel().geometry().top());
            QCOMPARE(grid.width(), window.width());
            QCOMPARE(window.statusPanel().width(), window.width());
            QCOMPARE(window.statusPanel().geometry().bottom() + 1, window.height());
        }
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
