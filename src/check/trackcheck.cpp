/*
 * Checks a loaded deck table for problems across rows: order, duplicates, motion, intensity, wind
 * radii and stray storms. collect walks the table once, building a 24-byte Entry for each usable
 * row plus the Track list and per-storm tallies. run sorts the entries so that the rows of one
 * track, time, forecast hour and threshold sit next to each other, and checkTrack then walks each
 * track time by time. Findings gather through add(), are sorted by row, column and rule, and are
 * handed to the reporter. The tracks_, stormIds_, bestTrackOfStorm_ and stormRecords_ members are
 * rebuilt on each run and must be filled before the per-track checks read them.
 */
#include "trackcheck.h"

#include "atcfcolumns.h"
#include "decktable.h"
#include "textrules.h"
#include "trackvalues.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace galewright {

namespace {

// Marks a threshold cell that has text but no number between 0 and 9999. As the lowest int16, it
// sorts first and can never equal a real threshold; checkDuplicates skips it, and checkRadii drops
// it with every other threshold of 0 or less.
constexpr std::int16_t kNoThreshold = std::numeric_limits<std::int16_t>::min();
// Added to each limit so that floating-point rounding exactly at a limit does not produce a
// finding.
constexpr double kTolerance = 1e-9;

std::string_view cell(const DeckTable& table, int row, int column)
{
    return trimBlanksView(table.dataCell(row, column));
}

// 0 in these columns is how decks say "not given".
int givenOrZero(const DeckTable& table, int row, int column)
{
    // An unparsable cell, 0 and negative values all become 0, so callers only test for a value
    // greater than 0.
    const auto value = trackNumber(table.dataCell(row, column));
    return value && *value > 0 ? *value : 0;
}

// "01" and "1" are the same cyclone.
std::string_view stormNumber(std::string_view number)
{
    // Leading zeros are stripped only when the whole text parses as a number, so "0A" stays as it
    // is. At least one character is kept, so "00" becomes "0".
    if (trackNumber(number))
        while (number.size() > 1 && number.front() == '0')
            number.remove_prefix(1);
    return number;
}

} // namespace

// One row in the grouping: 24 bytes, the only per-row memory of a run.
struct TrackCheck::Entry {
    std::int64_t stamp;      // YYYYMMDDHHMM
    // Index into tracks_.
    std::uint32_t track;
    // The table row. It is also the last tie-breaker in operator<, so entries with the same key
    // keep their row order, which checkDuplicates relies on.
    std::uint32_t row;
    // collect drops rows whose hour lies outside -9999 to 9999, so the value always fits in int16.
    std::int16_t hour;       // forecast hour
    std::int16_t threshold;  // wind-radii threshold, kNoThreshold when not a number

    // Ignores threshold and row, so all the threshold rows of one forecast hour make up one time.
    bool sameTime(const Entry& other) const
    {
        return track == other.track && stamp == other.stamp && hour == other.hour;
    }
    bool sameKey(const Entry& other) const { return sameTime(other) && threshold == other.threshold; }
    // Sorts by track, stamp, hour, threshold and then row. This puts each track's entries in one
    // contiguous range, and each forecast's entries inside it in hour order.
    friend bool operator<(const Entry& a, const Entry& b)
    {
        if (a.track != b.track)
            return a.track < b.track;
        if (a.stamp != b.stamp)
            return a.stamp < b.stamp;
        if (a.hour != b.hour)
            return a.hour < b.hour;
        if (a.threshold != b.threshold)
            return a.threshold < b.threshold;
        return a.row < b.row;
    }
};

