#include "streamingcheckrun.h"

#include "cellchecks.h"
#include "deckrecordconsumer.h"
#include "ruleprofile.h"

#include <vector>

namespace galewright {

namespace {

constexpr int kLastColumn = CellChecks::kLastColumn;

// One pass of the run over the records as they come; the row of a record is
// its number among the records, as in the table it would load into.
class PassConsumer : public DeckRecordConsumer {
public:
    PassConsumer(const CellChecks& checks, CheckPass pass, CheckReporter& reporter, std::int32_t& errorCount)
        : checks_(checks), pass_(pass), reporter_(reporter), errorCount_(errorCount)
    {
    }

    bool takeRecord(std::span<const std::string_view> fields) override
    {
        ++row_;
        const int filled = static_cast<int>(fields.size());
        for (int k = 1; k <= kLastColumn; ++k) {
            const std::string_view raw = k <= filled ? fields[static_cast<std::size_t>(k - 1)] : std::string_view();
            const bool fails = pass_ == CheckPass::kLength
                                   ? checks_.failsLength(row_, k, raw, violation_)
                                   : checks_.hasRule(k) && checks_.failsRule(row_, k, raw, violation_);
            if (fails && !CellChecks::report(reporter_, violation_, errorCount_)) {
                cancelled_ = true;
                return false;
            }
        }
        return true;
    }

    bool cancelled() const { return cancelled_; }

private:
    const CellChecks& checks_;
    CheckPass pass_;
    CheckReporter& reporter_;
    std::int32_t& errorCount_;
    CheckViolation violation_;
    int row_ = 0;
    bool cancelled_ = false;
};

// The length pass as the records come, and the rule pass's violations
// found in the same reading and held for after it; only a deck with more
// rule violations than are held is read a second time for its rule pass.
class BothPasses : public DeckRecordConsumer {
public:
    static constexpr std::size_t kHeld = 16384;

    BothPasses(const CellChecks& checks, CheckReporter& reporter, std::int32_t& errorCount)
        : lengths_(checks, CheckPass::kLength, reporter, errorCount), checks_(checks)
    {
    }

    bool takeRecord(std::span<const std::string_view> fields) override
    {
        if (!lengths_.takeRecord(fields))
            return false;
        ++row_;
        if (overflowed_)
            return true;
        const int filled = static_cast<int>(fields.size());
        for (int k = 1; k <= kLastColumn; ++k) {
            if (!checks_.hasRule(k))
                continue;
            const std::string_view raw = k <= filled ? fields[static_cast<std::size_t>(k - 1)] : std::string_view();
            if (!checks_.failsRule(row_, k, raw, violation_))
                continue;
            if (held_.size() == kHeld) {
                overflowed_ = true;
                held_ = {};
                break;
            }
            held_.push_back(std::move(violation_));
        }
        return true;
    }

    bool cancelled() const { return lengths_.cancelled(); }
    bool overflowed() const { return overflowed_; }
    std::vector<CheckViolation>& held() { return held_; }

private:
    PassConsumer lengths_;
    const CellChecks& checks_;
    std::vector<CheckViolation> held_;
    CheckViolation violation_;
    int row_ = 0;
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
    reporter.moveCursor(1, 1);
    BothPasses first(checks, reporter, outcome.errorCount);
    loaded = readDeck(first);
    if (!loaded.file.ok() || first.cancelled()) {
        outcome.cancelled = true;
        return outcome;
    }
    reporter.refreshStatusBar();
    if (!first.overflowed()) {
        for (CheckViolation& violation : first.held()) {
            if (!CellChecks::report(reporter, violation, outcome.errorCount)) {
                outcome.cancelled = true;
                return outcome;
            }
        }
    } else {
        PassConsumer rules(checks, CheckPass::kRule, reporter, outcome.errorCount);
        const DeckLoadResult again = readDeck(rules);
        if (!again.file.ok() || rules.cancelled()) {
            outcome.cancelled = true;
            if (!again.file.ok())
                loaded.file = again.file;
            return outcome;
        }
    }
    reporter.showSummary(outcome.errorCount);
    reporter.refreshStatusBar();
    return outcome;
}

} // namespace galewright
