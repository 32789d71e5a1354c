// "&V.检验预报" in the window on a real a-deck and its b-deck: the best
// track found beside the deck, asked for, or taken from the deck itself;
// the summary table against the command line's figures, the chart, a
// cell's records selected in the grid, the csv export, and the chosen
// aids' forecasts drawn on the picker's map.

#include "aidpalette.h"
#include "deckgrid.h"
#include "mapcanvas.h"
#include "overlaylegend.h"
#include "pickertestsupport.h"
#include "usersettings.h"
#include "verificationchart.h"
#include "verificationcontroller.h"
#include "verificationwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <set>

using namespace galewright;
using namespace galewright::test;

namespace {

// The verification window opened from the editor on a copy of a real a-deck is tested here, along
// with the picker overlay it feeds. startOn copies the a-deck, and optionally the b-deck beside
// it, into the fixture's folder and loads it. verify triggers the menu command and returns the
// controller's window, which is null when none opened. Table cells are found by header text
// through rowOf and columnOf, and chooseOnly sets which aids are checked. Some tests call
// VerificationController::besideBestTrack directly or compare the csv export with the
// galewright-deck command's output. main runs both test classes under one QApplication and adds up
// their failures.
const std::filesystem::path kADeck = testData("adecks") / "aal102018.dat";
const std::filesystem::path kBDeck = testData("adecks") / "bal102018.dat";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // Strips spaces only at both ends: "  24 " gives first 2, last 3, so substr(2, 2) is "24". An
    // all-space text gives an empty string.
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

class VerificationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorFixture> fixture;

    // The editor on a copy of the a-deck, named `aName`, with the b-deck
    // beside it as `bName` (none when empty).
    MainWindow& startOn(const std::string& aName, const std::string& bName)
    {
        // The copy keeps the given name, so the name-based search for the b-deck beside it can be
        // tested.
        const std::string aDeck = fixture->files.file(aName);
        std::filesystem::copy_file(kADeck, aDeck);
        if (!bName.empty())
            std::filesystem::copy_file(kBDeck, fixture->files.file(bName));
        MainWindow& window = fixture->start();
        window.loadDeck(aDeck);
        return window;
    }

    VerificationWindow* verify(MainWindow& window)
    {
        // Returns null when the command opened no window, as after a cancelled file dialog or a
        // refusal.
        window.action(MenuCommand::VerifyAids)->trigger();
        return window.verification().window();
    }

