#pragma once

#include "checkreporter.h"
#include "checkrun.h"
#include "deckloadresult.h"

#include <functional>

namespace galewright {

class ColumnConfig;
class DeckRecordConsumer;
class RuleProfile;

// The check run over a deck as it is read instead of over the window's
// table: the length pass reads the deck once, the rule pass reads it again
// at the same time on a second thread, and the violations reach the reporter
// (on the calling thread) in the order the window reports them, while no
// more than a few blocks of the deck are held. `readDeck` is called from
// both threads at once. There is no table to clear the colours
// of: the run starts with the cursor move to (1, 1) and goes on as the
// window's run does.
class StreamingCheckRun {
public:
    // Reads the deck from its start, handing every record to the consumer.
    using ReadDeck = std::function<DeckLoadResult(DeckRecordConsumer&)>;

    // Both must outlive the run.
    explicit StreamingCheckRun(const ColumnConfig& config);
    void setRuleProfile(const RuleProfile& profile) { profile_ = &profile; }

    // `loaded` is what the first reading found besides the records (a
    // read that failed ends the run at once).
    CheckOutcome checkErrors(const ReadDeck& readDeck, CheckReporter& reporter, DeckLoadResult& loaded);

private:
    const ColumnConfig& config_;
    const RuleProfile* profile_;
};

} // namespace galewright
