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

    // Tests the cells of one record in `pass`, in ascending column order,
    // and hands each violation to `found(CheckViolation&)`, which answers
    // whether to go on (and may keep the violation by moving it away).
    // `fields` are the record's cells 1..n as stored (blanks at the ends
    // are trimmed here); the cells past n are empty. A field is read only
    // when its column is reached, after the answer about the one before,
    // so a caller whose views may change during an answer can refresh them
    // in place. False when `found` stopped the walk.
    template <typename Found>
    bool walkRow(CheckPass pass, int row, std::span<const std::string_view> fields, Found&& found) const
    {
        return pass == CheckPass::kLength ? walkLengths(row, fields, found) : walkRules(row, fields, found);
    }

private:
    struct LengthTest {
        int column;
        std::int64_t limit;
    };
    struct RuleTest {
        int column;
        const ColumnRule* rule;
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
    bool walkRules(int row, std::span<const std::string_view> fields, Found& found) const
    {
        const std::size_t filled = fields.size();
        for (std::size_t i = 0; i < ruleTestCount_; ++i) {
            const RuleTest& test = ruleTests_[i];
            const auto index = static_cast<std::size_t>(test.column - 1);
            const std::string_view text = index < filled ? trimBlanksView(fields[index]) : std::string_view();
            if (text.empty() ? test.rule->emptyPasses : columnRulePasses(*test.rule, text))
                continue;
            CheckViolation violation = ruleViolation(row, test.column, text);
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
    std::array<RuleTest, kLastColumn> ruleTests_{};
    std::size_t ruleTestCount_ = 0;
};

} // namespace galewright
