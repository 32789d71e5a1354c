#pragma once

// The format rule of each data column, tested on one cell's trimmed text.
// Texts are GBK bytes and compared byte for byte, so codes are
// case-sensitive and any double-byte character fails a digit, position or
// code column.
//
// A rule is one of a few families with parameters (ColumnRule); which rule
// each column gets is the business of a rule profile (RuleProfile). The
// column functions below are those of the default profile.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace galewright {

enum class RuleFamily : std::uint8_t {
    kNone,          // anything passes
    kCodeList,      // the whole text is one of `codes`
    kNoComma,       // free text without the field separator
    kNumber,        // an integer whose value lies in one of `values`
    kPosition,      // a number of tenths of a degree, then a hemisphere letter
    kDateTime,      // ten digits YYYYMMDDHH, 0000010100 to 9999123123
    kTwoCharacters, // a digit (or a capital letter when allowed) then a digit
};

// Where a number may carry a minus sign.
enum class MinusSign : std::uint8_t {
    kNone,
    kFirst,    // an optional "-" before the digits
    kAnywhere, // any number of "-" anywhere; the value ends at the first one after the start
};

struct ValueRange {
    std::int64_t low;
    std::int64_t high;
};

// A code of at most 7 bytes as one number: its bytes and its length. A
// text is compared with a whole code list in a few instructions, which the
// rule pass feels on a million rows.
constexpr std::uint64_t kNoCodeKey = 0; // what a text too long for a code gives

constexpr std::uint64_t codeKey(std::string_view code)
{
    if (code.size() > 7)
        return kNoCodeKey;
    std::uint64_t key = static_cast<std::uint64_t>(code.size()) << 56;
    for (std::size_t i = 0; i < code.size(); ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(code[i])) << (8 * i);
    return key;
}

// The keys of a code list, made when the program is compiled; a code longer
// than 7 bytes does not compile.
template <std::size_t N>
consteval std::array<std::uint64_t, N> codeKeys(const std::array<std::string_view, N>& codes)
{
    std::array<std::uint64_t, N> keys{};
    for (std::size_t i = 0; i < N; ++i) {
        if (codes[i].empty() || codes[i].size() > 7)
            throw "a code is 1 to 7 bytes long";
        keys[i] = codeKey(codes[i]);
    }
    return keys;
}

// One column's rule. Fields a family does not use are ignored.
struct ColumnRule {
    RuleFamily family = RuleFamily::kNone;
    bool emptyPasses = true;
    // Number and position: whether "0" may stand before further digits.
    bool leadingZeros = false;
    // Two characters: whether a capital letter may take the first place.
    bool letterFirst = false;
    MinusSign minus = MinusSign::kNone;
    // Position: the two hemisphere letters.
    char hemisphere[2] = {0, 0};
    // Number and position: the accepted values (a position uses the first).
    std::span<const ValueRange> values = {};
    // Code list: the keys (codeKey) of the accepted texts. Number: those of
    // the texts that stand for a missing value and pass as they are.
    std::span<const std::uint64_t> codes = {};
};

// Whether the trimmed text passes `rule`.
bool columnRulePasses(const ColumnRule& rule, std::string_view text);

// Whether `wider` passes every text that `narrower` passes. Answered from
// the rules' parameters, and on the safe side: false whenever that is not
// plain from them, although it may still hold.
bool ruleAcceptsAllOf(const ColumnRule& wider, const ColumnRule& narrower);

// One column of a rule pass: its number (1 to 45) and its rule.
struct ColumnTest {
    int column;
    const ColumnRule* rule;
};

// The first of `tests`, from index `from` on, whose cell fails its rule, or
// tests.size() when none does. `fields` are cells 1..n of a row (the cells
// past n are empty), already trimmed when `trimmed`. The rule pass spends
// its time here, so the rules are applied without a call per cell.
std::size_t firstFailingTest(std::span<const ColumnTest> tests, std::size_t from,
                             std::span<const std::string_view> fields, bool trimmed);

// True for columns 1 and 3 to 44; columns 2 and 45 (and anything outside
// 1..45) have no rule.
bool hasColumnRule(int column);

// Whether the trimmed text passes the rule of `column`. A column without a
// rule passes everything.
bool columnRulePasses(int column, std::string_view text);

// The shared tests. Each trims its text again itself, which changes nothing
// on already trimmed input.

// Every byte a digit, or "-" anywhere when allowMinus is set; the empty text passes.
bool isDigitText(std::string_view text, bool allowMinus);
bool containsComma(std::string_view text);
// Tenths of a degree, 0 to 900, then "N" or "S": digits only before the letter.
bool isLatitudeText(std::string_view text);
// Tenths of a degree, 0 to 1800, then "E" or "W".
bool isLongitudeText(std::string_view text);

} // namespace galewright
