#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace galewright {

// Lenient readings of deck cells for the track checks. Real decks pad
// numbers with zeros ("097", "098N") and carry values the column rules
// refuse (forecast hours past 120) but whose meaning is clear; a cell
// without such a value (empty, or not a number or position) reads as
// nothing, and the check that needs it leaves the row alone.

// An optional sign and decimal digits, blanks around them allowed.
std::optional<int> trackNumber(std::string_view cell);

// Tenths of a degree followed by a hemisphere letter, as signed degrees
// (north and east positive): 0..900 with N or S, 0..1800 with E or W.
std::optional<double> trackLatitude(std::string_view cell);
std::optional<double> trackLongitude(std::string_view cell);

struct TrackPosition {
    double lat = 0;
    double lon = 0;
};
// Both of a record's coordinates; "0N, 0E" is how aids without a position
// fill the cells (no cyclone stands in the Gulf of Guinea) and reads as none.
std::optional<TrackPosition> trackPosition(std::string_view latitude, std::string_view longitude);

// The time of a record as YYYYMMDDHHMM: column 3's ten digits and, for a
// best track, the minutes of column 4 (empty means 0).
std::optional<std::int64_t> trackStamp(std::string_view dateTime, std::string_view minutes, bool withMinutes);

// Minutes since 1970-01-01 00:00 of a YYYYMMDDHHMM stamp; nothing when the
// month, day, hour or minute does not exist on the calendar.
std::optional<std::int64_t> stampMinutes(std::int64_t stamp);

// Great-circle distance in nautical miles between two positions in degrees.
double greatCircleNm(double lat1, double lon1, double lat2, double lon2);

} // namespace galewright
