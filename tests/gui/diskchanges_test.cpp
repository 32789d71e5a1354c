// A deck that another program writes while it is open: the question before
// a save would overwrite lines never shown, the bar above the grid, reload,
// and the same deck open in a second window.

#include "deckfilewatcher.h"
#include "diskchangebar.h"
#include "editingtestsupport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QSignalSpy>

#include <filesystem>
#include <fstream>

using namespace galewright;
using namespace galewright::test;

Q_DECLARE_METATYPE(galewright::DialogService::Answer)

namespace {

const QString kChangedQuestion = QStringLiteral("文件已被其他程序修改，是否覆盖？");

void appendTo(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What another program's line looks like.
const std::string kOtherLines = repeated("WP, 11, 2014080100, 03, AVNO,  12, 235N, 1203E,  45\n", 500);

// Another program saving the way atomic savers do: a new file renamed over
// the old one.
// On Windows no rename may replace a file while anyone has it open, even
// for reading (the editor does, when it copies the deck for its recovery
// journal): such a saver tries again for a moment, as this one does.
void replaceByRename(const std::string& path, std::string_view bytes)
{
    const std::string temporary = path + ".new";
    writeFile(temporary, bytes);
    for (int attempt = 0;; ++attempt) {
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        if (!error)
            return;
#ifdef _WIN32
        if (attempt < 100) {
            QTest::qWait(20);
            continue;
        }
#endif
        throw std::filesystem::filesystem_error("cannot replace the deck", temporary, path, error);
    }
}

bool barShows(MainWindow& window, const QString& text)
{
    return window.diskChangeBar().isVisible() && window.diskChangeBar().message() == text;
}

} // namespace

class DiskChangesTest : public QObject {
    Q_OBJECT

private:
    struct Open {
        EditorFixture fixture;
        std::string path;
        MainWindow* window = nullptr;
    };
    // A started window over a numbered deck of `rows` rows.
    static std::unique_ptr<Open> openDeck(int rows)
    {
        auto open = std::make_unique<Open>();
        open->path = open->fixture.files.file("deck.dat");
        writeFile(open->path, numberedDeck(rows));
        open->window = &open->fixture.start();
        open->window->loadDeck(open->path);
        return open;
    }

private slots:
    void saveAfterAnotherWriterAsks_data()
    {
        QTest::addColumn<DialogService::Answer>("answer");
        QTest::addColumn<bool>("fileOverwritten");
        QTest::addColumn<bool>("otherFileWritten");
        QTest::newRow("overwrite") << DialogService::Answer::Overwrite << true << false;
        QTest::newRow("save as") << DialogService::Answer::SaveAs << false << true;
        QTest::newRow("cancel") << DialogService::Answer::Cancel << false << false;
    }
    void saveAfterAnotherWriterAsks()
    {
        QFETCH(DialogService::Answer, answer);
        QFETCH(bool, fileOverwritten);
        QFETCH(bool, otherFileWritten);
        auto open = openDeck(3);
        MainWindow& window = *open->window;
        FakeDialogService& dialogs = open->fixture.dialogs;
        window.document().setCellText(2, 3, "EDITED");
        appendTo(open->path, kOtherLines);
        const std::string onDisk = readFile(open->path);
        const std::string other = open->fixture.files.file("other.dat");

        dialogs.messages.clear();
        dialogs.chosenFiles = {utf8(open->path), utf8(other)};
        dialogs.answers = {answer};
        const bool saved = window.saveDeck();

        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages[0].text, kChangedQuestion);
        QCOMPARE(dialogs.messages[0].buttons, DialogService::Buttons::OverwriteSaveAsCancel);
        QCOMPARE(saved, fileOverwritten || otherFileWritten);
        const std::string now = readFile(open->path);
        if (fileOverwritten) {
            QVERIFY(now.find("EDITED") != std::string::npos);
            QVERIFY(now.find("AVNO") == std::string::npos);
        } else {
            QCOMPARE(now, onDisk);
        }
        QCOMPARE(std::filesystem::exists(other), otherFileWritten);
        if (otherFileWritten) {
            QVERIFY(readFile(other).find("EDITED") != std::string::npos);
            QCOMPARE(window.currentDeckPath(), std::filesystem::path(other).lexically_normal().string());
        }
        QCOMPARE(window.document().isModified(), !saved);
    }

