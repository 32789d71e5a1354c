/*
 * Walks a table's rows through the length pass, then the rule pass, with one callback that counts
 * each violation, hands it to the reporter and reads the row again before the walk goes on. A set
 * compared profile feeds a ProfileComparison with each row before its rule walk and with each rule
 * violation.
 */
#include "checkrun.h"

#include "cellchecks.h"

#include "decktable.h"
#include "profilecomparison.h"
#include "ruleprofile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace galewright {

CheckRun::CheckRun(const DeckTable& table, const ColumnConfig& config) : table_(table), config_(config), profile_(&RuleProfile::bestTrack())
{
}

CheckOutcome CheckRun::checkErrors(CheckReporter& reporter)
{
    const CellChecks checks(config_, *profile_);
    CheckOutcome outcome;
    // Views of one row's cells 1..45, the empty ones past its last filled
    // cell included, so that a row read again after an answer is seen
    // whole by the walk that goes on in it.
    std::array<std::string_view, DeckTable::kColumnCount> cells;
    // Cell 0 is skipped: the span covers cells 1 to kLastColumn only.
    const std::span<const std::string_view> fields(cells.data() + 1, DeckTable::kLastColumn);
    const auto readRow = [&](int row) {
        const int filled = table_.rowCells(row, cells);
        std::fill(cells.begin() + 1 + filled, cells.end(), std::string_view());
    };
    std::optional<ProfileComparison> comparison;
    if (compared_)
        comparison.emplace(*profile_, *compared_);
    const auto found = [&](const CheckViolation& violation) {
        if (comparison && violation.pass == CheckPass::kRule)
            comparison->takeViolation(violation.column, violation.text);
        if (!outcome.report(reporter, violation))
            return false;
        readRow(violation.row);
        return true;
    };
    for (const CheckPass pass : {CheckPass::kLength, CheckPass::kRule}) {
        const int rows = table_.rowCount();
        // Row 0 is never walked; the row count is read again for each pass.
        for (int r = 1; r < rows; ++r) {
            readRow(r);
            if (comparison && pass == CheckPass::kRule)
                comparison->takeRow(fields, false);
            if (!checks.walkRow(pass, CellChecks::Fields::kAsStored, r, fields, found)) {
                outcome.cancelled = true;
                // A stopped run keeps the count so far and gets no compared result.
                return outcome;
            }
        }
    }
    if (comparison)
        outcome.compared =
            CheckOutcome::Compared{outcome.errorCount + comparison->difference(), comparison->forecastAids()};
    return outcome;
}

} // namespace galewright
