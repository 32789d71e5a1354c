// "&T.航迹检查" in the window: the findings in the error list's dock, worded
// in Chinese with their kind, the cells marked orange (not the red of the
// cell check), a click going to the cell, and Track.set read from the
// settings folder.

#include "deckgrid.h"
#include "decktablemodel.h"
#include "editortestsupport.h"
#include "errorlistcontroller.h"
#include "errorlistdock.h"
#include "errorlistview.h"
#include "usersettings.h"


using namespace galewright;
using namespace galewright::test;

namespace {

std::string best(const std::string& number, const std::string& dateTime, const std::string& lat)
{
    return "WP, " + number + ", " + dateTime + ", , BEST, 0, " + lat +
           ", 1300E, 50, 990, TS, 34, NEQ, 60, 60, 60, 60, 1008, 150, 20, 0\n";
}

// Row 3 jumps ten degrees in six hours, row 5 repeats row 4, row 7 goes
// back in time.
const std::string kDeck = best("01", "2014070100", "150N") + best("01", "2014070106", "152N") +
                          best("01", "2014070112", "252N") + best("01", "2014070118", "254N") +
                          best("01", "2014070118", "254N") + best("02", "2014070200", "150N") +
                          best("02", "2014070118", "150N");

const QColor kOrange(255, 128, 0);

} // namespace

class TrackCheckWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorFixture> fixture;
    MainWindow* window = nullptr;

    QColor colour(int row, int column) const
    {
        const DeckTableModel& model = window->grid().tableModel();
        return model.data(model.index(row - 1, column - 1), Qt::ForegroundRole).value<QColor>();
    }

    QStringList lines() const
    {
        const QAbstractItemModel& model = *window->errorList().dock().view().model();
        QStringList texts;
        for (int i = 0; i < model.rowCount(); ++i)
            texts << QStringLiteral("%1:%2:%3")
                         .arg(model.data(model.index(i, 0)).toString(), model.data(model.index(i, 1)).toString(),
                              model.data(model.index(i, 3)).toString());
        return texts;
    }

private slots:
    void init()
    {
        userSettings()->clear();
        fixture = std::make_unique<EditorFixture>();
        const std::string path = fixture->files.file("track.dat");
        writeFile(path, kDeck);
        window = &fixture->start();
        window->loadDeck(path);
    }
    void cleanup() { fixture.reset(); }

    void findingsInTheDock()
    {
        // A cell check's list first: the track checks take its place.
        window->document().setCellText(1, 1, "WPX");
        window->action(MenuCommand::ErrorList)->trigger();
        QCOMPARE(colour(1, 1), QColor(255, 0, 0));

        window->action(MenuCommand::TrackChecks)->trigger();
        QVERIFY(fixture->dialogs.messages.empty());
        ErrorListDock& dock = window->errorList().dock();
        QVERIFY(dock.isVisible());
        QCOMPARE(lines(), (QStringList{"3:7:移速", "5:1:重复记录", "7:3:时间顺序"}));
        QCOMPARE(dock.windowTitle(), QStringLiteral("航迹检查（3）"));
        const QAbstractItemModel& model = *dock.view().model();
        QCOMPARE(model.data(model.index(0, 4)).toString(),
                 QStringLiteral("自第 2 行起移速 100 节（6 小时 600 海里）；限值 60 节"));
        QCOMPARE(model.data(model.index(1, 4)).toString(), QStringLiteral("与第 4 行完全相同"));
        QCOMPARE(model.data(model.index(2, 4)).toString(),
                 QStringLiteral("时间 2014070118 早于第 6 行的 2014070200"));

        for (const auto& [row, column] : {std::pair{3, 7}, {5, 1}, {7, 3}})
            QCOMPARE(colour(row, column), kOrange);
        QCOMPARE(colour(1, 1), QColor(0, 0, 0)); // the cell check's mark is gone
        QCOMPARE(colour(3, 8), QColor(0, 0, 0));

        ErrorListView& view = dock.view();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.lineRect(2).center());
        QCOMPARE(window->grid().cursorRow(), 7);
        QCOMPARE(window->grid().cursorColumn(), 3);
    }

    // The findings are about the deck they were made on: opening another,
    // reading this one again or closing it empties the list and takes its
    // marks off; nothing of the old deck stays over the new one.
    void anotherDeckTakesTheFindingsAway_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("open another") << QStringLiteral("open");
        QTest::newRow("close") << QStringLiteral("close");
        QTest::newRow("cell list, open another") << QStringLiteral("cells");
    }
    void anotherDeckTakesTheFindingsAway()
    {
        QFETCH(QString, how);
        const std::string other = fixture->files.file("other.dat");
        writeFile(other, best("09", "2014090100", "150N") + best("09", "2014090106", "151N") +
                             best("09", "2014090112", "152N") + best("09", "2014090118", "153N") +
                             best("09", "2014090200", "154N") + best("09", "2014090206", "155N") +
                             best("09", "2014090212", "156N"));
        if (how == QLatin1String("cells")) {
            window->document().setCellText(3, 1, "WPX");
            window->action(MenuCommand::ErrorList)->trigger();
        } else {
            window->action(MenuCommand::TrackChecks)->trigger();
        }
        ErrorListDock& dock = window->errorList().dock();
        QVERIFY(dock.isVisible());
        QVERIFY(!lines().isEmpty());

        if (how == QLatin1String("close")) {
            window->document().setCellText(3, 1, "WP"); // nothing to ask about
            window->document().markSaved();
            window->closeDeckCommand();
        } else {
            fixture->dialogs.answers = {DialogService::Answer::Discard};
            window->loadDeck(other);
            QCOMPARE(window->grid().rowCount(), 8);
        }
        QVERIFY(lines().isEmpty());
        QVERIFY(!dock.isVisible());
        for (int row = 1; row < window->grid().rowCount(); ++row)
            for (int column = 1; column <= 45; ++column)
                QVERIFY2(colour(row, column) != kOrange && colour(row, column) != QColor(255, 0, 0),
                         qPrintable(QStringLiteral("%1,%2").arg(row).arg(column)));

        // Run on the new deck, the list is current and its own.
        window->action(MenuCommand::TrackChecks)->trigger();
        QVERIFY(dock.isVisible());
        QVERIFY(!dock.noteShown());
        QCOMPARE(dock.windowTitle(), QStringLiteral("航迹检查（%1）").arg(lines().size()));
    }

    void limitsFromTrackSet()
    {
        writeFile(fixture->settings.path() / "Track.set", "[motion]\nSpeed=150\n[duplicate]\nEnabled=0\n");
        window->action(MenuCommand::TrackChecks)->trigger();
        QCOMPARE(lines(), (QStringList{"7:3:时间顺序"}));

        writeFile(fixture->settings.path() / "Track.set", "[motion]\nSpeed=fast\n");
        window->action(MenuCommand::TrackChecks)->trigger();
        QCOMPARE(lines().size(), 3);
        QCOMPARE(fixture->dialogs.messages.size(), std::size_t(1));
        QVERIFY(fixture->dialogs.messages[0].text.contains(QStringLiteral("[motion] Speed=fast")));
    }
};

QTEST_MAIN(TrackCheckWindowTest)
#include "trackcheck_window_test.moc"
