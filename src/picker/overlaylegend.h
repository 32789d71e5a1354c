#pragma once

#include "overlaytrack.h"

#include <QWidget>

#include <vector>

namespace galewright {

// The key to the overlay tracks, over the map's top left corner: a short
// line in each track's colour and its name. Clicks go through it.
class OverlayLegend : public QWidget {
    Q_OBJECT
public:
    explicit OverlayLegend(QWidget* parent = nullptr);
    void setTracks(const std::vector<OverlayTrack>& tracks);
    QStringList names() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        QString name;
        QColor colour;
        bool bestTrack;
    };
    std::vector<Entry> entries_;
};

} // namespace galewright
