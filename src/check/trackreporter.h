#pragma once

#include "trackfinding.h"

namespace galewright {

// Receives the track checks' findings, in the order of their rows (then
// columns); the finding is valid only during the call.
class TrackReporter {
public:
    virtual ~TrackReporter() = default;
    virtual void report(const TrackFinding& finding) = 0;
};

} // namespace galewright
