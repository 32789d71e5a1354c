/*
 * Two tables give each TrackRule the list of values that fill its placeholders plus its Chinese
 * and English templates, and give each TrackKind its name. text() finds the rule's row, renders
 * each listed value from the finding through argument(), and lets fillTemplate put the values at
 * %1 to %5. Each language can therefore place them in its own order. number() and timeText()
 * format without the locale. Lookups scan the tables in order, and a rule or kind the tables lack
 * gives an empty string.
 */
#include "trackfindingwording.h"

#include "filltemplate.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

namespace galewright {

namespace {

// What stands for %1, %2, ... of a rule's words, in that order.
enum class Arg : std::uint8_t {
    // As enumerator 0, it is what aggregate initialisation leaves in every args slot that a row
    // does not list.
    kNone, // fills the rest of a rule's list
    kOtherRow,
    kValue,
    kValueRounded,
    kValueSigned,
    kValueTime,
    kOtherValue,
    kOtherValueRounded,
    kOtherValueTime,
    kLimit,
    kHours,
    kThreshold,
    kOtherThreshold,
    kColumns, // the differing columns with the word for them
};

// The length of RuleWords::args and of the array text() fills; a row listing more values than this
// does not compile.
constexpr std::size_t kMostArgs = 5;

// The position in args is the placeholder number: args[0] fills %1, args[1] fills %2.
struct RuleWords {
    TrackRule rule;
    Arg args[kMostArgs];
    const char* chinese;
    const char* english;
};

using enum Arg;

// A template may use its placeholders in any order, as the English time-order text does with "%3
// of row %2".
const RuleWords kRuleWords[] = {
    {TrackRule::kDuplicate, {kOtherRow}, "与第 %1 行完全相同", "same record as row %1"},
    {TrackRule::kInconsistent, {kOtherRow, kColumns},
     "与第 %1 行的海区、编号、时间、技术、预报时效和风圈等级相同，但%2不同",
     "same basin, number, time, technique, forecast hour and radii threshold as row %1 but different in %2"},
    {TrackRule::kTimeOrder, {kValueTime, kOtherRow, kOtherValueTime}, "时间 %1 早于第 %2 行的 %3",
     "time %1 is earlier than %3 of row %2"},
    {TrackRule::kForecastHourOrder, {kValue, kOtherRow, kOtherValue}, "预报时效 %1 小于第 %2 行的 %3",
     "forecast hour %1 is smaller than %3 of row %2"},
    {TrackRule::kSpeed, {kOtherRow, kValueRounded, kHours, kOtherValueRounded, kLimit},
     "自第 %1 行起移速 %2 节（%3 小时 %4 海里）；限值 %5 节", "moves %2 kt from row %1 (%4 nm in %3 h); limit %5 kt"},
    {TrackRule::kBestTrackDistance, {kOtherRow, kValueRounded, kLimit},
     "0 时位置距第 %1 行的最佳路径位置 %2 海里；限值 %3 海里",
     "hour-0 position is %2 nm from the best track at row %1; limit %3 nm"},
    {TrackRule::kWindChange, {kHours, kValueSigned, kOtherRow, kOtherValue, kLimit},
     "最大风速在 %1 小时内变化 %2 节（第 %3 行为 %4 节）；限值 %5 节",
     "maximum wind changes by %2 kt in %1 h from row %3 (%4 kt); limit %5 kt"},
    {TrackRule::kPressureRise, {kOtherRow, kHours, kOtherValue, kValue, kLimit},
     "自第 %1 行起 %2 小时内风速增加 %3 节，气压却上升 %4 百帕；限值 %5 节",
     "pressure rises by %4 hPa while the wind rises by %3 kt in %2 h from row %1; limit %5 kt"},
    {TrackRule::kRadiiOrder, {kThreshold, kValue, kOtherRow, kOtherThreshold, kLimit},
     "%1 节风圈半径 %2 海里大于第 %3 行的 %4 节风圈半径 %5 海里",
     "%1-kt radius %2 nm is larger than the %4-kt radius %5 nm of row %3"},
    {TrackRule::kRadiusAboveWind, {kLimit, kThreshold}, "最大风速只有 %1 节，却有非零的 %2 节风圈半径",
     "non-zero %2-kt radii with a maximum wind of %1 kt"},
    {TrackRule::kMaxWindRadius, {kValue, kOtherRow, kLimit},
     "最大风速半径 %1 海里大于第 %2 行最大的 34 节风圈半径 %3 海里",
     "radius of maximum wind %1 nm is larger than the largest 34-kt radius %3 nm of row %2"},
    {TrackRule::kOuterIsobar, {kValue, kLimit}, "最外闭合等压线 %1 百帕不高于中心气压 %2 百帕",
     "outer closed isobar %1 hPa is not above the central pressure %2 hPa"},
    {TrackRule::kNoSuchTime, {kValueTime}, "时间 %1 在日历上不存在", "time %1 is not on the calendar"},
    {TrackRule::kOtherStorm, {kOtherRow, kValue, kLimit}, "与第 %1 行不是同一风暴；该风暴占本文件 %3 条记录中的 %2 条",
     "another storm than that of row %1, which holds %2 of the deck's %3 records"},
};

struct KindWords {
    TrackKind kind;
    const char* chinese;
    const char* english;
};

// Order does not matter: kindName scans for the matching kind.
const KindWords kKindWords[] = {
    {TrackKind::kDuplicate, "重复记录", "Duplicate record"},
    {TrackKind::kInconsistent, "记录不一致", "Inconsistent records"},
    {TrackKind::kOrder, "时间顺序", "Time order"},
    {TrackKind::kMotion, "移速", "Motion"},
    {TrackKind::kIntensity, "强度变化", "Intensity change"},
    {TrackKind::kRadii, "风圈", "Wind radii"},
    {TrackKind::kIdentity, "记录标识", "Record identity"},
};

// Whole numbers without decimals, others with one: speeds and distances are
// shown as precisely as a user compares them with a limit. Independent of
// the locale, which the window sets from the system.
std::string number(double value)
{
    // Within 1e-9 of a whole number counts as whole: 60.0000000001 gives "60", and 58.904 gives
    // "58.9".
    const bool whole = std::abs(value - std::round(value)) < 1e-9;
    std::array<char, 64> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), whole ? std::round(value) : value,
                                   std::chars_format::fixed, whole ? 0 : 1)
                         .ptr;
    std::string result(text.data(), end);
    // A value such as -0.0000000001 counts as whole, rounds to -0.0 and prints "-0", which is
    // shown as "0".
    return result == "-0" ? "0" : result;
}

