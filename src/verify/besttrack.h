#pragma once

#include "deckrecordconsumer.h"
#include "recordskips.h"
#include "stormkey.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace galewright {

// One time of a best track: the values of its first record (the 34-, 50-
// and 64-kt rows of a time are one point).
struct BestTrackPoint {
    std::int64_t minutes = 0; // since 1970-01-01 00:00
    double lat = 0;           // degrees, north positive
    double lon = 0;           // degrees, east positive
    int wind = 0;             // knots; 0 when not given
    int pressure = 0;         // hPa; 0 when not given
    std::string type;         // column 11, trimmed, in capitals
    std::size_t line = 0;     // of the first record, from 1

    bool wholeHour() const { return minutes % 60 == 0; }
    // Whether the type says the system was a cyclone then; JTWC's "XX" and
    // an empty type say nothing, so they count as one.
    bool cyclone() const;
};

// The best track of one storm, in time order, off-hour fixes included.
struct StormBestTrack {
    StormKey storm;
    std::vector<BestTrackPoint> points;

    // The point at a time, if the track has one.
    const BestTrackPoint* at(std::int64_t minutes) const;
    // The first point at a whole hour, where the track's motion can only be
    // taken forward.
    const BestTrackPoint* firstWholeHour() const;
};

// Gathers the best tracks of a deck: the records whose technique is BEST,
// one track per storm. Its time is the date-time plus the minutes of
// column 4. Hand it every record, then call finish().
class BestTrack : public DeckRecordConsumer {
public:
    bool takeRecord(std::span<const std::string_view> fields) override;
    void takeEmptyLine() override { ++line_; }

    // Orders every track by time and keeps the first record of each time.
    void finish();

    const std::vector<StormBestTrack>& storms() const { return storms_; }
    // Index into storms(), if the deck holds that storm's best track.
    std::optional<std::size_t> find(const StormKey& storm) const;
    bool empty() const { return storms_.empty(); }
    // BEST records without a readable storm, time or position.
    const RecordSkips& skips() const { return skips_; }

private:
    std::vector<StormBestTrack> storms_;
    RecordSkips skips_;
    std::size_t line_ = 0;
    std::size_t lastStorm_ = 0;
};

} // namespace galewright
