#pragma once

#include "checkviolation.h"

namespace galewright {

// What a reporter answers to a violation: go on with the next cell, or end
// the run on this one.
enum class CheckAnswer { kContinue, kStop };

// Receives the check run's violations, one at a time, in the order the run
// finds them: the length pass's in row and column order, then the rule
// pass's in the same order. Whoever shows them (the window's boxes and red
// cells, the command line's lines, the error list) decides what to do with
// each; the run composes no text and knows of no window. All calls come on
// the thread that runs the check.
class CheckReporter {
public:
    virtual ~CheckReporter() = default;
    virtual CheckAnswer report(const CheckViolation& violation) = 0;
};

} // namespace galewright
