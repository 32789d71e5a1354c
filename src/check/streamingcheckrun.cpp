#include "streamingcheckrun.h"

#include "cellchecks.h"
#include "deckrecordconsumer.h"
#include "profilecomparison.h"
#include "ruleprofile.h"

#include <optional>
#include <vector>

namespace galewright {

namespace {

// One reading of the deck; the row of a record is its number among the
// records, as in the table it would load into. The first reading reports
// the length pass as the records come and holds the rule pass's violations
// for after it, until there are more than it holds; a second reading, made
// only then, reports the rule pass. A comparison with another profile
// takes the rows and violations of the reading that ends the rule pass.
class Reading : public DeckRecordConsumer {
    // The reader hands on every field trimmed.
    static constexpr auto kFields = CellChecks::Fields::kTrimmed;

public:
    static constexpr std::size_t kHeld = 16384;
    enum Kind { kFirst, kSecond };

    Reading(Kind kind, const CellChecks& checks, CheckReporter& reporter, CheckOutcome& outcome,
            ProfileComparison* comparison)
        : kind_(kind), checks_(checks), reporter_(reporter), outcome_(outcome), comparison_(comparison)
    {
    }

    bool takeRecord(std::span<const std::string_view> fields) override
    {
        ++row_;
        // Each violation names its record: the held ones are reported after
        // the record is gone.
        const auto report = [this, fields](CheckViolation& violation) {
            violation.record = RecordKey::of(fields);
            stopped_ = !outcome_.report(reporter_, violation);
            return !stopped_;
        };
        if (kind_ == kSecond) {
            if (comparison_)
                comparison_->takeRow(fields, true);
            return checks_.walkRow(CheckPass::kRule, kFields, row_, fields, [&](CheckViolation& violation) {
                if (comparison_)
                    comparison_->takeViolation(violation.column, violation.text);
                return report(violation);
            });
        }
        if (!checks_.walkRow(CheckPass::kLength, kFields, row_, fields, report))
            return false;
        if (overflowed_)
            return true;
        if (comparison_)
            comparison_->takeRow(fields, true);
        checks_.walkRow(CheckPass::kRule, kFields, row_, fields, [this, fields](CheckViolation& violation) {
            if (held_.size() == kHeld) {
                overflowed_ = true;
                held_ = {};
                // The second reading compares every row again.
                if (comparison_)
                    comparison_->reset();
                return false;
            }
            if (comparison_)
                comparison_->takeViolation(violation.column, violation.text);
            violation.record = RecordKey::of(fields);
            held_.push_back(std::move(violation));
            return true;
        });
        return true;
    }

    bool stopped() const { return stopped_; }
    bool overflowed() const { return overflowed_; }
    const std::vector<CheckViolation>& held() const { return held_; }

private:
    Kind kind_;
    const CellChecks& checks_;
    CheckReporter& reporter_;
    CheckOutcome& outcome_;
    ProfileComparison* comparison_;
    std::vector<CheckViolation> held_;
    int row_ = 0;
    bool stopped_ = false;
    bool overflowed_ = false;
};

} // namespace

StreamingCheckRun::StreamingCheckRun(const ColumnConfig& config) : config_(config), profile_(&RuleProfile::bestTrack())
{
}

CheckOutcome StreamingCheckRun::checkErrors(const ReadDeck& readDeck, CheckReporter& reporter, DeckLoadResult& loaded)
{
    CheckOutcome outcome;
    const CellChecks checks(config_, *profile_);
    std::optional<ProfileComparison> comparison;
    if (compared_)
        comparison.emplace(*profile_, *compared_);
    ProfileComparison* const comparing = comparison ? &*comparison : nullptr;
    const auto compare = [&] {
        if (comparison)
            outcome.compared =
                CheckOutcome::Compared{outcome.errorCount + comparison->difference(), comparison->forecastAids()};
    };
    Reading first(Reading::kFirst, checks, reporter, outcome, comparing);
    loaded = readDeck(first);
    if (!loaded.file.ok() || first.stopped()) {
        outcome.cancelled = true;
        return outcome;
    }
    if (!first.overflowed()) {
        for (const CheckViolation& violation : first.held()) {
            if (!outcome.report(reporter, violation)) {
                outcome.cancelled = true;
                return outcome;
            }
        }
        compare();
        return outcome;
    }
    Reading second(Reading::kSecond, checks, reporter, outcome, comparing);
    const DeckLoadResult again = readDeck(second);
    if (!again.file.ok() || second.stopped()) {
        outcome.cancelled = true;
        if (!again.file.ok())
            loaded.file = again.file;
        return outcome;
    }
    compare();
    return outcome;
}

} // namespace galewright
