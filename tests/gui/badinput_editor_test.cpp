// The editor on input nobody should have to open: odd and huge decks,
// broken settings files, and saves that cannot succeed. Each ends with the
// documented silent behaviour or a message box, and the deck's bytes are
// never lost: what the window saves is what the core formatter writes for
// the same file.

#include "deckgrid.h"
#include "deckreader.h"
#include "deckwriter.h"
#include "wholefile.h"
// GCC 12 takes the optional<QString> that the dialog fake returns for
// maybe-uninitialized once it is inlined here; it is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "editortestsupport.h"
#pragma GCC diagnostic pop

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

#include <cerrno>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace galewright;
using namespace galewright::test;

namespace {

const std::string kDeck = "WP, 11, 2014072718, , BEST, 0, 120N, 1514E, 15\n"
                          "WP, 11, 2014072800, , BEST, 0, 119N, 1508E, 20\n";
const std::string kOldBytes = "the user's old file\n";

} // namespace

// Drives the main window through a fake dialog service. Tests queue the paths the window's file
// prompts will return in dialogs.chosenFiles, and read each shown box back from dialogs.messages,
// clearing that list before the step whose boxes they check.
class BadInputEditorTest : public QObject {
    Q_OBJECT

    // Opens the file through the menu, checks it with every box answered OK,
    // saves it under a new name: the saved bytes must be the formatter's.
    void openCheckAndSave(EditorFixture& fixture, const std::string& name, const std::string& bytes,
                          const QString& warning)
    {
        MainWindow& window = *fixture.window;
        const std::string path = fixture.files.file(name);
        writeFile(path, bytes);
        // The path is queued before the menu action, so the fake open dialog hands it to the
        // window.
        fixture.dialogs.chosenFiles.push_back(utf8(path));
        window.action(MenuCommand::OpenDeck)->trigger();
        // The core reader loads the same file on its own. Its table sets the expected row count
        // and, once formatted, the expected saved bytes, so the window is compared with the core
        // rather than with itself.
        DeckTable core;
        QVERIFY(loadDeckFile(core, path).file.ok());
        QCOMPARE(window.grid().rowCount(), core.rowCount());
        // No asterisk after the path: a freshly opened deck counts as unmodified.
        QCOMPARE(shownCaption(window), utf8(path) + " - Galewright");
        // Opening warns only about what the table does not hold, in one box.
        if (warning.isEmpty()) {
            QVERIFY2(fixture.dialogs.messages.empty(), name.c_str());
        } else {
            QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
            QCOMPARE(fixture.dialogs.messages[0].icon, DialogService::Icon::Warning);
            QVERIFY2(fixture.dialogs.messages[0].text.contains(warning), qPrintable(fixture.dialogs.messages[0].text));
            // Cleared so the error check below starts from an empty list.
            fixture.dialogs.messages.clear();
        }

        window.checkErrors();
        QVERIFY2(!fixture.dialogs.messages.empty(), name.c_str()); // at least the summary
        // The last box the check shows is its summary, recognised by this title.
        QCOMPARE(fixture.dialogs.messages.back().title, QStringLiteral("检查错误"));
        fixture.dialogs.messages.clear();

        // The save prompt takes its file name from the queue, so the deck is written beside the
        // original under a new name.
        const std::string target = fixture.files.file(name + ".saved");
        fixture.dialogs.chosenFiles.push_back(utf8(target));
        window.saveDeck();
        // A save to another file loses nothing of the opened one: no question.
        QVERIFY2(fixture.dialogs.messages.empty(), name.c_str());
        // Formatted from the core table with the window's column settings. The result must exist
        // for every deck in this test.
        const auto expected = formatDeck(core, window.columnConfig());
        QVERIFY(expected);
        QVERIFY2(readFile(target) == *expected, name.c_str());
        QCOMPARE(readFile(path), bytes); // the opened file itself is untouched
    }

private slots:
    void oddDecksOpenCheckAndSaveWithoutLoss()
    {
        // One line of 200 comma-separated fields, past the 45 the table holds, so opening warns
        // once about that single line.
        std::string twoHundredFields;
        for (int k = 1; k <= 200; ++k)
            twoHundredFields += "f" + std::to_string(k) + ", ";
        // 8192 bytes from randomBytes; each zero byte becomes a newline, so the file holds no NUL
        // and opens without any warning.
        std::string binary = randomBytes(8192, 3);
        for (auto& c : binary)
            if (c == '\0')
                c = '\n';
        struct Deck {
            const char* name;
            std::string bytes;
            QString warning;
        };
        // In nul.dat the zero byte sits at offset 12: "WP, 01\n" is 7 bytes and "WP, 0" another 5.
        // The "2\n" after the zero byte are the 2 bytes the warning says are not shown.
        const Deck decks[] = {
            {"zero-bytes.dat", "", {}},
            {"binary.dat", binary, {}},
            {"invalid-gbk.dat", "WP, \x80\xFF, \xFF\xFF\xFE\n\xFE", {}},
            {"lead-byte-line-end.dat", "WP, 01\x81\nWP, 02\n", {}},
            {"lead-byte-file-end.dat", "WP, 01\nWP, 02\x81", {}},
            {"nul.dat", std::string("WP, 01\nWP, 0") + '\0' + "2\n",
             QStringLiteral("第12字节（从0数起）是零字节，其后的2字节没有显示")},
            {"cr-only.dat", "WP, 01\rWP, 02\r", {}},
            {"200-fields.dat", twoHundredFields, QStringLiteral("有1行的字段多于45个（第一行是文件的第1行）")},
        };
        // One window opens every deck in turn, and each open replaces the previous deck.
        // openCheckAndSave clears every box it checks, so none leaks into the next deck's checks.
        EditorFixture fixture;
        fixture.start();
        for (const auto& [name, bytes, warning] : decks)
            openCheckAndSave(fixture, name, bytes, warning);
    }

