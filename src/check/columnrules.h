#pragma once

// The format rule of each data column, tested on one cell's trimmed text.
// Texts are GBK bytes and compared byte for byte, so codes are
// case-sensitive and any double-byte character fails a digit, position or
// code column.
//
// A rule is one of a few families with parameters (ColumnRule); which rule
// each column gets is the business of a rule profile (RuleProfile). The
// column functions below are those of the default profile.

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
    // Code list: the accepted texts. Number: texts that stand for a missing
    // value and pass as they are.
    std::span<const std::string_view> codes = {};
};

// Whether the trimmed text passes `rule`.
bool columnRulePasses(const ColumnRule& rule, std::string_view text);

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
