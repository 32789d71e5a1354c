#pragma once

#include "checkreporter.h"
#include "checkviolation.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace galewright {

class ColumnConfig;
class RuleProfile;

// The test of one cell in each pass of the check run and the report of a
// violation, shared by the run over the window's table and the run over a
// deck as it is read, so that both find and report the same.
class CellChecks {
public:
    static constexpr int kLastColumn = 45;

    // Both must outlive the checks.
    CellChecks(const ColumnConfig& config, const RuleProfile& profile);

    // Length pass: whether the cell's text `raw` (as stored, untrimmed)
    // exceeds its column's limit; a column without a Byte.set entry passes.
    bool failsLength(int row, int column, std::string_view raw, CheckViolation& violation) const;
    // Rule pass: whether the cell fails its column's rule; `raw` is empty for
    // a cell past the row's last filled one.
    bool failsRule(int row, int column, std::string_view raw, CheckViolation& violation) const;
    bool hasRule(int column) const;

    // Counts the violation, moves the cursor to it, marks it and asks the
    // reporter; false when the reporter answered Cancel.
    static bool report(CheckReporter& reporter, CheckViolation& violation, std::int32_t& errorCount);

private:
    const ColumnConfig& config_;
    const RuleProfile& profile_;
    std::array<bool, kLastColumn + 1> tested_{};
    std::array<std::int64_t, kLastColumn + 1> limit_{};
    std::array<bool, kLastColumn + 1> emptyPasses_{};
};

} // namespace galewright
