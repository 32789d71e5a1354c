#pragma once

#include "checkoutcome.h"
#include "checkreporter.h"

namespace galewright {

class ColumnConfig;
class DeckTable;
class RuleProfile;

// The check run over a table ("&C.检查错误" in the window): walks every
// data cell for its length limit, then columns 1 and 3 to 44 (those of the
// profile) for their rules, and hands each violation to the reporter at
// once, one at a time. A column without a Byte.set entry is not
// length-tested. A stop ends the run at once: no further cell is tested.
class CheckRun {
public:
    // Both must outlive the run. The table may change while the reporter
    // holds a violation (a window's box runs an event loop): the run reads
    // the cells again after each answer.
    CheckRun(const DeckTable& table, const ColumnConfig& config);

    // The rules of the rule pass; the default profile unless set. The
    // profile must outlive the run.
    void setRuleProfile(const RuleProfile& profile) { profile_ = &profile; }
    // Also counts what the run would report under `other`, in the same
    // walk (CheckOutcome::compared); must outlive the run.
    void setComparedProfile(const RuleProfile& other) { compared_ = &other; }

    CheckOutcome checkErrors(CheckReporter& reporter);

private:
    const DeckTable& table_;
    const ColumnConfig& config_;
    const RuleProfile* profile_;
    const RuleProfile* compared_ = nullptr;
};

} // namespace galewright
