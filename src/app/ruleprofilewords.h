#pragma once

#include "ruleprofile.h"

#include <QCoreApplication>
#include <QString>

namespace galewright {

// A rule profile's name as the window shows it ("最佳路径格式", "ATCF 格式"),
// translatable; the core knows a profile only by its key.
class RuleProfileWords {
    Q_DECLARE_TR_FUNCTIONS(galewright::RuleProfileWords)

public:
    static QString caption(const RuleProfile& profile);
};

} // namespace galewright
