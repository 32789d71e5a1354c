/*
 * Builds, from a column configuration and a rule profile, the list of per-column length tests and
 * rule tests, and fills check violations from them. The constructor packs only the columns that
 * have a limit or a rule, in column order. exceedsLimit then measures trimmed text against one
 * length test, and ruleViolation fills in a rule failure.
 */
#include "cellchecks.h"

#include "columnconfig.h"
#include "ruleprofile.h"
#include "textrules.h"

namespace galewright {

CellChecks::CellChecks(const ColumnConfig& config, const RuleProfile& profile) : config_(config)
{
    // Columns are numbered from 1 to kLastColumn. The counts record how many slots of each array
    // are in use.
    for (int k = 1; k <= kLastColumn; ++k) {
        if (config.hasLengthLimit(k))
            lengthTests_[lengthTestCount_++] = {k, config.lengthLimit(k)};
        if (profile.hasRule(k))
            ruleTests_[ruleTestCount_++] = {k, &profile.rule(k)};
    }
}

bool CellChecks::exceedsLimit(int row, const LengthTest& test, std::string_view raw, CheckViolation& violation) const
{
    const std::string_view text = trimBlanksView(raw);
    // Length is counted in trimmed bytes. For example, "  ABCD " measures 4, which breaks a limit
    // of 3.
    if (static_cast<std::int64_t>(text.size()) <= test.limit)
        return false;
    violation.pass = CheckPass::kLength;
    violation.row = row;
    violation.column = test.column;
    violation.text = text;
    violation.length = text.size();
    violation.limit = static_cast<int>(test.limit);
    violation.limitText = config_.lengthLimitText(test.column);
    return true;
}

// Only position, text and length are set. The limit fields keep their defaults for a rule failure.
CheckViolation CellChecks::ruleViolation(int row, int column, std::string_view text)
{
    CheckViolation violation;
    violation.pass = CheckPass::kRule;
    violation.row = row;
    violation.column = column;
    violation.text = text;
    violation.length = text.size();
    return violation;
}

} // namespace galewright