// One track per distinct basin, number and technique. begin and end form a half-open range into
// the sorted entries, set by run; a track that has rows but no usable entry keeps 0 and 0, an
// empty range.
struct TrackCheck::Track {
    bool isTrack = false; // BEST or CARQ: a track of times, not forecasts
    bool isBest = false;
    bool isAid = false;   // a model's output rather than an analyst's record
    // Index shared by stormIds_, bestTrackOfStorm_ and stormRecords_.
    std::uint32_t storm = 0;
    // The last hour-0 stamp seen in table order, used only for the time-order check in collect.
    std::int64_t lastStamp = 0;
    // 0 means no hour-0 row yet, so the first row of a track is never compared.
    int lastRow = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The values of one row of a time. readTime rebuilds them in rowScratch_, and checkRadii reads
// them.
struct TrackCheck::RowValues {
    int row = 0;
    // Copied from the Entry, so it can be 0 or kNoThreshold, both of which checkRadii skips.
    int threshold = 0;
    std::optional<TrackPosition> position;
    int wind = 0;     // 0: not given
    int pressure = 0; // 0: not given
    int outer = 0;    // outer closed isobar, 0: not given
    int maxWindRadius = 0;
    std::string_view code; // quadrant code, column 13
    // 0 for a blank cell; empty when the cell holds text that is not a number.
    std::optional<int> radius[4];
};

// The values of one time (the rows of one time count as one): each taken
// from the first row that gives it.
struct TrackCheck::TimeValues {
    std::int64_t stamp = 0;
    int hour = 0;
    // 0 means no row of this time gave a position; the same holds for windRow and pressureRow.
    int positionRow = 0;
    double lat = 0;
    double lon = 0;
    int windRow = 0;
    int wind = 0;
    int pressureRow = 0; // first row that gives both wind and pressure
    int pressureWind = 0;
    int pressure = 0;
};

// The last time that gave each value, kept separately for each value so that a time lacking one
// value does not break the chain for the others. It is reset at each new forecast.
struct TrackCheck::Previous {
    std::optional<TimeValues> position;
    std::optional<TimeValues> wind;
    std::optional<TimeValues> pressure;
    // Measured on the axis checkConsecutive is given: the forecast hour for forecasts, and the
    // stamp's minutes divided by 60 for tracks.
    double positionHours = 0;
    double windHours = 0;
    double pressureHours = 0;
};

TrackCheck::TrackCheck(const DeckTable& table, const TrackLimits& limits) : table_(table), limits_(limits)
{
    static_assert(sizeof(Entry) <= 24, "the grouping stays within 32 bytes a row");
}

TrackCheck::~TrackCheck() = default;

std::size_t TrackCheck::run(TrackReporter& reporter)
{
    tracks_.clear();
    bestTrackOfStorm_.clear();
    findings_.clear();

    std::vector<Entry> entries;
    collect(entries);
    // Must run after collect, which fills stormRecords_ and stormIds_; it does not need the sorted
    // entries.
    if (on(TrackKind::kIdentity))
        checkOtherStorms();
    std::sort(entries.begin(), entries.end());
    // Measured after sorting, from capacities rather than sizes, so it counts the memory actually
    // reserved.
    groupingBytes_ = entries.capacity() * sizeof(Entry) + tracks_.capacity() * sizeof(Track);

    // Sorting by track first makes each id's entries contiguous, so one scan finds every range.
    for (std::size_t i = 0; i < entries.size();) {
        const std::uint32_t id = entries[i].track;
        std::size_t j = i;
        while (j < entries.size() && entries[j].track == id)
            ++j;
        tracks_[id].begin = i;
        tracks_[id].end = j;
        i = j;
    }
    for (const Track& track : tracks_)
        checkTrack(entries, track);

    // Sorted in place: a deck of random positions has a finding on nearly
    // every row, and a second buffer would double what they cost. A rule
    // reports a row and column at most once, so the order is complete.
    std::sort(findings_.begin(), findings_.end(), [](const TrackFinding& a, const TrackFinding& b) {
        if (a.row != b.row)
            return a.row < b.row;
        if (a.column != b.column)
            return a.column < b.column;
        return a.rule < b.rule;
    });
    for (const TrackFinding& finding : findings_)
        reporter.report(finding);
    // Taken before findings_ is replaced; assigning an empty vector, unlike clear(), also frees
    // the buffer.
    const std::size_t count = findings_.size();
    findings_ = {};
    return count;
}

// One walk over the rows in table order: the grouping key of each row, and
// the time order of best and CARQ tracks, which is an order of the table.
void TrackCheck::collect(std::vector<Entry>& entries)
{
    std::unordered_map<std::string, std::uint32_t> trackIds;
    stormIds_.clear();
    stormRecords_.clear();
    std::string key;
    std::string lastKey;
    std::uint32_t lastId = 0;
    std::int64_t lastCalendarStamp = -1;
    const int rows = table_.rowCount();
    // The loop starts at row 1, so there are at most rows - 1 entries.
    entries.reserve(static_cast<std::size_t>(rows > 1 ? rows - 1 : 0));

    for (int r = 1; r < rows; ++r) {
        const std::string_view basin = cell(table_, r, AtcfColumns::kBasin);
        const std::string_view number = stormNumber(cell(table_, r, AtcfColumns::kCycloneNumber));
        const std::string_view technique = cell(table_, r, AtcfColumns::kTechnique);
        // Rows missing any of the three key cells get no track, no entry and no count in any
        // storm.
        if (basin.empty() || number.empty() || technique.empty())
            continue;

        // For example, basin "AL", number "05" and technique "best" give the key "AL,5,BEST".
        key.assign(basin).append(1, ',').append(number).append(1, ',');
        key.append(upperAscii(technique));
        std::uint32_t id = lastId;
        // Consecutive rows with the same key reuse lastId without a hash lookup.
        if (key != lastKey || tracks_.empty()) {
            auto [found, added] = trackIds.try_emplace(key, static_cast<std::uint32_t>(tracks_.size()));
            id = found->second;
            if (added) {
                Track track;
                const std::string upper = upperAscii(technique);
                track.isBest = upper == "BEST";
                track.isTrack = track.isBest || upper == "CARQ";
                track.isAid = !limits_.isAnalystTechnique(upper);
                // The key up to the number, with no trailing comma, such as "AL,5";
                // checkOtherStorms splits it at the first comma.
                const std::string storm = key.substr(0, basin.size() + 1 + number.size());
                track.storm = stormIds_.try_emplace(storm, static_cast<std::uint32_t>(stormIds_.size())).first->second;
                // Storm ids are handed out one after another, so each new storm grows these
                // vectors by one slot. -1 means the storm has no best track.
                if (bestTrackOfStorm_.size() <= track.storm)
                    bestTrackOfStorm_.resize(track.storm + 1, -1);
                if (stormRecords_.size() <= track.storm)
                    stormRecords_.resize(track.storm + 1, 0);
                // The first BEST track met in table order becomes the storm's reference.
                if (track.isBest && bestTrackOfStorm_[track.storm] < 0)
                    bestTrackOfStorm_[track.storm] = static_cast<int>(id);
                tracks_.push_back(track);
            }
            lastKey = key;
            lastId = id;
        }
        Track& track = tracks_[id];
        ++stormRecords_[track.storm];

        const auto stamp = trackStamp(table_.dataCell(r, AtcfColumns::kDateTime),
                                      table_.dataCell(r, AtcfColumns::kTechniqueNumber), track.isBest);
        // Checked only when the stamp differs from the last valid one, so a time repeated over its
        // threshold rows is checked once.
        if (stamp && *stamp != lastCalendarStamp && on(TrackKind::kIdentity)) {
            if (stampMinutes(*stamp)) {
                // Updated only for valid stamps, so an invalid stamp repeated on the next rows is
                // reported on each of them.
                lastCalendarStamp = *stamp; // rows of one time follow each other
            } else {
                TrackFinding finding;
                finding.rule = TrackRule::kNoSuchTime;
                finding.row = r;
                // When zeroing the last two digits (the minutes) gives a valid time, the minutes
                // caused the error, so the technique-number column is blamed; otherwise the
                // date-time column is.
                finding.column =
                    stampMinutes(*stamp / 100 * 100) ? AtcfColumns::kTechniqueNumber : AtcfColumns::kDateTime;
                finding.value = static_cast<double>(*stamp);
                add(finding);
            }
        }
        const auto hour = trackNumber(table_.dataCell(r, AtcfColumns::kForecastHour));
        // The ±9999 bound keeps the hour within the int16 field.
        if (!stamp || !hour || *hour < -9999 || *hour > 9999)
            continue;
        // A blank threshold cell counts as 0.
        std::int16_t threshold = 0;
        if (!cell(table_, r, AtcfColumns::kRadiiThreshold).empty()) {
            const auto value = trackNumber(table_.dataCell(r, AtcfColumns::kRadiiThreshold));
            threshold = value && *value >= 0 && *value <= 9999 ? static_cast<std::int16_t>(*value) : kNoThreshold;
        }
        entries.push_back({*stamp, id, static_cast<std::uint32_t>(r), static_cast<std::int16_t>(*hour), threshold});

        // Only hour-0 rows of BEST and CARQ tracks are checked, in table order. Each row must not
        // be older than the previous one, so a stamp of 06 hours after one of 12 hours on the same
        // day is reported.
        if (track.isTrack && *hour == 0) {
            if (track.lastRow > 0 && *stamp < track.lastStamp && on(TrackKind::kOrder)) {
                TrackFinding finding;
                finding.rule = TrackRule::kTimeOrder;
                finding.row = r;
                finding.column = AtcfColumns::kDateTime;
                finding.otherRow = track.lastRow;
                finding.value = static_cast<double>(*stamp);
                finding.otherValue = static_cast<double>(track.lastStamp);
                add(finding);
            }
            track.lastStamp = *stamp;
            track.lastRow = r;
        }
    }
}

void TrackCheck::checkTrack(const std::vector<Entry>& entries, const Track& track)
{
    const Entry* const first = entries.data() + track.begin;
    const Entry* const last = entries.data() + track.end;
    // Runs over the whole track before the time walk; both rules share this one pass.
    if (on(TrackKind::kDuplicate) || on(TrackKind::kInconsistent))
        checkDuplicates(first, last);

    Previous previous;
    const Entry* forecast = first;
    for (const Entry* time = first; time != last;) {
        const Entry* timeEnd = time + 1;
        while (timeEnd != last && timeEnd->sameTime(*time))
            ++timeEnd;

        // A new stamp starts a new forecast. The finished forecast's entries, from `forecast` up
        // to `time`, are checked for order, and Previous is cleared so that motion and intensity
        // are never compared across forecasts.
        if (!track.isTrack && time->stamp != forecast->stamp) {
            if (on(TrackKind::kOrder))
                checkForecastOrder(forecast, time);
            forecast = time;
            previous = Previous();
        }

        const TimeValues values = readTime(time, timeEnd);
        // The flag only switches the kRadiusAboveWind rule, which runs for aids only when the
        // limits allow it; the other radii rules run for every track.
        if (on(TrackKind::kRadii))
            checkRadii(rowScratch_, !track.isAid || limits_.radiusAboveWindInAids);
        // Forecasts are compared along their forecast hour. Tracks are compared only at hour 0,
        // along the stamp's minutes converted to hours, and a stamp with no valid minutes is
        // skipped.
        if (!track.isTrack) {
            checkConsecutive(previous, values, values.hour);
            if (values.hour == 0 && on(TrackKind::kMotion))
                checkBestTrackDistance(entries, track, values);
        } else if (values.hour == 0) {
            if (const auto minutes = stampMinutes(values.stamp))
                checkConsecutive(previous, values, static_cast<double>(*minutes) / 60.0);
        }
        time = timeEnd;
    }
    // The last forecast has no following stamp to close it, so it is checked here.
    if (!track.isTrack && forecast != last && on(TrackKind::kOrder))
        checkForecastOrder(forecast, last);
}

// Entries of one key are adjacent and in row order: each later row is
// compared with the first one, where the key was met first.
void TrackCheck::checkDuplicates(const Entry* begin, const Entry* end)
{
    // Each run of entries with the same key is compared column by column with its first row. Bit k
    // of `differing` marks column k, which assumes kLastColumn is below 64. When columns 9 and 10
    // differ, the finding is kInconsistent on column 9; when nothing differs, it is kDuplicate on
    // column 1.
    for (const Entry* key = begin; key != end;) {
        const Entry* next = key + 1;
        while (next != end && next->sameKey(*key))
            ++next;
        // Rows whose threshold is not a number are never paired.
        if (key->threshold != kNoThreshold) {
            const int firstRow = static_cast<int>(key->row);
            for (const Entry* other = key + 1; other != next; ++other) {
                const int row = static_cast<int>(other->row);
                std::uint64_t differing = 0;
                for (int k = 1; k <= DeckTable::kLastColumn; ++k)
                    if (cell(table_, firstRow, k) != cell(table_, row, k))
                        differing |= std::uint64_t{1} << k;
                const TrackRule rule = differing ? TrackRule::kInconsistent : TrackRule::kDuplicate;
                // Duplicates and inconsistencies are each reported only when their own kind is
                // switched on.
                if (!on(trackKindOf(rule)))
                    continue;
                TrackFinding finding;
                finding.rule = rule;
                finding.row = row;
                finding.column = differing ? std::countr_zero(differing) : 1;
                finding.otherRow = firstRow;
                finding.threshold = key->threshold;
                finding.differingColumns = differing;
                add(finding);
            }
        }
        key = next;
    }
}

// The entries of one forecast are sorted by forecast hour; when their rows
// rise along that order, the table holds the forecast in order too.
void TrackCheck::checkForecastOrder(const Entry* begin, const Entry* end)
{
    // The quick pass checks whether the rows rise along the hour order. If they do not, the
    // entries are sorted by row and each row whose hour is below the previous row's is reported:
    // row 10 with hour 12 followed by row 11 with hour 0 reports row 11 against row 10.
    bool inOrder = true;
    for (const Entry* e = begin + 1; e < end && inOrder; ++e)
        inOrder = e->row > (e - 1)->row;
    if (inOrder)
        return;
    std::vector<std::pair<std::uint32_t, std::int16_t>> byRow;
    for (const Entry* e = begin; e != end; ++e)
        byRow.emplace_back(e->row, e->hour);
    std::sort(byRow.begin(), byRow.end());
    for (std::size_t i = 1; i < byRow.size(); ++i) {
        if (byRow[i].second >= byRow[i - 1].second)
            continue;
        TrackFinding finding;
        finding.rule = TrackRule::kForecastHourOrder;
        finding.row = static_cast<int>(byRow[i].first);
        finding.column = AtcfColumns::kForecastHour;
        finding.otherRow = static_cast<int>(byRow[i - 1].first);
        finding.value = byRow[i].second;
        finding.otherValue = byRow[i - 1].second;
        add(finding);
    }
}

// Refills rowScratch_ as a side effect, so checkRadii must run after it and before the next time
// is read.
TrackCheck::TimeValues TrackCheck::readTime(const Entry* begin, const Entry* end)
{
    TimeValues time;
    time.stamp = begin->stamp;
    time.hour = begin->hour;
    rowScratch_.clear();
    for (const Entry* e = begin; e != end; ++e) {
        RowValues v;
        v.row = static_cast<int>(e->row);
        v.threshold = e->threshold;
        v.position = trackPosition(table_.dataCell(v.row, AtcfColumns::kLatitude),
                                   table_.dataCell(v.row, AtcfColumns::kLongitude));
        v.wind = givenOrZero(table_, v.row, AtcfColumns::kMaxWind);
        v.pressure = givenOrZero(table_, v.row, AtcfColumns::kPressure);
        v.code = cell(table_, v.row, AtcfColumns::kQuadrantCode);
        for (int q = 0; q < 4; ++q) {
            const std::string_view text = cell(table_, v.row, AtcfColumns::kFirstRadius + q);
            v.radius[q] = text.empty() ? std::optional<int>(0) : trackNumber(text);
        }
        v.outer = givenOrZero(table_, v.row, AtcfColumns::kOuterIsobar);
        v.maxWindRadius = givenOrZero(table_, v.row, AtcfColumns::kMaxWindRadius);
        rowScratch_.push_back(v);

        // Entries of one time are sorted by threshold, not row: keep the lowest row.
        if (v.position && (time.positionRow == 0 || v.row < time.positionRow)) {
            time.positionRow = v.row;
            time.lat = v.position->lat;
            time.lon = v.position->lon;
        }
        if (v.wind > 0 && (time.windRow == 0 || v.row < time.windRow)) {
            time.windRow = v.row;
            time.wind = v.wind;
        }
        if (v.wind > 0 && v.pressure > 0 && (time.pressureRow == 0 || v.row < time.pressureRow)) {
            time.pressureRow = v.row;
            time.pressureWind = v.wind;
            time.pressure = v.pressure;
        }
    }
    return time;
}

// Each value compares with the last earlier time that gave it, and only when hours strictly
// increase. For example, 300 nm covered in 6 hours gives 50 kt, which is reported when it exceeds
// speedKnots. The reference time moves to this time whether or not a comparison was made.
void TrackCheck::checkConsecutive(Previous& previous, const TimeValues& time, double hours)
{
    if (time.positionRow > 0 && on(TrackKind::kMotion)) {
        if (previous.position && hours > previous.positionHours) {
            const TimeValues& before = *previous.position;
            const double elapsed = hours - previous.positionHours;
            const double distance = greatCircleNm(before.lat, before.lon, time.lat, time.lon);
            const double speed = distance / elapsed;
            if (speed > limits_.speedKnots + kTolerance) {
                TrackFinding finding;
                finding.rule = TrackRule::kSpeed;
                finding.row = time.positionRow;
                finding.column = AtcfColumns::kLatitude;
                finding.otherRow = before.positionRow;
                finding.value = speed;
                finding.limit = limits_.speedKnots;
                finding.otherValue = distance;
                finding.hours = elapsed;
                add(finding);
            }
        }
        previous.position = time;
        previous.positionHours = hours;
    }
    // Position is updated even when intensity checks are off.
    if (!on(TrackKind::kIntensity))
        return;
    if (time.windRow > 0) {
        if (previous.wind && hours > previous.windHours) {
            const TimeValues& before = *previous.wind;
            const double elapsed = hours - previous.windHours;
            // Fixes between the synoptic times (landfall, peak) split a
            // change where it happens, so an hour can hold most of it:
            // however short the time, the floor is allowed.
            const double allowed = std::max(limits_.windChangeFloorKnots,
                                            limits_.windChangeKnots * elapsed / limits_.windChangeHours);
            const int change = time.wind - before.wind;
            if (std::abs(change) > allowed + kTolerance) {
                TrackFinding finding;
                finding.rule = TrackRule::kWindChange;
                finding.row = time.windRow;
                finding.column = AtcfColumns::kMaxWind;
                finding.otherRow = before.windRow;
                finding.value = change;
                finding.limit = allowed;
                finding.otherValue = before.wind;
                finding.hours = elapsed;
                add(finding);
            }
        }
        previous.wind = time;
        previous.windHours = hours;
    }
    if (time.pressureRow > 0) {
        if (previous.pressure && hours > previous.pressureHours) {
            const TimeValues& before = *previous.pressure;
            const int windRise = time.pressureWind - before.pressureWind;
            // Reported only when pressure rises while the wind also rises by more than
            // pressureWindRiseKnots; a pressure rise with steady or falling wind passes.
            if (time.pressure > before.pressure && windRise > limits_.pressureWindRiseKnots + kTolerance) {
                TrackFinding finding;
                finding.rule = TrackRule::kPressureRise;
                finding.row = time.pressureRow;
                finding.column = AtcfColumns::kPressure;
                finding.otherRow = before.pressureRow;
                finding.value = time.pressure - before.pressure;
                finding.limit = limits_.pressureWindRiseKnots;
                finding.otherValue = windRise;
                finding.hours = hours - previous.pressureHours;
                add(finding);
            }
        }
        previous.pressure = time;
        previous.pressureHours = hours;
    }
}

// Compares a forecast's hour-0 position with the storm's best-track position at the same stamp,
// taken from the lowest best-track row there that has a position. It returns without a finding
// when the storm has no best track, or when either side has no position.
void TrackCheck::checkBestTrackDistance(const std::vector<Entry>& entries, const Track& track,
                                        const TimeValues& time)
{
    const int best = bestTrackOfStorm_[track.storm];
    if (best < 0 || time.positionRow == 0)
        return;
    const Track& bestTrack = tracks_[static_cast<std::size_t>(best)];
    const Entry* const first = entries.data() + bestTrack.begin;
    const Entry* const last = entries.data() + bestTrack.end;
    // The best track's entries are sorted by stamp and then hour, so this finds the first entry
    // with the target stamp and an hour of 0 or more; the loop then keeps only hour-0 entries.
    const Entry* e = std::lower_bound(first, last, time.stamp, [](const Entry& entry, std::int64_t stamp) {
        return entry.stamp < stamp || (entry.stamp == stamp && entry.hour < 0);
    });
    int bestRow = 0;
    double lat = 0;
    double lon = 0;
    for (; e != last && e->stamp == time.stamp && e->hour == 0; ++e) {
        const int row = static_cast<int>(e->row);
        const auto position = trackPosition(table_.dataCell(row, AtcfColumns::kLatitude),
                                            table_.dataCell(row, AtcfColumns::kLongitude));
        if (position && (bestRow == 0 || row < bestRow)) {
            bestRow = row;
            lat = position->lat;
            lon = position->lon;
        }
    }
    if (bestRow == 0)
        return;
    const double distance = greatCircleNm(lat, lon, time.lat, time.lon);
    if (distance <= limits_.bestTrackDistanceNm + kTolerance)
        return;
    TrackFinding finding;
    finding.rule = TrackRule::kBestTrackDistance;
    finding.row = time.positionRow;
    finding.column = AtcfColumns::kLatitude;
    finding.otherRow = bestRow;
    finding.value = distance;
    finding.limit = limits_.bestTrackDistanceNm;
    add(finding);
}

namespace {

// A quadrant's radius of a row, or nothing when the row's code gives none
// for it. "AAA" is one radius for the full circle; "NEQ" (and an empty code,
// as short records leave it) four quadrants clockwise from the north-east.
std::optional<int> quadrantRadius(std::string_view code, const std::optional<int> (&radius)[4], int q)
{
    // "AAA" gives its single radius to every quadrant. Any other code reads the quadrant's own
    // cell, and comparableCodes keeps unlike layouts from being compared.
    if (code == "AAA")
        return radius[0];
    return radius[q];
}

bool comparableCodes(std::string_view a, std::string_view b)
{
    // Empty, "NEQ" and "AAA" can be compared with one another; any other code only with itself, so
    // "NNS" against "NEQ" is skipped.
    auto standard = [](std::string_view code) { return code.empty() || code == "NEQ" || code == "AAA"; };
    return (standard(a) && standard(b)) || a == b;
}

int largestRadius(const std::optional<int> (&radius)[4])
{
    // Unusable radii are ignored, and a row with none usable gives 0.
    int largest = 0;
    for (const auto& r : radius)
        if (r)
            largest = std::max(largest, *r);
    return largest;
}

} // namespace

// The rows of one time, sorted by threshold and then row.
void TrackCheck::checkRadii(const std::vector<RowValues>& rows, bool radiusAboveWind)
{
    // `lower` is the row of the previous distinct threshold. A higher threshold's radius exceeding
    // the lower one's in any quadrant is reported once per row, for the first such quadrant: 100
    // nm at 34 kt and 120 nm at 50 kt in the north-east quadrant reports the 50-kt row.
    const RowValues* lower = nullptr;
    const RowValues* radii34 = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowValues& v = rows[i];
        // Threshold 0 and kNoThreshold, which is negative, take no part.
        if (v.threshold <= 0)
            continue;
        const int largest = largestRadius(v.radius);
        // A threshold above the row's own maximum wind may not carry a radius.
        if (radiusAboveWind && v.wind > 0 && v.threshold > v.wind && largest > 0) {
            TrackFinding finding;
            finding.rule = TrackRule::kRadiusAboveWind;
            finding.row = v.row;
            finding.column = AtcfColumns::kRadiiThreshold;
            finding.value = v.threshold;
            finding.limit = v.wind;
            finding.threshold = v.threshold;
            add(finding);
        }
        // A repeated threshold is the duplicate check's business: the first row speaks for it.
        if (i > 0 && rows[i - 1].threshold == v.threshold)
            continue;
        // Because a repeated threshold is skipped above, this points to the first 34-kt row.
        if (v.threshold == 34)
            radii34 = &v;
        if (lower && comparableCodes(lower->code, v.code)) {
            for (int q = 0; q < 4; ++q) {
                const auto high = quadrantRadius(v.code, v.radius, q);
                const auto low = quadrantRadius(lower->code, lower->radius, q);
                if (!high || !low || *high <= *low)
                    continue;
                TrackFinding finding;
                finding.rule = TrackRule::kRadiiOrder;
                finding.row = v.row;
                finding.column = v.code == "AAA" ? AtcfColumns::kFirstRadius : AtcfColumns::kFirstRadius + q;
                finding.otherRow = lower->row;
                finding.value = *high;
                finding.limit = *low;
                finding.threshold = v.threshold;
                finding.otherThreshold = lower->threshold;
                add(finding);
                break;
            }
        }
        lower = &v;
    }

