#include "columnrules.h"

#include "ruleprofile.h"
#include "textrules.h"

#include <algorithm>

namespace galewright {

namespace {

constexpr std::int64_t kLatitudeMaximum = 900;
constexpr std::int64_t kLongitudeMaximum = 1800;
constexpr std::int64_t kEarliestDateTime = 10100;      // 0000010100
constexpr std::int64_t kLatestDateTime = 9999123123LL; // 9999123123

// Beyond every bound and far from overflow: a value read up to here stops
// growing, so a long run of digits cannot wrap into range.
constexpr std::int64_t kValueCeiling = 1'000'000'000'000LL;

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

bool isOneOf(std::string_view text, std::span<const std::uint64_t> codes)
{
    const std::uint64_t key = codeKey(text);
    if (key == kNoCodeKey)
        return false;
    for (const std::uint64_t code : codes)
        if (code == key)
            return true;
    return false;
}

// A "0" in front of a number longer than n bytes.
bool hasLeadingZero(std::string_view text, std::size_t n) { return !text.empty() && text[0] == '0' && text.size() > n; }

// The number that textToInt reads from a text made of digits and minus
// signs, but without its 32-bit wrap-around: ten digits such as 4294967296
// must not pass a bound by wrapping to 0 or to a negative number. Equal to
// textToInt for every number that fits 32 bits.
std::int64_t countValue(std::string_view text)
{
    constexpr std::int64_t kCeiling = 1'000'000'000'000LL; // beyond every bound, far from overflow
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++pos;
    std::int64_t value = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        value = std::min(kCeiling, value * 10 + (text[pos] - '0'));
    return negative ? -value : value;
}

// Digits (and minus signs when allowed) only; the text is already trimmed.
bool onlyDigits(std::string_view text, bool allowMinus)
{
    for (char byte : text)
        if (!isDigit(byte) && !(allowMinus && byte == '-'))
            return false;
    return true;
}

bool inRanges(std::int64_t value, std::span<const ValueRange> ranges)
{
    for (const ValueRange& range : ranges)
        if (value >= range.low && value <= range.high)
            return true;
    return false;
}

// The position test on an already trimmed text.
bool isPosition(std::string_view text, char first, char second, std::int64_t maximum)
{
    if (text.empty() || (text.back() != first && text.back() != second))
        return false;
    const std::string_view digits = text.substr(0, text.size() - 1);
    if (!onlyDigits(digits, false))
        return false;
    const std::int64_t value = countValue(digits);
    return value >= 0 && value <= maximum;
}

// Reads the number and checks its form in one walk, as the rule pass
// spends much of its time here. The value is that of countValue below the
// ceiling, and stops growing beyond it.
bool isNumber(const ColumnRule& rule, std::string_view text)
{
    constexpr std::int64_t kCeiling = 1'000'000'000'000LL;
    const std::size_t size = text.size();
    std::size_t pos = 0;
    const bool negative = rule.minus != MinusSign::kNone && text[0] == '-';
    if (negative)
        ++pos;
    const std::size_t firstDigit = pos;
    std::int64_t value = 0;
    for (; pos < size && isDigit(text[pos]); ++pos)
        if (value < kCeiling)
            value = value * 10 + (text[pos] - '0');
    if (pos < size) {
        // Only the legacy form lets minus signs follow the number.
        if (rule.minus != MinusSign::kAnywhere || !onlyDigits(text.substr(pos), true))
            return false;
    } else if (pos == firstDigit && rule.minus == MinusSign::kFirst) {
        return false; // a lone minus sign
    }
    if (!rule.leadingZeros && hasLeadingZero(text, 1))
        return false;
    return inRanges(negative ? -value : value, rule.values);
}

// Missing markers are rare: looked for only when the number fails.
bool passesNumber(const ColumnRule& rule, std::string_view text)
{
    return isNumber(rule, text) || (!rule.codes.empty() && isOneOf(text, rule.codes));
}

// At least one digit before the letter; a leading zero counts as in a number.
bool passesPosition(const ColumnRule& rule, std::string_view text)
{
    const std::size_t size = text.size();
    if (size < 2 || rule.values.empty())
        return false;
    const char letter = text[size - 1];
    if (letter != rule.hemisphere[0] && letter != rule.hemisphere[1])
        return false;
    std::int64_t value = 0;
    for (std::size_t pos = 0; pos + 1 < size; ++pos) {
        const char byte = text[pos];
        if (!isDigit(byte))
            return false;
        if (value < kValueCeiling)
            value = value * 10 + (byte - '0');
    }
    // LZ(2): a "0" before further digits.
    if (!rule.leadingZeros && text[0] == '0' && size > 2)
        return false;
    return value >= rule.values[0].low && value <= rule.values[0].high;
}

bool passesDateTime(std::string_view text)
{
    if (text.size() != 10)
        return false;
    // Ten digits fit without a wrap: the value is textToInt64's.
    std::int64_t value = 0;
    for (const char byte : text) {
        if (!isDigit(byte))
            return false;
        value = value * 10 + (byte - '0');
    }
    // The upper end is a difference compared in double precision; for ten
    // digits it is exact, so this is value > 9999123123.
    return value >= kEarliestDateTime && !(static_cast<double>(value - kLatestDateTime) > 1e-7);
}

bool passesTwoCharacters(const ColumnRule& rule, std::string_view text)
{
    if (text.size() != 2 || !isDigit(text[1]))
        return false;
    return isDigit(text[0]) || (rule.letterFirst && text[0] >= 'A' && text[0] <= 'Z');
}

// A text that is not empty against a rule of a family other than kNone.
inline bool passesFilled(const ColumnRule& rule, std::string_view text)
{
    switch (rule.family) {
    case RuleFamily::kNone:
        return true;
    case RuleFamily::kCodeList:
        return isOneOf(text, rule.codes);
    case RuleFamily::kNoComma:
        return text.find(',') == std::string_view::npos;
    case RuleFamily::kNumber:
        return passesNumber(rule, text);
    case RuleFamily::kPosition:
        return passesPosition(rule, text);
    case RuleFamily::kDateTime:
        return passesDateTime(text);
    case RuleFamily::kTwoCharacters:
        return passesTwoCharacters(rule, text);
    }
    return false;
}

template <bool kTrimmed>
std::size_t firstFailing(std::span<const ColumnTest> tests, std::size_t from, std::span<const std::string_view> fields)
{
    for (std::size_t i = from; i < tests.size(); ++i) {
        const ColumnTest& test = tests[i];
        const auto index = static_cast<std::size_t>(test.column - 1);
        std::string_view text;
        if (index < fields.size())
            text = kTrimmed ? fields[index] : trimBlanksView(fields[index]);
        if (!(text.empty() ? test.rule->emptyPasses : passesFilled(*test.rule, text)))
            return i;
    }
    return tests.size();
}

template <typename T>
bool isSubset(std::span<const T> part, std::span<const T> whole)
{
    return std::all_of(part.begin(), part.end(),
                       [whole](const T& item) { return std::find(whole.begin(), whole.end(), item) != whole.end(); });
}

// Each range of `part` inside one range of `whole`: ranges that only cover
// it together are not looked for.
bool rangesInside(std::span<const ValueRange> part, std::span<const ValueRange> whole)
{
    return std::all_of(part.begin(), part.end(), [whole](const ValueRange& range) {
        return std::any_of(whole.begin(), whole.end(), [range](const ValueRange& outer) {
            return outer.low <= range.low && range.high <= outer.high;
        });
    });
}

// A number read with `narrower`'s minus sign reads the same with `wider`'s:
// a text without a sign reads alike under every rule, and one optional
// sign in front reads alike where the legacy form allows signs anywhere.
bool minusAcceptsAllOf(MinusSign wider, MinusSign narrower)
{
    return narrower == MinusSign::kNone || narrower == wider ||
           (narrower == MinusSign::kFirst && wider == MinusSign::kAnywhere);
}

} // namespace

bool ruleAcceptsAllOf(const ColumnRule& wider, const ColumnRule& narrower)
{
    if (wider.family == RuleFamily::kNone)
        return true;
    if (wider.family != narrower.family || (narrower.emptyPasses && !wider.emptyPasses))
        return false;
    switch (wider.family) {
    case RuleFamily::kNone:
    case RuleFamily::kNoComma:
    case RuleFamily::kDateTime:
        return true;
    case RuleFamily::kCodeList:
        return isSubset(narrower.codes, wider.codes);
    case RuleFamily::kTwoCharacters:
        return wider.letterFirst || !narrower.letterFirst;
    case RuleFamily::kNumber:
        return (wider.leadingZeros || !narrower.leadingZeros) && minusAcceptsAllOf(wider.minus, narrower.minus) &&
               rangesInside(narrower.values, wider.values) && isSubset(narrower.codes, wider.codes);
    case RuleFamily::kPosition:
        // Only the first range counts for a position.
        return (wider.leadingZeros || !narrower.leadingZeros) && !wider.values.empty() &&
               (narrower.values.empty() || rangesInside(narrower.values.first(1), wider.values.first(1))) &&
               ((wider.hemisphere[0] == narrower.hemisphere[0] && wider.hemisphere[1] == narrower.hemisphere[1]) ||
                (wider.hemisphere[0] == narrower.hemisphere[1] && wider.hemisphere[1] == narrower.hemisphere[0]));
    }
    return false;
}

bool columnRulePasses(const ColumnRule& rule, std::string_view text)
{
    if (rule.family == RuleFamily::kNone)
        return true;
    if (text.empty())
        return rule.emptyPasses;
    return passesFilled(rule, text);
}

std::size_t firstFailingTest(std::span<const ColumnTest> tests, std::size_t from,
                             std::span<const std::string_view> fields, bool trimmed)
{
    return trimmed ? firstFailing<true>(tests, from, fields) : firstFailing<false>(tests, from, fields);
}

bool hasColumnRule(int column) { return RuleProfile::bestTrack().hasRule(column); }

bool columnRulePasses(int column, std::string_view text) { return RuleProfile::bestTrack().passes(column, text); }

bool isDigitText(std::string_view text, bool allowMinus) { return onlyDigits(trimBlanksView(text), allowMinus); }

bool containsComma(std::string_view text) { return trimBlanksView(text).find(',') != std::string_view::npos; }

bool isLatitudeText(std::string_view text) { return isPosition(trimBlanksView(text), 'N', 'S', kLatitudeMaximum); }

bool isLongitudeText(std::string_view text) { return isPosition(trimBlanksView(text), 'E', 'W', kLongitudeMaximum); }

} // namespace galewright
