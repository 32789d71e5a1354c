#pragma once

#include "wholefile.h"

#include <cstddef>
#include <optional>

namespace galewright {

// What loading a deck found besides the records: why nothing could be read,
// and what the table does not hold, so that whoever shows or writes the deck
// can say so instead of losing it without a word.
struct DeckLoadResult {
    // Why the file could not be read; the table is then left without data rows.
    FileStatus file;
    // A zero byte ends the text before the end of the bytes: its offset (the
    // first byte is 0) and how many bytes follow it, none of them loaded.
    std::optional<std::size_t> zeroByteOffset;
    std::size_t bytesAfterZeroByte = 0;
    // Lines whose fields after the 45th hold more than blanks (those fields
    // have no column), and the first one's number: lines of the file counted
    // from 1, empty lines included.
    std::size_t linesWithExtraFields = 0;
    std::size_t firstLineWithExtraFields = 0;

    // Whether the table holds every record of what was read.
    bool holdsEverything() const { return !zeroByteOffset && linesWithExtraFields == 0; }
};

} // namespace galewright
