// Undo and redo of every kind of change, the history's bound, the question
// before unsaved changes are lost, and saving to the file that is open.

#include "deckhistory.h"
#include "decktablemodel.h"
#include "editingtestsupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <filesystem>
#include <functional>

using namespace galewright;
using namespace galewright::test;

// Undo and redo are tested in the editor window, and so are the history's bounds, the question
// asked before edits are lost, and saving to the deck that was read. Each data row of the first
// test is a function applied to the test object. The test compares snapshots of every data cell
// before the change, after it, after undo and after redo, and checks the window's modified mark,
// caption and status along the way. init builds a fresh EditingFixture of kRows rows for each test
// function, so every test starts with an empty, clean history. Other tests drive DeckHistory alone
// with SizedStep, queue answers in the fake dialog service before acting, or load a deck by a
// relative path. The forward declaration lets std::function<void(UndoTest&)> be declared a
// metatype before the class, which QTest needs in order to carry it as a data column.
class UndoTest;
Q_DECLARE_METATYPE(std::function<void(UndoTest&)>)
Q_DECLARE_METATYPE(galewright::DialogService::Answer)

namespace {

// The number of data rows every fixture starts with; the expected row counts are derived from it,
// so deleting rows 2 to 4 expects 6 - 3 = 3.
constexpr int kRows = 6;

// Every cell of the data rows, row by row.
std::vector<std::string> snapshot(const DeckDocument& document)
{
    // Covers rows 1 to rowCount() - 1 and columns 1 to 45, leaving out row 0 and column 0, whose
    // row numbers are checked on their own. After every row is deleted the vector is empty, which
    // still differs from the full snapshot taken before.
    std::vector<std::string> cells;
    for (int r = 1; r < document.rowCount(); ++r)
        for (int k = 1; k <= 45; ++k)
            cells.push_back(document.table().cellText(r, k));
    return cells;
}

// A step of a given size, for the history's bound.
class SizedStep : public DeckStep {
public:
    // A step that changes nothing on undo or redo, so the history's limits can be tested without a
    // document; only the size given here matters.
    explicit SizedStep(std::size_t bytes) : bytes_(bytes) {}
    void undo() override {}
    void redo() override {}
    // The size DeckHistory adds up against kMostBytes.
    std::size_t bytes() const override { return bytes_; }
    int firstRow() const override { return 1; }
    int firstColumn() const override { return 1; }

private:
    // Fixed at construction; the step never changes it.
    std::size_t bytes_;
};

} // namespace

// Owns the fixture through a unique_ptr so that init and cleanup, and the question test, can
// replace it with a new window.
class UndoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditingFixture> editing;

    MainWindow& window() { return editing->window(); }
    DeckGrid& grid() { return editing->grid(); }
    // Goes through the window's QAction, the same path a menu click takes, while other changes use
    // key clicks on the grid.
    void trigger(MenuCommand command) { window().action(command)->trigger(); }

