// The command line and the window say the same words for each track finding
// and each fault of a deck's file: galewright-deck's output and the window's
// list and boxes, in English, over the same decks.

#include "deckdocument.h"
#include "editortestsupport.h"
#include "errorlistcontroller.h"
#include "errorlistdock.h"
#include "errorlistview.h"
#include "interfacelanguage.h"
#include "trackcheck.h"
#include "tracklimits.h"
#include "usersettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <set>

using namespace galewright;
using namespace galewright::test;

namespace {

// A record of storm `number` with the values the track checks read.
std::string record(int number, const std::string& dateTime, const std::string& technique, int hour,
                   const std::string& lat, int wind, int pressure, int threshold = 0, int radius = 0, int outer = 0,
                   int maxWindRadius = 0)
{
    // The one radius fills all four quadrant fields after NEQ, so a radius of 50 writes "50, 50,
    // 50, 50".
    const std::string r = std::to_string(radius);
    // Fields run: basin, number, date-time, an empty field, technique, forecast hour, latitude,
    // the fixed longitude 1300E, wind, pressure, TS, threshold, NEQ, four radii, outer, 0,
    // maximum-wind radius. For example, record(20, ..., 40, 990, 50, 20) gives a threshold of 50
    // with radii of 20.
    return "WP, " + std::to_string(number) + ", " + dateTime + ", , " + technique + ", " + std::to_string(hour) + ", " +
           lat + ", 1300E, " + std::to_string(wind) + ", " + std::to_string(pressure) + ", TS, " +
           std::to_string(threshold) + ", NEQ, " + r + ", " + r + ", " + r + ", " + r + ", " + std::to_string(outer) +
           ", 0, " + std::to_string(maxWindRadius) + "\n";
}

// One storm for each rule of the track checks.
const std::string kTrackDeck =
    // duplicate
    record(11, "2014070100", "BEST", 0, "150N", 50, 990) + record(11, "2014070100", "BEST", 0, "150N", 50, 990) +
    // inconsistent
    record(12, "2014070100", "BEST", 0, "150N", 50, 990) + record(12, "2014070100", "BEST", 0, "150N", 55, 990) +
    // time order
    record(13, "2014070106", "BEST", 0, "150N", 50, 990) + record(13, "2014070100", "BEST", 0, "150N", 50, 990) +
    // forecast hour order
    record(14, "2014070100", "AVNO", 12, "150N", 50, 990) + record(14, "2014070100", "AVNO", 6, "150N", 50, 990) +
    // speed
    record(15, "2014070100", "BEST", 0, "150N", 50, 990) + record(15, "2014070106", "BEST", 0, "250N", 50, 990) +
    // distance from the best track
    record(16, "2014070100", "BEST", 0, "150N", 50, 990) + record(16, "2014070100", "AVNO", 0, "200N", 50, 990) +
    // wind change
    record(17, "2014070100", "BEST", 0, "150N", 30, 1000) + record(17, "2014070106", "BEST", 0, "150N", 100, 950) +
    // pressure rising with the wind
    record(18, "2014070100", "BEST", 0, "150N", 30, 990) + record(18, "2014070106", "BEST", 0, "150N", 50, 995) +
    // radii order
    record(19, "2014070100", "BEST", 0, "150N", 60, 980, 34, 50) +
    record(19, "2014070100", "BEST", 0, "150N", 60, 980, 50, 80) +
    // radii above the wind
    record(20, "2014070100", "BEST", 0, "150N", 40, 990, 50, 20) +
    // radius of maximum wind
    record(21, "2014070100", "BEST", 0, "150N", 60, 980, 34, 30, 0, 40) +
    // outer isobar
    record(22, "2014070100", "BEST", 0, "150N", 60, 1000, 0, 0, 995) +
    // a date-time not on the calendar
    record(23, "2014023106", "BEST", 0, "150N", 60, 1000);

// One storm's deck with a record of another storm.
const std::string kOneStormDeck =
    record(30, "2014070100", "BEST", 0, "150N", 50, 990) + record(30, "2014070106", "BEST", 0, "151N", 50, 990) +
    record(30, "2014070112", "BEST", 0, "152N", 50, 990) + record(30, "2014070118", "BEST", 0, "153N", 50, 990) +
    record(30, "2014070200", "BEST", 0, "154N", 50, 990) + record(31, "2014070200", "BEST", 0, "200N", 50, 990);

// Keeps each rule that fired, once, however many findings it gave, so rules found over several
// storms or decks collapse into one entry.
struct Collected : TrackReporter {
    std::set<TrackRule> rules;
    void report(const TrackFinding& finding) override { rules.insert(finding.rule); }
};

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Starts the built tool directly, with no shell, and waits up to 60 seconds. It returns the exit
// code and both streams decoded as UTF-8.
Run deckTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(GALEWRIGHT_BIN_DIR "/galewright-deck"), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class WordingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorFixture> fixture;
    // The fixture owns the window, so this pointer is good only between init and cleanup.
    MainWindow* window = nullptr;

private slots:
    // All wording compared below is the English text; cleanupTestCase applies Chinese again
    // afterwards.
    void initTestCase() { InterfaceLanguage::apply(Language::English); }
    void cleanupTestCase() { InterfaceLanguage::apply(Language::Chinese); }
    void init()
    {
        // Cleared before the fixture builds the window, so each test function starts with no saved
        // choices.
        userSettings()->clear();
        fixture = std::make_unique<EditorFixture>();
        window = &fixture->start();
    }
    void cleanup() { fixture.reset(); }

