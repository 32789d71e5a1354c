#pragma once

#include "deckrecordconsumer.h"
#include "recordskips.h"
#include "stormkey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace galewright {

class BestTrack;

// One forecast of one aid: the values of the first record of its key (aid,
// storm, initial time, forecast hour); the later records of the key are its
// other wind-radii rows. Kept small, since a season's a-decks hold millions.
struct ForecastPoint {
    std::int32_t initHours = 0; // initial time, hours since 1970-01-01 00:00
    std::uint32_t line = 0;     // of the first record, from 1
    std::uint32_t aid = 0;      // index into ForecastPoints::aids()
    std::uint16_t storm = 0;    // index into BestTrack::storms()
    std::int16_t hour = 0;      // forecast hour, 0 or more
    std::int16_t latTenths = 0; // north positive
    std::int16_t lonTenths = 0; // east positive, -1800 to 1800
    std::int16_t wind = 0;      // knots; 0 when not given
    std::int16_t pressure = 0;  // hPa; 0 when not given

    double lat() const { return latTenths / 10.0; }
    double lon() const { return lonTenths / 10.0; }
    std::int64_t validMinutes() const { return (std::int64_t(initHours) + hour) * 60; }
};

// Gathers the forecast points of an a-deck for the storms a best track
// holds: records whose technique is neither empty nor BEST, with a forecast
// hour of 0 or more and a position. Every other record but BEST's is counted
// with its reason. Hand it every record, then call finish().
class ForecastPoints : public DeckRecordConsumer {
public:
    // `best` must be finished and outlive this object.
    explicit ForecastPoints(const BestTrack& best);
    ~ForecastPoints() override;

    bool takeRecord(std::span<const std::string_view> fields) override;
    void takeEmptyLine() override { ++line_; }

    // Orders the points by storm, initial time, forecast hour and aid, and
    // keeps the first record of each key.
    void finish();

    // The aids (techniques, GBK bytes) in the order the deck first names
    // them, those without a forecast point of a best-tracked storm included.
    const std::vector<std::string>& aids() const { return aids_; }
    std::optional<std::uint32_t> findAid(std::string_view aid) const;
    // Every point, in the order finish() gives them.
    std::span<const ForecastPoint> points() const { return points_; }
    // The points of one storm at one initial time, by forecast hour then aid.
    std::span<const ForecastPoint> pointsAt(std::uint16_t storm, std::int32_t initHours) const;

    const RecordSkips& skips() const { return skips_; }
    // The first storm of the deck the best track does not hold, when there
    // is one: with no point at all, the decks are of different storms.
    const std::optional<StormKey>& firstOtherStorm() const { return firstOtherStorm_; }

private:
    std::uint32_t aidIndex(std::string_view aid);
    void flushChunk();

    const BestTrack& best_;
    std::vector<std::string> aids_;
    std::unordered_map<std::string, std::uint32_t> aidIndex_;
    std::uint32_t lastAid_ = 0;
    // The storm of the record before, and where the best track holds it.
    bool lookedUp_ = false;
    StormKey lastStormKey_;
    std::optional<std::size_t> lastStorm_;
    // Points arrive in chunks so that gathering never holds two copies of
    // them, as a growing vector would while it moves.
    std::vector<std::unique_ptr<ForecastPoint[]>> chunks_;
    std::size_t inLastChunk_ = 0;
    std::vector<ForecastPoint> points_;
    RecordSkips skips_;
    std::optional<StormKey> firstOtherStorm_;
    std::size_t line_ = 0;
};

} // namespace galewright