private slots:
    // A new fixture per test function, so no step, saved state or queued dialog answer carries
    // over from an earlier test.
    void init() { editing = std::make_unique<EditingFixture>(kRows); }
    void cleanup() { editing.reset(); }

    void everyKindOfChangeGoesBackAndForth_data()
    {
        // Each row's change is a function run on the test, so one test body can check typing,
        // pasting, cutting, clearing and row edits alike.
        QTest::addColumn<std::function<void(UndoTest&)>>("change");
        QTest::addColumn<int>("rowsAfter");
        using Change = std::function<void(UndoTest&)>;
        QTest::newRow("typing") << Change([](UndoTest& t) {
            // Goes through the model's setData, as an edit in the grid would.
            t.grid().model()->setData(t.grid().model()->index(1, 8), QStringLiteral("台风"));
        }) << kRows;
        QTest::newRow("paste") << Change([](UndoTest& t) {
            // A two-by-two block, tab between cells and CRLF between rows, pasted from the cursor
            // at 2,3.
            QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\td"));
            t.grid().setCursorCell(2, 3);
            t.trigger(MenuCommand::Paste);
        }) << kRows;
        QTest::newRow("cut") << Change([](UndoTest& t) {
            t.grid().setCursorCell(2, 2);
            t.grid().selectCells(2, 2, 4, 5);
            // Ctrl+X sent as a key event, so the grid's shortcut path is tested rather than the
            // menu's action.
            QTest::keyClick(&t.grid(), Qt::Key_X, Qt::ControlModifier);
        }) << kRows;
        QTest::newRow("clear") << Change([](UndoTest& t) {
            // Every data row and all 45 columns are cleared; the rows stay, so the count is still
            // kRows.
            t.grid().selectCells(1, 1, kRows, 45);
            t.trigger(MenuCommand::ClearSelectedCells);
        }) << kRows;
        QTest::newRow("insert above") << Change([](UndoTest& t) {
            t.grid().setCursorCell(3, 1);
            t.trigger(MenuCommand::InsertRowAbove);
        }) << kRows + 1;
        QTest::newRow("append") << Change([](UndoTest& t) { t.trigger(MenuCommand::AppendRow); }) << kRows + 1;
        QTest::newRow("delete rows") << Change([](UndoTest& t) {
            // Only columns 1 to 3 are selected, yet all three rows 2 to 4 go, leaving kRows - 3.
            t.grid().selectCells(2, 1, 4, 3);
            t.trigger(MenuCommand::DeleteSelectedRows);
        }) << kRows - 3;
        // The whole deck selected and deleted leaves no data rows, and that too must come back
        // with undo.
        QTest::newRow("delete every row") << Change([](UndoTest& t) {
            t.trigger(MenuCommand::SelectAll);
            t.trigger(MenuCommand::DeleteSelectedRows);
        }) << 0;
    }
    void everyKindOfChangeGoesBackAndForth()
    {
        QFETCH(std::function<void(UndoTest&)>, change);
        QFETCH(int, rowsAfter);
        const DeckDocument& document = window().document();
        const auto before = snapshot(document);
        // Preconditions of a fresh fixture: nothing modified and nothing to undo.
        QVERIFY(!window().isWindowModified());
        QVERIFY(!window().action(MenuCommand::Undo)->isEnabled());

        change(*this);
        const auto after = snapshot(document);
        QVERIFY(after != before);
        // The grid counts one row more than the data rows, so after an append 7 data rows show as
        // 8.
        QCOMPARE(grid().rowCount() - 1, rowsAfter);
        // However many cells or rows a command touches, it is one step in the history.
        QCOMPARE(document.history().count(), std::size_t(1));
        QVERIFY(window().isWindowModified());
        QVERIFY(shownCaption(window()).endsWith(QStringLiteral("numbered.dat* - Galewright")));

        // Ctrl+Z returns to the clean state, so the modified mark must go too.
        QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(snapshot(document), before);
        QVERIFY(!window().isWindowModified());
        QVERIFY(grid().cursorRow() >= 1);
        // After undoing inserts or deletes, the last data row's number is again kRows.
        QCOMPARE(document.table().cellText(kRows, 0), std::to_string(kRows));
        QCOMPARE(window().statusText(1), QStringLiteral("单元格：%1,%2").arg(grid().cursorRow()).arg(grid().cursorColumn()));

        // Ctrl+Y and then Ctrl+Shift+Z must both redo to the same cells as the first change.
        QTest::keyClick(&grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(snapshot(document), after);
        trigger(MenuCommand::Undo);
        QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(snapshot(document), after);
        QVERIFY(window().isWindowModified());
    }

    void typingIntoOneCellIsOneStepAndAStepAfterASaveIsNew()
    {
        DeckDocument& document = window().document();
        const auto before = snapshot(document);
        // Two edits to the same cell in a row merge into one step, so "2" then "25" counts once.
        document.setCellText(2, 9, "2");
        document.setCellText(2, 9, "25");
        QCOMPARE(document.history().count(), std::size_t(1));
        // Pending events are handled before the next edit; that edit goes to another cell and so
        // becomes a second step.
        QCoreApplication::processEvents();
        document.setCellText(2, 10, "x");
        QCOMPARE(document.history().count(), std::size_t(2));

        // The save asks for a file; the fake answers with the open deck's own path.
        editing->dialogs().chosenFiles.push_back(utf8(window().currentDeckPath()));
        QVERIFY(window().saveDeck());
        QVERIFY(!window().isWindowModified());
        // The same cell as the last step, yet after a save it is a new step, giving three.
        document.setCellText(2, 10, "xy");
        QCOMPARE(document.history().count(), std::size_t(3));
        // Undoing that one step lands back on the saved state, so nothing shows as modified.
        trigger(MenuCommand::Undo);
        QVERIFY(!window().isWindowModified());
        trigger(MenuCommand::Undo);
        trigger(MenuCommand::Undo);
        QCOMPARE(snapshot(document), before);
        // Undoing past the save differs from the file on disk, so the mark comes back.
        QVERIFY(window().isWindowModified());
    }

    void historyDropsItsOldestStepsAndKeepsTheNewest()
    {
        DeckHistory history;
        // Five steps past kMostSteps: the oldest five are dropped and the newest kept.
        for (std::size_t i = 0; i < DeckHistory::kMostSteps + 5; ++i)
            history.push(std::make_unique<SizedStep>(1));
        QCOMPARE(history.count(), DeckHistory::kMostSteps);
        QVERIFY(!history.isClean()); // the clean state was dropped with the first step

        // Two half-bound steps push out older steps as needed, keeping the total within
        // kMostBytes.
        history.push(std::make_unique<SizedStep>(DeckHistory::kMostBytes / 2));
        history.push(std::make_unique<SizedStep>(DeckHistory::kMostBytes / 2));
        QVERIFY(history.bytes() <= DeckHistory::kMostBytes);
        // Larger than the bound alone: kept, the only step left.
        history.push(std::make_unique<SizedStep>(DeckHistory::kMostBytes * 2));
        // A step twice the bound pushes out every other step but is itself kept.
        QCOMPARE(history.count(), std::size_t(1));
        QVERIFY(history.undo() != nullptr);
        QVERIFY(!history.canUndo());
    }

    void loadingAndClosingClearTheHistory()
    {
        DeckDocument& document = window().document();
        document.setCellText(1, 1, "x");
        // The edit makes the deck modified, so closing asks; Discard lets the close go on.
        editing->dialogs().answers.push_back(DialogService::Answer::Discard);
        trigger(MenuCommand::CloseDeck);
        QVERIFY(!document.canUndo());
        QVERIFY(!window().isWindowModified());
        // With no deck open the caption is the bare program name.
        QCOMPARE(shownCaption(window()), QStringLiteral("Galewright"));
    }

    void unsavedChangesAreAskedAbout_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<DialogService::Answer>("answer");
        QTest::addColumn<bool>("saveFails");
        QTest::addColumn<bool>("goesOn");
        // Three ways of losing the edit times four answers make twelve rows; only a successful
        // save or Discard goes on.
        for (const char* how : {"close window", "open", "close file"}) {
            QTest::addRow("%s, save", how) << how << DialogService::Answer::Save << false << true;
            QTest::addRow("%s, failed save", how) << how << DialogService::Answer::Save << true << false;
            QTest::addRow("%s, discard", how) << how << DialogService::Answer::Discard << false << true;
            QTest::addRow("%s, cancel", how) << how << DialogService::Answer::Cancel << false << false;
        }
    }
    void unsavedChangesAreAskedAbout()
    {
        QFETCH(QString, how);
        QFETCH(DialogService::Answer, answer);
        QFETCH(bool, saveFails);
        QFETCH(bool, goesOn);
        FakeDialogService& dialogs = editing->dialogs();
        const std::string path = window().currentDeckPath();
        const std::string original = readFile(path);
        // For closing the window the result is close()'s own (false when refused); the menu
        // commands always report true.
        auto act = [&] {
            if (how == QStringLiteral("close window"))
                return window().close();
            trigger(how == QStringLiteral("open") ? MenuCommand::OpenDeck : MenuCommand::CloseDeck);
            return true;
        };

        // Unmodified: never asked.
        if (how != QStringLiteral("close window")) {
            // On an unmodified deck the command asks nothing; a new fixture then replaces the one
            // the command may have closed.
            act();
            QVERIFY(dialogs.messages.empty());
            editing = std::make_unique<EditingFixture>(kRows);
        }
        // Taken from the current fixture, which is the new one unless the row is a window close.
        FakeDialogService& asked = editing->dialogs();
        window().document().setCellText(2, 2, "edited");
        asked.answers.push_back(answer);
        const std::string target = window().currentDeckPath();
        // A folder that does not exist makes the save fail.
        asked.chosenFiles.push_back(saveFails ? utf8(target + ".missing/deck.dat") : utf8(target));
        const bool closed = act();

        QVERIFY(!asked.messages.empty());
        QCOMPARE(asked.messages[0].text, QStringLiteral("文件已修改，是否保存？"));
        QCOMPARE(asked.messages[0].buttons, DialogService::Buttons::SaveDiscardCancel);
        // The edit reaches the file only when Save was chosen and the write worked.
        const bool saved = answer == DialogService::Answer::Save && !saveFails;
        QCOMPARE(readFile(target).find("edited") != std::string::npos, saved);
        if (how == QStringLiteral("close window"))
            QCOMPARE(closed, goesOn);
        else if (how == QStringLiteral("close file"))
            QCOMPARE(window().document().rowCount() == 1, goesOn);
        else // the open dialog comes after the question, only when it goes on
            QCOMPARE(asked.fileDialogs.size() - (saved ? 1 : 0) - (saveFails ? 1 : 0), std::size_t(goesOn ? 1 : 0));
        if (!goesOn)
            QCOMPARE(window().document().table().cellText(2, 2), std::string("edited"));
        Q_UNUSED(original);
    }

    void aRelativePathSavesTheFileThatWasRead()
    {
        ScratchDir work;
        std::filesystem::create_directory(work.path() / "storms");
        // The deck is under storms/ and a decoy of the same name sits one folder up, so a save by
        // the relative name from the wrong folder would hit the decoy.
        const std::string deck = (work.path() / "storms" / "bwp.dat").string();
        const std::string decoy = (work.path() / "bwp.dat").string();
        writeFile(deck, numberedDeck(2));
        writeFile(decoy, "unrelated\n");
        // A leftover of a killed save of the same target.
        const std::string leftover = (work.path() / "storms" / ".bwp.dat.saving-AbC123").string();
        writeFile(leftover, "half");
        const auto oldDir = std::filesystem::current_path();
        // The current folder is changed only for the load and then restored; the path must
        // therefore be resolved when the deck is read.
        std::filesystem::current_path(work.path());
        window().loadDeck("storms/bwp.dat");
        std::filesystem::current_path(oldDir);

        QCOMPARE(window().currentDeckPath(), deck);
        window().document().setCellText(1, 1, "edited");
        FakeDialogService& dialogs = editing->dialogs();
        dialogs.messages.clear();
        // Ctrl+S, then Enter on the proposal.
        dialogs.chosenFiles.push_back(QString());
        trigger(MenuCommand::SaveDeck);
        // The proposal is the absolute path of the deck that was read, not the relative name.
        QCOMPARE(dialogs.fileDialogs.back().request.proposedPath, utf8(deck));
        dialogs.chosenFiles.push_back(dialogs.fileDialogs.back().request.proposedPath);
        // Saving over the open file itself asks no replace question.
        QVERIFY(window().saveDeck());
        QVERIFY(dialogs.messages.empty()); // no question to replace the open file
        QVERIFY(readFile(deck).find("edited") != std::string::npos);
        QCOMPARE(readFile(decoy), std::string("unrelated\n"));
        // The save also removes the leftover temporary file of the same target.
        QVERIFY(!std::filesystem::exists(leftover));
        // The caption shows the absolute path and no modified mark.
        QCOMPARE(shownCaption(window()), utf8(deck) + " - Galewright");

        // Another existing file still asks.
        dialogs.chosenFiles.push_back(utf8(decoy));
        // Another file that already exists still gets the replace question; Cancel leaves the
        // decoy untouched and the save reports false.
        dialogs.answers.push_back(DialogService::Answer::Cancel);
        QVERIFY(!window().saveDeck());
        QVERIFY(takeReplaceQuestion(dialogs));
        QCOMPARE(readFile(decoy), std::string("unrelated\n"));
    }
};

// Builds the application and runs UndoTest's slots as the test program.
QTEST_MAIN(UndoTest)
#include "undo_test.moc"
