/*
 * Gives rule profiles their translatable display names and builds the hint that suggests the ATCF
 * profile, naming its menu path.
 */
#include "ruleprofilewords.h"

#include "mainmenu.h"

namespace galewright {

QString RuleProfileWords::caption(const RuleProfile& profile)
{
    // Profiles are matched by name, so every profile other than ATCF gets the best-track caption.
    if (profile.name() == RuleProfile::atcf().name())
        return tr("ATCF 格式");
    return tr("最佳路径格式");
}

QString RuleProfileWords::atcfHint(qint64 remaining)
{
    const QString item = MainMenu::ruleProfileMenuPath() + QStringLiteral(" → ") + caption(RuleProfile::atcf());
    return tr("这个文件含有预报（技术不是 BEST 的记录）。改用“%1”的规则检查，只剩%2个错误。")
        .arg(item, QString::number(remaining));
}

} // namespace galewright
