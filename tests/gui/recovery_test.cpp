// Unsaved work kept in the recovery folder: rebuilt after the editor was
// killed, its journal replayed with a record cut short, the files gone after
// every ending that leaves nothing to recover.

#include "deckrecovery.h"
#include "editingtestsupport.h"
#include "recoveryjournal.h"

#include <QApplication>
#include <QDir>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

using namespace galewright;
using namespace galewright::test;

Q_DECLARE_METATYPE(galewright::DialogService::Answer)

namespace {

std::vector<std::string> cellsOf(const DeckDocument& document)
{
    std::vector<std::string> cells;
    for (int r = 1; r < document.rowCount(); ++r)
        for (int k = 1; k <= 45; ++k)
            cells.push_back(document.table().cellText(r, k));
    return cells;
}

// The edits the killed editor makes: cells, a paste, rows put in and taken
// out, an undo.
void makeEdits(DeckDocument& document)
{
    document.setCellText(2, 3, "CHILD");
    document.insertRows(2, 2);
    document.setCellText(3, 1, "NEWROW");
    document.deleteRows(5, 5);
    document.setCells({{1, 44, "P1"}, {1, 45, "P2"}, {6, 1, ""}});
    document.setCellText(1, 1, "UNDONE");
    document.undo();
}

std::string fileIn(const QString& path) { return readFile(path.toStdString()); }

// The recovery files of every session, locks and deck names aside.
QStringList recoveryFiles(MainWindow& window)
{
    window.recovery().waitWritten();
    return QDir(window.recovery().store().folder())
        .entryList({QStringLiteral("*.journal"), QStringLiteral("*.base")}, QDir::Files);
}

// The table that the window's recovery files rebuild.
std::vector<std::string> rebuilt(MainWindow& window)
{
    // A base found changed is reported back to the window's thread, which
    // starts the journal again.
    window.recovery().waitWritten();
    QCoreApplication::processEvents();
    window.recovery().waitWritten();
    const RecoveryStore& store = window.recovery().store();
    const std::string journal = fileIn(store.journalPath());
    const auto header = RecoveryJournal::readHeader(journal);
    if (!header)
        return {"no journal"};
    DeckDocument document;
    document.loadText(header->hasBase ? fileIn(store.basePath()) : std::string());
    RecoveryJournal::replay(journal, document);
    return cellsOf(document);
}

int runKilledEditor()
{
    FakeDialogService dialogs;
    FakeProcessStarter processes;
    MainWindow::Setup setup;
    setup.settingsDirectory = qEnvironmentVariable("RECOVERY_SETTINGS").toStdString();
    setup.executablePath = kFakeExecutable;
    setup.arguments = {qEnvironmentVariable("RECOVERY_DECK").toStdString()};
    setup.dialogs = &dialogs;
    setup.processes = &processes;
    MainWindow window(setup);
    window.show();
    window.handleCommandLine();
    makeEdits(window.document());
    window.recovery().waitWritten();
    std::cout << "edited" << std::endl;
    return QApplication::exec(); // until killed
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void killedEditorIsRecovered_data()
    {
        QTest::addColumn<DialogService::Answer>("answer");
        QTest::newRow("recover") << DialogService::Answer::Recover;
        QTest::newRow("discard") << DialogService::Answer::Discard;
    }
    void killedEditorIsRecovered()
    {
        QFETCH(DialogService::Answer, answer);
        useScratchUserSettings();
        EditorFixture fixture;
        const std::string deck = fixture.files.file("deck.dat");
        const std::string original = numberedDeck(6);
        writeFile(deck, original);

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("RECOVERY_CHILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("RECOVERY_DECK"), utf8(deck));
        environment.insert(QStringLiteral("RECOVERY_SETTINGS"), utf8(fixture.settings.path().string()));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        QVERIFY(QTest::qWaitFor(
            [&] {
                output += child.readAllStandardOutput();
                return output.contains("edited");
            },
            20000));
        child.kill(); // SIGKILL: nothing of the editor runs any more
        QVERIFY(child.waitForFinished());

        // Meanwhile another program appends to the deck: the recovery
        // rebuilds from the bytes the killed editor had read.
        std::ofstream(deck, std::ios::app) << "WP, 99, 2014080100\n";
        DeckDocument expected;
        expected.loadText(original);
        makeEdits(expected);

        // Asked at start, with no deck named.
        fixture.dialogs.answers = {answer};
        MainWindow& window = fixture.start();
        QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(fixture.dialogs.messages[0].text, QStringLiteral("发现上次未保存的修改，是否恢复？"));
        QCOMPARE(fixture.dialogs.messages[0].buttons, DialogService::Buttons::RecoverDiscard);
        if (answer == DialogService::Answer::Recover) {
            QCOMPARE(cellsOf(window.document()), cellsOf(expected));
            QVERIFY(window.document().isModified());
            QCOMPARE(window.currentDeckPath(), deck);
            // Its journal goes on, and saving ends it.
            window.document().setCellText(1, 2, "AFTER");
            expected.setCellText(1, 2, "AFTER");
            QCOMPARE(rebuilt(window), cellsOf(expected));
            fixture.dialogs.chosenFiles = {utf8(deck)};
            fixture.dialogs.answers = {DialogService::Answer::Overwrite};
            QVERIFY(window.saveDeck());
        } else {
            QCOMPARE(window.document().rowCount(), 1);
            QVERIFY(!window.document().isModified());
        }
        QCOMPARE(recoveryFiles(window), QStringList());
        // Nothing is left to offer.
        fixture.dialogs.messages.clear();
        window.recovery().offerLeftovers();
        QVERIFY(fixture.dialogs.messages.empty());
    }

    // Whatever the crash cut off the last record, the rest replays.
    void recordCutShortIsDropped()
    {
        DeckDocument document;
        document.loadText(numberedDeck(4));
        std::string journal = RecoveryJournal::begin({"deck.dat", false, 0, 0});
        document.setCellText(2, 2, "KEPT");
        RecoveryJournal::appendRows(journal, document.table(), 2, 2);
        const std::vector<std::string> beforeLast = cellsOf(document);
        const std::size_t whole = journal.size();
        document.insertRows(3, 1);
        document.setCellText(3, 5, "LOST");
        RecoveryJournal::appendInserted(journal, document.table(), 3, 1);
        for (std::size_t cut = whole; cut < journal.size(); ++cut) {
            DeckDocument replayed;
            replayed.loadText(numberedDeck(4));
            QCOMPARE(RecoveryJournal::replay(std::string_view(journal).substr(0, cut), replayed), std::size_t(1));
            QCOMPARE(cellsOf(replayed), beforeLast);
        }
        DeckDocument replayed;
        replayed.loadText(numberedDeck(4));
        QCOMPARE(RecoveryJournal::replay(journal, replayed), std::size_t(2));
        QCOMPARE(cellsOf(replayed), cellsOf(document));
    }

    void journalRebuildsTheTable_data()
    {
        QTest::addColumn<std::function<void(MainWindow&, const std::string&)>>("edit");
        QTest::newRow("after loading") << std::function([](MainWindow& window, const std::string&) {
            makeEdits(window.document());
        });
        // The writer drops empty rows and the reader trims blanks: the
        // journal after a save says so first.
        QTest::newRow("after a save the file differs")
            << std::function([](MainWindow& window, const std::string& deck) {
                   DeckDocument& document = window.document();
                   document.insertRows(2, 1);
                   document.setCellText(3, 4, "  blanks ");
                   document.setCellText(4, 4, "a,b");
                   auto& dialogs = static_cast<FakeDialogService&>(window.dialogs());
                   dialogs.chosenFiles = {utf8(deck)};
                   QVERIFY(window.saveDeck());
                   document.setCellText(1, 1, "AFTER SAVE");
               });
        QTest::newRow("file grew before the first edit")
            << std::function([](MainWindow& window, const std::string& deck) {
                   std::ofstream(deck, std::ios::app) << "WP, 99, 2014080100\n";
                   makeEdits(window.document());
               });
        QTest::newRow("deletions undone and redone") << std::function([](MainWindow& window, const std::string&) {
            DeckDocument& document = window.document();
            document.setCellText(1, 5, "STAYS"); // so that the end is not the file
            document.deleteRows(2, 3);
            document.setCellText(2, 2, "BETWEEN");
            document.deleteRows(2, 3);
            document.undo();
            document.undo();
            document.redo();
            document.insertRows(2, 2); // empty rows at a removal's place
            document.undo();
            document.undo();
            document.undo();
        });
        QTest::newRow("undone to the file, then edited") << std::function([](MainWindow& window, const std::string&) {
            window.document().setCellText(1, 1, "X");
            window.document().undo();
            QCOMPARE(recoveryFiles(window), QStringList());
            window.document().deleteAllDataRows();
        });
    }
    void journalRebuildsTheTable()
    {
        QFETCH(std::function<void(MainWindow&, const std::string&)>, edit);
        EditorFixture fixture;
        const std::string deck = fixture.files.file("deck.dat");
        writeFile(deck, numberedDeck(6));
        MainWindow& window = fixture.start();
        window.loadDeck(deck);
        edit(window, deck);
        QCOMPARE(rebuilt(window), cellsOf(window.document()));
    }

    void filesGoWhenNothingIsLeftToRecover_data()
    {
        QTest::addColumn<std::function<void(EditorFixture&)>>("end");
        QTest::newRow("saved") << std::function([](EditorFixture& fixture) {
            fixture.dialogs.chosenFiles = {utf8(fixture.window->currentDeckPath())};
            QVERIFY(fixture.window->saveDeck());
        });
        QTest::newRow("not saved, closed") << std::function([](EditorFixture& fixture) {
            fixture.dialogs.answers = {DialogService::Answer::Discard};
            fixture.window->closeDeckCommand();
        });
        QTest::newRow("clean exit") << std::function([](EditorFixture& fixture) { fixture.window.reset(); });
    }
    void filesGoWhenNothingIsLeftToRecover()
    {
        QFETCH(std::function<void(EditorFixture&)>, end);
        EditorFixture fixture;
        const std::string deck = fixture.files.file("deck.dat");
        writeFile(deck, numberedDeck(3));
        MainWindow& window = fixture.start();
        window.loadDeck(deck);
        const QString folder = window.recovery().store().folder();
        window.document().setCellText(1, 1, "EDIT");
        QCOMPARE(recoveryFiles(window).size(), 2);
        end(fixture);
        if (fixture.window)
            fixture.window->recovery().waitWritten();
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.journal"), QStringLiteral("*.base")}, QDir::Files),
                 QStringList());
        if (!fixture.window)
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet("RECOVERY_CHILD"))
        return runKilledEditor();
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
