// The big-deck tools of the main window (offscreen):
//   find     DECK [SETTINGS_DIR]  a search for "~", which matches nothing and
//            so looks at every byte of every cell, from the first cell round
//            the whole table through the find bar, best of three; "contains"
//            and "whole cell".
//   errors   DECK [SETTINGS_DIR]  "&L.错误列表" on the deck: time to the list
//            shown, its lines, and the resident memory it added against the
//            bytes of its records.
// Per-user settings go to a scratch folder, not the user's.
//
//   bigdeck_bench find /tmp/synthetic-100.dat
//   bigdeck_bench errors /tmp/violations.dat

#include "benchsupport.h"
#include "windowbenchsupport.h"
#include "deckgrid.h"
#include "errorlistcontroller.h"
#include "errorlistmodel.h"
#include "findbar.h"
#include "settingsdirectory.h"
#include "violationrecord.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>

using namespace galewright;
using namespace galewright::bench;

namespace {

void privateUserFolders()
{
    std::string folder = (std::filesystem::temp_directory_path() / "galewright-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ::setenv(name, folder.c_str(), 1);
}

int measureFind(MainWindow& window)
{
    FindBar& bar = window.findBar();
    DeckGrid& grid = window.grid();
    bar.openFind();
    bar.textField().setText(QStringLiteral("~"));
    const double none = bestOf3([&] {
        grid.setCursorCell(1, 1);
        bar.findNext();
        settle();
    });
    std::printf("find, no match (%d rows, contains): %.3f s; note: %s\n", grid.rowCount() - 1, none,
                bar.note().toUtf8().constData());
    bar.modeChoice().setCurrentIndex(1);
    const double whole = bestOf3([&] {
        grid.setCursorCell(1, 1);
        bar.findNext();
        settle();
    });
    std::printf("find, no match (whole cell): %.3f s\n", whole);
    return 0;
}

int measureErrors(MainWindow& window)
{
    settle();
    const long before = statusKilobytes("VmRSS:");
    const double time = seconds([&] {
        window.action(MenuCommand::ErrorList)->trigger();
        settle();
    });
    const long untrimmed = statusKilobytes("VmRSS:");
    // What the check run allocated and freed for each violation's message
    // stays with the allocator until it is given back.
    ::malloc_trim(0);
    const long after = statusKilobytes("VmRSS:");
    std::printf("resident before handing freed memory back: +%.1f MB\n",
                static_cast<double>(untrimmed - before) / 1024);
    const ErrorListModel& model = window.errorList().model();
    const double recordsMb =
        static_cast<double>(model.violations().size() * sizeof(ViolationRecord)) / (1024.0 * 1024.0);
    std::printf("error list: %d lines in %.2f s; resident +%.1f MB for %.1f MB of records (%zu bytes each, "
                "%.1f bytes a line in all); peak resident %.0f MB\n",
                model.lineCount(), time, static_cast<double>(after - before) / 1024, recordsMb,
                sizeof(ViolationRecord),
                model.lineCount() ? static_cast<double>(after - before) * 1024 / model.lineCount() : 0.0,
                static_cast<double>(statusKilobytes("VmHWM:")) / 1024);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bigdeck_bench find|errors DECK [SETTINGS_DIR]\n");
        return 2;
    }
    privateUserFolders();
    const std::string mode = argv[1];
    const std::string path = argv[2];
    const std::string settings = argc > 3 ? argv[3] : executableDirectory();
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    BenchEditor editor(settings);
    const double load = seconds([&] {
        editor.window.loadDeck(path);
        settle();
    });
    std::printf("loaded %d rows in %.2f s\n", editor.window.grid().rowCount() - 1, load);
    if (mode == "find")
        return measureFind(editor.window);
    if (mode == "errors")
        return measureErrors(editor.window);
    std::fprintf(stderr, "unknown measurement: %s\n", mode.c_str());
    return 2;
}
