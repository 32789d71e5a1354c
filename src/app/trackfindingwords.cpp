/*
 * Renders track findings as translatable Chinese sentences. The rule of a finding picks the
 * template, and the helpers format its row, time, value, hours and limit fields. A column bit mask
 * is turned into a list of column numbers. kindName gives the short group name shown for each
 * kind.
 */
#include "trackfindingwords.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>

namespace galewright {

namespace {

// Whole numbers without decimals, others with one, as a limit is compared.
QString number(double value)
{
    // A value within 1e-9 of a whole number counts as whole: 12.0 gives "12" and 12.34 gives
    // "12.3".
    const bool whole = std::abs(value - std::round(value)) < 1e-9;
    return QString::number(value, 'f', whole ? 0 : 1);
}

// The value is rounded before formatting, so 12.6 gives "13" with no decimal.
QString rounded(double value) { return number(std::round(value)); }

// Only positive values get a "+": 5 gives "+5", -5 gives "-5" and 0 gives "0".
QString signedNumber(double value) { return (value > 0 ? QStringLiteral("+") : QString()) + number(value); }

// YYYYMMDDHH, with ":MM" when the record gives minutes.
QString timeText(double stamp)
{
    const auto value = static_cast<std::int64_t>(stamp);
    // The stamp divided by 100 is zero-padded to ten digits. The last two digits follow after a
    // colon only when they are not 00.
    QString text = QStringLiteral("%1").arg(value / 100, 10, 10, QLatin1Char('0'));
    if (value % 100 != 0)
        text += QStringLiteral(":%1").arg(value % 100, 2, 10, QLatin1Char('0'));
    return text;
}

QString columnList(std::uint64_t columns)
{
    QStringList numbers;
    // Bit k stands for column k, and bit 0 is never read. For example, 0b1010 gives "1、3", with
    // the separator itself translatable.
    for (int k = 1; k < 64; ++k)
        if (columns >> k & 1)
            numbers << QString::number(k);
    return numbers.join(QCoreApplication::translate("galewright::TrackFindingWords", "、"));
}

} // namespace

QString TrackFindingWords::kindName(TrackKind kind)
{
    switch (kind) {
    case TrackKind::kDuplicate: return tr("重复记录");
    case TrackKind::kInconsistent: return tr("记录不一致");
    case TrackKind::kOrder: return tr("时间顺序");
    case TrackKind::kMotion: return tr("移速");
    case TrackKind::kIntensity: return tr("强度变化");
    case TrackKind::kRadii: return tr("风圈");
    case TrackKind::kIdentity: return tr("记录标识");
    }
    // Reached only by a value outside the enum, and gives an empty name.
    return {};
}

QString TrackFindingWords::text(const TrackFinding& f)
{
    switch (f.rule) {
    case TrackRule::kDuplicate:
        return tr("与第 %1 行完全相同").arg(f.otherRow);
    case TrackRule::kInconsistent:
        return tr("与第 %1 行的海区、编号、时间、技术、预报时效和风圈等级相同，但第 %2 列不同")
            .arg(f.otherRow)
            .arg(columnList(f.differingColumns));
    case TrackRule::kTimeOrder:
        return tr("时间 %1 早于第 %2 行的 %3").arg(timeText(f.value)).arg(f.otherRow).arg(timeText(f.otherValue));
    case TrackRule::kForecastHourOrder:
        return tr("预报时效 %1 小于第 %2 行的 %3").arg(number(f.value)).arg(f.otherRow).arg(number(f.otherValue));
    case TrackRule::kSpeed:
        return tr("自第 %1 行起移速 %2 节（%3 小时 %4 海里）；限值 %5 节")
            .arg(f.otherRow)
            .arg(rounded(f.value), number(f.hours), rounded(f.otherValue), number(f.limit));
    case TrackRule::kBestTrackDistance:
        return tr("0 时位置距第 %1 行的最佳路径位置 %2 海里；限值 %3 海里")
            .arg(f.otherRow)
            .arg(rounded(f.value), number(f.limit));
    case TrackRule::kWindChange:
        return tr("最大风速在 %1 小时内变化 %2 节（第 %3 行为 %4 节）；限值 %5 节")
            .arg(number(f.hours), signedNumber(f.value))
            .arg(f.otherRow)
            .arg(number(f.otherValue), number(f.limit));
    case TrackRule::kPressureRise:
        return tr("自第 %1 行起 %2 小时内风速增加 %3 节，气压却上升 %4 百帕；限值 %5 节")
            .arg(f.otherRow)
            .arg(number(f.hours), number(f.otherValue), number(f.value), number(f.limit));
    case TrackRule::kRadiiOrder:
        return tr("%1 节风圈半径 %2 海里大于第 %3 行的 %4 节风圈半径 %5 海里")
            .arg(f.threshold)
            .arg(number(f.value))
            .arg(f.otherRow)
            .arg(f.otherThreshold)
            .arg(number(f.limit));
    case TrackRule::kRadiusAboveWind:
        return tr("最大风速只有 %1 节，却有非零的 %2 节风圈半径").arg(number(f.limit)).arg(f.threshold);
    case TrackRule::kMaxWindRadius:
        return tr("最大风速半径 %1 海里大于第 %2 行最大的 34 节风圈半径 %3 海里")
            .arg(number(f.value))
            .arg(f.otherRow)
            .arg(number(f.limit));
    case TrackRule::kOuterIsobar:
        return tr("最外闭合等压线 %1 百帕不高于中心气压 %2 百帕").arg(number(f.value), number(f.limit));
    case TrackRule::kNoSuchTime:
        return tr("时间 %1 在日历上不存在").arg(timeText(f.value));
    case TrackRule::kOtherStorm:
        // With %1 filled by the row, the two-argument arg gives the lowest remaining marker, %2,
        // the value and %3 the limit, so the sentence reads "value of limit records".
        return tr("与第 %1 行不是同一风暴；该风暴占本文件 %3 条记录中的 %2 条")
            .arg(f.otherRow)
            .arg(number(f.value), number(f.limit));
    }
    // As in kindName, an unknown rule gives empty text.
    return {};
}

} // namespace galewright
