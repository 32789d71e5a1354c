/*
 * Turns one TrackFinding into the sentence the user reads, picking the wording by its rule. Each
 * case reads value, limit, otherValue, hours and the thresholds as the table in trackfinding.h
 * assigns them for that rule. The helpers above it format numbers, row references, deck date-times
 * and column sets. Nothing is kept between calls.
 */
#include "trackfindingtext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace galewright {

namespace {

// Whole numbers without decimals, others with one: speeds and distances are
// shown as precisely as a user compares them with a limit.
std::string number(double value)
{
    char text[64];
    // The 1e-9 tolerance lets a value that is whole up to arithmetic noise print without decimals:
    // 40 prints "40", 37.5 prints "37.5".
    if (std::abs(value - std::round(value)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Only positive values get a "+"; negatives already carry their minus from number(), and zero gets
// no sign.
std::string signedNumber(double value) { return (value > 0 ? "+" : "") + number(value); }

std::string row(int r) { return "row " + std::to_string(r); }

// YYYYMMDDHHMM as the deck writes it: the date-time, and the minutes when there are any.
std::string timeText(double stamp)
{
    const auto value = static_cast<std::int64_t>(stamp);
    // Dividing by 100 drops the two minute digits, leaving the ten-digit date-time; the padding
    // restores leading zeros lost in the integer.
    std::string text = std::to_string(value / 100);
    while (text.size() < 10)
        text.insert(text.begin(), '0');
    // Minutes are appended only when non-zero, padded to two digits: 5 minutes gives ":05", 30
    // gives ":30", 0 gives nothing.
    if (value % 100 != 0)
        text += (value % 100 < 10 ? ":0" : ":") + std::to_string(value % 100);
    return text;
}

std::string columnList(std::uint64_t columns)
{
    std::string text;
    int count = 0;
    // Starts at bit 1 because deck columns are numbered from 1, so bit 0 is never listed.
    for (int k = 1; k < 64; ++k) {
        if (!(columns >> k & 1))
            continue;
        text += (count++ ? ", " : "") + std::to_string(k);
    }
    // Bits 3 and 9 give "columns 3, 9"; a single bit gives "column 3".
    return (count == 1 ? "column " : "columns ") + text;
}

} // namespace

std::string trackFindingText(const TrackFinding& f)
{
    switch (f.rule) {
    case TrackRule::kDuplicate:
        return "same record as " + row(f.otherRow);
    case TrackRule::kInconsistent:
        return "same basin, number, time, technique, forecast hour and radii threshold as " + row(f.otherRow) +
               " but different in " + columnList(f.differingColumns);
    case TrackRule::kTimeOrder:
        return "time " + timeText(f.value) + " is earlier than " + timeText(f.otherValue) + " of " +
               row(f.otherRow);
    case TrackRule::kForecastHourOrder:
        return "forecast hour " + number(f.value) + " is smaller than " + number(f.otherValue) + " of " +
               row(f.otherRow);
    case TrackRule::kSpeed:
        // Speed and distance are rounded to whole numbers here, while hours and the limit may
        // still show one decimal.
        return "moves " + number(std::round(f.value)) + " kt from " + row(f.otherRow) + " (" +
               number(std::round(f.otherValue)) + " nm in " + number(f.hours) + " h); limit " + number(f.limit) +
               " kt";
    case TrackRule::kBestTrackDistance:
        return "hour-0 position is " + number(std::round(f.value)) + " nm from the best track at " +
               row(f.otherRow) + "; limit " + number(f.limit) + " nm";
    case TrackRule::kWindChange:
        return "maximum wind changes by " + signedNumber(f.value) + " kt in " + number(f.hours) + " h from " +
               row(f.otherRow) + " (" + number(f.otherValue) + " kt); limit " + number(f.limit) + " kt";
    case TrackRule::kPressureRise:
        return "pressure rises by " + number(f.value) + " hPa while the wind rises by " + number(f.otherValue) +
               " kt in " + number(f.hours) + " h from " + row(f.otherRow) + "; limit " + number(f.limit) + " kt";
    case TrackRule::kRadiiOrder:
        // For this rule limit holds the lower threshold's radius, not a configured limit.
        return std::to_string(f.threshold) + "-kt radius " + number(f.value) + " nm is larger than the " +
               std::to_string(f.otherThreshold) + "-kt radius " + number(f.limit) + " nm of " + row(f.otherRow);
    case TrackRule::kRadiusAboveWind:
        return "non-zero " + std::to_string(f.threshold) + "-kt radii with a maximum wind of " + number(f.limit) +
               " kt";
    case TrackRule::kMaxWindRadius:
        return "radius of maximum wind " + number(f.value) + " nm is larger than the largest 34-kt radius " +
               number(f.limit) + " nm of " + row(f.otherRow);
    case TrackRule::kOuterIsobar:
        return "outer closed isobar " + number(f.value) + " hPa is not above the central pressure " +
               number(f.limit) + " hPa";
    case TrackRule::kNoSuchTime:
        return "time " + timeText(f.value) + " is not on the calendar";
    case TrackRule::kOtherStorm:
        return "another storm than that of " + row(f.otherRow) + ", which holds " + number(f.value) + " of the " +
               number(f.limit) + " records";
    }
    // Reached only for a rule value outside the enumerators listed above.
    return {};
}

} // namespace galewright
