// The status bar's three parts after cursor moves and selections, with the
// column descriptions read at each refresh from Method.set, or from the
// chosen rule profile's file.

#include "deckgrid.h"
#include "editortestsupport.h"
#include "gridpresenter.h"
#include "ruleprofile.h"
#include "ruleprofilechoice.h"

#include <QSignalSpy>

using namespace galewright;
using namespace galewright::test;

namespace {

// Column 7 described, column 8 without a section.
const std::string kMethodSet = "[7]\r\nType=" + gbk("纬度") + "\r\nError=x\r\nText=" + gbk("如 120N") + "\r\n";

} // namespace

// init gives every slot a fresh six-row deck and a fresh window that reads kMethodSet. cleanup
// puts the default profile back, because the choice is kept per user and would otherwise decide
// which profile the next window starts with.
class StatusBarTest : public QObject {
    Q_OBJECT

    // The deck's folder lives as long as the window that follows it.
    std::unique_ptr<ScratchDir> decks;
    // The fixture owns the window that the window field points into, so that pointer is only valid
    // until fixture.reset().
    std::unique_ptr<EditorFixture> fixture;
    MainWindow* window = nullptr;

private slots:
    // Row r gets the date 20140727 followed by 10 + r, which gives hours 11 to 16. Method.set is
    // written after the fixture is built but before start, so the first window already sees it.
    void init()
    {
        decks = std::make_unique<ScratchDir>();
        const std::string path = decks->file("six.dat");
        std::string text;
        for (int r = 1; r <= 6; ++r)
            text += "WP, 11, 20140727" + std::to_string(10 + r) + ", , BEST, 0, 120N, 1514E\n";
        writeFile(path, text);
        fixture = std::make_unique<EditorFixture>(std::vector<std::string>{path});
        writeFile(fixture->settings.path() / "Method.set", kMethodSet);
        window = &fixture->start();
    }
    void cleanup()
    {
        // The profile is reset while the window still exists; once the fixture is reset, the
        // window pointer no longer names a live window.
        window->ruleProfiles().choose(RuleProfile::bestTrack());
        fixture.reset();
        decks.reset();
    }

    void cursorCell()
    {
        window->grid().setCursorCell(5, 7);
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：5,7"));
        QCOMPARE(window->statusText(2), QString());
        // The third part joins Type and Text from the [7] section with a full-width colon. The
        // Error key does not appear in it.
        QCOMPARE(window->statusText(3), QStringLiteral("纬度：如 120N"));
    }

    // The column is worded as the chosen profile checks it: forecast hours
    // to 240 in ATCF, to 120 by default; the bar follows the choice at once.
    void descriptionFollowsTheRuleProfile()
    {
        window->grid().setCursorCell(2, 6);
        // The default profile's wording is kept so the test can check that it returns exactly once
        // the default profile is chosen again.
        const QString bestTrack = window->statusText(3);
        window->ruleProfiles().choose(RuleProfile::atcf());
        QCOMPARE(window->statusText(3),
                 QStringLiteral("预报时效：-24～240的整数（小时），可以补零，负号只能在最前，不能为空，如000、012、-12"));
        // Moving away and back shows that a fresh refresh still words the column by the ATCF
        // profile.
        window->grid().setCursorCell(3, 7);
        window->grid().setCursorCell(3, 6);
        QVERIFY(window->statusText(3).contains(QStringLiteral("-24～240")));
        window->ruleProfiles().choose(RuleProfile::bestTrack());
        QCOMPARE(window->statusText(3), bestTrack);
    }

    void columnWithoutDescription()
    {
        window->grid().setCursorCell(2, 8);
        // Column 8 has no section, so both sides of the colon are empty.
        QCOMPARE(window->statusText(3), QStringLiteral("："));
    }

    void methodSetIsReadAtEachRefresh()
    {
        window->grid().setCursorCell(2, 8);
        // The file is changed while the window is open, and the next cursor move picks up the new
        // text.
        writeFile(fixture->settings.path() / "Method.set", "[8]\nType=Lon\nText=E/W\n");
        window->grid().setCursorCell(3, 8);
        QCOMPARE(window->statusText(3), QStringLiteral("Lon：E/W"));
    }

    void selectionNeedsARefresh()
    {
        DeckGrid& grid = window->grid();
        grid.setCursorCell(2, 3);
        grid.selectCells(2, 3, 4, 6);
        // Selecting moves no cursor, so nothing refreshed the bar yet.
        QCOMPARE(window->statusText(2), QString());
        window->refreshStatusBar();
        // The range reads as first corner row-column, then second corner row-column:
        // selectCells(2, 3, 4, 6) shows "2-3,4-6".
        QCOMPARE(window->statusText(2), QStringLiteral("区域：2-3,4-6"));
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：2,3"));
    }

    void everyCellSelected()
    {
        // The selection is clamped to the deck: 6 data rows and 45 columns, which gives
        // "1-1,6-45".
        window->grid().selectCells(1, 1, 99, 99);
        window->refreshStatusBar();
        QCOMPARE(window->statusText(2), QStringLiteral("区域：1-1,6-45"));
    }

    void oneSelectedCellShowsNoRange()
    {
        window->grid().selectCells(3, 3);
        window->refreshStatusBar();
        QCOMPARE(window->statusText(2), QString());
    }

    void keysMoveTheStatusWithTheCursor()
    {
        DeckGrid& grid = window->grid();
        grid.setFocus();
        grid.setCursorCell(1, 6);
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：1,7"));
        QCOMPARE(window->statusText(3), QStringLiteral("纬度：如 120N"));
        // Shift+Down extends the selection and moves the cursor, so unlike selectCells it
        // refreshes the bar, including the range.
        QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：2,7"));
        QCOMPARE(window->statusText(2), QStringLiteral("区域：1-7,2-7"));
    }

    void noDataRows()
    {
        // With no deck there is no cell, so the first two parts are empty and the third keeps only
        // the colon.
        window->closeDeckCommand();
        window->refreshStatusBar();
        QCOMPARE(window->statusText(1), QString());
        QCOMPARE(window->statusText(2), QString());
        QCOMPARE(window->statusText(3), QStringLiteral("："));
    }

    void refreshTellsTheCursorRow()
    {
        QSignalSpy rows(&window->presenter(), &GridPresenter::cursorRowShown);
        window->grid().setCursorCell(4, 2);
        // One cursor move emits cursorRowShown exactly once, carrying the row number.
        QCOMPARE(rows.count(), 1);
        QCOMPARE(rows.first().at(0).toInt(), 4);
    }

    void bulkChangeFrame()
    {
        DeckGrid& grid = window->grid();
        bool hiddenDuringChange = false;
        // The first callable runs while the grid is hidden, and the second runs after the change.
        // The grid is then shown again, focused and re-presented.
        window->runBulkChange(
            [&] {
                hiddenDuringChange = !grid.isVisible();
                window->document().insertRows(3, 2);
            },
            [&] { grid.setCursorCell(4, 2); });
        QVERIFY(hiddenDuringChange);
        QVERIFY(grid.isVisible());
        QVERIFY(grid.hasFocus());
        // Inserting 2 rows gives 6 + 2 data rows, plus the header row, for 9 in total. Row 8's
        // number cell reads "8", so row numbers are redone after the insert.
        QCOMPARE(grid.rowCount(), 9);
        QCOMPARE(grid.cellText(8, 0), std::string("8"));
        QCOMPARE(grid.presentation().alignment(4, 1), CellAlignment::Right);
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：4,2"));
    }
};

QTEST_MAIN(StatusBarTest)
#include "statusbar_test.moc"