    // Matches the vertical header's aid name exactly; -1 when the aid has no row.
    static int rowOf(const QTableWidget& table, const QString& aid)
    {
        for (int row = 0; row < table.rowCount(); ++row)
            if (table.verticalHeaderItem(row)->text() == aid)
                return row;
        return -1;
    }
    // Matches the horizontal header such as "24 小时"; -1 when absent.
    static int columnOf(const QTableWidget& table, const QString& heading)
    {
        for (int column = 0; column < table.columnCount(); ++column)
            if (table.horizontalHeaderItem(column)->text() == heading)
                return column;
        return -1;
    }
    // Checks the named aids and unchecks every other one; the table then shows only the checked
    // ones, two rows for two aids.
    static void chooseOnly(VerificationWindow& window, const QStringList& aids)
    {
        QListWidget& list = *window.aidList();
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(aids.contains(list.item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }

private slots:
    void init()
    {
        // Cleared so that aid choices or a reference stored by an earlier test do not change the
        // table.
        userSettings()->clear();
        fixture = std::make_unique<EditorFixture>();
    }
    void cleanup() { fixture.reset(); }

    void summaryOfTheDeckBesideItsBestTrack()
    {
        // With the b-deck beside the a-deck under its ATCF name, no file dialog and no message may
        // appear.
        VerificationWindow* shown = verify(startOn("aal102018.dat", "bal102018.dat"));
        QVERIFY(shown);
        QVERIFY(fixture->dialogs.fileDialogs.empty());
        QVERIFY(fixture->dialogs.messages.empty());
        QCOMPARE(shown->windowTitle(), QStringLiteral("预报检验"));
        QVERIFY(shown->isWindow());
        QCOMPARE(shown->windowHandle()->transientParent(), fixture->window->windowHandle());

        // The command line's figure: OFCL at 24 h, 42.8 n mi over 22 cases.
        const QTableWidget& table = *shown->table();
        const int ofcl = rowOf(table, QStringLiteral("OFCL"));
        const int hour24 = columnOf(table, QStringLiteral("24 小时"));
        QVERIFY(ofcl >= 0 && hour24 >= 0);
        // A cell holds the mean error, a newline, then the case count.
        QCOMPARE(table.item(ofcl, hour24)->text(), QStringLiteral("42.8\n22"));
        QCOMPARE(table.item(ofcl, columnOf(table, QStringLiteral("72 小时")))->text(), QStringLiteral("141.3\n14"));

        // The homogeneous switch narrows every aid to the cases all verified.
        chooseOnly(*shown, {QStringLiteral("OFCL"), QStringLiteral("HWRF")});
        QCOMPARE(table.rowCount(), 2);
        shown->homogeneousBox()->setChecked(true);
        // With the switch on, every aid counts only cases all chosen aids verified, so OFCL's and
        // HWRF's counts after the newline are equal.
        const QString homogeneous = table.item(rowOf(table, QStringLiteral("OFCL")), hour24)->text();
        QCOMPARE(homogeneous.section(QLatin1Char('\n'), 1),
                 table.item(rowOf(table, QStringLiteral("HWRF")), hour24)->text().section(QLatin1Char('\n'), 1));

        if (!VerificationChart::available())
            QSKIP("built without Qt Charts: the window shows its table without the chart");
        // Each aid's mean track error and its intensity bias.
        QCOMPARE(shown->chart()->seriesCount(), 2 * table.rowCount());
    }

    void clickSelectsTheCasesInTheGrid()
    {
        MainWindow& window = startOn("aal102018.dat", "bal102018.dat");
        VerificationWindow* shown = verify(window);
        QVERIFY(shown);
        QTableWidget& table = *shown->table();
        const int row = rowOf(table, QStringLiteral("OFCL"));
        const int column = columnOf(table, QStringLiteral("24 小时"));
        // A click at the cell's centre, as a user's would be.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(row, column)).center());

        // Every selected record is OFCL's at 24 h; each of the 22 cases
        // with all its wind-radii rows.
        const DeckGrid& grid = window.grid();
        std::set<int> rows;
        for (const QModelIndex& index : grid.selectionModel()->selectedIndexes())
            rows.insert(index.row() + 1);
        std::set<std::string> cases;
        for (const int selected : rows) {
            // Column 5 holds the aid and column 6 the hour; column 3 tells one case from another.
            QCOMPARE(trimmed(grid.cellText(selected, 5)), std::string("OFCL"));
            QCOMPARE(trimmed(grid.cellText(selected, 6)), std::string("24"));
            cases.insert(grid.cellText(selected, 3));
        }
        QCOMPARE(cases.size(), std::size_t(22));
        // Cases have several rows each, so there are more rows than cases.
        QVERIFY(rows.size() > cases.size());
        // The cursor goes to the first selected row.
        QCOMPARE(grid.cursorRow(), *rows.begin());
    }

    void editedTableIsVerifiedAgain()
    {
        MainWindow& window = startOn("aal102018.dat", "bal102018.dat");
        VerificationWindow* shown = verify(window);
        QVERIFY(shown);
        chooseOnly(*shown, {QStringLiteral("OFCL"), QStringLiteral("HWRF")});
        // HWRF as the reference; it must survive the table being verified again.
        shown->referenceBox()->setCurrentText(QStringLiteral("HWRF"));
        QTableWidget& table = *shown->table();
        const auto click = [&] {
            const int row = rowOf(table, QStringLiteral("OFCL"));
            const int column = columnOf(table, QStringLiteral("24 小时"));
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                              table.visualItemRect(table.item(row, column)).center());
        };
        click();
        // One of OFCL's 24-h cases becomes another aid's, ahead of every
        // aid of the deck: the indices of the aids all move.
        DeckGrid& grid = window.grid();
        // Starting from the cursor, every consecutive row of the same case that is OFCL at 24 h is
        // renamed, which takes one case from OFCL: 22 becomes 21.
        const int first = grid.cursorRow();
        for (int row = first; row < grid.rowCount() && grid.cellText(row, 3) == grid.cellText(first, 3) &&
                              trimmed(grid.cellText(row, 5)) == "OFCL" && trimmed(grid.cellText(row, 6)) == "24";
             ++row)
            window.document().setCellText(row, 5, "AAAA");
        // Row 1 renamed as well puts a new aid ahead of all others, shifting every aid's position
        // in the deck.
        window.document().setCellText(1, 5, "AAAA");
        // The second click makes the window verify the edited table again.
        click();
        QCOMPARE(table.item(rowOf(table, QStringLiteral("OFCL")), columnOf(table, QStringLiteral("24 小时")))
                     ->text()
                     .section(QLatin1Char('\n'), 1, 1),
                 QStringLiteral("21"));
        QCOMPARE(shown->referenceBox()->currentText(), QStringLiteral("HWRF"));
        // AAAA is not chosen, so the table keeps its two rows.
        QCOMPARE(table.rowCount(), 2);
        // The click went to OFCL's remaining cases.
        std::set<std::string> cases;
        for (const QModelIndex& index : grid.selectionModel()->selectedIndexes()) {
            QCOMPARE(trimmed(grid.cellText(index.row() + 1, 5)), std::string("OFCL"));
            cases.insert(grid.cellText(index.row() + 1, 3));
        }
        // The renamed case is not selected: 21 of OFCL's cases remain.
        QCOMPARE(cases.size(), std::size_t(21));
    }

    void exportWritesTheCommandLinesCsv()
    {
        VerificationWindow* shown = verify(startOn("aal102018.dat", "bal102018.dat"));
        QVERIFY(shown);
        chooseOnly(*shown, {QStringLiteral("OFCL"), QStringLiteral("HWRF"), QStringLiteral("CLP5")});
        // CLP5 as reference matches the command's --skill-against below.
        shown->referenceBox()->setCurrentText(QStringLiteral("CLP5"));
        const QString csv = QString::fromStdString(fixture->files.file("summary.csv"));
        fixture->dialogs.chosenFiles.push_back(csv);
        shown->exportButton()->click();
        QCOMPARE(fixture->dialogs.fileDialogs.size(), std::size_t(1));
        // The export asks with a save dialog, answered by the queued csv path.
        QVERIFY(fixture->dialogs.fileDialogs.front().save);
        const std::string written = readFile(csv.toStdString());
        // A csv line is aid, hour, case count, then the mean error.
        QVERIFY(written.find("\nOFCL,24,22,42.8,") != std::string::npos);

#ifdef _WIN32
        const std::filesystem::path tool = binDir() / "galewright-deck.exe";
#else
        const std::filesystem::path tool = binDir() / "galewright-deck";
#endif
        // The comparison with the command line needs the built tool beside the tests; without it
        // the test ends as skipped.
        if (!std::filesystem::exists(tool))
            QSKIP("galewright-deck is not built beside the tests");
        QProcess command;
        command.start(QString::fromStdString(tool.string()),
                      {QStringLiteral("verify"), QStringLiteral("--format"), QStringLiteral("csv"),
                       QStringLiteral("--aids"), QStringLiteral("HWRF,CLP5,OFCL"), QStringLiteral("--skill-against"),
                       QStringLiteral("CLP5"), QString::fromStdString(kADeck.string()),
                       QString::fromStdString(kBDeck.string())});
        // Allows the command up to 60 seconds.
        QVERIFY(command.waitForFinished(60000));
        QCOMPARE(command.exitCode(), 0);
        // The window lists the aids in the deck's order, as the command does
        // when asked for them in that order.
        const std::string expected = command.readAllStandardOutput().toStdString();
        std::set<std::string> writtenLines;
        std::set<std::string> expectedLines;
        // Both texts are split at newlines into sets, so line order does not count and a repeated
        // line counts once.
        for (const auto& [text, lines] : {std::pair{written, &writtenLines}, std::pair{expected, &expectedLines}})
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t end = text.find('\n', start);
                // When no newline is left, npos - start takes the rest of the text.
                lines->insert(text.substr(start, end - start));
                start = end == std::string::npos ? text.size() : end + 1;
            }
        QCOMPARE(writtenLines, expectedLines);
    }

