#pragma once

// How the picker shows its map: at a zoom of 1/2, 1, 2 or 4, counted in the
// display's own pixels (device pixels). At zoom 1 one map pixel is one
// display pixel whatever the display scale, so single-pixel marks stay
// single pixels; scroll positions, the viewport and the wheel step are
// counted in these display pixels too.

namespace galewright {

class MapZoom {
public:
    // Powers of two: 2^-1 .. 2^2.
    static constexpr int kSmallestStep = -1;
    static constexpr int kLargestStep = 2;

    MapZoom() = default;
    // Steps beyond the range are held at its ends.
    explicit MapZoom(int step);
    // 50, 100, 200 or 400; any other figure gives zoom 1.
    static MapZoom fromPercent(int percent);

    int step() const { return step_; }
    int percent() const;
    double factor() const;
    bool canZoomIn() const { return step_ < kLargestStep; }
    bool canZoomOut() const { return step_ > kSmallestStep; }

    // Display pixels a map length takes; rounded up, so that at 1/2 an odd
    // height keeps its last row.
    int viewLength(int mapLength) const;
    // The map pixel under a display position counted from the map's edge
    // (it may lie outside the map). A pointer position that arrives as a
    // fraction a hair below a whole pixel, as logical positions on a scaled
    // display do, counts as that whole pixel.
    int mapPixelAt(double viewPosition) const;
    // The display position of the centre of a map pixel.
    double viewCentreOf(int mapPixel) const;

    friend bool operator==(const MapZoom&, const MapZoom&) = default;

private:
    int step_ = 0;
};

// The scroll position that shows `viewPoint` (a display position on the
// map) at `anchor` display pixels from the viewport's edge, within
// [0, maximum].
int anchoredScrollPosition(double viewPoint, double anchor, int maximum);

} // namespace galewright
