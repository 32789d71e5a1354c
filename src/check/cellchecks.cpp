#include "cellchecks.h"

#include "columnconfig.h"
#include "ruleprofile.h"
#include "textrules.h"

namespace galewright {

namespace {

constexpr int kRuleColumn19 = 19; // a failing cell of this column keeps its colour

// The counter is a signed 32-bit number; let it wrap rather than overflow.
void countOne(std::int32_t& errorCount)
{
    errorCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(errorCount) + 1u);
}

} // namespace

CellChecks::CellChecks(const ColumnConfig& config, const RuleProfile& profile) : config_(config), profile_(profile)
{
    for (int k = 1; k <= kLastColumn; ++k) {
        const auto index = static_cast<std::size_t>(k);
        tested_[index] = config_.hasLengthLimit(k);
        limit_[index] = config_.lengthLimit(k);
        emptyPasses_[index] = profile_.passes(k, {});
    }
}

bool CellChecks::failsLength(int row, int column, std::string_view raw, CheckViolation& violation) const
{
    const auto index = static_cast<std::size_t>(column);
    if (!tested_[index])
        return false;
    // Trimming only shortens, so a cell within its limit untrimmed passes.
    if (static_cast<std::int64_t>(raw.size()) <= limit_[index])
        return false;
    const std::string_view text = trimBlanksView(raw);
    if (static_cast<std::int64_t>(text.size()) <= limit_[index])
        return false;
    violation = CheckViolation();
    violation.pass = CheckPass::kLength;
    violation.row = row;
    violation.column = column;
    violation.text = text;
    violation.length = text.size();
    violation.limit = static_cast<int>(limit_[index]);
    violation.limitText = config_.lengthLimits()[index - 1];
    return true;
}

bool CellChecks::hasRule(int column) const { return profile_.hasRule(column); }

bool CellChecks::failsRule(int row, int column, std::string_view raw, CheckViolation& violation) const
{
    std::string_view text;
    if (!raw.empty()) {
        text = trimBlanksView(raw);
        if (profile_.passes(column, text))
            return false;
    } else if (emptyPasses_[static_cast<std::size_t>(column)]) {
        return false;
    }
    violation = CheckViolation();
    violation.pass = CheckPass::kRule;
    violation.row = row;
    violation.column = column;
    violation.text = text;
    violation.length = text.size();
    return true;
}

bool CellChecks::report(CheckReporter& reporter, CheckViolation& violation, std::int32_t& errorCount)
{
    countOne(errorCount);
    reporter.moveCursor(violation.row, violation.column);
    if (violation.pass == CheckPass::kLength || violation.column != kRuleColumn19)
        reporter.setTextColour(violation.row, violation.column, violation.row, violation.column, CheckReporter::kRed);
    return reporter.showWarning(violation) == CheckAnswer::kOk;
}

} // namespace galewright