    void unreadableFilesLeaveTheDeckAsItWas()
    {
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        const std::string deck = fixture.files.file("deck.dat");
        writeFile(deck, kDeck);
        const std::string fifo = fixture.files.file("pipe.dat");
        // Opening a FIFO for reading blocks until a writer appears, and /dev/zero never ends, so
        // both must be refused as files that are not regular.
        QCOMPARE(::mkfifo(fifo.c_str(), 0644), 0);
        const std::string locked = fixture.files.file("locked.dat");
        writeFile(locked, kDeck);
        // Mode 0 clears every permission bit.
        QCOMPARE(::chmod(locked.c_str(), 0), 0);
        // Each entry pairs a path that cannot be opened with the reason text its message must
        // contain.
        std::vector<std::pair<std::string, QString>> paths = {
            {fixture.files.path().string(), QStringLiteral("这是一个文件夹")},
            {fifo, QStringLiteral("这不是普通文件")},
            {std::string("/dev/zero"), QStringLiteral("这不是普通文件")},
        };
        // Root reads a file without permission bits.
        if (::geteuid() != 0)
            paths.emplace_back(locked, QString::fromStdString(systemErrorText(EACCES)));
        for (const auto& [path, reason] : paths) {
            // Each round reloads the same deck and changes the 20 in the second deck line's ninth
            // field to 35. Every failed load is therefore checked against a document with an
            // unsaved edit.
            window.loadDeck(deck);
            window.document().setCellText(2, 9, "35"); // unsaved, and must stay
            fixture.dialogs.messages.clear();
            window.loadDeck(path);
            QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
            const QString text = fixture.dialogs.messages[0].text;
            // The message must quote the path in corner quotes and give the reason.
            QVERIFY2(text.contains(QStringLiteral("“%1”").arg(utf8(path))) && text.contains(reason), qPrintable(text));
            // The grid keeps kDeck's 3 rows, one more than its two lines.
            QCOMPARE(window.grid().rowCount(), 3);
            QCOMPARE(window.grid().cellText(2, 9), std::string("35"));
            QCOMPARE(shownCaption(window), utf8(deck) + "* - Galewright");
            QCOMPARE(window.currentDeckPath(), deck);
            QVERIFY(window.document().canUndo());
        }
        // A path without a file is a new deck there.
        const std::string fresh = fixture.files.file("new.dat");
        // A missing file opens as an empty new deck at that path: 1 row and no asterisk.
        window.loadDeck(fresh);
        QCOMPARE(window.grid().rowCount(), 1);
        QCOMPARE(window.currentDeckPath(), fresh);
        QCOMPARE(shownCaption(window), utf8(fresh) + " - Galewright");
    }

