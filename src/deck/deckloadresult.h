#pragma once

#include "wholefile.h"

#include <cstddef>
#include <cstdint>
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
    // What was read from the file: its length and, where the reader was
    // asked for it, zlib's CRC-32 of its bytes, taken block by block while
    // they are in hand (both 0 when nothing was read).
    std::uint64_t byteCount = 0;
    std::uint32_t checksum = 0;

    // Whether the table holds every record of what was read.
    bool holdsEverything() const { return !zeroByteOffset && linesWithExtraFields == 0; }
};

} // namespace galewright
