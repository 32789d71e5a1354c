#pragma once

#include "checkreporter.h"

#include <cstdint>
#include <optional>

namespace galewright {

// What a check run tells its caller when it ends: whether the reporter
// stopped it, and how many violations it reported.
struct CheckOutcome {
    bool cancelled = false;
    // A signed 32-bit count that wraps rather than overflows; the count so
    // far when the run was stopped, which a window does not show.
    std::int32_t errorCount = 0;

    // Of a run that went to its end while it compared its profile with
    // another (setComparedProfile): how many violations the same run would
    // have reported under that profile, and whether the deck holds forecast
    // aids (a technique other than BEST).
    struct Compared {
        std::int64_t errorCount = 0;
        bool forecastAids = false;
    };
    std::optional<Compared> compared;

    // Whether a deck of forecast aids would give fewer reports under the
    // compared profile: then someone who checked it under the profile in
    // force is better told of the other.
    bool comparedProfileReportsFewer() const
    {
        return compared && compared->forecastAids && compared->errorCount < errorCount;
    }

    // Counts the violation before the reporter sees it, and hands it over;
    // whether the run goes on.
    bool report(CheckReporter& reporter, const CheckViolation& violation)
    {
        errorCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(errorCount) + 1u);
        return reporter.report(violation) == CheckAnswer::kContinue;
    }
};

} // namespace galewright
