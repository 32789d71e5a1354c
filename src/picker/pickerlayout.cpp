/*
 * Works out the picker window's layout as plain rectangles and scroll-bar states, from sizes
 * passed in, with no toolkit calls. computePickerLayout places the fixed frame parts. It turns the
 * map viewport into display pixels with displayPixels and gets each bar's range and position from
 * fitScrollBar. wheelScrollPosition and pickerPlacement stand apart: one gives the bar position
 * after a wheel turn, the other the window's first rectangle.
 */
#include "pickerlayout.h"

#include "textrules.h"

#include <cmath>
#include <cstdint>

namespace galewright {

ScrollBarState fitScrollBar(int maximum, int position)
{
    ScrollBarState bar{maximum, position, true};
    // The position is clamped against the raw maximum first. With maximum -30 and position 15 the
    // position becomes -30, then 0 at the next test, and the bar ends at maximum 0, disabled.
    if (bar.position > bar.maximum)
        bar.position = bar.maximum;
    if (bar.position < 0)
        bar.position = 0;
    if (bar.maximum <= 0) {
        bar.maximum = 0;
        bar.enabled = false;
    }
    return bar;
}

int displayPixels(int logicalLength, double pixelRatio)
{
    // Zero and negative lengths, which a too-small window gives, pass through unchanged.
    if (logicalLength <= 0)
        return logicalLength;
    // A whole logical length at a ratio such as 1.25 may come out a hair
    // below the whole display pixel it is.
    return static_cast<int>(std::floor(logicalLength * pixelRatio + 1e-9));
}

PickerLayout computePickerLayout(int clientWidth, int clientHeight, int statusHeight, int mapWidth, int mapHeight,
                                 ScrollPositions positions, double pixelRatio, int panelWidth)
{
    const int cw = clientWidth;
    const int ch = clientHeight;
    const int hs = statusHeight;
    const int bar = kPickerBarThickness;
    // The two bar thicknesses are the map's vertical bar and the panel's own bar at the window's
    // right edge.
    const int mapRight = cw - panelWidth - 2 * bar; // cw - 220
    const int mapBottom = ch - bar - hs;

    PickerLayout layout;
    layout.toolRow = {0, 0, cw - panelWidth - bar, kPickerToolRowHeight};
    // The vertical bar runs from below the tool row down to the horizontal bar, leaving the corner
    // to the filler.
    layout.verticalBar = {mapRight, kPickerToolRowHeight, bar, ch - kPickerToolRowHeight - hs - bar};
    layout.horizontalBar = {0, mapBottom, mapRight, bar};
    layout.cornerFiller = {mapRight, mapBottom, bar, bar};
    layout.panelBar = {cw - bar, 0, bar, ch - hs};

    layout.mapViewport = {0, kPickerToolRowHeight, mapRight, mapBottom - kPickerToolRowHeight};
    layout.viewportWidthPixels = displayPixels(layout.mapViewport.width, pixelRatio);
    layout.viewportHeightPixels = displayPixels(layout.mapViewport.height, pixelRatio);
    // At a ratio of 1 these are W - cw + 220 and H - ch + hs + 45.
    layout.vertical = fitScrollBar(mapHeight - layout.viewportHeightPixels, positions.vertical);
    layout.horizontal = fitScrollBar(mapWidth - layout.viewportWidthPixels, positions.horizontal);
    // The panel's range is its fixed 1080 height less the client height above the status bar. For
    // ch 400 and hs 20 that is 700.
    layout.panel = fitScrollBar(kColumnPanelHeight - ch + hs, positions.panel);

    // The panel is scrolled by moving it up by the bar's position within the client area.
    layout.columnPanel = {cw - panelWidth - bar, -layout.panel.position, panelWidth, kColumnPanelHeight};
    return layout;
}

int wheelScrollPosition(int position, int maximum, int wheelDelta, int lineStep)
{
    // Integer division truncates toward zero, so a delta from -119 to 119 gives no notch and -240
    // gives -2.
    const std::int64_t notches = wheelDelta / 120;
    // A positive delta lowers the position. The 64-bit figure keeps notches times step from
    // overflowing before the clamp.
    std::int64_t moved = static_cast<std::int64_t>(position) - notches * lineStep;
    if (moved > maximum)
        moved = maximum;
    if (moved < 0)
        moved = 0;
    return static_cast<int>(moved);
}

PixelRect pickerPlacement(int outerWidth, int outerHeight, int clientWidth, int clientHeight, int statusHeight,
                          PixelRect centreOn, int panelWidth)
{
    PixelRect placed;
    // Outer minus client is the frame. For outer 600 and client 584 the frame is 16, so the width
    // is 16 + 580 at panel width 180.
    placed.width = outerWidth - clientWidth + kPickerFirstClientWidth - kColumnPanelWidth + panelWidth;
    placed.height = outerHeight - clientHeight + statusHeight + kPickerFirstClientHeightBesideStatus;
    // The picker is centred by halving the size difference. A main window 800 wide at left 100,
    // with a picker 600 wide, puts the picker at 100 + 100 = 200.
    placed.left = centreOn.left + static_cast<int>(intDivide(centreOn.width - placed.width, 2));
    placed.top = centreOn.top + static_cast<int>(intDivide(centreOn.height - placed.height, 2));
    return placed;
}

} // namespace galewright
