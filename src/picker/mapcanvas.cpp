#include "mapcanvas.h"

#include "tracklegend.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

namespace galewright {

namespace {

void freeDecodedPixels(void* owner) { delete static_cast<DecodedImage*>(owner); }

// Where no map is: the viewport beyond a small map or a zoomed-out one.
const QColor kBeyondMap(128, 128, 128);
// The blank map before one is shown.
constexpr QRgb kBlankMap = 0xFFF4F4F0;

// Sizes of the track in logical pixels, so that it looks the same at every
// display scale while the map below it keeps its display pixels.
constexpr double kTrackLineWidth = 2.0;
constexpr double kTrackCasingWidth = 4.0;
constexpr double kTrackDotRadius = 2.5;
constexpr double kHighlightRadius = 6.0;

// The labels of the 10-degree lines: small, dark on a light ground that
// lets the map show through, so that they read over sea, land and lines.
constexpr int kGraticulePixelSize = 11;
const QColor kGraticuleText(40, 48, 56);
const QColor kGraticuleGround(255, 255, 255, 200);

} // namespace

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // Focus lets the window hand the keyboard to the map after a choice.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapCanvas::setPicture(DecodedImage image)
{
    image_ = QImage();
    covered_.clear();
    hasPicture_ = false;
    auto owned = std::make_unique<DecodedImage>(std::move(image));
    const int width = owned->width;
    const int height = owned->height;
    auto* bits = reinterpret_cast<uchar*>(owned->pixels.data());
    // The decoder's layout is Format_ARGB32's; the QImage writes marks
    // straight into the decoded buffer and frees it with the image.
    image_ = QImage(bits, width, height, static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32, freeDecodedPixels,
                    owned.get());
    if (!image_.isNull()) {
        owned.release();
        hasPicture_ = true;
    }
    invalidateTrack();
    update();
}

void MapCanvas::setBlank(int width, int height)
{
    covered_.clear();
    image_ = QImage(width, height, QImage::Format_ARGB32);
    image_.fill(kBlankMap);
    hasPicture_ = false;
    invalidateTrack();
    update();
}

void MapCanvas::drawMark(int x, int y, QRgb colour)
{
    if (!onMap(QPoint(x, y)))
        return;
    covered_.emplace_back(QPoint(x, y), image_.pixel(x, y));
    image_.setPixel(x, y, colour);
    updateMapPixel(QPoint(x, y));
}

void MapCanvas::clearMarks()
{
    for (auto it = covered_.rbegin(); it != covered_.rend(); ++it)
        image_.setPixel(it->first, it->second);
    covered_.clear();
    covered_.shrink_to_fit();
    update();
}

void MapCanvas::setZoom(MapZoom zoom)
{
    zoom_ = zoom;
    update();
}

QSize MapCanvas::viewSize() const { return {zoom_.viewLength(image_.width()), zoom_.viewLength(image_.height())}; }

void MapCanvas::setScrollOffset(QPoint offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    update();
}

QPoint MapCanvas::mapPixelAt(QPointF position) const
{
    const double ratio = pixelRatio();
    return {zoom_.mapPixelAt(position.x() * ratio + offset_.x()), zoom_.mapPixelAt(position.y() * ratio + offset_.y())};
}

QPointF MapCanvas::displayCentreOf(QPoint mapPixel) const
{
    return {zoom_.viewCentreOf(mapPixel.x()) - offset_.x(), zoom_.viewCentreOf(mapPixel.y()) - offset_.y()};
}

QPointF MapCanvas::positionOf(QPoint mapPixel) const { return displayCentreOf(mapPixel) / pixelRatio(); }

void MapCanvas::updateMapPixel(QPoint pixel)
{
    // One map pixel covers at most a few logical pixels around its centre.
    const QPointF centre = positionOf(pixel);
    const int reach = static_cast<int>(std::ceil(zoom_.factor() / pixelRatio())) + 1;
    update(QRect(static_cast<int>(centre.x()) - reach, static_cast<int>(centre.y()) - reach, 2 * reach + 1,
                 2 * reach + 1));
}

void MapCanvas::setTrackSource(std::function<std::vector<TrackPoint>()> source)
{
    trackSource_ = std::move(source);
    invalidateTrack();
}

void MapCanvas::invalidateTrack()
{
    trackStale_ = true;
    if (trackShown_)
        update();
}

const std::vector<TrackPoint>& MapCanvas::track()
{
    if (trackStale_) {
        track_ = trackSource_ ? trackSource_() : std::vector<TrackPoint>();
        trackStale_ = false;
    }
    return track_;
}

void MapCanvas::setTrackShown(bool shown)
{
    trackShown_ = shown;
    update();
}

void MapCanvas::setHighlight(std::optional<QPoint> mapPixel)
{
    if (mapPixel == highlight_)
        return;
    highlight_ = mapPixel;
    if (trackShown_)
        update();
}

void MapCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kBeyondMap);
    if (image_.isNull())
        return;
    // From here on the painter counts display pixels: the map is copied
    // pixel for pixel at zoom 1, and by whole display pixels at the others,
    // never resampled by the display scale.
    const double ratio = pixelRatio();
    painter.scale(1.0 / ratio, 1.0 / ratio);
    const QRectF exposed(event->rect().x() * ratio, event->rect().y() * ratio, event->rect().width() * ratio,
                         event->rect().height() * ratio);
    const int left = std::max(0, zoom_.mapPixelAt(exposed.left() + offset_.x()));
    const int top = std::max(0, zoom_.mapPixelAt(exposed.top() + offset_.y()));
    const int right = std::min(image_.width(), zoom_.mapPixelAt(exposed.right() + offset_.x()) + 1);
    const int bottom = std::min(image_.height(), zoom_.mapPixelAt(exposed.bottom() + offset_.y()) + 1);
    if (left < right && top < bottom) {
        const double factor = zoom_.factor();
        const QRectF target(left * factor - offset_.x(), top * factor - offset_.y(), (right - left) * factor,
                            (bottom - top) * factor);
        painter.drawImage(target, image_, QRect(left, top, right - left, bottom - top));
    }
    // In logical pixels, so that the labels keep their size on every display;
    // under the track, which they must not hide.
    painter.save();
    painter.resetTransform();
    paintGraticuleLabels(painter);
    painter.restore();
    if (trackShown_) {
        paintOverlay(painter);
        paintTrack(painter, exposed);
    }
}