    // The radius of maximum wind and the outer isobar repeat on every row of
    // a time: one finding for the time, on the first row that shows it.
    const RowValues* widest = nullptr;
    const RowValues* isobar = nullptr;
    const int largest34 = radii34 ? largestRadius(radii34->radius) : 0;
    for (const RowValues& v : rows) {
        // The radius of maximum wind must not exceed the largest 34-kt radius of this time.
        if (largest34 > 0 && v.maxWindRadius > largest34 && (!widest || v.row < widest->row))
            widest = &v;
        // The outer closed isobar must be above the central pressure; equal values are reported.
        if (v.outer > 0 && v.pressure > 0 && v.outer <= v.pressure && (!isobar || v.row < isobar->row))
            isobar = &v;
    }
    if (widest) {
        TrackFinding finding;
        finding.rule = TrackRule::kMaxWindRadius;
        finding.row = widest->row;
        finding.column = AtcfColumns::kMaxWindRadius;
        finding.otherRow = radii34->row;
        finding.value = widest->maxWindRadius;
        finding.limit = largest34;
        finding.threshold = widest->threshold;
        finding.otherThreshold = 34;
        add(finding);
    }
    if (isobar) {
        TrackFinding finding;
        finding.rule = TrackRule::kOuterIsobar;
        finding.row = isobar->row;
        finding.column = AtcfColumns::kOuterIsobar;
        finding.value = isobar->outer;
        finding.limit = isobar->pressure;
        finding.threshold = isobar->threshold;
        add(finding);
    }
}