    void bestTrackPickedWhenNoneIsBeside()
    {
        // "storm.dat" is no ATCF name, so no b-deck is found and the window must ask for one.
        MainWindow& window = startOn("storm.dat", "");
        const std::string bDeck = fixture->files.file("joyce-best.dat");
        std::filesystem::copy_file(kBDeck, bDeck);
        // Cancelled: nothing opens and nothing is said.
        fixture->dialogs.chosenFiles.push_back(QString());
        // A cancelled file dialog opens no window and shows no message.
        QVERIFY(!verify(window));
        QVERIFY(fixture->dialogs.messages.empty());

        fixture->dialogs.chosenFiles.push_back(QString::fromStdString(bDeck));
        VerificationWindow* shown = verify(window);
        QVERIFY(shown);
        // One dialog from the cancelled try and one from this one, both open dialogs.
        QCOMPARE(fixture->dialogs.fileDialogs.size(), std::size_t(2));
        QVERIFY(!fixture->dialogs.fileDialogs.back().save);
        QVERIFY(rowOf(*shown->table(), QStringLiteral("OFCL")) >= 0);
    }

    void bestTrackBesideByItsAtcfName_data()
    {
        QTest::addColumn<QString>("aName");
        QTest::addColumn<QString>("bName");
        QTest::addColumn<bool>("found");
        // The b-deck's name is the a-deck's with "b" for "a"; the case of the letters does not
        // matter, the storm number does, and a b-deck name is not taken as an a-deck.
        QTest::newRow("lower case") << "aal102018.dat" << "bal102018.dat" << true;
        QTest::newRow("upper case") << "AAL102018.DAT" << "BAL102018.DAT" << true;
        QTest::newRow("a lower-case deck, an upper-case b-deck") << "aal102018.dat" << "BAL102018.DAT" << true;
        QTest::newRow("another storm's b-deck") << "aal102018.dat" << "bal112018.dat" << false;
        QTest::newRow("not an ATCF name") << "joyce.dat" << "boyce.dat" << false;
        QTest::newRow("a b-deck is no a-deck") << "bal102018.dat" << "bal102018.dat" << false;
    }
    void bestTrackBesideByItsAtcfName()
    {
        QFETCH(QString, aName);
        QFETCH(QString, bName);
        QFETCH(bool, found);
        ScratchDir folder;
        // One-line decks are enough for the name search.
        writeFile(folder.file(aName.toStdString()), "AL, 10, 2018091218, 03, OFCL,   0, 345N,  417W,  40\n");
        writeFile(folder.file(bName.toStdString()), "AL, 10, 2018091218, , BEST,   0, 345N,  417W,  40\n");
        // An optional path: empty when no matching b-deck is beside the deck.
        const auto beside = VerificationController::besideBestTrack(folder.file(aName.toStdString()));
        QCOMPARE(beside.has_value(), found);
        if (found)
            QCOMPARE(std::filesystem::path(*beside).filename().string(), bName.toStdString());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("bDeck");
        QTest::addColumn<QString>("said");
        // A b-deck of another basin and storm, and one with no BEST record, are each refused with
        // one message.
        QTest::newRow("another storm") << "EP, 07, 2008071600, , BEST, 0, 150N, 1000W, 30\n"
                                       << "两个文件不是同一个气旋：本文件是 AL10，最佳路径是 EP07。";
        QTest::newRow("no best track") << "AL, 10, 2018091218, 03, OFCL, 0, 345N, 417W, 40\n"
                                       << "没有最佳路径";
    }
    void refusals()
    {
        QFETCH(QString, bDeck);
        QFETCH(QString, said);
        MainWindow& window = startOn("storm.dat", "");
        const std::string path = fixture->files.file("best.dat");
        writeFile(path, bDeck.toStdString());
        fixture->dialogs.chosenFiles.push_back(QString::fromStdString(path));
        // Refused: no window, and exactly one message, which must contain the row's text.
        QVERIFY(!verify(window));
        QCOMPARE(fixture->dialogs.messages.size(), std::size_t(1));
        QVERIFY2(fixture->dialogs.messages.front().text.contains(said),
                 qPrintable(fixture->dialogs.messages.front().text));
    }

