/*
 * Turns a-deck records into compact forecast points for the storms a finished BestTrack holds,
 * then sorts them for lookup. takeRecord checks each record column by column and counts the first
 * failing reason in skips_. It gives each technique an index in aids_, caches the best-track
 * lookup of the last storm, and appends the point to fixed-size chunks. finish() copies the chunks
 * into points_, sorts them and keeps one point per key. pointsAt() then answers by binary search,
 * so it needs finish() to have run after the last record.
 */
#include "forecastpoints.h"

#include "atcfcolumns.h"
#include "besttrack.h"
#include "textrules.h"
#include "trackvalues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace galewright {

namespace {

constexpr std::size_t kChunkPoints = 1 << 16;

// Columns are numbered from 1 as in the deck; a column past the end of a short record reads as
// empty, so a missing technique counts as kNoTechnique.
std::string_view field(std::span<const std::string_view> fields, std::size_t column)
{
    return column <= fields.size() ? fields[column - 1] : std::string_view();
}

// Unreadable, zero, negative or above-32767 cells all become 0, the value ForecastPoint keeps for
// a wind or pressure not given.
std::int16_t positiveOrZero(std::string_view cell)
{
    const auto value = trackNumber(cell);
    return value && *value > 0 && *value <= std::numeric_limits<std::int16_t>::max() ? static_cast<std::int16_t>(*value)
                                                                                     : std::int16_t(0);
}

// Compares storm, initial time, forecast hour and aid only; line and values are ignored, so
// whichever record is kept first wins.
bool sameKey(const ForecastPoint& a, const ForecastPoint& b)
{
    return a.storm == b.storm && a.initHours == b.initHours && a.hour == b.hour && a.aid == b.aid;
}

} // namespace

ForecastPoints::ForecastPoints(const BestTrack& best) : best_(best) {}

ForecastPoints::~ForecastPoints() = default;

std::optional<std::uint32_t> ForecastPoints::findAid(std::string_view aid) const
{
    const auto it = aidIndex_.find(std::string(aid));
    return it != aidIndex_.end() ? std::optional<std::uint32_t>(it->second) : std::nullopt;
}

// A new name gets the next index, the size of aids_ before it is appended, so aids_[i] and
// aidIndex_ agree; a name seen again keeps its first index.
std::uint32_t ForecastPoints::aidIndex(std::string_view aid)
{
    // The rows of one aid come together, so the last one found is nearly
    // always the one asked for.
    if (lastAid_ < aids_.size() && aids_[lastAid_] == aid)
        return lastAid_;
    const auto [it, added] = aidIndex_.try_emplace(std::string(aid), static_cast<std::uint32_t>(aids_.size()));
    if (added)
        aids_.emplace_back(aid);
    lastAid_ = it->second;
    return lastAid_;
}

