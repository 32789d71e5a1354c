#include "profilecomparison.h"

#include "ruleprofile.h"
#include "textrules.h"

namespace galewright {

namespace {

constexpr std::size_t kTechnique = 4; // column 5
constexpr std::string_view kBestTrack = "BEST";

} // namespace

ProfileComparison::ProfileComparison(const RuleProfile& inForce, const RuleProfile& other) : other_(other)
{
    for (int column = 1; column <= kColumns; ++column) {
        const auto index = static_cast<std::size_t>(column - 1);
        testedAgain_[index] = ruleAcceptsAllOf(other.rule(column), inForce.rule(column));
        if (!testedAgain_[index])
            rowTests_[rowTestCount_++] = {column, &other.rule(column)};
    }
}

void ProfileComparison::takeRow(std::span<const std::string_view> fields, bool trimmed)
{
    const std::span<const ColumnTest> tests(rowTests_.data(), rowTestCount_);
    for (std::size_t i = firstFailingTest(tests, 0, fields, trimmed); i < tests.size();
         i = firstFailingTest(tests, i + 1, fields, trimmed))
        ++difference_;
    // Once one is seen the rest of the deck need not be looked at for it.
    if (!forecastAids_ && fields.size() > kTechnique) {
        const std::string_view technique = trimmed ? fields[kTechnique] : trimBlanksView(fields[kTechnique]);
        forecastAids_ = !technique.empty() && technique != kBestTrack;
    }
}

void ProfileComparison::takeViolation(int column, std::string_view text)
{
    if (column < 1 || column > kColumns)
        return;
    // A violation in a column tested on every row is one the other profile
    // may or may not share: the row's test counted the other's already.
    if (!testedAgain_[static_cast<std::size_t>(column - 1)] || other_.passes(column, text))
        --difference_;
}

void ProfileComparison::reset()
{
    difference_ = 0;
    forecastAids_ = false;
}

} // namespace galewright
