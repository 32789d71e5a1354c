// The file commands of the main window: open, save, their cancellation and
// failure (with its reason), close, with the captions, paths and dialog
// requests they make; every real deck saved under a new name gives the
// formatter's bytes; the column widths saved to Width.set; typed text
// without a GBK form; a recent deck with a GBK name.

#include "deckreader.h"
#include "deckwriter.h"
#include "deckgrid.h"
#include "decktablemodel.h"
#include "editortestsupport.h"
#include "interfacelanguage.h"
#include "mainmenu.h"
#include "recentfiles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>

#include <functional>
#include <set>

using namespace galewright;
using namespace galewright::test;

namespace {

// Two deck lines. Loaded, they give a grid rowCount of 3, because the header row is counted too.
const std::string kDeck = "WP, 11, 2014072718, , BEST, 0, 120N, 1514E, 15\n"
                          "WP, 11, 2014072800, , BEST, 0, 119N, 1508E, 20\n";

} // namespace

// init gives each test a fresh fixture, a deck file on disk and a started window that has not
// loaded it; cleanup restores Chinese and destroys the fixture.
class FileCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorFixture> fixture;
    // The window belongs to the fixture and is valid only while that fixture lives; a test that
    // replaces the fixture must reset this pointer.
    MainWindow* window = nullptr;
    std::string deckPath;