QFont MapCanvas::graticuleFont() const
{
    QFont small = font();
    small.setPixelSize(kGraticulePixelSize);
    return small;
}

std::vector<GraticuleLabels::Label> MapCanvas::graticuleLabels() const
{
    const GraticuleLabels::View view{image_.size(), zoom_, offset_, QSizeF(size()), pixelRatio()};
    std::vector<GraticuleLabels::Label> labels = GraticuleLabels::layOut(view, QFontMetricsF(graticuleFont()));
    // A label half hidden by the zoom buttons or a legend reads as a
    // fault; one wholly hidden need not be drawn.
    for (const QObject* child : children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget || widget->isHidden())
            continue;
        const QRectF covered(widget->geometry());
        std::erase_if(labels, [&](const GraticuleLabels::Label& label) { return label.box.intersects(covered); });
    }
    return labels;
}

void MapCanvas::paintGraticuleLabels(QPainter& painter) const
{
    painter.setFont(graticuleFont());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const GraticuleLabels::Label& label : graticuleLabels()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kGraticuleGround);
        painter.drawRoundedRect(label.box, 2, 2);
        painter.setPen(kGraticuleText);
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
    painter.setBrush(Qt::NoBrush);
}

void MapCanvas::setOverlay(std::vector<OverlayLine> lines)
{
    overlay_ = std::move(lines);
    if (trackShown_)
        update();
}

