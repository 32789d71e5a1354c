#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

namespace galewright {

// A track drawn over the map beside the deck's own: a best track or an
// aid's forecast from another source, in one colour, thin. Positions are
// (longitude, latitude) in degrees, east and north positive.
struct OverlayTrack {
    QString name;
    QColor colour;
    std::vector<QPointF> positions;
    bool bestTrack = false;
};

// An overlay track in map pixels, as the canvas draws it.
struct OverlayLine {
    QColor colour;
    bool bestTrack = false;
    std::vector<QPoint> pixels;
    // Where a line leaves the map's right edge for its left: no stroke
    // from the pixel before.
    std::vector<bool> startsLine;
};

} // namespace galewright