private slots:
    void init()
    {
        fixture = std::make_unique<EditorFixture>();
        deckPath = fixture->files.file("deck.dat");
        // The deck is written before the window starts, but no test finds it loaded: each test
        // loads it itself, or opens it through a command.
        writeFile(deckPath, kDeck);
        window = &fixture->start();
    }
    void cleanup()
    {
        // failedSaveSaysWhy switches to English; restoring Chinese here keeps the later tests'
        // Chinese texts valid.
        InterfaceLanguage::apply(Language::Chinese);
        fixture.reset();
    }

    void openAsksWithTheSharedDialog()
    {
        // The scripted dialog service answers the next file dialog with the first queued path and
        // records each request in fileDialogs.
        fixture->dialogs.chosenFiles.push_back(utf8(deckPath));
        window->action(MenuCommand::OpenDeck)->trigger();
        QCOMPARE(fixture->dialogs.fileDialogs.size(), std::size_t(1));
        const auto& dialog = fixture->dialogs.fileDialogs[0];
        QVERIFY(!dialog.save);
        // No deck has been loaded yet, so the first dialog proposes no path.
        QCOMPARE(dialog.request.proposedPath, QString());
        QCOMPARE(dialog.request.nameFilters,
                 (QStringList{"ATCF decks文件（*.dat;*.txt;*.fst;*.com） (*.dat *.txt *.fst *.com)", "所有文件 (*)"}));
        QCOMPARE(dialog.request.defaultSuffix, QStringLiteral("dat"));

        // Two deck lines plus the header row give 3 rows; the cursor starts on cell 1,1.
        QCOMPARE(window->grid().rowCount(), 3);
        QCOMPARE(shownCaption(*window), utf8(deckPath) + " - Galewright");
        QCOMPARE(window->currentDeckPath(), deckPath);
        QCOMPARE(window->fileDialogName(), deckPath);
        QCOMPARE(window->statusText(1), QStringLiteral("单元格：1,1"));

        // The next dialog proposes the loaded file.
        window->openDeckCommand();
        QCOMPARE(fixture->dialogs.fileDialogs[1].request.proposedPath, utf8(deckPath));
    }

    void whileLoadingTheCaptionSaysSoAndTheGridIsHidden()
    {
        QString caption;
        bool gridVisible = true;
        // structureAboutToChange fires before the table is replaced, so the handler sees the
        // caption and grid visibility that hold during loading.
        connect(&window->document(), &DeckDocument::structureAboutToChange, this, [&] {
            caption = shownCaption(*window);
            gridVisible = window->grid().isVisible();
        });
        window->loadDeck(deckPath);
        QCOMPARE(caption, "(正在载入 ..) " + utf8(deckPath) + " - Galewright");
        QVERIFY(!gridVisible);
        QVERIFY(window->grid().isVisible());
    }

    void aSaveOverAPartlyLoadedFileAsksOnce()
    {
        const std::string partial = fixture->files.file("partial.dat");
        // A NUL byte followed by one more line makes this file only partly shown after loading,
        // and the load warns once.
        const std::string bytes = kDeck + std::string(1, '\0') + "WP, 11, 2014072806\n";
        writeFile(partial, bytes);
        auto& dialogs = fixture->dialogs;
        window->loadDeck(partial);
        QCOMPARE(dialogs.messages.size(), std::size_t(1)); // the load's warning
        dialogs.messages.clear();

        dialogs.chosenFiles.push_back(utf8(partial));
        // Cancel on the question aborts the save: saveDeck returns false and the file keeps its
        // bytes, NUL included.
        dialogs.answers.push_back(DialogService::Answer::Cancel);
        QVERIFY(!window->saveDeck());
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("保存将丢失载入时未显示的内容，是否继续？"));
        QCOMPARE(dialogs.messages[0].buttons, DialogService::Buttons::SaveCancel);
        QCOMPARE(readFile(partial), bytes);

        dialogs.messages.clear();
        dialogs.chosenFiles.push_back(utf8(partial));
        // With Save, the only message is the question, and the rewritten file holds the table, so
        // the NUL is gone.
        dialogs.answers.push_back(DialogService::Answer::Save);
        QVERIFY(window->saveDeck());
        QCOMPARE(dialogs.messages.size(), std::size_t(1));
        QCOMPARE(readFile(partial).find('\0'), std::string::npos);

        // What the file holds now is the table: no more question.
        dialogs.messages.clear();
        dialogs.chosenFiles.push_back(utf8(partial));
        QVERIFY(window->saveDeck());
        QVERIFY(dialogs.messages.empty());
    }

    void cancelledOpenChangesNothing()
    {
        window->loadDeck(deckPath);
        window->grid().setCursorCell(2, 5);
        // The cursor column, row count, path and caption from the earlier load all survive the
        // cancelled dialog.
        window->openDeckCommand(); // no scripted file: cancelled
        QCOMPARE(window->grid().rowCount(), 3);
        QCOMPARE(window->currentDeckPath(), deckPath);
        QCOMPARE(shownCaption(*window), utf8(deckPath) + " - Galewright");
        QCOMPARE(window->grid().cursorColumn(), 5);
    }

    void loadingAFileThatCannotBeRead()
    {
        window->loadDeck(deckPath);
        const std::string missing = fixture->files.file("missing.dat");
        // A path that cannot be read still becomes the current deck and caption; the grid keeps
        // only its header row, loses its cursor and shows no message box.
        window->loadDeck(missing);
        QCOMPARE(window->grid().rowCount(), 1);
        QCOMPARE(window->grid().cursorRow(), -1);
        QCOMPARE(shownCaption(*window), utf8(missing) + " - Galewright");
        QCOMPARE(window->currentDeckPath(), missing);
        QVERIFY(fixture->dialogs.messages.empty());
    }

    void saveUnderANewName()
    {
        window->loadDeck(deckPath);
        // The edited cell must reach the file; "  25, \n" is how the formatter writes it.
        window->document().setCellText(2, 9, "25");
        // The file is read back under the name without any suffix, so the default suffix "dat" is
        // only part of the dialog request.
        const std::string target = fixture->files.file("saved");
        fixture->dialogs.chosenFiles.push_back(utf8(target));
        window->action(MenuCommand::SaveDeck)->trigger();
        const auto& dialog = fixture->dialogs.fileDialogs.back();
        QVERIFY(dialog.save);
        QCOMPARE(dialog.request.proposedPath, utf8(deckPath));
        QCOMPARE(dialog.request.defaultSuffix, QStringLiteral("dat"));
        // The saved bytes must equal formatDeck's output for the shown table and column
        // configuration.
        QCOMPARE(readFile(target), *formatDeck(window->document().table(), window->columnConfig()));
        QVERIFY(readFile(target).find("  25, \n") != std::string::npos);
        QCOMPARE(window->currentDeckPath(), target);
        QCOMPARE(window->fileDialogName(), target);
        QCOMPARE(shownCaption(*window), utf8(target) + " - Galewright");
        QVERIFY(fixture->dialogs.messages.empty());
    }

    void saveCommitsTheOpenEditor()
    {
        window->loadDeck(deckPath);
        DeckGrid& grid = window->grid();
        grid.setCursorCell(1, 2);
        // edit() opens a line editor on cell 1,2, the second field of the first line; its new text
        // is never committed by the test itself.
        grid.edit(grid.currentIndex());
        auto* editor = grid.findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText("12");
        fixture->dialogs.chosenFiles.push_back(utf8(fixture->files.file("edited.dat")));
        // Saving commits the open editor, so the first line written starts with the typed "12".
        window->saveDeck();
        QVERIFY(readFile(fixture->files.file("edited.dat")).starts_with("WP, 12, "));
    }

    void cancelledSaveWritesNothing()
    {
        window->loadDeck(deckPath);
        // No path is queued, so the save dialog comes back cancelled: one dialog, no message, and
        // the deck's path and bytes unchanged.
        window->saveDeck();
        QCOMPARE(fixture->dialogs.fileDialogs.size(), std::size_t(1));
        QVERIFY(fixture->dialogs.messages.empty());
        QCOMPARE(window->currentDeckPath(), deckPath);
        QCOMPARE(readFile(deckPath), kDeck);
    }

    // Each save fails for a real reason, which the box names in the
    // language chosen; the file on disk, the deck's path and the caption
    // stay, and no temporary file is left behind.
    void failedSaveSaysWhy_data()
    {
        // Each row gives a function that sets up a failing target inside the scratch folder and
        // returns its path, plus the expected reason in each language.
        QTest::addColumn<std::function<std::string(const ScratchDir&)>>("prepare");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::newRow("folder gone") << std::function([](const ScratchDir& files) {
            return files.file("no such folder/deck.dat");
        }) << QStringLiteral("文件夹不存在") << QStringLiteral("the folder does not exist");
        QTest::newRow("folder in the file's place") << std::function([](const ScratchDir& files) {
            std::filesystem::create_directory(files.file("folder.dat"));
            return files.file("folder.dat");
        }) << QStringLiteral("这是一个文件夹") << QStringLiteral("it is a folder");
        // The writer refuses files and folders without any write permission
        // bit even for root, as CI runs.
        QTest::newRow("read-only file") << std::function([](const ScratchDir& files) {
            writeFile(files.file("read-only.dat"), "old\n");
            // Mode 0444 leaves read bits only.
            std::filesystem::permissions(files.file("read-only.dat"), std::filesystem::perms(0444));
            return files.file("read-only.dat");
        }) << QStringLiteral("文件是只读的") << QStringLiteral("the file is read-only");
        QTest::newRow("folder without write permission") << std::function([](const ScratchDir& files) {
            std::filesystem::create_directory(files.file("locked"));
            writeFile(files.file("locked/deck.dat"), "old\n");
            // Mode 0555 lets the folder be read and entered but not written, while the old file
            // inside stays writable.
            std::filesystem::permissions(files.file("locked"), std::filesystem::perms(0555));
            return files.file("locked/deck.dat");
        }) << QStringLiteral("没有写入权限") << QStringLiteral("there is no permission to write there");
    }
    void failedSaveSaysWhy()
    {
        QFETCH(std::function<std::string(const ScratchDir&)>, prepare);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
#ifdef _WIN32
        // Only this row is skipped on Windows; the other three still run there.
        if (QByteArray(QTest::currentDataTag()) == "folder without write permission")
            QSKIP("Windows folders have no write permission bit for a test to take away.");
#endif
        window->loadDeck(deckPath);
        const std::string target = prepare(fixture->files);
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        // The error_code overload turns a missing folder, as in "folder gone", into an empty
        // listing instead of an exception.
        const auto namesIn = [&folder] {
            std::set<std::string> names;
            std::error_code missing;
            for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
                names.insert(entry.path().filename().string());
            return names;
        };
        const std::set<std::string> namesBefore = namesIn();
        // Bytes are kept only where a regular file already exists; for the missing path and the
        // folder there is nothing to compare.
        const std::string bytesBefore = std::filesystem::is_regular_file(target) ? readFile(target) : std::string();

        // The same failure is produced once in each language so that both texts of the reason are
        // checked.
        for (const Language language : {Language::Chinese, Language::English}) {
            InterfaceLanguage::apply(language);
            fixture->dialogs.messages.clear();
            fixture->dialogs.chosenFiles.push_back(utf8(target));
            QVERIFY(!window->saveDeck());
            // Whether to replace what is there, in either language.
            std::erase_if(fixture->dialogs.messages,
                          [](const auto& box) { return box.icon == DialogService::Icon::Question; });
            QCOMPARE(fixture->dialogs.messages.size(), std::size_t(1));
            const auto& box = fixture->dialogs.messages[0];
            const QString expected = language == Language::Chinese
                                         ? QStringLiteral("保存失败！\r\n无法写入“%1”：%2。\r\n磁盘上的文件保持原样。")
                                         : QStringLiteral("Saving failed!\r\nCannot write \"%1\": %2.\r\n"
                                                          "The file on disk stays as it was.");
            // The box names the target in native separators and appends the row's reason in the
            // active language.
            QCOMPARE(box.text, expected.arg(QDir::toNativeSeparators(utf8(target)),
                                            language == Language::Chinese ? chinese : english));
            QCOMPARE(box.icon, DialogService::Icon::Error);
            QCOMPARE(box.buttons, DialogService::Buttons::Ok);
            QCOMPARE(box.owner, window);
        }
        QCOMPARE(window->currentDeckPath(), deckPath);
        QCOMPARE(shownCaption(*window), utf8(deckPath) + " - Galewright");
        // An unchanged listing shows that no temporary file was left in the folder.
        QVERIFY(namesIn() == namesBefore);
        if (!bytesBefore.empty())
            QCOMPARE(readFile(target), bytesBefore);
        std::error_code missing;
        // Write permission is restored so the scratch folder can be removed; the error_code
        // absorbs the case where the folder does not exist.
        std::filesystem::permissions(folder, std::filesystem::perms(0755), missing);
    }

    // A deck copied from a Windows machine keeps its GBK name, which the
    // UTF-8 locale cannot read: the recent files keep its bytes, and it opens
    // again from the menu after the next start.
    void recentDeckWithAGbkNameReopens()
    {
        // A separate ScratchDir outlives the fixture, so the deck is still on disk after the
        // restart below.
        ScratchDir elsewhere;
        // The path holds the GBK bytes of the name; the file is created through gbkNamed, and the
        // window is given the raw bytes.
        const std::string path = elsewhere.path().string() + separator() + gbk("台风.dat");
        writeFile(gbkNamed(path), kDeck);
        window->openDeckFile(path);
        QCOMPARE(window->currentDeckPath(), path);
        QCOMPARE(window->recentFiles().files().front(), path);

        // Replacing the fixture restarts the window; the new window must still list the deck in
        // its recent-files menu.
        fixture.reset();
        fixture = std::make_unique<EditorFixture>();
        window = &fixture->start();
        QMenu& recent = window->findChild<MainMenu*>()->recentFilesMenu();
        QVERIFY(!recent.actions().isEmpty());
        // The first action in the recent-files menu is the most recent deck, the one opened above.
        recent.actions().front()->trigger();
        QVERIFY(fixture->dialogs.messages.empty());
        QCOMPARE(window->currentDeckPath(), path);
        QCOMPARE(window->grid().rowCount(), 3);
        QCOMPARE(window->recentFiles().files().front(), path);
    }

    void closeThenSaveWritesAnEmptyFileAtTheClosedPath()
    {
        window->loadDeck(deckPath);
        window->action(MenuCommand::CloseDeck)->trigger();
        QCOMPARE(window->grid().rowCount(), 1);
        QCOMPARE(window->grid().cursorRow(), -1);
        QCOMPARE(shownCaption(*window), QStringLiteral("Galewright"));
        QVERIFY(window->currentDeckPath().empty());
        // Closing clears the current path, but the file dialog name keeps the closed deck, so the
        // next save dialog proposes it again.
        QCOMPARE(window->fileDialogName(), deckPath);

        fixture->dialogs.chosenFiles.push_back(utf8(deckPath));
        window->saveDeck();
        QCOMPARE(fixture->dialogs.fileDialogs.back().request.proposedPath, utf8(deckPath));
        // The closed table has no data rows, so saving writes an empty file.
        QCOMPARE(readFile(deckPath), std::string());
        QCOMPARE(shownCaption(*window), utf8(deckPath) + " - Galewright");
    }

    void realDecksSaveAsTheFormatterWrites()
    {
        int decks = 0;
        // Every .dat under realdata is opened through the command and saved under a "copy-" name.
        // It is then compared with the formatter's output for a table loaded straight from the
        // same source.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(testData("realdata"))) {
            if (!entry.is_regular_file() || entry.path().extension() != ".dat")
                continue;
            ++decks;
            const std::string source = entry.path().string();
            fixture->dialogs.chosenFiles.push_back(utf8(source));
            window->openDeckCommand();
            const std::string target = fixture->files.file("copy-" + entry.path().filename().string());
            fixture->dialogs.chosenFiles.push_back(utf8(target));
            window->saveDeck();

            DeckTable core;
            QVERIFY(loadDeckFile(core, source).file.ok());
            const auto expected = formatDeck(core, window->columnConfig());
            QVERIFY(expected);
            // QVERIFY2 names the source file when a comparison fails.
            QVERIFY2(readFile(target) == *expected, source.c_str());
            QCOMPARE(window->grid().rowCount(), core.rowCount());
        }
        // Requiring more than 20 decks keeps the loop from passing with an empty or missing data
        // folder.
        QVERIFY(decks > 20);
        QVERIFY(fixture->dialogs.messages.empty());
    }

    void saveColumnWidths()
    {
        // Column 3 is set wider and column 4 to zero width; both must be written as given.
        window->grid().setTableColumnWidth(3, 120);
        window->grid().setTableColumnWidth(4, 0);
        window->action(MenuCommand::SaveColumnWidths)->trigger();
        QStringList widths;
        // Width.set must hold exactly the 45 current widths, columns 1 to 45, joined by commas.
        for (int k = 1; k <= 45; ++k)
            widths << QString::number(window->grid().tableColumnWidth(k));
        const std::string written = readFile(fixture->settings.path() / "Width.set");
        QCOMPARE(QString::fromStdString(written), widths.join(','));
        QVERIFY(written.starts_with("35,35,120,0,52,"));
        QCOMPARE(fixture->dialogs.messages.size(), std::size_t(1));
        const auto& box = fixture->dialogs.messages[0];
        QCOMPARE(box.text, QStringLiteral("列宽保存成功。"));
        QCOMPARE(box.title, QStringLiteral("保存列宽"));
        QCOMPARE(box.icon, DialogService::Icon::Information);
        QCOMPARE(box.buttons, DialogService::Buttons::Ok);
        // This box has no owner, unlike the save-failure boxes owned by the window.
        QCOMPARE(box.owner, nullptr);
    }

    void saveColumnWidthsFailure()
    {
        // A folder where the file should be cannot be replaced.
        const auto widthSet = fixture->settings.path() / "Width.set";
        // remove comes first because create_directory does not replace an existing file; removing
        // a missing file does nothing.
        std::filesystem::remove(widthSet);
        std::filesystem::create_directory(widthSet);
        window->saveColumnWidths();
        QCOMPARE(fixture->dialogs.messages.size(), std::size_t(1));
        const auto& box = fixture->dialogs.messages[0];
        // The path here is written as given, with no conversion to native separators.
        QCOMPARE(box.text, QStringLiteral("列宽保存失败！\r\n无法写入“%1”：这是一个文件夹。").arg(utf8(widthSet.string())));
        QCOMPARE(box.title, QStringLiteral("保存列宽"));
        QCOMPARE(box.icon, DialogService::Icon::Warning);
        QCOMPARE(box.owner, nullptr);
        // The failed write leaves the folder in place.
        QVERIFY(std::filesystem::is_directory(widthSet));
    }

    void typedTextWithoutGbkFormIsRefusedWithAMessage()
    {
        window->loadDeck(deckPath);
        DeckTableModel& model = window->grid().tableModel();
        // Model index (0,4) is grid cell 1,5, and the character U+1F300 has no GBK form.
        model.setData(model.index(0, 4), QStringLiteral("B\U0001F300"), Qt::EditRole);
        // The box may come only after the event loop runs, so QTRY_COMPARE keeps polling until it
        // appears or the wait times out.
        QTRY_COMPARE(fixture->dialogs.messages.size(), std::size_t(1));
        const auto& box = fixture->dialogs.messages[0];
        QVERIFY(box.text.contains(QStringLiteral("\U0001F300")));
        QVERIFY(box.text.contains(QStringLiteral("GBK")));
        QCOMPARE(box.icon, DialogService::Icon::Warning);
        QCOMPARE(box.owner, window);
        // The refused text is not stored: the cell keeps "BEST".
        QCOMPARE(window->grid().cellText(1, 5), std::string("BEST"));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "filecommands_test.moc"
