/*
 * Saves and restores the main window's geometry, its dock layout and the grid's frozen-column
 * choice in the per-user settings. It also reads and writes the column-name choice. Each call
 * opens its own QSettings through userSettings. restore applies the frozen-column choice first and
 * the window state only when a geometry was saved. The static choice accessors need no instance.
 */
#include "windowstatekeeper.h"

#include "deckgrid.h"
#include "usersettings.h"

#include <QMainWindow>

namespace galewright {

namespace {

const QString kGeometry = QStringLiteral("window/geometry");
const QString kDocks = QStringLiteral("window/state");
const QString kFrozen = QStringLiteral("view/frozenColumns");
const QString kNames = QStringLiteral("view/columnNames");
// Raised when the dock layout changes in a way older states cannot describe.
constexpr int kStateVersion = 1;

} // namespace

WindowStateKeeper::WindowStateKeeper(QMainWindow& window, DeckGrid& grid)
    : window_(window), grid_(grid)
{
}

bool WindowStateKeeper::restore()
{
    // Applied even when no geometry was saved, so the default of shown holds on the very first
    // start.
    grid_.setFrozenColumnsShown(frozenColumnsChoice());
    const auto settings = userSettings();
    const QByteArray geometry = settings->value(kGeometry).toByteArray();
    // With no saved geometry, neither geometry nor dock state is restored.
    if (geometry.isEmpty())
        return false;
    window_.restoreGeometry(geometry);
    // A state saved under a different version is not applied. Its return value is ignored, so the
    // docks then keep their design layout while the geometry is still restored.
    window_.restoreState(settings->value(kDocks).toByteArray(), kStateVersion);
    return true;
}

void WindowStateKeeper::save() const
{
    const auto settings = userSettings();
    settings->setValue(kGeometry, window_.saveGeometry());
    settings->setValue(kDocks, window_.saveState(kStateVersion));
    settings->setValue(kFrozen, grid_.frozenColumnsShown());
}

// A missing key reads as true, so the frozen columns stay shown until the user turns them off.
bool WindowStateKeeper::frozenColumnsChoice() { return userSettings()->value(kFrozen, true).toBool(); }

void WindowStateKeeper::saveFrozenColumnsChoice(bool shown) { userSettings()->setValue(kFrozen, shown); }

bool WindowStateKeeper::columnNamesChoice() { return userSettings()->value(kNames, true).toBool(); }

void WindowStateKeeper::saveColumnNamesChoice(bool shown) { userSettings()->setValue(kNames, shown); }

} // namespace galewright
