/*
 * Builds two fixed rule tables, best-track and ATCF, as compile-time arrays holding one ColumnRule
 * per data column, and wraps each in a RuleProfile with a key and a descriptions file name. Small
 * builder functions set only the fields each rule family reads. Code lists become numeric key
 * arrays through codeKeys, and the rules keep spans into those arrays. Callers reach the profiles
 * through static accessors or a search by name. Column descriptions come from an ini-style
 * settings file chosen from the profile and from the language of the file the config uses, and are
 * read again on every call.
 */
#include "ruleprofile.h"

#include "columnconfig.h"
#include "inifile.h"
#include "textrules.h"

namespace galewright {

namespace {

// The builders take these bool-backed enums so that each table entry shows a named flag instead of
// a bare true or false; kEmptyPasses becomes the rule's emptyPasses value of true.
enum Empty : bool { kEmptyFails = false, kEmptyPasses = true };
// This becomes the rule's leadingZeros flag: every number and position in the ATCF table passes
// kLeadingZeros, and every one in the best-track table passes kNoLeadingZeros.
enum Zeros : bool { kNoLeadingZeros = false, kLeadingZeros = true };

// Codes for column 1 in both tables, where an empty cell fails.
constexpr std::array<std::string_view, 8> kBasinCodes = {"AL", "CP", "EP", "IO", "LS", "SH", "SL", "WP"};
// Quadrant codes for columns 13 and 31 in both tables; an empty cell passes.
constexpr std::array<std::string_view, 17> kQuadrantCodes = {"AAA", "NNS", "NES", "EES", "SES", "SSS",
                                                             "SWS", "WWS", "NWS", "NNQ", "NEQ", "EEQ",
                                                             "SEQ", "SSQ", "SWQ", "WWQ", "NWQ"};
// Codes for column 23 in both tables.
constexpr std::array<std::string_view, 9> kSubregionLetters = {"A", "B", "C", "E", "L", "P", "Q", "S", "W"};
// Codes for column 29 in both tables.
constexpr std::array<std::string_view, 4> kDepthLetters = {"D", "M", "S", "X"};
// Codes for column 11, used only by the ATCF table; the best-track table takes column 11 as any
// text without a comma.
constexpr std::array<std::string_view, 18> kDevelopmentLevels = {"DB", "TD", "TS", "TY", "ST", "TC", "HU",
                                                                 "SD", "SS", "EX", "PT", "IN", "DS", "LO",
                                                                 "WV", "ET", "MD", "XX"};

// What ATCF trackers write for a value they do not have; the four-byte
// fields also take the longer form.
constexpr std::array<std::string_view, 1> kMissing = {"-99"};
// The ATCF table uses this list for columns 10, 18 and 19, and the shorter kMissing list for
// columns 20, 26 and 27; the best-track table uses neither.
constexpr std::array<std::string_view, 2> kMissingFourBytes = {"-99", "-999"};

// These key arrays are built at compile time and live at namespace scope, because codeList and
// number store spans into them instead of copies.
constexpr auto kBasinKeys = codeKeys(kBasinCodes);
constexpr auto kQuadrantKeys = codeKeys(kQuadrantCodes);
constexpr auto kSubregionKeys = codeKeys(kSubregionLetters);
constexpr auto kDepthKeys = codeKeys(kDepthLetters);
constexpr auto kDevelopmentLevelKeys = codeKeys(kDevelopmentLevels);
constexpr auto kMissingKeys = codeKeys(kMissing);
constexpr auto kMissingFourBytesKeys = codeKeys(kMissingFourBytes);

// A variable template, so each distinct bound pair is one static one-element array that every
// column using it shares; kRange<0, 999>, for example, backs many columns in both tables.
template <std::int64_t Low, std::int64_t High>
constexpr std::array<ValueRange, 1> kRange = {ValueRange{Low, High}};

// Two ranges: the exact value 0, and 900 to 1050.
constexpr std::array<ValueRange, 2> kOuterIsobar = {ValueRange{0, 0}, ValueRange{900, 1050}};
// Column 12 of the ATCF table takes only these five exact values, while the best-track table
// allows anything from 0 to 999.
constexpr std::array<ValueRange, 5> kWindRadiiThresholds = {ValueRange{0, 0}, ValueRange{34, 34}, ValueRange{50, 50},
                                                            ValueRange{64, 64}, ValueRange{100, 100}};

// A default-constructed rule, used for the columns a table gives no rule, such as 45.
constexpr ColumnRule none() { return {}; }

// `empty` decides whether a blank cell passes, and `codes` is the key span the cell is matched
// against.
constexpr ColumnRule codeList(std::span<const std::uint64_t> codes, Empty empty)
{
    return {.family = RuleFamily::kCodeList, .emptyPasses = empty, .codes = codes};
}

// Only the family is set; every other field keeps its default.
constexpr ColumnRule noComma() { return {.family = RuleFamily::kNoComma}; }

// By default there are no missing markers, a blank cell passes and no minus sign is allowed; only
// the forecast-hour entries override the last three, with a required value and a minus sign
// placement.
constexpr ColumnRule number(std::span<const ValueRange> values, Zeros zeros,
                            std::span<const std::uint64_t> missing = {}, Empty empty = kEmptyPasses,
                            MinusSign minus = MinusSign::kNone)
{
    return {.family = RuleFamily::kNumber,
            .emptyPasses = empty,
            .leadingZeros = zeros,
            .minus = minus,
            .values = values,
            .codes = missing};
}

// A position never passes when empty. `first` and `second` are the two hemisphere letters a rule
// accepts, such as 'N' and 'S' for latitude.
constexpr ColumnRule position(char first, char second, std::span<const ValueRange> values, Zeros zeros)
{
    return {.family = RuleFamily::kPosition,
            .emptyPasses = false,
            .leadingZeros = zeros,
            .hemisphere = {first, second},
            .values = values};
}

// A date-time cell must always be filled.
constexpr ColumnRule dateTime() { return {.family = RuleFamily::kDateTime, .emptyPasses = false}; }

// `letterFirst` is true only for the ATCF cyclone number; both technique-number entries pass
// false.
constexpr ColumnRule twoCharacters(bool letterFirst, Empty empty)
{
    return {.family = RuleFamily::kTwoCharacters, .emptyPasses = empty, .letterFirst = letterFirst};
}

// Strict best-track decks: no leading zeros, no missing markers.
constexpr std::array<ColumnRule, RuleProfile::kColumns> kBestTrackRules = {
    codeList(kBasinKeys, kEmptyFails),                                                       // 1 basin
    none(),                                                                                  // 2 cyclone number
    dateTime(),                                                                              // 3
    twoCharacters(false, kEmptyPasses),                                                      // 4 technique number
    noComma(),                                                                               // 5 technique
    number(kRange<-24, 120>, kNoLeadingZeros, {}, kEmptyFails, MinusSign::kAnywhere),        // 6 forecast hour
    position('N', 'S', kRange<0, 900>, kNoLeadingZeros),                                     // 7 latitude
    position('E', 'W', kRange<0, 1800>, kNoLeadingZeros),                                    // 8 longitude
    number(kRange<0, 300>, kNoLeadingZeros),                                                 // 9 wind
    number(kRange<0, 1100>, kNoLeadingZeros),                                                // 10 pressure
    noComma(),                                                                               // 11 level
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 12 radii threshold
    codeList(kQuadrantKeys, kEmptyPasses),                                                   // 13
    number(kRange<0, 1200>, kNoLeadingZeros),                                                // 14
    number(kRange<0, 1200>, kNoLeadingZeros),                                                // 15
    number(kRange<0, 1200>, kNoLeadingZeros),                                                // 16
    number(kRange<0, 1200>, kNoLeadingZeros),                                                // 17
    number(kOuterIsobar, kNoLeadingZeros),                                                   // 18
    number(kRange<0, 9999>, kNoLeadingZeros),                                                // 19
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 20
    number(kRange<0, 995>, kNoLeadingZeros),                                                 // 21
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 22
    codeList(kSubregionKeys, kEmptyPasses),                                                  // 23
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 24
    noComma(),                                                                               // 25
    number(kRange<0, 359>, kNoLeadingZeros),                                                 // 26
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 27
    noComma(),                                                                               // 28
    codeList(kDepthKeys, kEmptyPasses),                                                      // 29
    number(kRange<0, 99>, kNoLeadingZeros),                                                  // 30
    codeList(kQuadrantKeys, kEmptyPasses),                                                   // 31
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 32
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 33
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 34
    number(kRange<0, 999>, kNoLeadingZeros),                                                 // 35
    noComma(), noComma(), noComma(), noComma(), noComma(), noComma(), noComma(), noComma(),  // 36 to 43
    noComma(),                                                                               // 44
    none(),                                                                                  // 45
};

// ATCF a-decks and b-decks as JTWC and NHC write them.
constexpr std::array<ColumnRule, RuleProfile::kColumns> kAtcfRules = {
    codeList(kBasinKeys, kEmptyFails),                                                       // 1 basin
    twoCharacters(true, kEmptyFails),                                                        // 2 cyclone number
    dateTime(),                                                                              // 3
    twoCharacters(false, kEmptyPasses),                                                      // 4 technique number
    noComma(),                                                                               // 5 technique
    number(kRange<-24, 240>, kLeadingZeros, {}, kEmptyFails, MinusSign::kFirst),             // 6 forecast hour
    position('N', 'S', kRange<0, 900>, kLeadingZeros),                                       // 7 latitude
    position('E', 'W', kRange<0, 1800>, kLeadingZeros),                                      // 8 longitude
    number(kRange<0, 300>, kLeadingZeros),                                                   // 9 wind
    number(kRange<0, 1100>, kLeadingZeros, kMissingFourBytesKeys),                           // 10 pressure
    codeList(kDevelopmentLevelKeys, kEmptyPasses),                                           // 11 level
    number(kWindRadiiThresholds, kLeadingZeros),                                             // 12 radii threshold
    codeList(kQuadrantKeys, kEmptyPasses),                                                   // 13
    number(kRange<0, 1200>, kLeadingZeros),                                                  // 14
    number(kRange<0, 1200>, kLeadingZeros),                                                  // 15
    number(kRange<0, 1200>, kLeadingZeros),                                                  // 16
    number(kRange<0, 1200>, kLeadingZeros),                                                  // 17
    number(kOuterIsobar, kLeadingZeros, kMissingFourBytesKeys),                              // 18
    number(kRange<0, 9999>, kLeadingZeros, kMissingFourBytesKeys),                           // 19
    number(kRange<0, 999>, kLeadingZeros, kMissingKeys),                                     // 20
    number(kRange<0, 999>, kLeadingZeros),                                                   // 21
    number(kRange<0, 999>, kLeadingZeros),                                                   // 22
    codeList(kSubregionKeys, kEmptyPasses),                                                  // 23
    number(kRange<0, 999>, kLeadingZeros),                                                   // 24
    noComma(),                                                                               // 25
    number(kRange<0, 360>, kLeadingZeros, kMissingKeys),                                     // 26
    number(kRange<0, 999>, kLeadingZeros, kMissingKeys),                                     // 27
    noComma(),                                                                               // 28
    codeList(kDepthKeys, kEmptyPasses),                                                      // 29
    number(kRange<0, 99>, kLeadingZeros),                                                    // 30
    codeList(kQuadrantKeys, kEmptyPasses),                                                   // 31
    number(kRange<0, 999>, kLeadingZeros),                                                   // 32
    number(kRange<0, 999>, kLeadingZeros),                                                   // 33
    number(kRange<0, 999>, kLeadingZeros),                                                   // 34
    number(kRange<0, 999>, kLeadingZeros),                                                   // 35
    noComma(), noComma(), noComma(), noComma(), noComma(), noComma(), noComma(), noComma(),  // 36 to 43
    noComma(),                                                                               // 44
    none(),                                                                                  // 45
};

// The window words their names (RuleProfileWords); the core keeps keys only.
constexpr RuleProfile kBestTrack("besttrack", "Method.set", kBestTrackRules);
// The first string is the key that byName matches. The second is the descriptions file, and the
// value "Method.set" is treated specially by descriptionsFileFor.
constexpr RuleProfile kAtcf("atcf", "Atcf.set", kAtcfRules);
// The default profile comes first, as all() promises, and byName searches in this order.
constexpr std::array<const RuleProfile*, 2> kProfiles = {&kBestTrack, &kAtcf};

} // namespace

// Returns a reference to a namespace-scope constant, so it stays valid for the whole program.
const RuleProfile& RuleProfile::bestTrack() { return kBestTrack; }

const RuleProfile& RuleProfile::atcf() { return kAtcf; }

// A span over kProfiles, with no copying.
std::span<const RuleProfile* const> RuleProfile::all() { return kProfiles; }

// A linear, case-sensitive match on the key: "besttrack" finds a profile, but "BestTrack" returns
// nullptr.
const RuleProfile* RuleProfile::byName(std::string_view name)
{
    for (const RuleProfile* profile : kProfiles)
        if (profile->name() == name)
            return profile;
    return nullptr;
}

// For the profile whose file is "Method.set", this returns whatever file the config uses. For any
// other profile, the language part of the config's file carries over: "Method.de.set" gives
// languageTwin("Atcf.set", "de"), while a plain "Method.set" leaves "Atcf.set" unchanged.
std::string RuleProfile::descriptionsFileFor(const ColumnConfig& config) const
{
    // The window's language picks the twin of every profile's file alike:
    // "Method.en.set" in use means "Atcf.en.set" for this profile.
    std::string file(descriptionsFile_);
    const std::string& inUse = config.descriptionsFile();
    if (file == "Method.set")
        return inUse;
    // "Method." (7 characters) plus ".set" (4 characters) make 11, so the size test requires a
    // language part of at least one character. For "Method.de.set" (13 characters), substr(7, 2)
    // gives "de".
    if (inUse.size() > 11 && inUse.starts_with("Method.") && inUse.ends_with(".set"))
        return ColumnConfig::languageTwin(file, inUse.substr(7, inUse.size() - 11));
    return file;
}

// Each call resolves the file again and reads it from disk, with no caching.
std::string RuleProfile::columnDescription(const ColumnConfig& config, int column, int kind) const
{
    static constexpr std::array<const char*, 3> kKeys = {"Type", "Error", "Text"};
    // A kind outside 0 to 2 would index past kKeys, so it returns an empty string instead.
    if (kind < 0 || kind > 2)
        return {};
    const std::string file = descriptionsFileFor(config);
    // The section is the column number as text, and the key is "Type", "Error" or "Text" depending
    // on kind.
    return IniFile::readValue(config.settingsPath(file), numberToText(column),
                              kKeys[static_cast<std::size_t>(kind)]);
}

// Builds the list in ascending column order from 1 to kColumns, keeping only the columns for which
// hasRule is true.
std::vector<int> RuleProfile::testedColumns() const
{
    std::vector<int> columns;
    for (int column = 1; column <= kColumns; ++column)
        if (hasRule(column))
            columns.push_back(column);
    return columns;
}

} // namespace galewright
