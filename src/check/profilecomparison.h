#pragma once

#include "columnrules.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace galewright {

class RuleProfile;

// Counts, beside a check run under one rule profile, how many violations
// the same run would report under another, in the same reading of the
// rows and without a second rule pass. Where the other profile's rule of a
// column passes every text the rule in force passes, the two can differ
// only on the cells the run reports, so only those are tested again; the
// few other columns are tested on every row. The length pass is the same in
// every profile, so only the rule pass is counted.
//
// It also notes whether the rows hold forecast aids (a technique other
// than BEST, column 5), the records that an a-deck's conventions are for.
class ProfileComparison {
public:
    // Both must outlive the comparison.
    ProfileComparison(const RuleProfile& inForce, const RuleProfile& other);

    // A row, before the rule pass in force walks it: its cells 1..n, the
    // cells past n empty, already trimmed when `trimmed`.
    void takeRow(std::span<const std::string_view> fields, bool trimmed);
    // A violation the rule pass in force found in the row last taken, with
    // the trimmed text of its cell.
    void takeViolation(int column, std::string_view text);
    // Forgets every row taken.
    void reset();

    // The other profile's rule violations over the rows taken, less those
    // of the profile in force.
    std::int64_t difference() const { return difference_; }
    bool forecastAids() const { return forecastAids_; }

private:
    static constexpr int kColumns = 45;

    const RuleProfile& other_;
    // The other profile's rules of the columns tested on every row.
    std::array<ColumnTest, kColumns> rowTests_{};
    std::size_t rowTestCount_ = 0;
    // Index column - 1: whether a violation in force is tested again under
    // the other profile (else the row's test counts the other's).
    std::array<bool, kColumns> testedAgain_{};
    std::int64_t difference_ = 0;
    bool forecastAids_ = false;
};

} // namespace galewright
