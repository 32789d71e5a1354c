#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace galewright {

// The kinds a user sees (and filters by); the command line prints these names.
enum class TrackKind : std::uint8_t { kDuplicate, kInconsistent, kOrder, kMotion, kIntensity, kRadii, kIdentity };
constexpr std::size_t kTrackKindCount = 7;

// The single test behind a finding; several tests share a kind.
enum class TrackRule : std::uint8_t {
    kDuplicate,          // the same key again, every cell the same
    kInconsistent,       // the same key again, some cell different
    kTimeOrder,          // best or CARQ track: time earlier than the record before it
    kForecastHourOrder,  // one forecast: forecast hour smaller than the record before it
    kSpeed,              // consecutive times too far apart for the time between them
    kBestTrackDistance,  // forecast hour 0 too far from the best track at the same time
    kWindChange,         // maximum wind changes too fast
    kPressureRise,       // pressure rises while the wind rises by more than the limit
    kRadiiOrder,         // a higher threshold's radius larger than a lower one's, same quadrant
    kRadiusAboveWind,    // non-zero radii for a threshold above the row's maximum wind
    kMaxWindRadius,      // radius of maximum wind larger than the largest 34-kt radius
    kOuterIsobar,        // outer closed isobar not above the central pressure
    kNoSuchTime,         // a date-time (or a best track's minutes) that is not on the calendar
    kOtherStorm,         // a record of another storm in a deck that one storm holds
};

constexpr TrackKind trackKindOf(TrackRule rule)
{
    switch (rule) {
    case TrackRule::kDuplicate: return TrackKind::kDuplicate;
    case TrackRule::kInconsistent: return TrackKind::kInconsistent;
    case TrackRule::kTimeOrder:
    case TrackRule::kForecastHourOrder: return TrackKind::kOrder;
    case TrackRule::kSpeed:
    case TrackRule::kBestTrackDistance: return TrackKind::kMotion;
    case TrackRule::kWindChange:
    case TrackRule::kPressureRise: return TrackKind::kIntensity;
    case TrackRule::kNoSuchTime:
    case TrackRule::kOtherStorm: return TrackKind::kIdentity;
    default: return TrackKind::kRadii;
    }
}

// The stable identifier of a kind, as the jsonl records and Track.set's sections name it.
constexpr std::string_view trackKindName(TrackKind kind)
{
    switch (kind) {
    case TrackKind::kDuplicate: return "duplicate";
    case TrackKind::kInconsistent: return "inconsistent";
    case TrackKind::kOrder: return "order";
    case TrackKind::kMotion: return "motion";
    case TrackKind::kIntensity: return "intensity";
    case TrackKind::kRadii: return "radii";
    case TrackKind::kIdentity: return "identity";
    }
    return "";
}

// One finding of the track checks: where it is and the values behind it,
// never a sentence (TrackFindingWording words it, for the window and the
// command line alike). What `value`, `limit` and `otherValue` hold depends on the rule:
//
//   rule               column  otherRow                 value             limit                 otherValue
//   kDuplicate         1       first row of the key     -                 -                     -
//   kInconsistent      first   first row of the key     -                 -                     -
//                      differing (differingColumns has a bit for each differing column)
//   kTimeOrder         3       record before it         time YYYYMMDDHHMM -                     its time
//   kForecastHourOrder 6       record before it         forecast hour     -                     its hour
//   kSpeed             7       previous time            speed kt          limit kt              distance nm
//   kBestTrackDistance 7       best-track row           distance nm       limit nm              -
//   kWindChange        9       previous time            change kt (+/-)   allowed kt for hours  previous wind kt
//   kPressureRise      10      previous time            pressure rise hPa wind limit kt         wind rise kt
//   kRadiiOrder        14..17  lower threshold's row    radius nm         lower radius nm       -
//   kRadiusAboveWind   12      -                        threshold kt      maximum wind kt       -
//   kMaxWindRadius     20      34-kt row                radius nm         largest 34-kt radius  -
//   kOuterIsobar       18      -                        outer isobar hPa  central pressure hPa  -
//   kNoSuchTime        3 (4)   -                        time YYYYMMDDHHMM -                     -
//   kOtherStorm        1 (2)   first row of the deck's  records of the    records of all        -
//                              storm                    deck's storm      storms
//
// `hours` is the time between the two records for kSpeed, kWindChange and
// kPressureRise; `threshold` and `otherThreshold` are the wind-radii
// thresholds (column 12) of the row and of otherRow for the radii rules.
// kNoSuchTime is on column 4 when only a best track's minutes are wrong;
// kOtherStorm on column 2 when the basin is the deck's and the number is not.
struct TrackFinding {
    TrackRule rule = TrackRule::kDuplicate;
    int row = 0;
    int column = 0;
    int otherRow = 0; // 0 when the rule compares the row with itself
    double value = 0;
    double limit = 0;
    double otherValue = 0;
    double hours = 0;
    int threshold = 0;
    int otherThreshold = 0;
    std::uint64_t differingColumns = 0; // bit k set: column k differs

    TrackKind kind() const { return trackKindOf(rule); }
};

} // namespace galewright
