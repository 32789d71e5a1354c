// Unsaved work kept in the recovery folder: rebuilt after the editor was
// killed, its journal replayed with a record cut short, the files gone after
// every ending that leaves nothing to recover; the question asked once per
// start, and damaged files reported and kept until the user answers.

#include "bytechecksum.h"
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

// What a window that is no longer running left in the recovery folder:
// its journal, the bytes its deck was read from, and the deck it showed.
const QString kLeftSession = QStringLiteral("999999-leftover0001");

void plantLeftover(const QString& folder, const std::string& journal, const std::string& base,
                   const std::string& deck)
{
    const auto file = [&](const char* kind) {
        return (folder + QLatin1Char('/') + kLeftSession + QLatin1Char('.') + QLatin1String(kind)).toStdString();
    };
    writeFile(file("journal"), journal);
    if (!base.empty())
        writeFile(file("base"), base);
    writeFile(file("open"), deck);
}

// A journal of two rows put into an empty deck.
std::string leftJournal(const std::string& deck)
{
    std::string journal = RecoveryJournal::begin({deck, false, 0, 0});
    DeckDocument edited;
    edited.loadText(numberedDeck(2));
    RecoveryJournal::appendInserted(journal, edited.table(), 1, 2);
    return journal;
}

// The files of the planted session anywhere under the recovery folder.
QStringList leftoverFiles(const QString& folder)
{
    QStringList found;
    for (const QString& sub : {QString(), QStringLiteral("/damaged")})
        for (const QString& name : QDir(folder + sub).entryList({kLeftSession + QStringLiteral(".*")}, QDir::Files))
            found << folder + sub + QLatin1Char('/') + name;
    return found;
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

    // Esc on the question about a leftover of the deck named on the command
    // line: asked once at this start, and again at the next one.
    void closedRecoveryQuestionIsAskedOncePerStart()
    {
        ScratchDir decks;
        const std::string deck = decks.file("deck.dat");
        writeFile(deck, numberedDeck(3));
        for (const auto answer : {DialogService::Answer::Cancel, DialogService::Answer::Discard}) {
            EditorFixture fixture({deck});
            MainWindow& window = fixture.create();
            const QString folder = window.recovery().store().folder();
            if (answer == DialogService::Answer::Cancel)
                plantLeftover(folder, leftJournal(deck), {}, deck);
            fixture.dialogs.answers = {answer};
            window.handleCommandLine();
            QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
            QCOMPARE(fixture.dialogs.messages[0].text, QStringLiteral("发现上次未保存的修改，是否恢复？"));
            QCOMPARE(window.document().rowCount(), 4);
            QVERIFY(!window.document().isModified());
            QCOMPARE(leftoverFiles(folder).size(), answer == DialogService::Answer::Cancel ? 2 : 0);
        }
    }

    // A leftover that cannot be rebuilt: its journal spoilt (found at
    // start), or the bytes its deck was read from changed (found when the
    // user asks to recover). The box says so and names where the files are;
    // they stay there until the user answers, and go only when told to.
    void damagedLeftoverIsReportedAndKeptUntilAnswered_data()
    {
        QTest::addColumn<bool>("journalSpoilt");
        QTest::addColumn<DialogService::Answer>("answer");
        QTest::newRow("journal spoilt, deleted") << true << DialogService::Answer::Ok;
        QTest::newRow("journal spoilt, kept") << true << DialogService::Answer::Cancel;
        QTest::newRow("base changed, deleted") << false << DialogService::Answer::Ok;
        QTest::newRow("base changed, kept") << false << DialogService::Answer::Cancel;
    }
    void damagedLeftoverIsReportedAndKeptUntilAnswered()
    {
        QFETCH(bool, journalSpoilt);
        QFETCH(DialogService::Answer, answer);
        ScratchDir decks;
        const std::string deck = decks.file("deck.dat");
        writeFile(deck, numberedDeck(3));
        QString folder;
        {
            EditorFixture fixture;
            MainWindow& window = fixture.create();
            folder = window.recovery().store().folder();
            const std::string base = numberedDeck(5);
            if (journalSpoilt) {
                plantLeftover(folder, "spoilt by a disk fault", base, deck);
            } else {
                std::string changed = base;
                changed[0] = 'X';
                plantLeftover(folder, RecoveryJournal::begin({deck, true, base.size(), byteChecksum(changed)}), base,
                              deck);
                fixture.dialogs.answers = {DialogService::Answer::Recover};
            }
            fixture.dialogs.answers.push_back(answer);
            QStringList shownWith;
            fixture.dialogs.whileShown = [&](const FakeDialogService::Message& box) {
                if (box.buttons == DialogService::Buttons::OkCancel)
                    shownWith = leftoverFiles(folder);
            };
            window.handleCommandLine();

            const auto& messages = fixture.dialogs.messages;
            QCOMPARE(messages.size(), std::size_t(journalSpoilt ? 1 : 2));
            const auto& box = messages.back();
            const QString keptIn = QDir::toNativeSeparators(folder + QStringLiteral("/damaged"));
            QCOMPARE(box.text, QStringLiteral("“%1”上次未保存的修改无法恢复：恢复文件已损坏。\r\n"
                                              "它的文件保留在“%2”中（名称以“%3”开头）。\r\n是否删除这些文件？")
                                   .arg(utf8(deck), keptIn, kLeftSession));
            QCOMPARE(box.icon, DialogService::Icon::Warning);
            QCOMPARE(box.buttons, DialogService::Buttons::OkCancel);
            // Every file of the session, in the folder named, while the box is up.
            QCOMPARE(shownWith.size(), 3);
            for (const QString& file : shownWith)
                QVERIFY2(file.startsWith(folder + QStringLiteral("/damaged/")), qPrintable(file));
            QCOMPARE(window.document().rowCount(), 1);
            QVERIFY(!window.document().isModified());
            QCOMPARE(leftoverFiles(folder), answer == DialogService::Answer::Ok ? QStringList() : shownWith);
        }
        // Kept or not, the next start asks nothing more about them.
        EditorFixture next;
        next.create().handleCommandLine();
        QVERIFY(next.dialogs.messages.empty());
        for (const QString& file : leftoverFiles(folder))
            QFile::remove(file);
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
