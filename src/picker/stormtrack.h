#pragma once

// The storm's track as the picker draws it over the map: the positions of
// the rows of one technique, in table order, each with the intensity class
// of its maximum sustained wind. Only rows whose latitude and longitude are
// positions in the deck's strict notation take part; the single-pixel
// marks of every row are drawn apart from this.

#include <string>
#include <string_view>
#include <vector>

namespace galewright {

class DeckTable;
class MapGeometry;

// The usual classes of maximum sustained wind, in knots.
enum class IntensityClass {
    Unknown,     // no wind figure
    Below34,     // tropical depression
    From34To63,  // tropical storm
    From64To82,  // the five hurricane and typhoon categories
    From83To95,
    From96To112,
    From113To136,
    From137,
};

IntensityClass intensityClass(std::string_view windText);

// Strict deck notation: tenths of a degree without sign, decimal point or
// leading zero, at most 900 (latitude, N or S) or 1800 (longitude, E or
// W); surrounding blanks allowed.
bool isStrictLatitude(std::string_view text);
bool isStrictLongitude(std::string_view text);
// Whether the row is a data row with a position in strict notation.
bool hasStrictPosition(const DeckTable& table, int row);

struct TrackPoint {
    int x = 0; // map pixel
    int y = 0;
    IntensityClass intensity = IntensityClass::Unknown;
    // The line does not come from the point before: the first point, the
    // first of another forecast, or a step across the map's left and
    // right edges.
    bool startsLine = true;

    friend bool operator==(const TrackPoint&, const TrackPoint&) = default;
};

// The technique the track shows: the cursor row's, or BEST when there is
// no cursor row or its technique is empty. Trimmed.
std::string shownTechnique(const DeckTable& table, int cursorRow);

// The rows of `technique` (compared trimmed) with a strict position, in
// table order. Consecutive rows of a best track join; rows of different
// date-times join only when both are analyses (forecast hour 0 or none),
// so that each forecast of an aid is a line of its own.
std::vector<TrackPoint> stormTrack(const DeckTable& table, const MapGeometry& geometry, std::string_view technique);

} // namespace galewright
