/*
 * Collects best-track points by storm from parsed deck records and answers time lookups on them.
 * takeRecord is fed each record in file order, keeps only BEST rows, and records the reason and
 * record number of each row it skips. finish must run after the last record, because at and
 * firstWholeHour rely on each storm's points being sorted by time with one point per time.
 */
#include "besttrack.h"

#include "atcfcolumns.h"
#include "textrules.h"
#include "trackvalues.h"

#include <algorithm>
#include <array>

namespace galewright {

namespace {

std::string_view field(std::span<const std::string_view> fields, std::size_t column)
{
    // Columns count from 1, and a column past the end of a short record reads as empty.
    return column <= fields.size() ? fields[column - 1] : std::string_view();
}

int positiveOrZero(std::string_view cell)
{
    const auto value = trackNumber(cell);
    // Unreadable and non-positive values both become 0, which later reads as not given.
    return value && *value > 0 ? *value : 0;
}

} // namespace

bool BestTrackPoint::cyclone() const
{
    static constexpr std::array<std::string_view, 8> kNoCyclone = {"DB", "LO", "WV", "EX", "ET", "PT", "IN", "DS"};
    // Any type not on the list, an empty one included, counts as a cyclone stage.
    return std::find(kNoCyclone.begin(), kNoCyclone.end(), type) == kNoCyclone.end();
}

const BestTrackPoint* StormBestTrack::at(std::int64_t minutes) const
{
    // A binary search over the points that finish sorted; only an exact minute match is returned.
    const auto it = std::lower_bound(points.begin(), points.end(), minutes,
                                     [](const BestTrackPoint& point, std::int64_t m) { return point.minutes < m; });
    return it != points.end() && it->minutes == minutes ? &*it : nullptr;
}

const BestTrackPoint* StormBestTrack::firstWholeHour() const
{
    const auto it = std::find_if(points.begin(), points.end(), [](const BestTrackPoint& p) { return p.wholeHour(); });
    return it != points.end() ? &*it : nullptr;
}

bool BestTrack::takeRecord(std::span<const std::string_view> fields)
{
    // Every record is counted, BEST or not, so skips and points carry the record's position in the
    // input.
    ++line_;
    // Records of other techniques are passed over with no skip entry. Every path returns true, so
    // no record stops the reading.
    if (field(fields, AtcfColumns::kTechnique) != "BEST")
        return true;
    const auto storm = StormKey::read(field(fields, AtcfColumns::kBasin), field(fields, AtcfColumns::kCycloneNumber));
    if (!storm) {
        skips_.add(SkipReason::kUnreadableStorm, line_);
        return true;
    }
    const auto stamp = trackStamp(field(fields, AtcfColumns::kDateTime), field(fields, AtcfColumns::kTechniqueNumber), true);
    const auto minutes = stamp ? stampMinutes(*stamp) : std::nullopt;
    if (!minutes) {
        skips_.add(SkipReason::kUnreadableTime, line_);
        return true;
    }
    const auto position = trackPosition(field(fields, AtcfColumns::kLatitude), field(fields, AtcfColumns::kLongitude));
    if (!position) {
        skips_.add(SkipReason::kNoPosition, line_);
        return true;
    }
    // A b-deck holds one storm, so the last one found is nearly always it.
    if (lastStorm_ >= storms_.size() || storms_[lastStorm_].storm != *storm) {
        const auto known = find(*storm);
        // A storm not seen before is appended, and lastStorm_ takes its index, which is the size
        // before the push.
        lastStorm_ = known ? *known : storms_.size();
        if (!known)
            storms_.push_back(StormBestTrack{*storm, {}});
    }
    BestTrackPoint point;
    point.minutes = *minutes;
    point.lat = position->lat;
    point.lon = position->lon;
    point.wind = positiveOrZero(field(fields, AtcfColumns::kMaxWind));
    point.pressure = positiveOrZero(field(fields, AtcfColumns::kPressure));
    // Trimmed and upper-cased, so the stage test in cyclone() ignores blanks and letter case.
    point.type = upperAscii(trimBlanksView(field(fields, AtcfColumns::kLevel)));
    point.line = line_;
    storms_[lastStorm_].points.push_back(std::move(point));
    return true;
}

void BestTrack::finish()
{
    for (StormBestTrack& track : storms_) {
        // Stable: of the records of one time, the first in the file stays.
        std::stable_sort(track.points.begin(), track.points.end(),
                         [](const BestTrackPoint& a, const BestTrackPoint& b) { return a.minutes < b.minutes; });
        // unique after the stable sort keeps the first record of each time: two records for the
        // same hour, from records 10 and 14, leave the one from record 10.
        track.points.erase(std::unique(track.points.begin(), track.points.end(),
                                       [](const BestTrackPoint& a, const BestTrackPoint& b) {
                                           return a.minutes == b.minutes;
                                       }),
                           track.points.end());
    }
}

std::optional<std::size_t> BestTrack::find(const StormKey& storm) const
{
    // A linear search; the lastStorm_ cache in takeRecord keeps most records from reaching it.
    for (std::size_t i = 0; i < storms_.size(); ++i)
        if (storms_[i].storm == storm)
            return i;
    return std::nullopt;
}

} // namespace galewright
