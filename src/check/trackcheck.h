#pragma once

#include "trackfinding.h"
#include "tracklimits.h"
#include "trackreporter.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace galewright {

class DeckTable;

// The track checks: what a cell-by-cell check cannot see, between the rows
// of a deck. Records are grouped into tracks by basin, cyclone number and
// technique (columns 1, 2, 5). A best track (BEST) or CARQ track is its
// forecast-hour-0 records in time order; any other technique is a set of
// forecasts, one per date-time, ordered by forecast hour. The rows of one
// time (their 34-, 50- and 64-kt radii rows) count as one.
//
// Cells are read leniently (see trackvalues.h); a row is left out of a test
// only where a cell that test needs has no value, which the cell check
// reports on its own. Empty minutes (column 4) and an empty radii threshold
// (column 12) read as 0, which is how decks write "none". A model's aid is
// spared the test of radii above its maximum wind, which only an analyst's
// record can be held to (see TrackLimits::radiusAboveWindInAids).
class TrackCheck {
public:
    // The table must outlive the check and not change during run().
    TrackCheck(const DeckTable& table, const TrackLimits& limits);
    ~TrackCheck();
    TrackCheck(const TrackCheck&) = delete;
    TrackCheck& operator=(const TrackCheck&) = delete;

    // Runs every enabled kind and reports the findings in order of row, then
    // column; returns how many there were.
    std::size_t run(TrackReporter& reporter);

    // Bytes the grouping held during the last run (for measurements).
    std::size_t groupingBytes() const { return groupingBytes_; }

private:
    struct Entry;
    struct Track;
    struct RowValues;
    struct TimeValues;
    struct Previous;

    void collect(std::vector<Entry>& entries);
    void checkTrack(const std::vector<Entry>& entries, const Track& track);
    void checkDuplicates(const Entry* begin, const Entry* end);
    void checkForecastOrder(const Entry* begin, const Entry* end);
    TimeValues readTime(const Entry* begin, const Entry* end);
    void checkRadii(const std::vector<RowValues>& rows, bool radiusAboveWind);
    void checkOtherStorms();
    void checkBestTrackDistance(const std::vector<Entry>& entries, const Track& track, const TimeValues& time);
    void checkConsecutive(Previous& previous, const TimeValues& time, double hours);
    void add(const TrackFinding& finding) { findings_.push_back(finding); }
    bool on(TrackKind kind) const { return limits_.isEnabled(kind); }

    const DeckTable& table_;
    TrackLimits limits_;
    std::vector<Track> tracks_;
    std::vector<int> bestTrackOfStorm_; // track index of a storm's best track, -1 when none
    std::unordered_map<std::string, std::uint32_t> stormIds_; // "basin,number" to storm
    std::vector<std::uint32_t> stormRecords_; // records of each storm
    std::deque<TrackFinding> findings_; // grows without copying, unlike a vector
    std::vector<RowValues> rowScratch_;
    std::size_t groupingBytes_ = 0;
};

} // namespace galewright
