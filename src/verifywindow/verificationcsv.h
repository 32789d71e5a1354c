#pragma once

#include "verificationreporter.h"

#include <optional>
#include <string>
#include <vector>

namespace galewright {

// The summaries as the command line's `verify --format csv` writes them:
// a heading, then one line per aid and forecast hour, values to 0.1, an
// absent value empty, the skill column only with a reference. UTF-8.
std::string summaryCsv(const std::vector<AidLeadSummary>& summaries, bool withSkill);

} // namespace galewright
