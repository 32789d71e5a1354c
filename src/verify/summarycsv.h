#pragma once

#include "verificationreporter.h"

#include <optional>
#include <string>

namespace galewright {

// The summary's csv, one form for `verify --format csv` and the window's
// export: a heading, then one line per aid and forecast hour, values to 0.1,
// an absent value empty, the skill column only with a reference. The aid is
// given as the caller shows it (UTF-8); lines have no line end.
class SummaryCsv {
public:
    static std::string heading(bool withSkill);
    static std::string line(const std::string& aid, const AidLeadSummary& summary, bool withSkill);

    // One decimal, rounded half away from zero here rather than by the C
    // library, whose ties differ between systems; a value that rounds to
    // zero prints without a minus sign.
    static std::string tenths(double value);
    static std::string tenths(const std::optional<double>& value);
    // A field quoted where it holds a comma, a quote or a line end.
    static std::string field(const std::string& text);
};

} // namespace galewright