    void trackFindings()
    {
        std::set<TrackRule> rules;
        // Each deck in turn is written, loaded in the window, checked in-process, run through the
        // tool, and run through the menu's track checks.
        for (const auto& [name, deck] : {std::pair{"tracks.dat", kTrackDeck}, std::pair{"one-storm.dat", kOneStormDeck}}) {
            const std::string path = fixture->files.file(name);
            writeFile(path, deck);
            window->loadDeck(path);
            Collected collected;
            // The check runs here only to gather which rules fired over the window's table, with
            // default limits. The words compared come from the tool and the list.
            TrackCheck(window->document().table(), TrackLimits()).run(collected);
            rules.insert(collected.rules.begin(), collected.rules.end());

            const Run run = deckTool({"check", "--settings", QString::fromStdString(fixture->settings.path().string()),
                                      "--track", "--format", "jsonl", QString::fromStdString(path)});
            // A deck with track findings makes the tool exit with 1. The faulty files in
            // fileFaults make it exit with 2.
            QCOMPARE(run.status, 1);
            QStringList fromCommandLine;
            // The output is one JSON object per line. Only objects whose pass is "track" are kept,
            // each rebuilt as "row:column: message" to match the list's rows.
            for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts)) {
                const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
                if (object.value("pass").toString() == QLatin1String("track"))
                    fromCommandLine << QStringLiteral("%1:%2: %3")
                                           .arg(object.value("row").toInt())
                                           .arg(object.value("column").toInt())
                                           .arg(object.value("message").toString());
            }

            window->action(MenuCommand::TrackChecks)->trigger();
            // Columns 0, 1 and 4 of the list's model hold the row, column and message that are set
            // against the tool's.
            const QAbstractItemModel& model = *window->errorList().dock().view().model();
            QStringList inTheWindow;
            for (int i = 0; i < model.rowCount(); ++i)
                inTheWindow << QStringLiteral("%1:%2: %3")
                                   .arg(model.data(model.index(i, 0)).toString(),
                                        model.data(model.index(i, 1)).toString(),
                                        model.data(model.index(i, 4)).toString());
            QVERIFY(!fromCommandLine.isEmpty());
            // The lists must match in order as well as in words, finding by finding.
            QCOMPARE(inTheWindow, fromCommandLine);
        }
        // Every rule was worded by both.
        QCOMPARE(rules.size(), std::size_t(TrackRule::kOtherStorm) + 1);
    }

    // A row with an empty name and no bytes stands for the scratch folder itself. A name with no
    // bytes, such as /dev/null, is used as the path.
    void fileFaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: `name` is a path as it stands
        // Eight fields: the basin and the empty field each count as one.
        const QByteArray record = "WP, 01, 2014010100, , BEST, 0, 92N, 1284E\n";
        QTest::newRow("a folder") << QString() << QByteArray();
        QTest::newRow("a device") << QStringLiteral("/dev/null") << QByteArray();
        QTest::newRow("a zero byte") << QStringLiteral("zero.dat") << record + QByteArray(1, '\0') + record;
        // The record without its newline, plus 40 fields of ", x", makes 8 + 40 = 48 fields, past
        // the 45th.
        QByteArray wide = record.chopped(1);
        for (int i = 0; i < 40; ++i)
            wide += ", x";
        QTest::newRow("fields past the 45th") << QStringLiteral("wide.dat") << record + wide + "\n" + wide + "\n";
        // A wide line followed by a zero byte, so the tool reports two faults for this one file.
        QTest::newRow("both") << QStringLiteral("both.dat") << wide + "\n" + QByteArray(1, '\0');
    }
    void fileFaults()
    {
        // A file the user may not read is the one fault left out: the tests
        // run as root, who reads every file.
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        // Only when bytes are given is a file of that name written in the scratch folder and used
        // instead.
        std::string path = name.isEmpty() ? fixture->files.path().string() : name.toStdString();
        if (!bytes.isEmpty()) {
            path = fixture->files.file(name.toStdString());
            writeFile(path, bytes.toStdString());
        }
        const Run run = deckTool({"check", "--settings", QString::fromStdString(fixture->settings.path().string()),
                                  QString::fromStdString(path)});
        // Exit status 2 marks a file that could not be checked at all.
        QCOMPARE(run.status, 2);
        window->loadDeck(path);
        // Loading the faulty file must raise exactly one box; its text holds every fault.
        QCOMPARE(fixture->dialogs.messages.size(), std::size_t(1));
        const QString box = fixture->dialogs.messages[0].text;

        const QString file = QString::fromStdString(path);
        QStringList said; // what the command line says of the file, fault by fault
        for (const QString& line : run.err.split(u'\n', Qt::SkipEmptyParts)) {
            // The tool writes a fault in two forms: "galewright-deck: cannot read FILE: WORDS" and
            // "galewright-deck: FILE: WORDS was not checked". The +2 skips ": ", and chopped(16)
            // drops " was not checked", which is 16 characters.
            if (line.startsWith("galewright-deck: cannot read " + file + ": "))
                said << line.mid(QStringLiteral("galewright-deck: cannot read ").size() + file.size() + 2);
            else if (line.startsWith("galewright-deck: " + file + ": ") && line.endsWith(" was not checked"))
                said << line.mid(QStringLiteral("galewright-deck: ").size() + file.size() + 2).chopped(16);
        }
        QVERIFY2(!said.isEmpty(), qPrintable(run.err));
        // Only the "both" row must yield exactly two phrases; the other rows need at least one.
        QVERIFY2(said.size() == 2 || QTest::currentDataTag() != QLatin1String("both"), qPrintable(run.err));
        for (const QString& words : said)
            QVERIFY2(box.contains(": " + words + ".\r\n") || box.contains("\r\n" + words + " is not shown"),
                     qPrintable(words + "\n" + box));
    }
};

// QTEST_MAIN builds the application and runs the private slots. The moc include that follows is
// needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(WordingTest)
#include "wording_test.moc"
