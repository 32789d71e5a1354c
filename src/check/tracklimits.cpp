#include "tracklimits.h"

#include "inifile.h"
#include "settingsdirectory.h"
#include "textrules.h"

#include <charconv>
#include <cmath>

namespace galewright {

namespace {

// A plain decimal number ("60", "7.5"); anything else is refused rather than
// read as 0, which would silently switch a check to "everything fails".
bool parseNumber(std::string_view text, double& out)
{
    text = trimBlanksView(text);
    if (text.empty())
        return false;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.')
            return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

class Reader {
public:
    Reader(const IniFile& ini, std::vector<TrackLimitProblem>* problems) : ini_(ini), problems_(problems) {}

    // A missing key keeps the default; a bad or non-positive one is named.
    void positive(const char* section, const char* key, double& target)
    {
        const std::string text = ini_.value(section, key);
        if (text.empty())
            return;
        double value = 0;
        if (parseNumber(text, value) && value > 0)
            target = value;
        else
            complain(section, key, text);
    }

    void flag(const char* section, bool& target)
    {
        const std::string text = trimBlanks(ini_.value(section, "Enabled"));
        if (text.empty())
            return;
        if (text == "0" || text == "1")
            target = text == "1";
        else
            complain(section, "Enabled", text);
    }

private:
    void complain(const char* section, const char* key, const std::string& text)
    {
        if (problems_)
            problems_->push_back({section, key, text});
    }

    const IniFile& ini_;
    std::vector<TrackLimitProblem>* problems_;
};

} // namespace

TrackLimits TrackLimits::load(const std::string& path, std::vector<TrackLimitProblem>* problems)
{
    const IniFile ini = IniFile::load(path);
    Reader reader(ini, problems);
    TrackLimits limits;
    for (std::size_t k = 0; k < limits.enabled.size(); ++k)
        reader.flag(std::string(trackKindName(static_cast<TrackKind>(k))).c_str(), limits.enabled[k]);
    reader.positive("motion", "Speed", limits.speedKnots);
    reader.positive("motion", "BestTrackDistance", limits.bestTrackDistanceNm);
    reader.positive("intensity", "WindChange", limits.windChangeKnots);
    reader.positive("intensity", "WindChangeHours", limits.windChangeHours);
    reader.positive("intensity", "PressureWindRise", limits.pressureWindRiseKnots);
    return limits;
}

TrackLimits TrackLimits::loadFrom(const std::string& directory, std::vector<TrackLimitProblem>* problems)
{
    return load(joinPath(directory, kFileName), problems);
}

} // namespace galewright