    // Only a change of the bytes asks: a file rewritten with the same bytes
    // (a new time) does not, and one deleted meanwhile is written anew.
    void saveAsksOnlyWhenTheBytesChanged()
    {
        auto open = openDeck(3);
        MainWindow& window = *open->window;
        FakeDialogService& dialogs = open->fixture.dialogs;
        window.document().setCellText(1, 1, "A");
        const std::string bytes = readFile(open->path);
        replaceByRename(open->path, bytes);
        std::filesystem::last_write_time(open->path,
                                         std::filesystem::last_write_time(open->path) + std::chrono::seconds(5));
        dialogs.messages.clear();
        dialogs.chosenFiles = {utf8(open->path)};
        QVERIFY(window.saveDeck());
        QVERIFY(dialogs.messages.empty());

        window.document().setCellText(1, 1, "B");
        std::filesystem::remove(open->path);
        dialogs.chosenFiles = {utf8(open->path)};
        QVERIFY(window.saveDeck());
        QVERIFY(dialogs.messages.empty());
        QVERIFY(readFile(open->path).find("B, ") < 4); // padded to the width of column 1

        // Saved twice over our own writes: still nothing to ask.
        window.document().setCellText(1, 1, "C");
        dialogs.chosenFiles = {utf8(open->path)};
        QVERIFY(window.saveDeck());
        QVERIFY(dialogs.messages.empty());
    }

    void barFollowsTheFileOnDisk()
    {
        auto open = openDeck(3);
        MainWindow& window = *open->window;
        const QString changed = QStringLiteral("文件已在磁盘上被修改。");
        QVERIFY(!window.diskChangeBar().isVisible());

        appendTo(open->path, kOtherLines);
        QTRY_VERIFY(barShows(window, changed));
        window.diskChangeBar().ignoreButton()->click();
        QVERIFY(!window.diskChangeBar().isVisible());

        // Replaced by a rename, after 忽略: the next change shows it again.
        replaceByRename(open->path, numberedDeck(7));
        QTRY_VERIFY(barShows(window, changed));
        window.diskChangeBar().ignoreButton()->click();

        // And followed still after that rename.
        appendTo(open->path, kOtherLines);
        QTRY_VERIFY(barShows(window, changed));
        window.diskChangeBar().ignoreButton()->click();

        std::filesystem::remove(open->path);
        QTRY_VERIFY(window.diskChangeBar().isVisible() &&
                    window.diskChangeBar().message().contains(QStringLiteral("删除")));
        QVERIFY(!window.diskChangeBar().reloadButton()->isVisible());
    }

    void ownSavesRaiseNoBar()
    {
        auto open = openDeck(3);
        MainWindow& window = *open->window;
        for (const char* text : {"ONE", "TWO"}) {
            window.document().setCellText(1, 2, text);
            open->fixture.dialogs.chosenFiles = {utf8(open->path)};
            // The watcher looks at the file once the save has settled: only
            // after that look does no bar mean anything.
            QSignalSpy looked(&window.fileWatcher(), &DeckFileWatcher::looked);
            QVERIFY(window.saveDeck());
            QVERIFY(looked.wait(5000));
            QVERIFY(!window.diskChangeBar().isVisible());
        }
        // Our rename-replaced file is still followed.
        appendTo(open->path, kOtherLines);
        QTRY_VERIFY(window.diskChangeBar().isVisible());
    }

