#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace galewright {

// One forecast point that verified, with the best-track point at its valid
// time. Positions in degrees (north and east positive, longitudes -180 to
// 180), distances in nautical miles, winds in knots, pressures in hPa.
struct VerifiedPair {
    std::string_view aid;      // GBK bytes, valid while the forecast points live
    std::uint32_t aidIndex = 0;
    std::uint16_t storm = 0;   // index into BestTrack::storms()
    std::int64_t init = 0;     // initial time as YYYYMMDDHH
    int hour = 0;              // forecast hour
    std::int64_t valid = 0;    // valid time as YYYYMMDDHH
    std::uint32_t line = 0;    // of the forecast's first record
    double forecastLat = 0;
    double forecastLon = 0;
    double bestLat = 0;
    double bestLon = 0;
    double trackNm = 0;
    // None where the best track's motion is unknown or zero.
    std::optional<double> alongNm;
    std::optional<double> crossNm;
    std::optional<int> forecastWind; // none when not above 0
    std::optional<int> bestWind;
    std::optional<int> windError; // forecast minus best, where both are given
    std::optional<int> forecastPressure;
    std::optional<int> bestPressure;
    std::optional<int> pressureError;
};

// The summary of one aid at one forecast hour. Each mean has its own count;
// a mean over no case is none.
struct AidLeadSummary {
    std::string_view aid;
    std::uint32_t aidIndex = 0;
    int hour = 0;
    std::uint32_t cases = 0; // verified cases, the count of the track error
    std::optional<double> trackNm;
    std::uint32_t motionCases = 0; // cases with along- and cross-track errors
    std::optional<double> alongNm;
    std::optional<double> crossNm;
    std::uint32_t windCases = 0;
    std::optional<double> windBias;
    std::optional<double> windAbsError;
    std::uint32_t pressureCases = 0;
    std::optional<double> pressureBias;
    std::optional<double> pressureAbsError;
    // Against the reference aid, on the cases both verified: the count and
    // 100 * (reference's mean - this aid's mean) / reference's mean of the
    // track error; none without a reference or a common case.
    std::uint32_t skillCases = 0;
    std::optional<double> skill;
};

// What the verification tells its user; it composes no sentence, the
// window and the command line word it.
class VerificationReporter {
public:
    virtual ~VerificationReporter() = default;
    // Each verified point of a chosen aid, by storm, initial time, forecast
    // hour and aid; only asked for when wantsPairs() says so.
    virtual bool wantsPairs() const { return false; }
    virtual void reportPair(const VerifiedPair&) {}
    // Each chosen aid at each forecast hour at which it has a forecast
    // point, by aid in the chosen order, then forecast hour.
    virtual void reportSummary(const AidLeadSummary& summary) = 0;
};

} // namespace galewright
