#pragma once

#include "recordkey.h"

#include <cstddef>
#include <string>

namespace galewright {

enum class CheckPass { kLength, kRule };

// One violation found by the check run, handed to CheckReporter::report.
// Its texts are copies: a window shows the violation in a modal box, whose
// event loop may change the table the run walks.
struct CheckViolation {
    CheckPass pass = CheckPass::kLength;
    int row = 0;
    int column = 0;
    std::string text;       // the trimmed cell text
    std::size_t length = 0; // its byte length

    // Length pass: the limit compared and the Byte.set entry it came from,
    // as read.
    int limit = 0;
    std::string limitText;

    // The record the cell belongs to, named by the run over a deck as it is
    // read: its report may come after the record is gone (the rule pass's
    // violations are held until the length pass is through). The run over
    // the window's table leaves it empty; the window shows the row.
    RecordKey record;
};

} // namespace galewright
