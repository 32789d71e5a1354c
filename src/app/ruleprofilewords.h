#pragma once

#include "ruleprofile.h"

#include <QCoreApplication>
#include <QString>

namespace galewright {

// A rule profile's name as the window shows it ("最佳路径格式", "ATCF 格式"),
// translatable; the core knows a profile only by its key. And the line that
// points someone checking a deck of forecast aids under the default rules
// at the ATCF profile.
class RuleProfileWords {
    Q_DECLARE_TR_FUNCTIONS(galewright::RuleProfileWords)

public:
    static QString caption(const RuleProfile& profile);
    // Names the menu item that chooses the ATCF profile and how many
    // reports (`remaining`) a check under it would leave.
    static QString atcfHint(qint64 remaining);
};

} // namespace galewright