void MapCanvas::paintOverlay(QPainter& painter)
{
    const double ratio = pixelRatio();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const OverlayLine& line : overlay_) {
        painter.setPen(QPen(line.colour, (line.bestTrack ? 2.0 : 1.5) * ratio, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
        for (std::size_t i = 1; i < line.pixels.size(); ++i)
            if (!line.startsLine[i])
                painter.drawLine(displayCentreOf(line.pixels[i - 1]), displayCentreOf(line.pixels[i]));
        painter.setBrush(line.colour);
        for (const QPoint& pixel : line.pixels)
            painter.drawEllipse(displayCentreOf(pixel), 1.5 * ratio, 1.5 * ratio);
        painter.setBrush(Qt::NoBrush);
    }
}

void MapCanvas::paintTrack(QPainter& painter, const QRectF& exposed)
{
    const std::vector<TrackPoint>& points = track();
    const double ratio = pixelRatio();
    const double reach = (kTrackCasingWidth + kHighlightRadius) * ratio;
    const QRectF visible = exposed.adjusted(-reach, -reach, reach, reach);
    painter.setRenderHint(QPainter::Antialiasing);

    auto lineVisible = [&](QPointF from, QPointF to) { return visible.intersects(QRectF(from, to).normalized()) ||
                                                              visible.contains(from); };
    // A dark casing under the coloured line keeps it visible over sea and
    // land alike.
    QPen casing(QColor(0, 0, 0, 170), kTrackCasingWidth * ratio, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(casing);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].startsLine)
            continue;
        const QPointF from = displayCentreOf({points[i - 1].x, points[i - 1].y});
        const QPointF to = displayCentreOf({points[i].x, points[i].y});
        if (lineVisible(from, to))
            painter.drawLine(from, to);
    }
    // Each stretch in the class of the position it leaves.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].startsLine)
            continue;
        const QPointF from = displayCentreOf({points[i - 1].x, points[i - 1].y});
        const QPointF to = displayCentreOf({points[i].x, points[i].y});
        if (!lineVisible(from, to))
            continue;
        painter.setPen(QPen(intensityColour(points[i - 1].intensity), kTrackLineWidth * ratio, Qt::SolidLine,
                            Qt::RoundCap));
        painter.drawLine(from, to);
    }
    // The ring under the dots: it must not hide a neighbouring position.
    if (highlight_) {
        const QPointF at = displayCentreOf(*highlight_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 3 * ratio));
        painter.drawEllipse(at, kHighlightRadius * ratio, kHighlightRadius * ratio);
        painter.setPen(QPen(Qt::white, 1.5 * ratio));
        painter.drawEllipse(at, kHighlightRadius * ratio, kHighlightRadius * ratio);
    }
    painter.setPen(QPen(QColor(0, 0, 0, 200), ratio));
    const double radius = kTrackDotRadius * ratio;
    for (const TrackPoint& point : points) {
        const QPointF at = displayCentreOf({point.x, point.y});
        if (!visible.contains(at))
            continue;
        painter.setBrush(intensityColour(point.intensity));
        painter.drawEllipse(at, radius, radius);
    }
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pixel = mapPixelAt(event->position());
    // While a button is held the canvas has the mouse and follows it
    // beyond the map, as a drag did on the map itself.
    if (onMap(pixel) || event->buttons() != Qt::NoButton)
        emit pointerMoved(pixel);
}

void MapCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint pixel = mapPixelAt(event->position());
    if (event->button() == Qt::LeftButton && onMap(pixel))
        emit leftPressed(pixel);
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit leftReleased();
    else if (event->button() == Qt::RightButton)
        emit rightReleased();
}

void MapCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click arrives as a press too; this is
    // only the double click itself.
    const QPoint pixel = mapPixelAt(event->position());
    if (event->button() == Qt::LeftButton && onMap(pixel))
        emit doubleClicked(pixel);
}

void MapCanvas::wheelEvent(QWheelEvent* event)
{
    emit wheelTurned(event->angleDelta(), event->modifiers(), event->position());
    event->accept();
}

} // namespace galewright
