/*
 * Turns trimmed deck cells into numbers, signed degrees and minute counts for the track checks,
 * and measures the distance between positions. Each reader returns nothing on a malformed cell
 * rather than guessing. Times take two steps: trackStamp packs digits into a YYYYMMDDHHMM integer
 * without consulting the calendar, and stampMinutes validates that integer and converts it to
 * minutes since the epoch through daysFromCivil. The difference of two converted stamps is
 * therefore elapsed minutes even across month and year ends.
 */
#include "trackvalues.h"

#include "textrules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace galewright {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, at most 9 of them so that the value fits.
std::optional<int> digits(std::string_view text)
{
    // Nine digits top out at 999999999, below the int maximum, so the loop cannot overflow; an
    // empty text, including what remains of a lone sign in trackNumber, reads as nothing.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<double> position(std::string_view cell, char positive, char negative, int maximum)
{
    const std::string_view text = trimBlanksView(cell);
    // At least one digit plus the hemisphere letter is needed; the letter may be lower case, since
    // it is upper-cased before the comparison.
    if (text.size() < 2)
        return std::nullopt;
    const char letter = upperAsciiByte(text.back());
    if (letter != positive && letter != negative)
        return std::nullopt;
    const auto tenths = digits(text.substr(0, text.size() - 1));
    if (!tenths || *tenths > maximum)
        return std::nullopt;
    // For example, "098N" gives 98 tenths, which is 9.8 degrees, while "1234S" exceeds the
    // latitude maximum of 900 and reads as nothing.
    const double degrees = *tenths / 10.0;
    return letter == positive ? degrees : -degrees;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's method).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Shifts the year to begin in March, so a leap day falls at the end of the shifted year. For
    // the epoch day the result is 0: era 4, yoe 369, doy 306 and doe 135080, and 4 × 146097 +
    // 135080 − 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool isLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

} // namespace

std::optional<int> trackNumber(std::string_view cell)
{
    std::string_view text = trimBlanksView(cell);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto value = digits(text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<double> trackLatitude(std::string_view cell) { return position(cell, 'N', 'S', 900); }

std::optional<double> trackLongitude(std::string_view cell) { return position(cell, 'E', 'W', 1800); }

std::optional<TrackPosition> trackPosition(std::string_view latitude, std::string_view longitude)
{
    const auto lat = trackLatitude(latitude);
    const auto lon = trackLongitude(longitude);
    if (!lat || !lon || (*lat == 0 && *lon == 0))
        return std::nullopt;
    return TrackPosition{*lat, *lon};
}

std::optional<std::int64_t> trackStamp(std::string_view dateTime, std::string_view minutes, bool withMinutes)
{
    const std::string_view text = trimBlanksView(dateTime);
    if (text.size() != 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Ten digits are YYYYMMDDHH; multiplying by 100 makes room for the minutes, which stay 0 when
    // minutes are not wanted or the cell is blank.
    value *= 100;
    if (withMinutes) {
        const std::string_view mm = trimBlanksView(minutes);
        if (!mm.empty()) {
            // Up to two digits are accepted here even above 59; stampMinutes refuses such minutes
            // later.
            const auto m = mm.size() <= 2 ? digits(mm) : std::nullopt;
            if (!m)
                return std::nullopt;
            value += *m;
        }
    }
    return value;
}

std::optional<std::int64_t> stampMinutes(std::int64_t stamp)
{
    const auto minute = static_cast<unsigned>(stamp % 100);
    const auto hour = static_cast<unsigned>(stamp / 100 % 100);
    const auto day = static_cast<unsigned>(stamp / 10000 % 100);
    const auto month = static_cast<unsigned>(stamp / 1000000 % 100);
    const std::int64_t year = stamp / 100000000;
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month, day, hour and minute are read back from their decimal places; the year is everything
    // above the month and is taken as it is.
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59)
        return std::nullopt;
    // February gets a 29th day only in a leap year, so a 29 February in a year not divisible by 4
    // is refused.
    if (day > kDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0))
        return std::nullopt;
    return (daysFromCivil(year, month, day) * 24 + hour) * 60 + minute;
}

double greatCircleNm(double lat1, double lon1, double lat2, double lon2)
{
    // One minute of arc of a great circle is one nautical mile.
    constexpr double kRadiusNm = 60.0 * 180.0 / std::numbers::pi;
    constexpr double kRad = std::numbers::pi / 180.0;
    const double p1 = lat1 * kRad;
    const double p2 = lat2 * kRad;
    const double dp = p2 - p1;
    // The difference of longitudes enters only through sin², so a track that
    // crosses the date line (179.5E to 179.5W) measures one degree, not 359.
    const double dl = (lon2 - lon1) * kRad;
    const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    // This is the haversine formula. The min clamps rounding that could push the square root just
    // above 1, where asin would yield NaN. One degree of latitude along a meridian gives 60 nm.
    return 2 * kRadiusNm * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace galewright
