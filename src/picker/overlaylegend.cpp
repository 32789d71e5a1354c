/*
 * Draws the key to the overlay tracks. setTracks copies each track's name, colour and best-track
 * flag, sizes the widget from the widest name and the number of rows, and shows the widget only
 * when there is at least one track. paintEvent then draws one row per copied entry. Later changes
 * to the tracks passed in do not reach the legend until setTracks is called again.
 */
#include "overlaylegend.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace galewright {

namespace {

constexpr int kLineLength = 18;
constexpr int kRowHeight = 14;
constexpr int kPadding = 3;

} // namespace

OverlayLegend::OverlayLegend(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to the map beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    setFont(small);
    hide();
}

void OverlayLegend::setTracks(const std::vector<OverlayTrack>& tracks)
{
    entries_.clear();
    int widest = 0;
    const QFontMetrics metrics(font());
    for (const OverlayTrack& track : tracks) {
        entries_.push_back({track.name, track.colour, track.bestTrack});
        widest = std::max(widest, metrics.horizontalAdvance(track.name));
    }
    // The width is padding, line, padding, name and padding. A 60-pixel name gives 3 * 3 + 18 + 60
    // = 87. The height is padding above and below plus 14 per row, so two tracks give 6 + 28 = 34.
    resize(kPadding * 3 + kLineLength + widest, kPadding * 2 + kRowHeight * static_cast<int>(entries_.size()));
    // An empty list hides the legend, as it is at construction.
    setVisible(!entries_.empty());
    update();
}

QStringList OverlayLegend::names() const
{
    QStringList names;
    for (const Entry& entry : entries_)
        names << entry.name;
    return names;
}

void OverlayLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 220));
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const int top = kPadding + static_cast<int>(i) * kRowHeight;
        const int middle = top + kRowHeight / 2;
        // A best track gets the thicker line, 2.5 against 1.5.
        painter.setPen(QPen(entries_[i].colour, entries_[i].bestTrack ? 2.5 : 1.5));
        painter.drawLine(kPadding, middle, kPadding + kLineLength, middle);
        painter.setPen(Qt::black);
        painter.drawText(QRect(kPadding * 2 + kLineLength, top, width(), kRowHeight), Qt::AlignVCenter,
                         entries_[i].name);
    }
    painter.setPen(QColor(0, 0, 0, 170));
    painter.setBrush(Qt::NoBrush);
    // The outline is pulled in by one pixel so that its right and bottom edges fall inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace galewright
