#pragma once

#include "mapzoom.h"

#include <QByteArray>

namespace galewright {

// What the picker remembers per user between openings: its window's size
// and place, the zoom and whether the track is drawn. Kept in the user's
// own settings (QSettings), not beside the executable, where Maps.ini
// stays the list of maps every user shares.
class PickerSettings {
public:
    QByteArray windowGeometry; // QWidget::saveGeometry's form; empty: place as at the very first opening
    MapZoom zoom;
    bool trackShown = true;

    static PickerSettings load();
    void save() const;
};

} // namespace galewright
