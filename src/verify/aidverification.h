#pragma once

#include "verificationreporter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace galewright {

class BestTrack;
class ForecastPoints;
struct ForecastPoint;

struct VerificationOptions {
    // The aids to verify, in the order to report them; empty means every
    // aid of the deck in the deck's order. Names the deck lacks are left out.
    std::vector<std::string> aids;
    // Only the cases (storm, initial time, forecast hour) that every chosen
    // aid, and the reference, verified.
    bool homogeneous = false;
    // The aid whose track error the skill is measured against.
    std::optional<std::string> reference;
    // Verify at every stage, disturbances and remnants included.
    bool allStages = false;
};

// Scores the forecast points of an a-deck against the best track: each
// point verifies when the best track has a point at its initial and at its
// valid time (whole hours), both of a cyclone unless every stage is asked
// for. It reports each verified pair and then the summary of each chosen aid
// at each forecast hour.
class AidVerification {
public:
    // Both must be finished and outlive this object.
    AidVerification(const BestTrack& best, const ForecastPoints& forecasts);

    void run(const VerificationOptions& options, VerificationReporter& reporter);
    // The summaries of the last run, in the order they were reported.
    const std::vector<AidLeadSummary>& summaries() const { return summaries_; }

    // The pair of one forecast point, when it verifies.
    std::optional<VerifiedPair> verify(const ForecastPoint& point, bool allStages) const;

    // YYYYMMDDHH of a time given in hours since 1970-01-01 00:00.
    static std::int64_t stampOfHours(std::int64_t hours);

private:
    const BestTrack& best_;
    const ForecastPoints& forecasts_;
    std::vector<AidLeadSummary> summaries_;
};

} // namespace galewright
