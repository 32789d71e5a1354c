#include "graticulelabels.h"

#include "mapgeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace galewright {

namespace {

constexpr QChar kDegree(0x00B0);

// Steps that keep 0° labelled and divide the circle, or the range of the
// parallels, evenly.
constexpr std::array<int, 6> kMeridianSteps = {10, 20, 30, 60, 90, 180};
constexpr std::array<int, 4> kParallelSteps = {10, 20, 30, 90};
constexpr int kHighestParallel = 80; // the poles are points, not lines

template <std::size_t N>
int thinnedStep(const std::array<int, N>& steps, double logicalPerDegree, double needed)
{
    for (const int step : steps)
        if (step * logicalPerDegree >= needed)
            return step;
    return steps.back();
}

bool touchesAny(const QRectF& box, const std::vector<GraticuleLabels::Label>& placed)
{
    return std::any_of(placed.begin(), placed.end(),
                       [&](const GraticuleLabels::Label& label) { return label.box.intersects(box); });
}

} // namespace

QString GraticuleLabels::longitudeText(int degreesEast)
{
    if (degreesEast == 0 || degreesEast == 180)
        return QString::number(degreesEast) + kDegree;
    if (degreesEast < 180)
        return QString::number(degreesEast) + kDegree + QLatin1Char('E');
    return QString::number(360 - degreesEast) + kDegree + QLatin1Char('W');
}

QString GraticuleLabels::latitudeText(int degreesNorth)
{
    if (degreesNorth == 0)
        return QStringLiteral("0") + kDegree;
    return QString::number(std::abs(degreesNorth)) + kDegree + QLatin1Char(degreesNorth > 0 ? 'N' : 'S');
}

std::vector<GraticuleLabels::Label> GraticuleLabels::layOut(const View& view, const QFontMetricsF& metrics)
{
    std::vector<Label> labels;
    MapGeometry geometry;
    if (view.pixelRatio <= 0 || !geometry.setMapSize(view.mapSize.width(), view.mapSize.height()))
        return labels;
    const double ratio = view.pixelRatio;
    const MapZoom zoom = view.zoom;
    // The part of the map in view, in logical pixels of the canvas.
    const QRectF mapArea(-view.offset.x() / ratio, -view.offset.y() / ratio,
                         zoom.viewLength(view.mapSize.width()) / ratio, zoom.viewLength(view.mapSize.height()) / ratio);
    const QRectF shown = mapArea.intersected(QRectF(QPointF(0, 0), view.canvasSize));
    if (shown.isEmpty())
        return labels;
    const double boxHeight = metrics.height() + 2 * kPadding;
    auto boxFor = [&](const QString& text) { return QSizeF(metrics.horizontalAdvance(text) + 2 * kPadding, boxHeight); };
    // The logical position of a map pixel's centre.
    auto logicalX = [&](int column) { return (zoom.viewCentreOf(column) - view.offset.x()) / ratio; };
    auto logicalY = [&](int row) { return (zoom.viewCentreOf(row) - view.offset.y()) / ratio; };

    // The widest labels are those of three digits and a letter; the others
    // need not be measured for the spacing. Painting lays out again at
    // every scroll step, so only what may show is measured.
    double widest = 0;
    for (int east = 100; east <= 260; east += kSpacing)
        if (east != 180)
            widest = std::max(widest, boxFor(longitudeText(east)).width());
    const double columnsPerDegree = static_cast<double>(geometry.scaleX()) * zoom.factor() / ratio;
    const int meridianStep = thinnedStep(kMeridianSteps, columnsPerDegree, widest + kGap);
    for (int east = 0; east < 360; east += meridianStep) {
        // The column a position of this longitude is picked into.
        const int column = static_cast<int>(east * static_cast<double>(geometry.scaleX()));
        if (logicalX(column) < shown.left() || logicalX(column) > shown.right())
            continue;
        const QString text = longitudeText(east);
        const QSizeF size = boxFor(text);
        const QRectF box(QPointF(logicalX(column) - size.width() / 2, shown.top() + kEdgeMargin), size);
        if (shown.contains(box) && !touchesAny(box, labels))
            labels.push_back({text, box, true, column});
    }

    const double rowsPerDegree = static_cast<double>(geometry.scaleY()) * zoom.factor() / ratio;
    const int parallelStep = thinnedStep(kParallelSteps, rowsPerDegree, boxHeight + kGap);
    const int highest = kHighestParallel / parallelStep * parallelStep;
    for (int north = highest; north >= -highest; north -= parallelStep) {
        const int row = static_cast<int>((90 - north) * static_cast<double>(geometry.scaleY()));
        if (logicalY(row) < shown.top() || logicalY(row) > shown.bottom())
            continue;
        const QString text = latitudeText(north);
        const QSizeF size = boxFor(text);
        const QRectF box(QPointF(shown.left() + kEdgeMargin, logicalY(row) - size.height() / 2), size);
        if (shown.contains(box) && !touchesAny(box, labels))
            labels.push_back({text, box, false, row});
    }
    return labels;
}

} // namespace galewright
