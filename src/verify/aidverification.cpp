/*
 * Scores a-deck forecast points against the best track and rolls the scores into summaries for
 * each aid at each forecast hour. run chooses the aids and their report order, then walks the
 * forecast points one case at a time, a case being a run of adjacent points that share storm,
 * initial time and hour. verify turns each point into a pair of errors, and these are summed by
 * aid slot and hour. Both source objects are only read; summaries_ is rebuilt by each run and ends
 * in the order the reporter saw.
 */
#include "aidverification.h"

#include "besttrack.h"
#include "forecastpoints.h"
#include "trackvalues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>

namespace galewright {

namespace {

// Six hours in minutes, the span over which the storm's motion is measured.
constexpr std::int64_t kMotionMinutes = 6 * 60;

// Running sums of one aid at one forecast hour.
struct Sums {
    // Every verified pair counts here; each other counter counts only the pairs that carry its
    // error, so each mean divides by its own count.
    std::uint32_t cases = 0;
    double track = 0;
    std::uint32_t motionCases = 0;
    double along = 0;
    double cross = 0;
    std::uint32_t windCases = 0;
    double wind = 0;
    double windAbs = 0;
    std::uint32_t pressureCases = 0;
    double pressure = 0;
    double pressureAbs = 0;
    std::uint32_t skillCases = 0;
    double skillOwn = 0;
    double skillReference = 0;