bool ForecastPoints::takeRecord(std::span<const std::string_view> fields)
{
    // Counted before any check, so skipped and BEST records still advance it and a point's line is
    // its line in the file.
    ++line_;
    const std::string_view technique = field(fields, AtcfColumns::kTechnique);
    if (technique == "BEST")
        return true;
    if (technique.empty()) {
        skips_.add(SkipReason::kNoTechnique, line_);
        return true;
    }
    // Indexed before the storm checks, so aids whose records are all skipped still appear in
    // aids().
    const std::uint32_t aid = aidIndex(technique);
    const auto storm = StormKey::read(field(fields, AtcfColumns::kBasin), field(fields, AtcfColumns::kCycloneNumber));
    if (!storm) {
        skips_.add(SkipReason::kUnreadableStorm, line_);
        return true;
    }
    // Consecutive records mostly share a storm, so best_.find runs once per run of one storm;
    // lookedUp_ keeps a default StormKey from matching the first record.
    if (!lookedUp_ || lastStormKey_ != *storm) {
        lastStorm_ = best_.find(*storm);
        lastStormKey_ = *storm;
        lookedUp_ = true;
    }
    // A point names its storm in 16 bits; a b-deck of more storms than that
    // is no b-deck, and the storms past them go unverified.
    if (!lastStorm_ || *lastStorm_ > std::numeric_limits<std::uint16_t>::max()) {
        if (!firstOtherStorm_)
            firstOtherStorm_ = *storm;
        skips_.add(SkipReason::kOtherStorm, line_);
        return true;
    }
    const auto stamp = trackStamp(field(fields, AtcfColumns::kDateTime), {}, false);
    // initHours is stored in 32 bits, so a time whose hour count leaves that range is skipped as
    // unreadable rather than wrapped.
    const auto minutes = stamp ? stampMinutes(*stamp) : std::nullopt;
    if (!minutes || *minutes / 60 > std::numeric_limits<std::int32_t>::max() ||
        *minutes / 60 < std::numeric_limits<std::int32_t>::min()) {
        skips_.add(SkipReason::kUnreadableTime, line_);
        return true;
    }
    const auto hour = trackNumber(field(fields, AtcfColumns::kForecastHour));
    if (!hour || *hour > std::numeric_limits<std::int16_t>::max()) {
        skips_.add(SkipReason::kUnreadableHour, line_);
        return true;
    }
    if (*hour < 0) {
        skips_.add(SkipReason::kNegativeHour, line_);
        return true;
    }
    const auto position = trackPosition(field(fields, AtcfColumns::kLatitude), field(fields, AtcfColumns::kLongitude));
    if (!position) {
        skips_.add(SkipReason::kNoPosition, line_);
        return true;
    }
    ForecastPoint point;
    point.initHours = static_cast<std::int32_t>(*minutes / 60);
    point.line = static_cast<std::uint32_t>(std::min<std::size_t>(line_, std::numeric_limits<std::uint32_t>::max()));
    point.aid = aid;
    point.storm = static_cast<std::uint16_t>(*lastStorm_);
    point.hour = static_cast<std::int16_t>(*hour);
    // Tenths of a degree, rounded half away from zero: 25.3 N gives 253 and 75.6 W (-75.6) gives
    // -756.
    point.latTenths = static_cast<std::int16_t>(std::lround(position->lat * 10));
    point.lonTenths = static_cast<std::int16_t>(std::lround(position->lon * 10));
    point.wind = positiveOrZero(field(fields, AtcfColumns::kMaxWind));
    point.pressure = positiveOrZero(field(fields, AtcfColumns::kPressure));
    // The wind-radii rows of a key follow its first record: they add nothing.
    if (!chunks_.empty() && inLastChunk_ > 0 && sameKey(chunks_.back()[inLastChunk_ - 1], point))
        return true;
    // A full or absent chunk gets a new fixed block; stored points never move, as they would in a
    // growing vector.
    if (chunks_.empty() || inLastChunk_ == kChunkPoints) {
        chunks_.push_back(std::make_unique<ForecastPoint[]>(kChunkPoints));
        inLastChunk_ = 0;
    }
    chunks_.back()[inLastChunk_++] = point;
    return true;
}

void ForecastPoints::finish()
{
    // Points of an earlier finish() stay: records handed on after it join them.
    const std::size_t added = chunks_.empty() ? 0 : (chunks_.size() - 1) * kChunkPoints + inLastChunk_;
    // With three chunks and 10 points in the last, added is 2 * 65536 + 10 = 131082; each chunk is
    // freed as soon as it is copied.
    points_.reserve(points_.size() + added);
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        const std::size_t count = c + 1 == chunks_.size() ? inLastChunk_ : kChunkPoints;
        points_.insert(points_.end(), chunks_[c].get(), chunks_[c].get() + count);
        chunks_[c].reset();
    }
    chunks_.clear();
    inLastChunk_ = 0;
    // The line breaks ties, so the first record of a key comes first without
    // a stable sort's buffer.
    std::sort(points_.begin(), points_.end(), [](const ForecastPoint& a, const ForecastPoint& b) {
        if (a.storm != b.storm)
            return a.storm < b.storm;
        if (a.initHours != b.initHours)
            return a.initHours < b.initHours;
        if (a.hour != b.hour)
            return a.hour < b.hour;
        if (a.aid != b.aid)
            return a.aid < b.aid;
        return a.line < b.line;
    });
    // After the sort the records of a key are adjacent with the lowest line first, so unique keeps
    // each key's first record.
    points_.erase(std::unique(points_.begin(), points_.end(), sameKey), points_.end());
}

std::span<const ForecastPoint> ForecastPoints::pointsAt(std::uint16_t storm, std::int32_t initHours) const
{
    // Both comparators look only at storm, then initial time, the leading keys of finish()'s
    // order, so the bounds enclose every hour and aid of that pair, or nothing.
    const auto before = [](const ForecastPoint& p, std::pair<std::uint16_t, std::int32_t> key) {
        return p.storm != key.first ? p.storm < key.first : p.initHours < key.second;
    };
    const auto after = [](std::pair<std::uint16_t, std::int32_t> key, const ForecastPoint& p) {
        return key.first != p.storm ? key.first < p.storm : key.second < p.initHours;
    };
    const auto key = std::make_pair(storm, initHours);
    const auto first = std::lower_bound(points_.begin(), points_.end(), key, before);
    const auto last = std::upper_bound(first, points_.end(), key, after);
    return {first, last};
}

} // namespace galewright