// YYYYMMDDHH as the deck writes it, with ":MM" when the record gives minutes.
std::string timeText(double stamp)
{
    // The hundreds and above are the YYYYMMDDHH part and the last two digits are minutes:
    // 202008011230 gives "2020080112:30", 202008010005 gives "2020080100:05", and 202008010000
    // gives "2020080100".
    const auto value = static_cast<std::int64_t>(stamp);
    std::string text = std::to_string(value / 100);
    if (text.size() < 10)
        text.insert(0, 10 - text.size(), '0');
    if (const auto minutes = value % 100; minutes != 0)
        text += (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
    return text;
}

// Bit k of columns stands for column k, for k from 1 to 63; bit 0 is never read. Bits 3 and 7 give
// "columns 3, 7" in English and "第 3、7 列" in Chinese.
std::string columnList(std::uint64_t columns, Language language)
{
    std::string list;
    int count = 0;
    for (int k = 1; k < 64; ++k) {
        if (!(columns >> k & 1))
            continue;
        if (count++)
            list += language == Language::Chinese ? "、" : ", ";
        list += std::to_string(k);
    }
    if (language == Language::Chinese)
        return "第 " + list + " 列";
    return (count == 1 ? "column " : "columns ") + list;
}

std::string argument(Arg arg, const TrackFinding& f, Language language)
{
    switch (arg) {
    case kNone: return {};
    case kOtherRow: return std::to_string(f.otherRow);
    case kValue: return number(f.value);
    case kValueRounded: return number(std::round(f.value));
    case kValueSigned: return (f.value > 0 ? "+" : "") + number(f.value);
    case kValueTime: return timeText(f.value);
    case kOtherValue: return number(f.otherValue);
    case kOtherValueRounded: return number(std::round(f.otherValue));
    case kOtherValueTime: return timeText(f.otherValue);
    case kLimit: return number(f.limit);
    case kHours: return number(f.hours);
    case kThreshold: return std::to_string(f.threshold);
    case kOtherThreshold: return std::to_string(f.otherThreshold);
    case kColumns: return columnList(f.differingColumns, language);
    }
    return {};
}

} // namespace

// Returns the first matching row's name, or an empty string for a kind the table lacks.
std::string TrackFindingWording::kindName(TrackKind kind, Language language)
{
    for (const KindWords& words : kKindWords)
        if (words.kind == kind)
            return language == Language::Chinese ? words.chinese : words.english;
    return {};
}

std::string TrackFindingWording::text(const TrackFinding& finding, Language language)
{
    for (const RuleWords& words : kRuleWords) {
        if (words.rule != finding.rule)
            continue;
        std::array<std::string, kMostArgs> arguments;
        std::size_t count = 0;
        // Skipping kNone packs the values, so arguments[n] fills %(n+1). For kSpeed with otherRow
        // 12, value 74.6, hours 6, otherValue 450 and limit 60, the English text is "moves 75 kt
        // from row 12 (450 nm in 6 h); limit 60 kt".
        for (const Arg arg : words.args)
            if (arg != kNone)
                arguments[count++] = argument(arg, finding, language);
        // The span holds only the filled values, so a placeholder past them stays in the text as
        // written.
        return fillTemplate(language == Language::Chinese ? words.chinese : words.english,
                            std::span(arguments.data(), count));
    }
    return {};
}

} // namespace galewright