    void hugeOddClipboardPastesOnlyIntoTheTable()
    {
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        const std::string deck = fixture.files.file("deck.dat");
        writeFile(deck, kDeck);
        window.loadDeck(deck);
        QString line;
        // Each line holds fields f0 to f59, each followed by a comma after even numbers and a tab
        // after odd ones. A NUL, a lone surrogate and CR CR LF end the line. 50000 copies of these
        // 235 characters make 11,750,000 characters.
        for (int k = 0; k < 60; ++k)
            line += QStringLiteral("f%1%2").arg(k).arg(k % 2 ? QStringLiteral("\t") : QStringLiteral(","));
        line += QChar(0);
        line += QChar(0xD800); // a lone surrogate
        line += QStringLiteral("\r\r\n");
        QString text;
        for (int i = 0; i < 50000; ++i)
            text += line;
        QGuiApplication::clipboard()->setText(text);
        // Row 2, column 40: near the right edge of the table.
        window.grid().setCursorCell(2, 40);
        window.action(MenuCommand::Paste)->trigger();
        // The paste fills only cells that already exist, so no rows are added. From column 40,
        // only f0 to f5 fit, ending at column 45. Both commas and tabs separate fields, since f5
        // lands five columns right of f0.
        QCOMPARE(window.grid().rowCount(), 3);
        QCOMPARE(window.grid().cellText(2, 40), std::string("f0"));
        QCOMPARE(window.grid().cellText(2, 45), std::string("f5"));
        QCOMPARE(window.grid().cellText(2, 9), std::string("20")); // left of the cursor: untouched
        QCOMPARE(window.grid().cellText(1, 40), std::string());   // above it too

        const std::string target = fixture.files.file("saved.dat");
        fixture.dialogs.messages.clear();
        fixture.dialogs.chosenFiles.push_back(utf8(target));
        window.saveDeck();
        // The save goes to a new file, so no box appears, not even a replace question.
        QVERIFY(fixture.dialogs.messages.empty());
        DeckTable back;
        QVERIFY(loadDeckFile(back, target).file.ok());
        QCOMPARE(back.rowCount(), 3);
        // The saved bytes are the core formatter's output for the window's current table, pasted
        // cells included.
        QVERIFY(readFile(target) == *formatDeck(window.document().table(), window.columnConfig()));
    }

    void hugeDecksOpenAndSave()
    {
        // A single 50 MiB line (50 << 20 = 52,428,800 bytes) with no newline.
        std::string longLine = "WP, 01, ";
        longLine.resize(50u << 20, 'x');
        std::string million;
        // A million short lines of about 19 bytes each; reserving 30 MiB avoids regrowth while
        // appending.
        million.reserve(30u << 20);
        for (int i = 0; i < 1'000'000; ++i)
            million += "WP, " + std::to_string(i % 100) + ", 2014010100\n";
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        // Pointers keep the initializer list from copying the two large strings.
        for (const auto& [name, bytes] : {std::pair{"long-line.dat", &longLine}, std::pair{"million.dat", &million}}) {
            const std::string path = fixture.files.file(name);
            writeFile(path, *bytes);
            window.loadDeck(path);
            // The grid shows one row more than the deck has lines: 1,000,001 for the million
            // lines, and 2 for the single long line.
            QCOMPARE(window.grid().rowCount(), name == std::string("million.dat") ? 1'000'001 : 2);
            // Move to the far end and paint. Not for the long line: laying
            // out a 50 MB cell takes Qt minutes (see the hardening notes).
            if (name == std::string("million.dat")) {
                // Last row, column 3. The wait lets the paint events run before the save.
                window.grid().setCursorCell(window.grid().rowCount() - 1, 3);
                window.grid().repaint();
                QTest::qWait(20);
            }
            QVERIFY(fixture.dialogs.messages.empty());
            const std::string target = fixture.files.file(std::string(name) + ".saved");
            fixture.dialogs.chosenFiles.push_back(utf8(target));
            window.saveDeck();
            QVERIFY(fixture.dialogs.messages.empty());
            DeckTable core;
            QVERIFY(loadDeckFile(core, path).file.ok());
            // The core reads the file afresh, and the window's save must match the formatter's
            // bytes for that table.
            QVERIFY(readFile(target) == *formatDeck(core, window.columnConfig()));
        }
    }

