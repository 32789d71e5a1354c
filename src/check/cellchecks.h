#pragma once

#include "checkviolation.h"
#include "columnrules.h"
#include "textrules.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace galewright {

class ColumnConfig;
class RuleProfile;

// The walk of one record through one pass of the check run, shared by the
// run over the window's table and the run over a deck as it is read, so
// that both find the same violations in the same order. Only the columns a
// pass tests are visited: those with a Byte.set entry in the length pass,
// those with a rule in the rule pass.
class CellChecks {
public:
    static constexpr int kLastColumn = 45;

    // Both must outlive the checks; the limits and rules are taken once.
    CellChecks(const ColumnConfig& config, const RuleProfile& profile);

    // How the fields handed to walkRow come: as a table stores them, with
    // blanks at the ends that the check does not count, or as the deck
    // reader hands them on, trimmed already.
    enum class Fields { kAsStored, kTrimmed };

    // Tests the cells of one record in `pass`, in ascending column order,
    // and hands each violation to `found(CheckViolation&)`, which answers
    // whether to go on (and may keep the violation by moving it away).
    // `fields` are the record's cells 1..n; the cells past n are empty. A
    // field is read only when its column is reached, after the answer
    // about the one before, so a caller whose views may change during an
    // answer can refresh them in place. False when `found` stopped the walk.
    template <typename Found>
    bool walkRow(CheckPass pass, Fields kind, int row, std::span<const std::string_view> fields, Found&& found) const
    {
        return pass == CheckPass::kLength ? walkLengths(row, fields, found) : walkRules(kind, row, fields, found);
    }

private:
    struct LengthTest {
        int column;
        std::int64_t limit;
    };

    template <typename Found>
    bool walkLengths(int row, std::span<const std::string_view> fields, Found& found) const
    {
        const std::size_t filled = fields.size();
        for (std::size_t i = 0; i < lengthTestCount_; ++i) {
            const LengthTest& test = lengthTests_[i];
            const auto index = static_cast<std::size_t>(test.column - 1);
            const std::string_view raw = index < filled ? fields[index] : std::string_view();
            // Trimming only shortens, so a cell within its limit untrimmed
            // passes without being trimmed.
            if (static_cast<std::int64_t>(raw.size()) <= test.limit)
                continue;
            CheckViolation violation;
            if (exceedsLimit(row, test, raw, violation) && !found(violation))
                return false;
        }
        return true;
    }

    template <typename Found>
    bool walkRules(Fields kind, int row, std::span<const std::string_view> fields, Found& found) const
    {
        const std::span<const ColumnTest> tests(ruleTests_.data(), ruleTestCount_);
        const bool trimmed = kind == Fields::kTrimmed;
        for (std::size_t i = firstFailingTest(tests, 0, fields, trimmed); i < tests.size();
             i = firstFailingTest(tests, i + 1, fields, trimmed)) {
            const int column = tests[i].column;
            const auto index = static_cast<std::size_t>(column - 1);
            const std::string_view text = index < fields.size() ? trimBlanksView(fields[index]) : std::string_view();
            CheckViolation violation = ruleViolation(row, column, text);
            if (!found(violation))
                return false;
        }
        return true;
    }

    // Whether the trimmed `raw` is longer than the test's limit, and then
    // the violation.
    bool exceedsLimit(int row, const LengthTest& test, std::string_view raw, CheckViolation& violation) const;
    static CheckViolation ruleViolation(int row, int column, std::string_view text);

    const ColumnConfig& config_;
    std::array<LengthTest, kLastColumn> lengthTests_{};
    std::size_t lengthTestCount_ = 0;
    std::array<ColumnTest, kLastColumn> ruleTests_{};
    std::size_t ruleTestCount_ = 0;
};

} // namespace galewright
