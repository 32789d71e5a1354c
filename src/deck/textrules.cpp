/*
 * Byte-level text rules over GBK strings: splitting on a separator, trimming plain and full-width
 * blanks, reading integers with wrapping overflow, formatting numbers, rounding, and ASCII case
 * folding. Each scan that walks characters advances by characterLength, so a trail byte is never
 * read as a character of its own, and a separator, blank or letter can only match where a
 * character starts. Both integer readers share one template that folds double-byte forms lazily
 * while parsing. trimBlanks and trimBlanksView reach trimBlanksWalk only when a text's ends show
 * something to trim.
 */
#include "textrules.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace galewright {

namespace {

// A blank is 0x20 alone or the full-width space pair; a lead byte 0xA1 in the last position is no
// blank, since pos + 1 must still lie inside the text.
bool isBlankAt(std::string_view text, std::size_t pos)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == 0x20)
        return true;
    return byte == 0xA1 && pos + 1 < text.size() && static_cast<unsigned char>(text[pos + 1]) == 0xA1;
}

template <typename Unsigned>
Unsigned parseWrapping(std::string_view text)
{
    // Fold full-width forms first so that "１２" or "－７" read as numbers; only
    // the first few characters matter, so fold lazily while parsing.
    std::size_t pos = 0;
    // Yields the next character as an int and advances pos by its byte length; it returns false
    // only at the end of the text.
    auto nextFolded = [&](int& out) -> bool {
        if (pos >= text.size())
            return false;
        const auto b0 = static_cast<unsigned char>(text[pos]);
        if (b0 < 0x80) {
            out = b0;
            pos += 1;
            return true;
        }
        if (pos + 1 >= text.size()) {
            out = b0; // a lone lead byte stays itself and ends any number
            pos += 1;
            return true;
        }
        const auto b1 = static_cast<unsigned char>(text[pos + 1]);
        pos += 2;
        if (b0 == 0xA3 && b1 >= 0xA1 && b1 <= 0xFE)
            out = b1 - 0x80;
        else if (b0 == 0xA1 && b1 == 0xA1)
            out = 0x20;
        else if (b0 == 0xA1 && b1 == 0xAB)
            out = 0x7E;
        else if (b0 == 0xA1 && (b1 == 0xEE || b1 == 0xEF))
            out = 0x2A;
        else
            out = 0x100; // any other double-byte character: not a digit, sign or space
        return true;
    };

    // Leading spaces and the tab-to-carriage-return controls are skipped, one optional sign is
    // read, then digits up to the first non-digit; a text with no digits gives 0.
    int c = 0;
    bool have = nextFolded(c);
    while (have && (c == 0x20 || (c >= 0x09 && c <= 0x0D)))
        have = nextFolded(c);
    bool negative = false;
    if (have && (c == '+' || c == '-')) {
        negative = c == '-';
        have = nextFolded(c);
    }
    Unsigned value = 0;
    while (have && c >= '0' && c <= '9') {
        // The arithmetic is done in the unsigned type, so overflow wraps modulo 2^32 or 2^64:
        // "4294967297" reads as 1 through textToInt.
        value = static_cast<Unsigned>(value * 10u + static_cast<Unsigned>(c - '0'));
        have = nextFolded(c);
    }
    // Negation wraps too: "-12" becomes 2^32 - 12, which the signed cast in textToInt turns back
    // into -12.
    if (negative)
        value = static_cast<Unsigned>(Unsigned(0) - value);
    return value;
}

} // namespace

std::vector<std::string_view> splitTextViews(std::string_view text, std::string_view separator, int maximum)
{
    std::vector<std::string_view> parts;
    if (maximum < 0)
        maximum = 0;
    if (text.empty() || maximum == 0)
        return parts;
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    const std::size_t n = text.size();
    const std::size_t sepLen = separator.size();
    std::size_t start = 0;
    std::size_t pos = 0;
    // The scan steps by whole characters, so a separator byte that is the trail byte of a pair
    // never splits. With "," and maximum 2, "a,b,c" returns after "b" and drops "c"; "a,b," gives
    // only "a" and "b" because start reaches n.
    while (pos < n) {
        if (n - pos >= sepLen && std::memcmp(text.data() + pos, separator.data(), sepLen) == 0) {
            parts.push_back(text.substr(start, pos - start));
            pos += sepLen;
            start = pos;
            if (parts.size() >= static_cast<std::size_t>(maximum))
                return parts;
            continue;
        }
        pos += characterLength(static_cast<unsigned char>(text[pos]));
    }
    if (start < n)
        parts.push_back(text.substr(start));
    return parts;
}

