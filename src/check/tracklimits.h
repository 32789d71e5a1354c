#pragma once

#include "trackfinding.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace galewright {

// A Track.set value that is not a usable number; its default stays in force.
struct TrackLimitProblem {
    std::string section;
    std::string key;
    std::string value; // as written (GBK)
};

// The limits of the track checks, read from Track.set beside the executable:
// an INI file with one section per kind (named as trackKindName), each with
// `Enabled` (0 turns the kind off) and the kind's limits. A missing file,
// section or key means the default.
struct TrackLimits {
    static constexpr const char* kFileName = "Track.set";

    std::array<bool, kTrackKindCount> enabled = allEnabled(); // indexed by TrackKind

    double speedKnots = 60;               // [motion] Speed
    double bestTrackDistanceNm = 120;     // [motion] BestTrackDistance
    double windChangeKnots = 40;          // [intensity] WindChange, per WindChangeHours
    double windChangeHours = 6;           // [intensity] WindChangeHours
    double windChangeFloorKnots = 20;     // [intensity] WindChangeFloor: allowed however short the time
    double pressureWindRiseKnots = 10;    // [intensity] PressureWindRise
    // [radii] AnalystTechniques: techniques (upper case) an analyst writes;
    // every other technique is a model's aid.
    std::vector<std::string> analystTechniques{"BEST", "CARQ", "WRNG", "OFCL", "OFCI", "JTWC"};
    bool radiusAboveWindInAids = false;   // [radii] RadiusAboveWindInAids
    double oneStormPercent = 80;          // [identity] OneStormShare: percent of the records

    // Whether the records of `technique` (any case) are an analyst's rather than an aid's.
    bool isAnalystTechnique(std::string_view technique) const;

    bool isEnabled(TrackKind kind) const { return enabled[static_cast<std::size_t>(kind)]; }

    // Reads `path`; values that are not numbers of the allowed range are
    // listed in `problems` (when given) and keep their defaults.
    static TrackLimits load(const std::string& path, std::vector<TrackLimitProblem>* problems = nullptr);
    // Track.set in the settings directory `directory`.
    static TrackLimits loadFrom(const std::string& directory, std::vector<TrackLimitProblem>* problems = nullptr);

private:
    static constexpr std::array<bool, kTrackKindCount> allEnabled()
    {
        std::array<bool, kTrackKindCount> all{};
        all.fill(true);
        return all;
    }
};

} // namespace galewright
