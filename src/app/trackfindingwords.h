#pragma once

#include "trackfinding.h"

#include <QCoreApplication>
#include <QString>

namespace galewright {

// A track finding in the window's words (Chinese, translatable), e.g.
// "自第 12 行起移速 75 节（6 小时 450 海里）；限值 60 节".
class TrackFindingWords {
    Q_DECLARE_TR_FUNCTIONS(galewright::TrackFindingWords)
public:
    // 重复记录, 记录不一致, 时间顺序, 移速, 强度变化, 风圈
    static QString kindName(TrackKind kind);
    static QString text(const TrackFinding& finding);
};

} // namespace galewright
