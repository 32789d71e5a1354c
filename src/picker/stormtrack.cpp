/*
 * Builds the track the picker draws from the deck table. shownTechnique chooses which technique to
 * follow. stormTrack then walks the data rows from row 1 in table order. It keeps the rows of that
 * technique that have strict positions, turns each into map pixels through the map geometry, gives
 * it an intensity class from its wind, and marks where the line must break. The wind classing and
 * the strict position tests are also offered on their own.
 */
#include "stormtrack.h"

#include "atcfcolumns.h"

#include "columnrules.h"
#include "decktable.h"
#include "mapgeometry.h"
#include "textrules.h"

#include <cstdlib>

namespace galewright {

namespace {

bool allDigits(std::string_view text)
{
    // Empty text, such as a blank wind cell, is no number, and the caller then gives Unknown.
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool isAnalysis(std::string_view forecastHour)
{
    forecastHour = trimBlanksView(forecastHour);
    // A blank forecast hour counts as an analysis, as does any text textToInt reads as 0.
    return forecastHour.empty() || textToInt(forecastHour) == 0;
}

} // namespace

IntensityClass intensityClass(std::string_view windText)
{
    windText = trimBlanksView(windText);
    if (!allDigits(windText))
        return IntensityClass::Unknown;
    // Past six digits no wind is real; it only has to stay in range.
    const int knots = windText.size() > 6 ? 999999 : textToInt(windText);
    // Each bound is the first knot of the next class: 63 is From34To63 and 64 is From64To82. Seven
    // digits such as 1234567 go through 999999 and end in From137.
    if (knots < 34)
        return IntensityClass::Below34;
    if (knots < 64)
        return IntensityClass::From34To63;
    if (knots < 83)
        return IntensityClass::From64To82;
    if (knots < 96)
        return IntensityClass::From83To95;
    if (knots < 113)
        return IntensityClass::From96To112;
    if (knots < 137)
        return IntensityClass::From113To136;
    return IntensityClass::From137;
}

// The deck's strict notation, as the check's position rules test it.
bool isStrictLatitude(std::string_view text) { return columnRulePasses(AtcfColumns::kLatitude, trimBlanksView(text)); }

bool isStrictLongitude(std::string_view text) { return columnRulePasses(AtcfColumns::kLongitude, trimBlanksView(text)); }

bool hasStrictPosition(const DeckTable& table, int row)
{
    // Row 0 and rows past the end are rejected, so any row number may be passed.
    return row >= 1 && row < table.rowCount() && isStrictLatitude(table.dataCell(row, AtcfColumns::kLatitude)) &&
           isStrictLongitude(table.dataCell(row, AtcfColumns::kLongitude));
}

std::string shownTechnique(const DeckTable& table, int cursorRow)
{
    if (cursorRow >= 1 && cursorRow < table.rowCount()) {
        const std::string_view technique = trimBlanksView(table.dataCell(cursorRow, AtcfColumns::kTechnique));
        if (!technique.empty())
            return std::string(technique);
    }
    // A cursor row out of range and a blank technique cell both fall back to BEST.
    return "BEST";
}

std::vector<TrackPoint> stormTrack(const DeckTable& table, const MapGeometry& geometry, std::string_view technique)
{
    technique = trimBlanksView(technique);
    std::vector<TrackPoint> track;
    std::string_view previousDateTime;
    bool previousIsAnalysis = false;
    for (int row = 1; row < table.rowCount(); ++row) {
        // Skipped rows leave the previous date-time untouched, so each kept row is compared with
        // the last kept row.
        if (trimBlanksView(table.dataCell(row, AtcfColumns::kTechnique)) != technique || !hasStrictPosition(table, row))
            continue;
        TrackPoint point;
        point.x = geometry.lonTextToX(table.dataCell(row, AtcfColumns::kLongitude));
        point.y = geometry.latTextToY(table.dataCell(row, AtcfColumns::kLatitude));
        point.intensity = intensityClass(table.dataCell(row, AtcfColumns::kMaxWind));
        const std::string_view dateTime = trimBlanksView(table.dataCell(row, AtcfColumns::kDateTime));
        const bool analysis = isAnalysis(table.dataCell(row, AtcfColumns::kForecastHour));
        if (!track.empty()) {
            // An aid's rows at one date-time with forecast hours 0, 12 and 24 join. A 0-hour row
            // of the next date-time after the 24-hour row breaks, because only one of the pair is
            // an analysis. Best-track rows are all analyses, so they join across date-times.
            const bool sameForecast = dateTime == previousDateTime || (analysis && previousIsAnalysis);
            // A step of more than half the map's width is the shorter way
            // round the globe, across the map's edges: no line through the map.
            const bool acrossEdges = std::abs(point.x - track.back().x) > geometry.width() / 2;
            // The first point keeps startsLine's default of true.
            point.startsLine = !sameForecast || acrossEdges;
        }
        // These are recorded for the first point too, so that the second point has something to
        // compare with.
        previousDateTime = dateTime;
        previousIsAnalysis = analysis;
        track.push_back(point);
    }
    return track;
}

} // namespace galewright
