// The Edit menu's bulk work on a big deck in the main window (offscreen),
// each step timed through its menu action and until the grid has painted
// again:
//   - selecting every cell, then deleting all rows, then undoing that
//     (and the bytes the history holds for it against the table's);
//   - pasting ten thousand lines of 45 fields from the clipboard;
//   - copying ten thousand rows of all 45 columns;
//   - pasting a hundred thousand lines as new rows (one step, one change);
//   - inserting one row above row 1 and deleting it again.
// Best of three runs each, the deck loaded afresh before each run.
// Then what keeping unsaved work for recovery adds: the longest pause on the
// window's thread for an edit of one cell, the paste, deleting every row and
// undoing that, and how long until the journal (and the copy of the deck
// made at the first edit) is on disk. The recovery files go to a scratch
// folder (Qt's test locations).
//
//   editing_bench DECK [SETTINGS_DIR]

#include "benchsupport.h"
#include "deckrecovery.h"
#include "windowbenchsupport.h"
#include "deckgrid.h"
#include "dialogservice.h"
#include "mainwindow.h"
#include "processstarter.h"
#include "settingsdirectory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace galewright;
using namespace galewright::bench;

namespace {

constexpr int kPastedLines = 10000;
constexpr int kNewRowLines = 100000;
constexpr int kRuns = 3;

// Lines of 45 fields, as another deck's rows would be copied.
QString pastedLines(int count = kPastedLines)
{
    QString text;
    for (int line = 0; line < count; ++line) {
        for (int field = 1; field <= 45; ++field) {
            text += QStringLiteral("p%1.%2").arg(line).arg(field);
            text += field < 45 ? QStringLiteral("\t") : QStringLiteral("\r\n");
        }
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: editing_bench DECK [SETTINGS_DIR]\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string settings = argc > 2 ? argv[2] : executableDirectory();

    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    BenchEditor editor(settings);
    MainWindow& window = editor.window;
    DeckGrid& grid = window.grid();
    auto run = [&](MenuCommand command) {
        window.action(command)->trigger();
        settle();
    };
    auto load = [&] {
        window.loadDeck(path);
        settle();
    };

    double selectAll = 1e9;
    double deleteAll = 1e9;
    double undoDeleteAll = 1e9;
    std::size_t tableBytes = 0;
    std::size_t historyBytes = 0;
    bool restored = true;
    double paste = 1e9;
    double copy = 1e9;
    double newRows = 1e9;
    bool newRowsIn = true;
    double insert = 1e9;
    double deleteOne = 1e9;
    int rows = 0;
    bool pasted = true;
    const QString lines = pastedLines();
    const QString manyLines = pastedLines(kNewRowLines);
    for (int i = 0; i < kRuns; ++i) {
        load();
        rows = grid.rowCount() - 1;
        selectAll = std::min(selectAll, seconds([&] { run(MenuCommand::SelectAll); }));
        deleteAll = std::min(deleteAll, seconds([&] { run(MenuCommand::DeleteSelectedRows); }));
        if (grid.rowCount() != 1)
            std::fprintf(stderr, "rows left after deleting all: %d\n", grid.rowCount() - 1);
        historyBytes = window.document().history().bytes();
        undoDeleteAll = std::min(undoDeleteAll, seconds([&] { run(MenuCommand::Undo); }));
        restored = restored && grid.rowCount() - 1 == rows;
        tableBytes = window.document().table().memoryBytes();

        load();
        QGuiApplication::clipboard()->setText(lines);
        grid.setCursorCell(1, 1);
        paste = std::min(paste, seconds([&] { run(MenuCommand::Paste); }));
        pasted = pasted && grid.cellText(kPastedLines, 45) == "p" + std::to_string(kPastedLines - 1) + ".45";

        grid.selectCells(1, 1, kPastedLines, 45);
        copy = std::min(copy, seconds([&] { run(MenuCommand::Copy); }));
        pasted = pasted && QGuiApplication::clipboard()->text() == lines.chopped(2);

        QGuiApplication::clipboard()->setText(manyLines);
        grid.setCursorCell(1, 1);
        const int before = grid.rowCount();
        newRows = std::min(newRows, seconds([&] { run(MenuCommand::PasteAsNewRows); }));
        newRowsIn = newRowsIn && grid.rowCount() == before + kNewRowLines && grid.cellText(2, 45) == "p0.45";

        grid.setCursorCell(1, 1);
        insert = std::min(insert, seconds([&] { run(MenuCommand::InsertRowAbove); }));
        grid.selectCells(1, 1);
        deleteOne = std::min(deleteOne, seconds([&] { run(MenuCommand::DeleteSelectedRows); }));
    }

    // Recovery: the deck loaded afresh, each change on its own.
    DeckRecovery& recovery = window.recovery();
    struct Pause {
        const char* what;
        double pause = 0;
        double onDisk = 0;
    };
    std::vector<Pause> pauses;
    auto measure = [&](const char* what, const std::function<void()>& change) {
        recovery.waitWritten();
        recovery.resetLongestPause();
        const double onDisk = seconds([&] {
            change();
            recovery.waitWritten();
        });
        pauses.push_back({what, recovery.longestPauseSeconds(), onDisk});
    };
    load();
    measure("first edit of a cell (copies the deck)", [&] { window.document().setCellText(1, 1, "X"); });
    measure("edit of a cell", [&] { window.document().setCellText(2, 2, "Y"); });
    QGuiApplication::clipboard()->setText(lines);
    grid.setCursorCell(1, 1);
    measure("paste of 10000 lines", [&] { run(MenuCommand::Paste); });
    run(MenuCommand::SelectAll);
    measure("delete of every row", [&] { run(MenuCommand::DeleteSelectedRows); });
    measure("undo of that delete", [&] { run(MenuCommand::Undo); });

    std::printf("deck: %s, %d rows; best of %d, each until painted\n", path.c_str(), rows, kRuns);
    std::printf("select all cells:                    %8.3f s\n", selectAll);
    std::printf("delete all %d selected rows:     %8.3f s\n", rows, deleteAll);
    std::printf("undo that deletion:                  %8.3f s (%s)\n", undoDeleteAll,
                restored ? "every row back" : "ROWS MISSING");
    std::printf("history after the deletion: %zu bytes; the table: %zu bytes\n", historyBytes, tableBytes);
    std::printf("paste %d lines of 45 fields:      %8.3f s\n", kPastedLines, paste);
    std::printf("copy %d rows of 45 columns:       %8.3f s\n", kPastedLines, copy);
    std::printf("paste %d lines as new rows:      %8.3f s (%s)\n", kNewRowLines, newRows,
                newRowsIn ? "every line a row" : "ROWS MISSING");
    std::printf("insert a row above row 1:            %8.3f s\n", insert);
    std::printf("delete that row:                     %8.3f s\n", deleteOne);
    std::printf("pasted and copied texts as expected: %s\n", pasted ? "yes" : "NO");
    std::printf("goals: delete all and paste well under a second: %s\n",
                deleteAll < 0.5 && paste < 0.5 ? "yes" : "NO");
    std::printf("recovery writing: longest pause on the window's thread, and until on disk\n");
    bool within = true;
    for (const Pause& pause : pauses) {
        std::printf("  %-40s %8.3f s   on disk after %8.3f s\n", pause.what, pause.pause, pause.onDisk);
        within = within && pause.pause < 0.05;
    }
    std::printf("goal: every one of them pauses under 50 ms: %s\n", within ? "yes" : "NO");
    std::printf("goal: %d lines as new rows under a second: %s\n", kNewRowLines, newRows < 1.0 ? "yes" : "NO");
    return 0;
}
