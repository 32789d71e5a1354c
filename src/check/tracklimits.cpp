/*
 * Fills a TrackLimits from an INI file. load starts from the struct's defaults and passes each key
 * through a Reader. The Reader overwrites a field only when the written value is acceptable;
 * otherwise it records the section, key and raw text as a problem. The per-kind Enabled flags are
 * read first, in TrackKind order, then the numeric limits and the technique list, and loadFrom
 * only joins the directory with the fixed file name.
 */
#include "tracklimits.h"

#include "inifile.h"
#include "settingsdirectory.h"
#include "textrules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace galewright {

namespace {

// A plain decimal number ("60", "7.5"); anything else is refused rather than
// read as 0, which would silently switch a check to "everything fails".
bool parseNumber(std::string_view text, double& out)
{
    // Blanks around the value are allowed, but the character test admits only digits and dots, so
    // a sign, an exponent, "inf", "nan" or a comma is refused before from_chars sees it.
    text = trimBlanksView(text);
    if (text.empty())
        return false;
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '.')
            return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Requiring end to reach the last character refuses partial reads such as "1.2.3", where
    // from_chars stops at the second dot; a lone "." fails with an error.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

class Reader {
public:
    // Holds the INI by reference, so the reader must not outlive it; with a null problems pointer,
    // bad values are dropped without a report and still keep their defaults.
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

    // A share in percent: above 0, at most 100.
    void percent(const char* section, const char* key, double& target)
    {
        const std::string text = ini_.value(section, key);
        if (text.empty())
            return;
        double value = 0;
        if (parseNumber(text, value) && value > 0 && value <= 100)
            target = value;
        else
            complain(section, key, text);
    }

    void flag(const char* section, const char* key, bool& target)
    {
        const std::string text = trimBlanks(ini_.value(section, key));
        if (text.empty())
            return;
        // Only the exact texts 0 and 1 count after trimming; "true" or "yes" is recorded as a
        // problem.
        if (text == "0" || text == "1")
            target = text == "1";
        else
            complain(section, key, text);
    }

    // Names separated by commas or blanks; a value that names none keeps the default.
    void names(const char* section, const char* key, std::vector<std::string>& target)
    {
        const std::string text = ini_.value(section, key);
        std::vector<std::string> found;
        std::string name;
        // The appended comma flushes the last name, so "best, carq" yields BEST and CARQ; runs of
        // separators produce no empty names.
        for (const char c : text + ",") {
            if (c == ',' || c == ' ' || c == '\t') {
                if (!name.empty())
                    found.push_back(upperAscii(name));
                name.clear();
            } else {
                name.push_back(c);
            }
        }
        // A found list replaces the default list whole rather than extending it. A value of only
        // separators, such as ",", is reported, while a blank value keeps the default without a
        // report.
        if (!found.empty())
            target = std::move(found);
        else if (!trimBlanks(text).empty())
            complain(section, key, text);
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
    // The section name for each kind comes from trackKindName, so each enabled entry is read from
    // the section of the kind at its index.
    for (std::size_t k = 0; k < limits.enabled.size(); ++k)
        reader.flag(std::string(trackKindName(static_cast<TrackKind>(k))).c_str(), "Enabled", limits.enabled[k]);
    reader.positive("motion", "Speed", limits.speedKnots);
    reader.positive("motion", "BestTrackDistance", limits.bestTrackDistanceNm);
    reader.positive("intensity", "WindChange", limits.windChangeKnots);
    reader.positive("intensity", "WindChangeHours", limits.windChangeHours);
    reader.positive("intensity", "WindChangeFloor", limits.windChangeFloorKnots);
    reader.positive("intensity", "PressureWindRise", limits.pressureWindRiseKnots);
    reader.names("radii", "AnalystTechniques", limits.analystTechniques);
    reader.flag("radii", "RadiusAboveWindInAids", limits.radiusAboveWindInAids);
    reader.percent("identity", "OneStormShare", limits.oneStormPercent);
    return limits;
}

bool TrackLimits::isAnalystTechnique(std::string_view technique) const
{
    // The list holds upper case, since the defaults are written so and names upper-cases what it
    // reads; upper-casing the query therefore makes the match ignore the case of ASCII letters.
    const std::string upper = upperAscii(technique);
    return std::find(analystTechniques.begin(), analystTechniques.end(), upper) != analystTechniques.end();
}

TrackLimits TrackLimits::loadFrom(const std::string& directory, std::vector<TrackLimitProblem>* problems)
{
    return load(joinPath(directory, kFileName), problems);
}

} // namespace galewright