// A deck is one storm's when that storm holds the given share of its
// records; every record of another storm in it is then a stray, most often
// pasted from another deck. Decks that hold several storms on purpose hold
// no storm at that share, and say nothing.
void TrackCheck::checkOtherStorms()
{
    // The storm with the most records becomes the deck's storm, and on a tie the lower id wins. It
    // returns when there are no records, when there is only one storm, or when the share is below
    // oneStormPercent. With 95 of 100 records and a limit of 90, 9500 is not below 9000, so the
    // strays are reported.
    std::uint64_t total = 0;
    std::uint32_t deckStorm = 0;
    for (std::uint32_t s = 0; s < stormRecords_.size(); ++s) {
        total += stormRecords_[s];
        if (stormRecords_[s] > stormRecords_[deckStorm])
            deckStorm = s;
    }
    if (total == 0 || stormRecords_[deckStorm] == total ||
        static_cast<double>(stormRecords_[deckStorm]) * 100.0 < limits_.oneStormPercent * static_cast<double>(total))
        return;
    std::string_view deckBasin;
    std::string_view deckNumber;
    // The map has no reverse lookup, so it is scanned for the key of deckStorm, such as "AL,5".
    for (const auto& [key, id] : stormIds_) {
        if (id != deckStorm)
            continue;
        const std::size_t comma = key.find(',');
        deckBasin = std::string_view(key).substr(0, comma);
        deckNumber = std::string_view(key).substr(comma + 1);
    }

    int firstRow = 0;
    std::vector<std::pair<int, int>> strays; // row, column
    // Unlike collect, this ignores the technique. A row in the same basin is blamed on its number
    // column, and any other row on its basin column.
    for (int r = 1; r < table_.rowCount(); ++r) {
        const std::string_view basin = cell(table_, r, AtcfColumns::kBasin);
        const std::string_view number = stormNumber(cell(table_, r, AtcfColumns::kCycloneNumber));
        if (basin.empty() || number.empty())
            continue;
        if (basin == deckBasin && number == deckNumber) {
            if (firstRow == 0)
                firstRow = r;
            continue;
        }
        strays.emplace_back(r, basin == deckBasin ? AtcfColumns::kCycloneNumber : AtcfColumns::kBasin);
    }
    for (const auto& [row, column] : strays) {
        TrackFinding finding;
        finding.rule = TrackRule::kOtherStorm;
        finding.row = row;
        finding.column = column;
        // The deck storm's first row in the table, shown as the reference for every stray.
        finding.otherRow = firstRow;
        finding.value = static_cast<double>(stormRecords_[deckStorm]);
        finding.limit = static_cast<double>(total);
        add(finding);
    }
}

} // namespace galewright
