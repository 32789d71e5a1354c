#pragma once

// A rule profile: which rule each data column gets in the check's rule
// pass. The length pass is the same in every profile. A further profile is
// one more table in ruleprofile.cpp.

#include "columnrules.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace galewright {

class ColumnConfig;

class RuleProfile {
public:
    static constexpr int kColumns = 45;

    // The strict best-track rules, the default.
    static const RuleProfile& bestTrack();
    // The rules of the ATCF format as JTWC and NHC write it: zero-padded
    // numbers, forecast hours to 240, missing-value markers.
    static const RuleProfile& atcf();
    // Every profile, the default first.
    static std::span<const RuleProfile* const> all();
    // The profile of a `name` ("besttrack", "atcf"), nullptr for none.
    static const RuleProfile* byName(std::string_view name);

    // The key used on the command line and in the per-user settings.
    std::string_view name() const { return name_; }
    // The settings file beside the executable that holds the columns'
    // "Type", "Error" and "Text" for this profile, in Method.set's form.
    std::string_view descriptionsFile() const { return descriptionsFile_; }
    // The text of `kind` (ColumnConfig::kType, kError, kText) for `column`
    // from this profile's descriptions file in the settings directory of
    // `config`, read anew on every call; empty when missing.
    std::string columnDescription(const ColumnConfig& config, int column, int kind) const;
    // This profile's descriptions file in the language whose Method.set
    // twin `config` reads.
    std::string descriptionsFileFor(const ColumnConfig& config) const;

    bool hasRule(int column) const { return column >= 1 && column <= kColumns && rules_[index(column)].family != RuleFamily::kNone; }
    // Whether the trimmed text passes the rule of `column`; a column without
    // a rule passes everything.
    bool passes(int column, std::string_view text) const
    {
        return column < 1 || column > kColumns || columnRulePasses(rules_[index(column)], text);
    }
    // The rule of a data column 1 to 45.
    const ColumnRule& rule(int column) const { return rules_[index(column)]; }
    // The columns the rule pass tests, in the order it tests them within a row.
    std::vector<int> testedColumns() const;

    constexpr RuleProfile(std::string_view name, std::string_view descriptionsFile,
                          const std::array<ColumnRule, kColumns>& rules)
        : name_(name), descriptionsFile_(descriptionsFile), rules_(rules)
    {
    }

private:
    static std::size_t index(int column) { return static_cast<std::size_t>(column - 1); }

    std::string_view name_;
    std::string_view descriptionsFile_;
    std::array<ColumnRule, kColumns> rules_; // index column - 1
};

} // namespace galewright