    void reloadKeepsTheCursor()
    {
        auto open = openDeck(5);
        MainWindow& window = *open->window;
        window.grid().setCursorCell(4, 7);
        window.document().setCellText(2, 2, "UNSAVED");
        appendTo(open->path, kOtherLines);
        QTRY_VERIFY(window.diskChangeBar().isVisible());

        // The unsaved changes are asked about first; 取消 keeps everything.
        open->fixture.dialogs.messages.clear();
        open->fixture.dialogs.answers = {DialogService::Answer::Cancel};
        window.diskChangeBar().reloadButton()->click();
        QCOMPARE(window.document().rowCount(), 6);
        QCOMPARE(open->fixture.dialogs.messages.at(0).text, QStringLiteral("文件已修改，是否保存？"));

        open->fixture.dialogs.answers = {DialogService::Answer::Discard};
        window.reloadDeck();
        QCOMPARE(window.document().rowCount(), 6 + 500);
        QVERIFY(!window.document().isModified());
        QCOMPARE(cursorOf(window.grid()), (Cell{4, 7}));

        // A row that is gone leaves the cursor on the last one.
        window.grid().setCursorCell(400, 9);
        replaceByRename(open->path, numberedDeck(2));
        window.reloadDeck();
        QCOMPARE(cursorOf(window.grid()), (Cell{2, 9}));
    }

    void sameDeckInAnotherWindowIsSaid()
    {
        auto first = openDeck(3);
        EditorFixture second;
        MainWindow& other = second.start();
        second.dialogs.messages.clear();
        other.loadDeck(first->path);
        QCOMPARE(second.dialogs.messages.size(), std::size_t(1));
        QVERIFY(second.dialogs.messages[0].text.contains(QStringLiteral("已在另一个 Galewright 窗口中打开")));
        QCOMPARE(other.document().rowCount(), 4);

        // Whoever saves second is asked.
        first->window->document().setCellText(1, 1, "FIRST");
        first->fixture.dialogs.chosenFiles = {utf8(first->path)};
        QVERIFY(first->window->saveDeck());
        other.document().setCellText(1, 1, "SECOND");
        second.dialogs.messages.clear();
        second.dialogs.chosenFiles = {utf8(first->path)};
        second.dialogs.answers = {DialogService::Answer::Cancel};
        QVERIFY(!other.saveDeck());
        QCOMPARE(second.dialogs.messages.at(0).text, kChangedQuestion);

        // A deck the other window closed is no longer said to be open.
        first->window->closeDeckCommand();
        second.dialogs.messages.clear();
        second.dialogs.answers = {DialogService::Answer::Discard};
        other.loadDeck(first->path);
        for (const auto& message : second.dialogs.messages)
            QVERIFY(!message.text.contains(QStringLiteral("另一个")));
    }

    // A window that ended without closing leaves its lock naming its
    // process number; when the system gives that number to the next window
    // (Wine does so at every start), the deck it had open is not another
    // window's.
    void lockOfAnEndedProcessWithOurNumberIsNoOtherWindow()
    {
        auto open = std::make_unique<Open>();
        open->path = open->fixture.files.file("deck.dat");
        writeFile(open->path, numberedDeck(3));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                               QStringLiteral("/recovery");
        QVERIFY(QDir().mkpath(folder));
        const QString lockPath = folder + QStringLiteral("/1-ended.lock");
        QByteArray lockBytes;
        {
            QLockFile lock(lockPath);
            QVERIFY(lock.tryLock(0));
            QFile written(lockPath);
            QVERIFY(written.open(QIODevice::ReadOnly));
            lockBytes = written.readAll();
        }
        QFile leftLock(lockPath);
        QVERIFY(leftLock.open(QIODevice::WriteOnly));
        leftLock.write(lockBytes);
        leftLock.close();
        QFile leftOpen(folder + QStringLiteral("/1-ended.open"));
        QVERIFY(leftOpen.open(QIODevice::WriteOnly));
        leftOpen.write(QByteArray::fromStdString(open->path));
        leftOpen.close();

        MainWindow& window = open->fixture.start();
        open->fixture.dialogs.messages.clear();
        window.loadDeck(open->path);
        for (const auto& message : open->fixture.dialogs.messages)
            QVERIFY2(!message.text.contains(QStringLiteral("另一个")), qPrintable(message.text));
        QCOMPARE(window.document().rowCount(), 4);
    }
};

QTEST_MAIN(DiskChangesTest)
#include "diskchanges_test.moc"
