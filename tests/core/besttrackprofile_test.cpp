// The best-track profile must give exactly the results of the rules it
// replaced. The rules as they were written before profiles existed are kept
// here as the reference and compared cell by cell on every deck of
// tests/data and on variants of every cell text.

#include "columnrules.h"
#include "deckreader.h"
#include "decktable.h"
#include "ruleprofile.h"
#include "testsupport.h"
#include "textrules.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace galewright;

namespace {

namespace reference {

constexpr std::array<std::string_view, 8> kBasinCodes = {"AL", "CP", "EP", "IO", "LS", "SH", "SL", "WP"};
constexpr std::array<std::string_view, 17> kQuadrantCodes = {"AAA", "NNS", "NES", "EES", "SES", "SSS",
                                                             "SWS", "WWS", "NWS", "NNQ", "NEQ", "EEQ",
                                                             "SEQ", "SSQ", "SWQ", "WWQ", "NWQ"};
constexpr std::array<std::string_view, 9> kSubregionLetters = {"A", "B", "C", "E", "L", "P", "Q", "S", "W"};
constexpr std::array<std::string_view, 4> kDepthLetters = {"D", "M", "S", "X"};

constexpr std::array<int, 46> kCountMaximum = [] {
    std::array<int, 46> maximum{};
    maximum[9] = 300;
    maximum[10] = 1100;
    maximum[12] = 999;
    for (int k = 14; k <= 17; ++k)
        maximum[static_cast<std::size_t>(k)] = 1200;
    maximum[18] = 1050;
    maximum[19] = 9999;
    maximum[20] = 999;
    maximum[21] = 995;
    maximum[22] = 999;
    maximum[24] = 999;
    maximum[26] = 359;
    maximum[27] = 999;
    maximum[30] = 99;
    for (int k = 32; k <= 35; ++k)
        maximum[static_cast<std::size_t>(k)] = 999;
    return maximum;
}();

bool isDigit(char byte) { return byte >= '0' && byte <= '9'; }

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& codes)
{
    return std::find(codes.begin(), codes.end(), text) != codes.end();
}

// True when the text starts with '0' and is longer than n characters: with n = 2, "05N" counts but
// "0N" does not; with n = 1, "0" passes and "00" does not. Empty text never counts.
bool hasLeadingZero(std::string_view text, std::size_t n) { return !text.empty() && text[0] == '0' && text.size() > n; }

// Reads an optional leading minus, then digits up to the first non-digit, so "12a" gives 12 and ""
// or "-" give 0. Each step is capped at 10^12, so value * 10 stays far inside int64 however long
// the digit run is.
std::int64_t countValue(std::string_view text)
{
    constexpr std::int64_t kCeiling = 1'000'000'000'000LL;
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++pos;
    std::int64_t value = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        value = std::min(kCeiling, value * 10 + (text[pos] - '0'));
    return negative ? -value : value;
}

// Empty text passes. With allowMinus a minus is accepted anywhere, so "1-2" passes here while
// countValue reads it as 1.
bool onlyDigits(std::string_view text, bool allowMinus)
{
    for (char byte : text)
        if (!isDigit(byte) && !(allowMinus && byte == '-'))
            return false;
    return true;
}

// The last byte must be one of the two hemisphere letters and the rest only digits. An empty digit
// part reads as 0 and passes, so "N" passes here; callers that need digits add their own size
// check.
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

// Empty text passes: it has only digits, its value is 0 and it has no leading zero. "0" passes but
// "00" fails.
bool passesBoundedCount(std::string_view text, int maximum)
{
    return onlyDigits(text, false) && countValue(text) <= maximum && !hasLeadingZero(text, 1);
}

// Exactly ten digits, from 10100 up to 9999123123. The double comparison fails only when value
// exceeds 9999123123, so "0000010100" passes and "0000010099" fails.
bool passesDateTime(std::string_view text)
{
    if (text.size() != 10 || !onlyDigits(text, false))
        return false;
    const std::int64_t value = textToInt64(text);
    return value >= 10100 && !(static_cast<double>(value - 9999123123LL) > 1e-7);
}

// Empty text fails here, unlike the bounded counts. A leading zero is judged on the first byte
// only, so "-0" passes as 0, and "1-2" passes as 1.
bool passesSignedCount(std::string_view text)
{
    if (text.empty() || !onlyDigits(text, true) || hasLeadingZero(text, 1))
        return false;
    const std::int64_t value = countValue(text);
    return value >= -24 && value <= 120;
}

// Columns 2 and 45, and anything outside 1..44, have no rule.
bool hasColumnRule(int column) { return column == 1 || (column >= 3 && column <= 44); }

// The switch handles the columns with their own shape. Every other ruled column falls through to a
// bounded count when kCountMaximum holds a bound, or else only refuses a comma.
bool columnRulePasses(int column, std::string_view text)
{
    switch (column) {
    case 1:
        return isOneOf(text, kBasinCodes);
    case 3:
        return passesDateTime(text);
    case 4:
        return text.empty() || (text.size() == 2 && isDigit(text[0]) && isDigit(text[1]));
    case 6:
        return passesSignedCount(text);
    case 7:
        // The size check refuses a bare hemisphere letter. The leading-zero check with n = 2 lets
        // "0N" through but refuses "05N".
        return text.size() >= 2 && isPosition(text, 'N', 'S', 900) && !hasLeadingZero(text, 2);
    case 8:
        return text.size() >= 2 && isPosition(text, 'E', 'W', 1800) && !hasLeadingZero(text, 2);
    case 13:
    case 31:
        return text.empty() || isOneOf(text, kQuadrantCodes);
    case 23:
        return text.empty() || isOneOf(text, kSubregionLetters);
    case 29:
        return text.empty() || isOneOf(text, kDepthLetters);
    // Besides its bound, this column takes only 0 or values from 900 up: "899" fails, "900" passes
    // and "0900" fails on its leading zero.
    case 18: {
        if (!passesBoundedCount(text, kCountMaximum[18]))
            return false;
        const std::int64_t value = countValue(text);
        return value == 0 || value >= 900;
    }
    default:
        break;
    }
    // Columns without a rule accept any text.
    if (column < 1 || column > 45 || !hasColumnRule(column))
        return true;
    const int maximum = kCountMaximum[static_cast<std::size_t>(column)];
    if (maximum > 0)
        return passesBoundedCount(text, maximum);
    // Ruled columns with a zero maximum accept any text without a comma; for example "a,b" fails
    // in column 44.
    return text.find(',') == std::string_view::npos;
}

} // namespace reference