std::vector<std::string> splitText(std::string_view text, std::string_view separator, int maximum)
{
    std::vector<std::string> parts;
    for (auto view : splitTextViews(text, separator, maximum))
        parts.emplace_back(view);
    return parts;
}

std::string_view trimBlanksWalk(std::string_view text)
{
    const std::size_t n = text.size();
    std::size_t start = 0;
    // Leading blanks are skipped one or two bytes at a time; end starts at start, so an all-blank
    // text yields an empty view.
    while (start < n && isBlankAt(text, start))
        start += static_cast<unsigned char>(text[start]) == 0x20 ? 1 : 2;
    // End of the last character that is neither a blank nor a lone lead byte.
    std::size_t end = start;
    std::size_t pos = start;
    // end moves only past non-blank characters, so trailing blanks are cut while blanks inside the
    // text stay in the view.
    while (pos < n) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (byte == 0x20) {
            pos += 1;
        } else if (byte >= 0x80) {
            if (pos + 1 >= n)
                break; // incomplete double-byte character: dropped
            const bool blank = byte == 0xA1 && static_cast<unsigned char>(text[pos + 1]) == 0xA1;
            pos += 2;
            if (!blank)
                end = pos;
        } else {
            pos += 1;
            end = pos;
        }
    }
    return text.substr(start, end - start);
}

std::string trimBlanks(std::string_view text) { return std::string(trimBlanksView(text)); }

std::int32_t textToInt(std::string_view text)
{
    return static_cast<std::int32_t>(parseWrapping<std::uint32_t>(text));
}

std::int64_t textToInt64(std::string_view text)
{
    return static_cast<std::int64_t>(parseWrapping<std::uint64_t>(text));
}

std::string numberToText(std::int64_t value)
{
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string numberToText(double value)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.13g", value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string numberToText(bool value) { return value ? "\xD5\xE6" /* 真 */ : "\xBC\xD9" /* 假 */; }

double roundTo(double x, int decimals)
{
    // Zero returns itself, which keeps the sign of -0.0.
    if (x == 0)
        return x;
    const bool negative = std::signbit(x);
    const double magnitude = std::fabs(x);
    double scaled = magnitude;
    if (decimals > 0)
        scaled = magnitude * std::pow(10.0, decimals);
    else if (decimals < 0)
        scaled = magnitude / std::pow(10.0, -decimals);
    double integral = 0;
    // The 1e-12 nudge lets a product that binary error leaves just under .5 round up. Rounding is
    // half away from zero on the magnitude, so roundTo(-2.5) is -3 and roundTo(1250, -2) is 1300.
    const double fraction = std::modf(scaled + 1e-12, &integral);
    if (fraction >= 0.5)
        integral += 1;
    double result = integral;
    if (decimals > 0)
        result = integral / std::pow(10.0, decimals);
    else if (decimals < 0)
        result = integral * std::pow(10.0, -decimals);
    return negative ? -result : result;
}

// Truncates toward zero: intDivide(-7, 2) is -3.
double intDivide(double a, double b) { return std::trunc(a / b); }

std::string rightBytes(std::string_view text, std::int64_t count)
{
    if (count <= 0)
        return {};
    // Counts bytes, not characters; a count past the length gives the whole text, so
    // rightBytes("abc", 5) is "abc".
    const auto k = std::min<std::size_t>(static_cast<std::size_t>(count), text.size());
    return std::string(text.substr(text.size() - k));
}

std::string upperAscii(std::string_view text)
{
    // The trail byte of a double-byte character may fall in a..z and must stay.
    std::string result(text);
    std::size_t pos = 0;
    while (pos < result.size()) {
        result[pos] = upperAsciiByte(result[pos]);
        pos += characterLength(static_cast<unsigned char>(result[pos]));
    }
    return result;
}

} // namespace galewright