    void combinedDeckUsesItsOwnBestTrack()
    {
        const std::string deck = fixture->files.file("combined.dat");
        // One file holding the b-deck's records before the a-deck's.
        writeFile(deck, readFile(kBDeck) + readFile(kADeck));
        MainWindow& window = fixture->start();
        window.loadDeck(deck);
        VerificationWindow* shown = verify(window);
        QVERIFY(shown);
        // The best track comes from the deck itself, so no file dialog opens.
        QVERIFY(fixture->dialogs.fileDialogs.empty());
        // BEST is not offered as an aid.
        QVERIFY(!shown->aidList()->findItems(QStringLiteral("BEST"), Qt::MatchExactly).size());
        const QTableWidget& table = *shown->table();
        // The same figure as with two files: 42.8 n mi over 22 cases.
        QCOMPARE(table.item(rowOf(table, QStringLiteral("OFCL")), columnOf(table, QStringLiteral("24 小时")))->text(),
                 QStringLiteral("42.8\n22"));
    }
};

// The picker draws the chosen aids' forecasts of the cursor row's initial
// time beside the best track, in the chart's colours, with a key.
class VerificationPickerTest : public QObject {
    Q_OBJECT

private slots:
    void pickerDrawsTheChosenAidsForecast()
    {
        // Cleared so that stored choices do not change the overlay.
        userSettings()->clear();
        PickerFixture fixture(readFile(kADeck));
        const std::string bDeck = fixture.decks.file("best.dat");
        std::filesystem::copy_file(kBDeck, bDeck);
        // The b-deck copy is queued as the answer to the best-track file dialog.
        fixture.dialogs().chosenFiles.push_back(QString::fromStdString(bDeck));
        MainWindow& window = fixture.start();
        window.action(MenuCommand::VerifyAids)->trigger();
        VerificationWindow* shown = window.verification().window();
        QVERIFY(shown);
        QListWidget& list = *shown->aidList();
        // Only OFCL stays checked, so the overlay has one aid line.
        for (int i = 0; i < list.count(); ++i)
            list.item(i)->setCheckState(list.item(i)->text() == QStringLiteral("OFCL") ? Qt::Checked : Qt::Unchecked);

        // A CARQ row of 2018091218: the picker's own track is CARQ's, the
        // overlay OFCL's forecast of that time.
        const DeckGrid& grid = window.grid();
        int carq = -1;
        std::vector<int> ofcl;
        // Finds the first CARQ row of 2018091218 and one OFCL row per forecast hour; consecutive
        // rows of the same hour are skipped.
        for (int row = 1; row < grid.rowCount(); ++row) {
            if (trimmed(grid.cellText(row, 3)) != "2018091218")
                continue;
            const std::string technique = trimmed(grid.cellText(row, 5));
            if (technique == "CARQ" && carq < 0)
                carq = row;
            if (technique == "OFCL" && (ofcl.empty() || grid.cellText(row, 6) != grid.cellText(ofcl.back(), 6)))
                ofcl.push_back(row);
        }
        // More than three forecast hours are needed for the point-by-point check below to mean
        // much.
        QVERIFY(carq > 0 && ofcl.size() > 3);
        // The picker takes its time from the cursor row, here the CARQ row.
        window.grid().setCursorCell(carq, 1);
        CoordinatePicker& picker = fixture.openPicker();

        const std::vector<OverlayLine>& overlay = picker.canvas()->overlay();
        // The best track first, then OFCL's forecast.
        QCOMPARE(overlay.size(), std::size_t(2));
        QVERIFY(overlay[0].bestTrack);
        QVERIFY(overlay[0].pixels.size() > 10);
        QVERIFY(!overlay[1].bestTrack);
        // OFCL is the first chosen aid and is drawn in aid colour 0.
        QCOMPARE(overlay[1].colour, aidColour(0));
        // Each forecast hour once, at the map pixel of its deck position.
        QCOMPARE(overlay[1].pixels.size(), ofcl.size());
        const MapGeometry& geometry = picker.geometry();
        for (std::size_t i = 0; i < ofcl.size(); ++i)
            QCOMPARE(overlay[1].pixels[i], QPoint(geometry.lonTextToX(trimmed(grid.cellText(ofcl[i], 8))),
                                                  geometry.latTextToY(trimmed(grid.cellText(ofcl[i], 7)))));
        QCOMPARE(picker.overlayLegend()->names(), (QStringList{QStringLiteral("最佳路径"), QStringLiteral("OFCL")}));
        QVERIFY(picker.overlayLegend()->isVisible());

        // Another choice is drawn at once; so is the window's closing.
        list.findItems(QStringLiteral("OFCL"), Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
        // Unchecking OFCL redraws at once, leaving only the best track.
        QCOMPARE(picker.canvas()->overlay().size(), std::size_t(1));
        shown->close();
        // Posted deletions are delivered now, so the window's closing takes full effect before the
        // checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(picker.canvas()->overlay().empty());
        QVERIFY(!picker.overlayLegend()->isVisible());
    }
};

// A main of its own because two test classes run in one program under one QApplication.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        VerificationWindowTest window;
        // Each test object lives in its own block, so it is destroyed before the next one runs.
        failed += QTest::qExec(&window, argc, argv);
    }
    {
        VerificationPickerTest picker;
        failed += QTest::qExec(&picker, argc, argv);
    }
    // The summed failure counts: zero only when both classes passed.
    return failed;
}

#include "verification_window_test.moc"
