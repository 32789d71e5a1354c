#pragma once

#include "language.h"
#include "trackfinding.h"

#include <string>

namespace galewright {

// The words of the track findings, the same for the window and the command
// line: each kind and each rule is worded once, in Chinese and English, in
// one table (a new rule is one more line of it). Texts are UTF-8.
class TrackFindingWording {
public:
    // 重复记录 / Duplicate record, 记录不一致, 时间顺序, 移速, 强度变化, 风圈, 记录标识
    static std::string kindName(TrackKind kind, Language language);
    // The finding without its kind and place, e.g. "moves 75 kt from row 12
    // (450 nm in 6 h); limit 60 kt"; empty for a rule the table lacks.
    static std::string text(const TrackFinding& finding, Language language);
};

} // namespace galewright
