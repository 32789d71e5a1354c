#include "ruleprofilewords.h"

namespace galewright {

QString RuleProfileWords::caption(const RuleProfile& profile)
{
    if (profile.name() == RuleProfile::atcf().name())
        return tr("ATCF 格式");
    return tr("最佳路径格式");
}

} // namespace galewright
