/*
 * Implements the zoom as a power-of-two step, and the conversions between map pixels and display
 * pixels. Results are clamped to int.
 */
#include "mapzoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace galewright {

namespace {

// Far below a display pixel, far above the rounding of a logical position
// multiplied back by the display scale.
constexpr double kPositionTolerance = 1e-6;

// The value is clamped while still a double, so a figure beyond int's range does not reach the
// cast.
int clampToInt(double value)
{
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

} // namespace

MapZoom::MapZoom(int step) : step_(std::clamp(step, kSmallestStep, kLargestStep)) {}

// Tries each step in turn: 200 matches step 1, while 150 matches none and gives step 0.
MapZoom MapZoom::fromPercent(int percent)
{
    for (int step = kSmallestStep; step <= kLargestStep; ++step)
        if (MapZoom(step).percent() == percent)
            return MapZoom(step);
    return MapZoom();
}

// Step -1 gives 100 >> 1 = 50; step 2 gives 100 << 2 = 400.
int MapZoom::percent() const { return step_ < 0 ? 100 >> -step_ : 100 << step_; }

double MapZoom::factor() const { return std::ldexp(1.0, step_); }

int MapZoom::viewLength(int mapLength) const
{
    return clampToInt(std::ceil(static_cast<double>(mapLength) * factor()));
}

int MapZoom::mapPixelAt(double viewPosition) const
{
    // At zoom 2, a position of 5.9999999 becomes 6.0000009 / 2, which floors to map pixel 3.
    // Without the tolerance it would give 2.
    return clampToInt(std::floor((viewPosition + kPositionTolerance) / factor()));
}

double MapZoom::viewCentreOf(int mapPixel) const { return (mapPixel + 0.5) * factor(); }

int anchoredScrollPosition(double viewPoint, double anchor, int maximum)
{
    // A negative maximum counts as 0, so the result is then 0.
    const int position = clampToInt(std::round(viewPoint - anchor));
    return std::clamp(position, 0, std::max(maximum, 0));
}

} // namespace galewright
