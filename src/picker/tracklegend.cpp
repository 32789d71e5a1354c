/*
 * Draws the wind-speed key: a caption cell and then one coloured box per intensity class, labelled
 * with the class's lower bound in knots. intensityColour maps a class to its colour, and the boxes
 * are filled through it. So any track drawn with the same function matches the key. The widget has
 * a fixed size from sizeHint and ignores the mouse. On a language change it repaints, since the
 * caption is translated at paint time.
 */
#include "tracklegend.h"

#include <QEvent>
#include <QPainter>

#include <array>

namespace galewright {

namespace {

struct LegendEntry {
    IntensityClass intensity;
    const char* label;
};

// Unknown is left out, so the key lists only the seven classes that have a wind figure, in rising
// order. Box i is drawn at kCaptionWidth + i * kBoxWidth.
const std::array<LegendEntry, 7> kEntries{{
    {IntensityClass::Below34, "<34"},
    {IntensityClass::From34To63, "34"},
    {IntensityClass::From64To82, "64"},
    {IntensityClass::From83To95, "83"},
    {IntensityClass::From96To112, "96"},
    {IntensityClass::From113To136, "113"},
    {IntensityClass::From137, "137+"},
}};

constexpr int kCaptionWidth = 58;
constexpr int kBoxWidth = 30;
constexpr int kHeight = 16;

} // namespace

QColor intensityColour(IntensityClass intensity)
{
    switch (intensity) {
    case IntensityClass::Below34:
        return {0x5E, 0xBA, 0xFF};
    case IntensityClass::From34To63:
        return {0x00, 0xFA, 0xF4};
    case IntensityClass::From64To82:
        return {0xFF, 0xFF, 0xCC};
    case IntensityClass::From83To95:
        return {0xFF, 0xE7, 0x75};
    case IntensityClass::From96To112:
        return {0xFF, 0xC1, 0x40};
    case IntensityClass::From113To136:
        return {0xFF, 0x8F, 0x20};
    case IntensityClass::From137:
        return {0xFF, 0x60, 0x60};
    // Unknown leaves the switch and takes the fallback colour below, as would any value not
    // listed.
    case IntensityClass::Unknown:
        break;
    }
    return {0xC0, 0xC0, 0xC0};
}

TrackLegend::TrackLegend(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through to the map beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = font();
    // The font is reduced to 80% of the inherited point size.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    setFont(small);
    // The size does not depend on the texts: 58 + 7 * 30 = 268 by 16 pixels. A caption or label
    // wider than its cell does not enlarge the widget.
    resize(sizeHint());
}

void TrackLegend::changeEvent(QEvent* event)
{
    // The caption is fetched through tr in paintEvent, so a repaint is all a language change
    // needs.
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

QSize TrackLegend::sizeHint() const { return {kCaptionWidth + kBoxWidth * static_cast<int>(kEntries.size()), kHeight}; }

void TrackLegend::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the caption cell gets the translucent white backing. The boxes are filled with their
    // own colours.
    painter.fillRect(QRect(0, 0, kCaptionWidth, kHeight), QColor(255, 255, 255, 220));
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, kCaptionWidth, kHeight), Qt::AlignCenter, tr("风速（kt）"));
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const QRect box(kCaptionWidth + static_cast<int>(i) * kBoxWidth, 0, kBoxWidth, kHeight);
        painter.fillRect(box, intensityColour(kEntries[i].intensity));
        painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(kEntries[i].label));
    }
    painter.setPen(QColor(0, 0, 0, 170));
    // The outline is pulled in by one pixel so that its right and bottom edges fall inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace galewright
