#pragma once

#include <QObject>

class QMainWindow;

namespace galewright {

class DeckGrid;

// Keeps the main window's size, position, maximised state, dock places and
// the choices of frozen columns and column names per user, and brings them
// back at the next start. Before the first save the window keeps its design
// size and place.
class WindowStateKeeper : public QObject {
    Q_OBJECT
public:
    WindowStateKeeper(QMainWindow& window, DeckGrid& grid);

    // True when a saved state was found and applied.
    bool restore();
    void save() const;

    static bool frozenColumnsChoice(); // on unless the user turned it off
    static void saveFrozenColumnsChoice(bool shown);
    static bool columnNamesChoice(); // on unless the user turned them off
    static void saveColumnNamesChoice(bool shown);

private:
    QMainWindow& window_;
    DeckGrid& grid_;
};

} // namespace galewright
