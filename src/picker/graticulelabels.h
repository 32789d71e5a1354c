#pragma once

#include "mapzoom.h"

#include <QFontMetricsF>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

namespace galewright {

// Where the picker writes the latitudes and longitudes of the map's
// 10-degree lines: the meridians' along the top of the part of the map in
// view, the parallels' along its left side, each centred on its line and
// kept wholly on the map. At small zooms only every second, third, ...
// line is labelled, so that no two labels touch; the labels keep their
// size at every zoom and display scale. Labels are plain values, laid out
// anew for each paint.
class GraticuleLabels {
public:
    struct Label {
        QString text;
        // In the canvas's logical pixels.
        QRectF box;
        // A meridian's label (its line is a map column) or a parallel's (a
        // map row), and that column or row: the pixel the picker reads as
        // the line's longitude or latitude.
        bool meridian = true;
        int mapPixel = 0;
    };

    // What the canvas shows: the map's size in map pixels, the zoom, the
    // display pixel at the canvas's top left corner, the canvas's size in
    // logical pixels and the display pixels per logical pixel.
    struct View {
        QSize mapSize;
        MapZoom zoom;
        QPoint offset;
        QSizeF canvasSize;
        double pixelRatio = 1.0;
    };

    static constexpr int kSpacing = 10;
    // Room around a label's text, between it and the map's edge, and
    // between two labels.
    static constexpr double kPadding = 2.0;
    static constexpr double kEdgeMargin = 2.0;
    static constexpr double kGap = 6.0;

    static std::vector<Label> layOut(const View& view, const QFontMetricsF& metrics);

    // "0°", "120°E", "180°", "60°W" for degrees east of 0° (0 to 359).
    static QString longitudeText(int degreesEast);
    // "0°", "10°N", "20°S" for degrees north (negative south).
    static QString latitudeText(int degreesNorth);
};

} // namespace galewright