    void brokenSettingsFilesStillOpenCheckAndSave()
    {
        // The fourth form holds 45 values: four odd ones, including 99999999999, which is too big
        // for 32 bits, then 41 copies of INT_MAX. The fifth holds 10000 values, far more than the
        // 45 columns.
        const std::pair<const char*, std::string> forms[] = {
            {"empty", ""},
            {"garbage", randomBytes(2048, 11)},
            {"truncated", "35,3"},
            {"negative and huge", "-35,99999999999,2147483647,-2147483648," + repeated("2147483647,", 41)},
            {"10000 entries", repeated("40,", 9999) + "40"},
        };
        for (const char* file : {"Width.set", "Byte.set", "Method.set"}) {
            for (const auto& [form, bytes] : forms) {
                const QByteArray what = QByteArray(file) + " " + form;
                // A fresh fixture for every file and form, because the settings file must be in
                // place before start().
                EditorFixture fixture;
                writeFile(fixture.settings.path() / file, bytes);
                MainWindow& window = fixture.start();
                QVERIFY2(fixture.dialogs.messages.empty(), what.constData()); // no message at start-up
                // Whatever the file holds, no column from 1 to 45 may end up with a negative
                // width.
                for (int k = 1; k <= 45; ++k)
                    QVERIFY2(window.grid().tableColumnWidth(k) >= 0, what.constData());

                const std::string deck = fixture.files.file("deck.dat");
                writeFile(deck, kDeck);
                window.loadDeck(deck);
                // Placing the cursor, refreshing the status bar and scrolling to the far right all
                // exercise the layout under the odd settings. The wait lets the scroll repaint.
                window.grid().setCursorCell(2, 7);
                window.refreshStatusBar();
                window.grid().horizontalScrollBar()->setValue(window.grid().horizontalScrollBar()->maximum());
                QTest::qWait(1);
                window.checkErrors();
                QVERIFY2(!fixture.dialogs.messages.empty(), what.constData());
                fixture.dialogs.messages.clear();

                // A save either writes the formatter's bytes or says it failed
                // and leaves the old file.
                const std::string target = fixture.files.file("saved.dat");
                // The target already exists, so the save first asks to replace it, and
                // takeReplaceQuestion must find and remove that question.
                writeFile(target, kOldBytes);
                fixture.dialogs.chosenFiles.push_back(utf8(target));
                window.saveDeck();
                QVERIFY(takeReplaceQuestion(fixture.dialogs));
                // formatDeck may return no value under these settings. In that case the window
                // must show exactly this failure text and leave kOldBytes on disk.
                const auto expected = formatDeck(window.document().table(), window.columnConfig());
                if (expected) {
                    QVERIFY2(fixture.dialogs.messages.empty(), what.constData());
                    QVERIFY2(readFile(target) == *expected, what.constData());
                } else {
                    QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
                    QCOMPARE(fixture.dialogs.messages[0].text,
                             QStringLiteral("保存失败！\r\n无法写入“%1”：文件太大。\r\n磁盘上的文件保持原样。")
                                 .arg(utf8(target)));
                    QCOMPARE(readFile(target), kOldBytes);
                }
                QCOMPARE(readFile(fixture.settings.path() / file), bytes); // read, never rewritten
            }
        }
    }

