#include "checkrun.h"

#include "cellchecks.h"

#include "columnconfig.h"
#include "columnrules.h"
#include "decktable.h"
#include "ruleprofile.h"
#include "textrules.h"

namespace galewright {

namespace {

constexpr int kLastColumn = DeckTable::kLastColumn;

} // namespace

CheckRun::CheckRun(const DeckTable& table, const ColumnConfig& config) : table_(table), config_(config), profile_(&RuleProfile::bestTrack())
{
}

CheckOutcome CheckRun::checkErrors(CheckReporter& reporter)
{
    CheckOutcome outcome;
    reporter.moveCursor(1, 1);
    // Clears the marks of an earlier run, header row and column included.
    reporter.setTextColour(0, 0, table_.rowCount() - 1, table_.columnCount() - 1, CheckReporter::kBlack);
    if (!lengthPass(reporter, outcome.errorCount)) {
        outcome.cancelled = true;
        return outcome;
    }
    reporter.refreshStatusBar();
    if (!rulePass(reporter, outcome.errorCount)) {
        outcome.cancelled = true;
        return outcome;
    }
    reporter.showSummary(outcome.errorCount);
    reporter.refreshStatusBar();
    return outcome;
}

bool CheckRun::lengthPass(CheckReporter& reporter, std::int32_t& errorCount)
{
    const CellChecks checks(config_, *profile_);
    CheckViolation violation;
    const int rows = table_.rowCount();
    for (int r = 1; r < rows; ++r) {
        // Cells past the last filled one are empty without being looked at.
        const int filled = table_.lastFilledColumn(r);
        for (int k = 1; k <= kLastColumn; ++k) {
            const std::string_view raw = k <= filled ? table_.dataCell(r, k) : std::string_view();
            if (checks.failsLength(r, k, raw, violation) && !CellChecks::report(reporter, violation, errorCount))
                return false;
        }
    }
    return true;
}

bool CheckRun::rulePass(CheckReporter& reporter, std::int32_t& errorCount)
{
    const CellChecks checks(config_, *profile_);
    CheckViolation violation;
    const int rows = table_.rowCount();
    for (int r = 1; r < rows; ++r) {
        const int filled = table_.lastFilledColumn(r);
        for (int k = 1; k <= kLastColumn; ++k) {
            if (!checks.hasRule(k))
                continue;
            const std::string_view raw = k <= filled ? table_.dataCell(r, k) : std::string_view();
            if (checks.failsRule(r, k, raw, violation) && !CellChecks::report(reporter, violation, errorCount))
                return false;
        }
    }
    return true;
}

} // namespace galewright
