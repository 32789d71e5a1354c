/*
 * Builds the summary's csv text: a fixed heading, and for each AidLeadSummary a line of aid, hour
 * and nine values formatted by tenths(), whose order must match kColumns.
 */
#include "summarycsv.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace galewright {

namespace {

const std::array<const char*, 11> kColumns = {"aid",    "lead",      "n",        "track_nm", "along_nm", "cross_nm",
                                              "n_vmax", "vmax_bias", "vmax_mae", "n_mslp",   "mslp_bias"};

} // namespace

std::string SummaryCsv::heading(bool withSkill)
{
    std::string text;
    for (const char* column : kColumns)
        text += std::string(text.empty() ? "" : ",") + column;
    return withSkill ? text + ",skill" : text;
}

std::string SummaryCsv::line(const std::string& aid, const AidLeadSummary& s, bool withSkill)
{
    const std::array<std::string, 9> values = {
        std::to_string(s.cases),        tenths(s.trackNm),  tenths(s.alongNm),
        tenths(s.crossNm),              std::to_string(s.windCases), tenths(s.windBias),
        tenths(s.windAbsError),         std::to_string(s.pressureCases), tenths(s.pressureBias)};
    std::string text = field(aid) + "," + std::to_string(s.hour);
    for (const std::string& value : values)
        text += "," + value;
    if (withSkill)
        text += "," + tenths(s.skill);
    return text;
}

std::string SummaryCsv::tenths(double value)
{
    // Scaling before std::round makes ties go away from zero: 0.25 becomes 2.5, rounds to 3 and
    // prints 0.3; -0.04 becomes -0.0, which the next line turns to 0.0.
    value = std::round(value * 10) / 10;
    if (value == 0)
        value = 0; // -0.0 becomes 0.0
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string SummaryCsv::tenths(const std::optional<double>& value) { return value ? tenths(*value) : std::string(); }

std::string SummaryCsv::field(const std::string& text)
{
    // Other fields pass unchanged; a quoted field doubles each quote, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace galewright