    void failedSavesKeepTheOldFileAndSaySo()
    {
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        const std::string deck = fixture.files.file("deck.dat");
        writeFile(deck, kDeck);
        window.loadDeck(deck);

        // A writable file inside a folder of mode 0555, and a separate file of mode 0444; each
        // save must fail with its own reason.
        const std::string readOnlyDir = fixture.files.file("read-only");
        std::filesystem::create_directory(readOnlyDir);
        writeFile(readOnlyDir + "/deck.dat", kOldBytes);
        ::chmod(readOnlyDir.c_str(), 0555);
        const std::string readOnlyFile = fixture.files.file("read-only.dat");
        writeFile(readOnlyFile, kOldBytes);
        ::chmod(readOnlyFile.c_str(), 0444);

        for (const auto& [target, reason] : {std::pair{readOnlyDir + "/deck.dat", QStringLiteral("没有写入权限")},
                                             std::pair{readOnlyFile, QStringLiteral("文件是只读的")}}) {
            fixture.dialogs.messages.clear();
            fixture.dialogs.chosenFiles.push_back(utf8(target));
            window.saveDeck();
            // The question about replacing the existing file comes first and is taken off the
            // list, leaving just the failure box.
            QVERIFY(takeReplaceQuestion(fixture.dialogs));
            QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
            QVERIFY2(fixture.dialogs.messages[0].text.contains(QStringLiteral("：%1。").arg(reason)),
                     qPrintable(fixture.dialogs.messages[0].text));
            // The failed save leaves the target's bytes alone, and the window keeps its path and
            // unmodified caption.
            QCOMPARE(readFile(target), kOldBytes);
            QCOMPARE(window.currentDeckPath(), deck);
            QCOMPARE(shownCaption(window), utf8(deck) + " - Galewright");
        }
        ::chmod(readOnlyDir.c_str(), 0755);

        // Width.set in a settings folder that cannot be written, and no
        // user's folder to take it instead (a file stands in its place).
        const std::string widths = readFile(fixture.settings.path() / "Width.set");
        writeFile(fixture.userSettings.path() / "Galewright", "");
        ::chmod(fixture.settings.path().c_str(), 0555);
        // Cleared so the one expected box is the width failure.
        fixture.dialogs.messages.clear();
        // A changed width gives saveColumnWidths something to write.
        window.grid().setTableColumnWidth(3, 99);
        // The settings folder is read-only during this call only. Its mode is restored before any
        // check, since a failing QCOMPARE returns at once and would leave the folder locked.
        window.saveColumnWidths();
        ::chmod(fixture.settings.path().c_str(), 0755);
        QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
        // The message names Width.set in the settings folder, since the user folder is blocked by
        // the plain file.
        QCOMPARE(fixture.dialogs.messages[0].text,
                 QStringLiteral("列宽保存失败！\r\n无法写入“%1”：没有写入权限。")
                     .arg(utf8((fixture.settings.path() / "Width.set").string())));
        QCOMPARE(readFile(fixture.settings.path() / "Width.set"), widths);
    }

    void fullDiskKeepsTheOldFileAndSaysSo()
    {
        // mount needs root, so other users skip this test.
        if (::geteuid() != 0)
            QSKIP("mounting a 64 KiB tmpfs to fill needs root");
        EditorFixture fixture;
        MainWindow& window = fixture.start();
        const std::string deck = fixture.files.file("deck.dat");
        writeFile(deck, kDeck);
        window.loadDeck(deck);

        const std::string disk = fixture.files.file("disk");
        std::filesystem::create_directory(disk);
        // A 64 KiB tmpfs is small enough to fill quickly.
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a tmpfs here; the core tests cover /dev/full instead");
        const std::string target = disk + "/deck.dat";
        // The old bytes go in before the fill, so the target already holds data when space runs
        // out.
        writeFile(target, kOldBytes);
        FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
        const std::string block(4096, 'f');
        // Appends 4096-byte blocks and flushes each one, stopping at the first short write or
        // failed flush.
        while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        if (filler)
            std::fclose(filler);

        fixture.dialogs.chosenFiles.push_back(utf8(target));
        window.saveDeck();
        QVERIFY(takeReplaceQuestion(fixture.dialogs));
        // Read before the unmount: after the lazy detach, the path shows the folder beneath the
        // mount.
        const std::string after = readFile(target);
        ::umount2(disk.c_str(), MNT_DETACH);
        // The tmpfs is detached before any check, so a failing QCOMPARE, which returns at once,
        // cannot leave it mounted.
        QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
        QCOMPARE(fixture.dialogs.messages[0].text,
                 QStringLiteral("保存失败！\r\n无法写入“%1”：磁盘已满。\r\n磁盘上的文件保持原样。").arg(utf8(target)));
        QCOMPARE(after, kOldBytes);
        QCOMPARE(window.currentDeckPath(), deck);
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(BadInputEditorTest)
#include "badinput_editor_test.moc"
