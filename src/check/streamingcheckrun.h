#pragma once

#include "checkoutcome.h"
#include "checkreporter.h"
#include "deckloadresult.h"

#include <functional>

namespace galewright {

class ColumnConfig;
class DeckRecordConsumer;
class RuleProfile;

// The check run over a deck as it is read instead of over the window's
// table, reporting what the run over the loaded table reports, in the same
// order, while no more than a block of the deck is held: the length pass
// reports as the deck is read, the rule pass's violations found in the same
// reading follow it. A deck with more rule violations than the run holds
// (16384) is read a second time for them.
class StreamingCheckRun {
public:
    // Reads the deck from its start, handing every record to the consumer.
    using ReadDeck = std::function<DeckLoadResult(DeckRecordConsumer&)>;

    // Both must outlive the run.
    explicit StreamingCheckRun(const ColumnConfig& config);
    void setRuleProfile(const RuleProfile& profile) { profile_ = &profile; }
    // Also counts what the run would report under `other`, in the same
    // reading (CheckOutcome::compared); must outlive the run.
    void setComparedProfile(const RuleProfile& other) { compared_ = &other; }

    // `loaded` is what the first reading found besides the records (a
    // read that failed ends the run at once).
    CheckOutcome checkErrors(const ReadDeck& readDeck, CheckReporter& reporter, DeckLoadResult& loaded);

private:
    const ColumnConfig& config_;
    const RuleProfile* profile_;
    const RuleProfile* compared_ = nullptr;
};

} // namespace galewright
