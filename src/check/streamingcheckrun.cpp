#include "streamingcheckrun.h"

#include "cellchecks.h"
#include "deckrecordconsumer.h"
#include "ruleprofile.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

// The rule pass's violations on their way from the thread that reads the
// deck a second time to the reporter, which takes them only after the length
// pass: bounded, so a deck full of violations waits instead of filling the
// memory.
class ViolationQueue {
public:
    static constexpr std::size_t kCapacity = 16384;

    // False when the taker gave up (the user cancelled).
    bool push(CheckViolation violation)
    {
        std::unique_lock lock(mutex_);
        roomLeft_.wait(lock, [this] { return queue_.size() < kCapacity || abandoned_; });
        if (abandoned_)
            return false;
        queue_.push_back(std::move(violation));
        available_.notify_one();
        return true;
    }
    // False when the pass is over and everything has been taken.
    bool pop(CheckViolation& violation)
    {
        std::unique_lock lock(mutex_);
        available_.wait(lock, [this] { return !queue_.empty() || closed_; });
        if (queue_.empty())
            return false;
        violation = std::move(queue_.front());
        queue_.pop_front();
        roomLeft_.notify_one();
        return true;
    }
    void close()
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        available_.notify_all();
    }
    void abandon()
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
        queue_.clear();
        roomLeft_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable available_;
    std::condition_variable roomLeft_;
    std::deque<CheckViolation> queue_;
    bool closed_ = false;
    bool abandoned_ = false;
};

class RuleFinder : public DeckRecordConsumer {
public:
    RuleFinder(const CellChecks& checks, ViolationQueue& queue) : checks_(checks), queue_(queue) {}

    bool takeRecord(std::span<const std::string_view> fields) override
    {
        ++row_;
        const int filled = static_cast<int>(fields.size());
        for (int k = 1; k <= kLastColumn; ++k) {
            if (!checks_.hasRule(k))
                continue;
            const std::string_view raw = k <= filled ? fields[static_cast<std::size_t>(k - 1)] : std::string_view();
            if (checks_.failsRule(row_, k, raw, violation_) && !queue_.push(std::move(violation_)))
                return false;
        }
        return true;
    }

private:
    const CellChecks& checks_;
    ViolationQueue& queue_;
    CheckViolation violation_;
    int row_ = 0;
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
    // The rule pass reads the deck on a second thread while the length pass
    // reads it here; its violations wait until the length pass is through.
    ViolationQueue queue;
    DeckLoadResult again;
    std::thread rulePass([&] {
        RuleFinder finder(checks, queue);
        again = readDeck(finder);
        queue.close();
    });
    const auto stop = [&] {
        queue.abandon();
        rulePass.join();
        outcome.cancelled = true;
        return outcome;
    };
    PassConsumer lengths(checks, CheckPass::kLength, reporter, outcome.errorCount);
    loaded = readDeck(lengths);
    if (!loaded.file.ok() || lengths.cancelled())
        return stop();
    reporter.refreshStatusBar();
    CheckViolation violation;
    while (queue.pop(violation)) {
        if (!CellChecks::report(reporter, violation, outcome.errorCount))
            return stop();
    }
    rulePass.join();
    if (!again.file.ok()) {
        loaded.file = again.file;
        outcome.cancelled = true;
        return outcome;
    }
    reporter.showSummary(outcome.errorCount);
    reporter.refreshStatusBar();
    return outcome;
}

} // namespace galewright
