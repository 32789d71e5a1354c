#pragma once

#include "decktable.h"
#include "wholefile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // What was read from the file: its length and zlib's CRC-32 of its
    // bytes, taken while they are in hand (both 0 when nothing was read).
    std::uint64_t byteCount = 0;
    std::uint32_t checksum = 0;

    // Whether the table holds every record of what was read.
    bool holdsEverything() const { return !zeroByteOffset && linesWithExtraFields == 0; }
};

// The one way a deck is read, in the editor and on the command line alike:
// reads the whole file (a file that cannot be read loads as no records),
// then loads its bytes as below.
DeckLoadResult loadDeckFile(DeckTable& table, const std::string& path);

// Replaces every data row of `table` with the records of a deck file's
// bytes: the text ends at the first zero byte; lines at line feeds (a
// carriage return right before a line feed or the end of the text is part of
// the line end), at most 46 fields a line at commas, each field trimmed,
// fields 1..45 into columns 1..45. A line without bytes adds no row. Splitting never starts a match on
// the second byte of a double-byte character.
DeckLoadResult loadDeckBytes(DeckTable& table, std::string_view bytes);
// The same for bytes read from a file or a stream, whose status the result
// carries (what failed to read loads as no records).
DeckLoadResult loadDeckBytes(DeckTable& table, const FileBytes& read);

} // namespace galewright
