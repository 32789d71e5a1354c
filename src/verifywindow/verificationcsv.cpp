#include "verificationcsv.h"

#include "gbkcodec.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace galewright {

namespace {

// Rounded half away from zero here, not by the C library, whose ties
// differ between systems: the file matches the command line's.
std::string tenths(const std::optional<double>& value)
{
    if (!value)
        return {};
    double rounded = std::round(*value * 10) / 10;
    if (rounded == 0)
        rounded = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", rounded);
    return text;
}

std::string csvText(const std::string& utf8)
{
    if (utf8.find_first_of(",\"\r\n") == std::string::npos)
        return utf8;
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string summaryCsv(const std::vector<AidLeadSummary>& summaries, bool withSkill)
{
    std::string csv = "aid,lead,n,track_nm,along_nm,cross_nm,n_vmax,vmax_bias,vmax_mae,n_mslp,mslp_bias";
    csv += withSkill ? ",skill\n" : "\n";
    for (const AidLeadSummary& s : summaries) {
        const std::array<std::string, 9> values = {
            std::to_string(s.cases),       tenths(s.trackNm),    tenths(s.alongNm),
            tenths(s.crossNm),             std::to_string(s.windCases), tenths(s.windBias),
            tenths(s.windAbsError),        std::to_string(s.pressureCases), tenths(s.pressureBias)};
        csv += csvText(GbkCodec::toUtf8(s.aid)) + "," + std::to_string(s.hour);
        for (const std::string& value : values)
            csv += "," + value;
        if (withSkill)
            csv += "," + tenths(s.skill);
        csv += "\n";
    }
    return csv;
}

} // namespace galewright