// Every trimmed cell text of every deck under tests/data, with the set of
// variants that move a text across the edges the rules draw.
std::set<std::string> textsOfTheTestDecks()
{
    std::set<std::string> texts;
    // Only regular files ending in .dat are read, at any depth under tests/data.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::sourceDir() / "tests" / "data")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".dat")
            continue;
        DeckTable table;
        EXPECT_TRUE(loadDeckFile(table, entry.path().string()).file.ok()) << entry.path();
        // Cells are gathered only up to each row's last filled column. The empty text comes in
        // through the variants and the edge list instead.
        for (int r = 1; r < table.rowCount(); ++r)
            for (int k = 1; k <= table.lastFilledColumn(r); ++k)
                texts.insert(std::string(trimBlanksView(table.dataCell(r, k))));
    }
    return texts;
}

// The variants push each text across the rules' edges: they add a leading zero or minus, make a
// number larger, add a trailing comma or minus, drop the first or last byte, and swap the last
// byte for a hemisphere letter.
std::vector<std::string> variantsOf(const std::string& text)
{
    std::vector<std::string> variants = {text, "0" + text, "-" + text, "00" + text, text + "0", text + ",",
                                         text + "-", "1" + text, "9" + text};
    if (!text.empty()) {
        variants.push_back(text.substr(1));
        variants.push_back(text.substr(0, text.size() - 1));
        variants.push_back(text.substr(0, text.size() - 1) + "N");
        variants.push_back(text.substr(0, text.size() - 1) + "W");
        variants.push_back("-0" + text.substr(1));
    }
    return variants;
}

} // namespace

TEST(BestTrackProfile, IsTheDefaultAndTestsTheSameColumns)
{
    // The best-track profile must come first in the list of all profiles. Columns 0 and 46 check
    // that the rule-free ends agree too.
    EXPECT_EQ(RuleProfile::all().front(), &RuleProfile::bestTrack());
    for (int column = 0; column <= 46; ++column) {
        EXPECT_EQ(RuleProfile::bestTrack().hasRule(column), reference::hasColumnRule(column)) << column;
        EXPECT_EQ(hasColumnRule(column), reference::hasColumnRule(column)) << column;
    }
}

TEST(BestTrackProfile, JudgesEveryTextOfTheTestDecksAsBefore)
{
    const std::set<std::string> texts = textsOfTheTestDecks();
    // A small set would mean the deck files were not found and the comparison proved little.
    ASSERT_GT(texts.size(), 1000u); // the real decks are there
    std::set<std::string> tried;
    for (const std::string& text : texts)
        for (std::string& variant : variantsOf(text))
            tried.insert(std::move(variant));
    // Hand-picked boundaries on both sides of each range, saturating and out-of-range numbers,
    // texts of bare signs and zeros, non-ASCII byte pairs and mixed letters and digits.
    for (const char* edge : {"", "-", "--", "0", "00", "-0", "0-", "1-2", "-24", "-25", "120", "121", "N", "0N",
                             "00N", "05N", "900S", "901S", "0E", "0150E", "1800W", "1801W", "899", "900", "0900",
                             "1050", "1051", "4294967296", "-4294967296", "9999123123", "9999123124", "0000010100",
                             "0000010099", "\xA3\xB1", "\xB0\xA1", "A1", "a1", "1A"})
        tried.insert(edge);
    int differences = 0;
    for (int column = 1; column <= 45; ++column) {
        for (const std::string& text : tried) {
            const bool expected = reference::columnRulePasses(column, text);
            // Both the profile and the free function columnRulePasses must match the reference.
            if (RuleProfile::bestTrack().passes(column, text) != expected ||
                columnRulePasses(column, text) != expected) {
                // Only the first 20 differences are printed; the count still takes in all of them.
                if (++differences <= 20)
                    ADD_FAILURE() << "column " << column << ", text \"" << text << "\": was " << expected;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}
