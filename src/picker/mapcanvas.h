#pragma once

#include "graticulelabels.h"
#include "imagedecoder.h"
#include "mapzoom.h"
#include "overlaytrack.h"
#include "stormtrack.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace galewright {

// The map viewport: the part of the map that the scroll offset and the zoom
// bring into view, drawn in whole display pixels (at zoom 1 one map pixel
// to one display pixel, at any display scale), with single-pixel marks in
// the map itself and the storm track drawn over it.
//
// The picture and its marks share one image (a big map is hundreds of
// megabytes); what a mark covered is kept aside so that clearing the marks
// brings the bare picture back. Mouse positions are reported as map pixels.
class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(QWidget* parent = nullptr);

    // Takes the decoded pixels over without copying them; the map becomes
    // the image's size. Marks of the previous picture are gone.
    void setPicture(DecodedImage image);
    // No picture: a blank map of this size that still takes marks and
    // clicks, as the picker has before a map is shown.
    void setBlank(int width, int height);
    bool hasPicture() const { return hasPicture_; }
    // Picture and marks, as painted.
    const QImage& image() const { return image_; }
    QSize mapSize() const { return image_.size(); }

    // A pixel outside the map is not drawn.
    void drawMark(int x, int y, QRgb colour);
    void clearMarks();

    void setZoom(MapZoom zoom);
    MapZoom zoom() const { return zoom_; }
    // The map's size on the display at the zoom, in display pixels.
    QSize viewSize() const;
    // The display pixel of the map at the viewport's top left corner.
    void setScrollOffset(QPoint offset);
    QPoint scrollOffset() const { return offset_; }
    // Display pixels per logical pixel of this widget.
    double pixelRatio() const { return devicePixelRatioF(); }
    // The map pixel under a position in this widget's logical coordinates.
    QPoint mapPixelAt(QPointF position) const;
    // The logical position of a map pixel's centre in this widget.
    QPointF positionOf(QPoint mapPixel) const;

    // The track is asked for when it is painted after invalidateTrack, so
    // that a run of table changes costs one walk over the table.
    void setTrackSource(std::function<std::vector<TrackPoint>()> source);
    void invalidateTrack();
    const std::vector<TrackPoint>& track();
    void setTrackShown(bool shown);
    bool trackShown() const { return trackShown_; }
    // Tracks from outside the deck's own (a best track, aids' forecasts),
    // drawn thin under the deck's track while the track is shown.
    void setOverlay(std::vector<OverlayLine> lines);
    const std::vector<OverlayLine>& overlay() const { return overlay_; }
    // The cursor row's position, ringed over the track.
    void setHighlight(std::optional<QPoint> mapPixel);

    // The labels of the 10-degree lines as the next paint writes them over
    // the map, in this widget's logical pixels.
    std::vector<GraticuleLabels::Label> graticuleLabels() const;
    QFont graticuleFont() const;

signals:
    void pointerMoved(QPoint pixel);
    void leftPressed(QPoint pixel);
    void leftReleased();
    void rightReleased();
    void doubleClicked(QPoint pixel);
    // The wheel's angle delta (120 a notch, positive away from the user),
    // the keys held and the pointer's position in this widget.
    void wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers keys, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool onMap(QPoint pixel) const { return image_.rect().contains(pixel); }
    // A map pixel's centre in display pixels of this widget.
    QPointF displayCentreOf(QPoint mapPixel) const;
    void paintTrack(QPainter& painter, const QRectF& exposed);
    void paintOverlay(QPainter& painter);
    void paintGraticuleLabels(QPainter& painter) const;
    void updateMapPixel(QPoint pixel);

    QImage image_;
    bool hasPicture_ = false;
    // Each mark's pixel and what it covered, oldest first; restored newest
    // first, so a pixel marked twice gets its picture colour back.
    std::vector<std::pair<QPoint, QRgb>> covered_;
    MapZoom zoom_;
    QPoint offset_;
    std::function<std::vector<TrackPoint>()> trackSource_;
    std::vector<TrackPoint> track_;
    bool trackStale_ = true;
    bool trackShown_ = true;
    std::optional<QPoint> highlight_;
    std::vector<OverlayLine> overlay_;
};

} // namespace galewright
