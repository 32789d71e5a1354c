#pragma once

#include "stormtrack.h"

#include <QColor>
#include <QWidget>

namespace galewright {

// The track's colour for a class of maximum sustained wind: the colours
// forecasters know from the usual intensity-scale track maps.
QColor intensityColour(IntensityClass intensity);

// The key to the track's colours, drawn over a corner of the map: a bar of
// the seven classes, each labelled with its lowest wind in knots. Clicks go
// through it to the map.
class TrackLegend : public QWidget {
    Q_OBJECT
public:
    explicit TrackLegend(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace galewright
