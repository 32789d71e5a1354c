#pragma once

#include "trackfinding.h"

#include <string>

namespace galewright {

// A track finding in English words for the command line, without the kind
// and the place (the caller prints "FILE:ROW:COLUMN: kind " before it), e.g.
// "moves 75 kt from row 12 (450 nm in 6 h); limit 60 kt". ASCII only.
std::string trackFindingText(const TrackFinding& finding);

} // namespace galewright