    void add(const VerifiedPair& pair)
    {
        ++cases;
        track += pair.trackNm;
        // verify sets along and cross together, so this one test covers both.
        if (pair.alongNm) {
            ++motionCases;
            along += *pair.alongNm;
            cross += *pair.crossNm;
        }
        if (pair.windError) {
            ++windCases;
            wind += *pair.windError;
            windAbs += std::abs(*pair.windError);
        }
        if (pair.pressureError) {
            ++pressureCases;
            pressure += *pair.pressureError;
            pressureAbs += std::abs(*pair.pressureError);
        }
    }
};

std::optional<double> mean(double sum, std::uint32_t count)
{
    // No cases gives no value, rather than a zero that would read as a perfect score.
    return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
}

// East and north displacement in nautical miles from one position to
// another, on the plane of their mean latitude; across the date line the
// short way.
void displacement(double fromLat, double fromLon, double toLat, double toLon, double& east, double& north)
{
    // Example: from 179 to -179 gives -358, which becomes +2, two degrees east across the date
    // line.
    double dLon = toLon - fromLon;
    if (dLon > 180)
        dLon -= 360;
    else if (dLon < -180)
        dLon += 360;
    const double meanLat = (fromLat + toLat) / 2 * std::numbers::pi / 180;
    // Sixty nautical miles to a degree of latitude, with a degree of longitude shrunk by the
    // cosine of the latitude: two degrees at the equator is 120 nm east.
    east = 60 * dLon * std::cos(meanLat);
    north = 60 * (toLat - fromLat);
}

// Zero or less reads as not given; the best track stores any unreadable or non-positive value as
// 0.
std::optional<int> given(int value) { return value > 0 ? std::optional<int>(value) : std::nullopt; }

// Days since 1970-01-01 to a civil date (Howard Hinnant's method).
void civilFromDays(std::int64_t z, std::int64_t& year, unsigned& month, unsigned& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // The internal year starts in March, so January and February belong to the next civil year.
    year = static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

AidVerification::AidVerification(const BestTrack& best, const ForecastPoints& forecasts)
    : best_(best), forecasts_(forecasts)
{
}

std::int64_t AidVerification::stampOfHours(std::int64_t hours)
{
    // Floor division, so a time before 1970 lands on the day before: hours -1 gives days -1 and
    // hour 23, stamped 1969123123, while hours 30 gives 1970010206.
    const std::int64_t days = hours >= 0 ? hours / 24 : (hours - 23) / 24;
    const std::int64_t hour = hours - days * 24;
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days, year, month, day);
    return ((year * 100 + month) * 100 + day) * 100 + hour;
}

std::optional<VerifiedPair> AidVerification::verify(const ForecastPoint& point, bool allStages) const
{
    // point.storm is used directly as an index into the best track's storms, so it must be a valid
    // index there.
    const StormBestTrack& track = best_.storms()[point.storm];
    // Both lookups need an exact time match; a forecast valid between best-track times does not
    // verify.
    const BestTrackPoint* atInit = track.at(std::int64_t(point.initHours) * 60);
    const BestTrackPoint* atValid = track.at(point.validMinutes());
    if (!atInit || !atValid)
        return std::nullopt;
    // Without allStages both ends must be cyclone stages, so a point valid after the storm has
    // left those stages is dropped.
    if (!allStages && (!atInit->cyclone() || !atValid->cyclone()))
        return std::nullopt;

    VerifiedPair pair;
    pair.aid = forecasts_.aids()[point.aid];
    pair.aidIndex = point.aid;
    pair.storm = point.storm;
    pair.init = stampOfHours(point.initHours);
    pair.hour = point.hour;
    // The forecast hour is added to the initial hours before the date conversion, so a valid time
    // past midnight rolls the date.
    pair.valid = stampOfHours(std::int64_t(point.initHours) + point.hour);
    pair.line = point.line;
    pair.forecastLat = point.lat();
    pair.forecastLon = point.lon();
    pair.bestLat = atValid->lat;
    pair.bestLon = atValid->lon;
    pair.trackNm = greatCircleNm(pair.bestLat, pair.bestLon, pair.forecastLat, pair.forecastLon);

    // The storm's motion over the six hours before the valid time; at the
    // track's first whole hour there is no before, so the six hours after.
    const BestTrackPoint* from = nullptr;
    const BestTrackPoint* to = nullptr;
    // Comparing the pointers works because both come from the same storm's point vector.
    if (atValid == track.firstWholeHour()) {
        from = atValid;
        to = track.at(atValid->minutes + kMotionMinutes);
    } else {
        from = track.at(atValid->minutes - kMotionMinutes);
        to = atValid;
    }
    // When either end is missing, along and cross stay unset, and the pair still counts for track
    // error.
    if (from && to) {
        double motionEast = 0;
        double motionNorth = 0;
        displacement(from->lat, from->lon, to->lat, to->lon, motionEast, motionNorth);
        const double speed = std::hypot(motionEast, motionNorth);
        // A storm that did not move gives no direction to project on, and this test keeps the
        // division below away from a zero speed.
        if (speed > 0) {
            double east = 0;
            double north = 0;
            // Example: motion due north (east 0, north 60) and a forecast 30 nm east of the best
            // position give along 0 and cross (30·60 − 0·0)/60 = 30, to the right.
            displacement(pair.bestLat, pair.bestLon, pair.forecastLat, pair.forecastLon, east, north);
            // The error is projected onto the motion's unit vector, so a positive value means the
            // forecast lies ahead of the storm.
            pair.alongNm = (east * motionEast + north * motionNorth) / speed;
            // The right of the motion is the motion turned clockwise.
            pair.crossNm = (east * motionNorth - north * motionEast) / speed;
        }
    }

    pair.forecastWind = given(point.wind);
    pair.bestWind = given(atValid->wind);
    // The errors are forecast minus best, so a positive wind error is a wind forecast too high;
    // both values must be given.
    if (pair.forecastWind && pair.bestWind)
        pair.windError = *pair.forecastWind - *pair.bestWind;
    pair.forecastPressure = given(point.pressure);
    pair.bestPressure = given(atValid->pressure);
    if (pair.forecastPressure && pair.bestPressure)
        pair.pressureError = *pair.forecastPressure - *pair.bestPressure;
    return pair;
}

void AidVerification::run(const VerificationOptions& options, VerificationReporter& reporter)
{
    // Cleared first, so that summaries() holds only this run.
    summaries_.clear();
    const std::vector<std::string>& aids = forecasts_.aids();
    // The chosen aids by their place in the report; -1 for the others.
    std::vector<int> slotOfAid(aids.size(), -1);
    std::vector<std::uint32_t> chosen;
    // A repeated name keeps its first slot: aids {B, A, B} give B slot 0 and A slot 1.
    const auto choose = [&](std::uint32_t aid) {
        if (slotOfAid[aid] < 0) {
            slotOfAid[aid] = static_cast<int>(chosen.size());
            chosen.push_back(aid);
        }
    };
    if (options.aids.empty()) {
        for (std::uint32_t aid = 0; aid < aids.size(); ++aid)
            choose(aid);
    } else {
        for (const auto& name : options.aids)
            if (const auto aid = forecasts_.findAid(name))
                choose(*aid);
    }
    // No aid has this index, so without a reference nothing matches it.
    constexpr std::uint32_t kNoAid = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t reference = kNoAid;
    // An unknown reference name behaves as if no reference had been given.
    if (options.reference)
        reference = forecasts_.findAid(*options.reference).value_or(kNoAid);
    // Homogeneous cases need every chosen aid and the reference.
    std::size_t required = chosen.size();
    // In a homogeneous case the reference needs a verified point of its own only when it is not
    // already one of the chosen aids.
    if (reference != kNoAid && slotOfAid[reference] < 0)
        ++required;

    const std::span<const ForecastPoint> points = forecasts_.points();
    // Sums only where a chosen aid has a point: a table of every aid by
    // every hour would grow with the product of two things a deck may hold
    // many of.
    std::unordered_map<std::uint64_t, Sums> sums;
    const auto sumsOf = [&](std::uint32_t aid, int hour) -> Sums& {
        // The key puts the slot above a 16-bit hour, so sorting the keys orders them by slot and
        // then by hour: slot 2, hour 48 gives 131120.
        return sums[std::uint64_t(static_cast<std::uint32_t>(slotOfAid[aid])) << 16 | static_cast<std::uint16_t>(hour)];
    };

    const bool wantsPairs = reporter.wantsPairs();
    std::vector<VerifiedPair> verified;
    for (std::size_t first = 0; first < points.size();) {
        // One case: the points of one storm, initial time and forecast hour.
        std::size_t last = first + 1;
        // Only neighbours are compared, so the points of one case must lie together in points(); a
        // case split apart is scored as two cases.
        while (last < points.size() && points[last].storm == points[first].storm &&
               points[last].initHours == points[first].initHours && points[last].hour == points[first].hour)
            ++last;
        verified.clear();
        std::size_t requiredVerified = 0;
        const VerifiedPair* referencePair = nullptr;
        for (std::size_t i = first; i < last; ++i) {
            const ForecastPoint& point = points[i];
            const bool isChosen = slotOfAid[point.aid] >= 0;
            const bool isReference = point.aid == reference;
            if (!isChosen && !isReference)
                continue;
            // An aid's hour is summarized once it has a point there, even
            // one that verifies nowhere.
            if (isChosen)
                sumsOf(point.aid, point.hour);
            // Reference points are verified too, so the reference's error is at hand for skill
            // even when the reference is not chosen.
            if (auto pair = verify(point, options.allStages)) {
                ++requiredVerified;
                verified.push_back(std::move(*pair));
            }
        }
        first = last;
        // In homogeneous mode a case short of verified points is dropped whole, but the sum
        // entries made above remain, so those hours are still summarized.
        if (options.homogeneous && requiredVerified < required)
            continue;
        // When several reference points verify in one case, the last one is used; the pointer into
        // verified is valid only until the next case clears the vector.
        for (const VerifiedPair& pair : verified)
            if (pair.aidIndex == reference)
                referencePair = &pair;
        for (const VerifiedPair& pair : verified) {
            // The reference's own pair is summed and reported only when the reference is also a
            // chosen aid.
            if (slotOfAid[pair.aidIndex] < 0)
                continue;
            Sums& aidSums = sumsOf(pair.aidIndex, pair.hour);
            aidSums.add(pair);
            // The skill sums add the reference's error from the same case as each of the aid's
            // errors, so both totals cover the same cases.
            if (referencePair) {
                ++aidSums.skillCases;
                aidSums.skillOwn += pair.trackNm;
                aidSums.skillReference += referencePair->trackNm;
            }
            if (wantsPairs)
                reporter.reportPair(pair);
        }
    }

    // By the chosen order, then by forecast hour: the key's order.
    std::vector<std::uint64_t> keys;
    keys.reserve(sums.size());
    for (const auto& entry : sums)
        keys.push_back(entry.first);
    // unordered_map iterates in no fixed order, hence the sort.
    std::sort(keys.begin(), keys.end());
    for (const std::uint64_t key : keys) {
        // operator[] finds an existing entry here, since every key was taken from the map.
        const Sums& s = sums[key];
        const auto slot = static_cast<std::size_t>(key >> 16);
        AidLeadSummary summary;
        summary.aid = aids[chosen[slot]];
        summary.aidIndex = chosen[slot];
        summary.hour = static_cast<int>(key & 0xFFFF);
        summary.cases = s.cases;
        summary.trackNm = mean(s.track, s.cases);
        summary.motionCases = s.motionCases;
        summary.alongNm = mean(s.along, s.motionCases);
        summary.crossNm = mean(s.cross, s.motionCases);
        summary.windCases = s.windCases;
        summary.windBias = mean(s.wind, s.windCases);
        summary.windAbsError = mean(s.windAbs, s.windCases);
        summary.pressureCases = s.pressureCases;
        summary.pressureBias = mean(s.pressure, s.pressureCases);
        summary.pressureAbsError = mean(s.pressureAbs, s.pressureCases);
        summary.skillCases = s.skillCases;
        // Skill is the percent by which the aid's total track error undercuts the reference's: a
        // reference total of 200 nm and an aid total of 150 nm give 25. A zero reference total
        // leaves it unset.
        if (s.skillCases > 0 && s.skillReference > 0)
            summary.skill = 100 * (s.skillReference - s.skillOwn) / s.skillReference;
        summaries_.push_back(summary);
        reporter.reportSummary(summary);
    }
}

} // namespace galewright
