#pragma once

#include "decktable.h"
#include "wholefile.h"

#include <string>
#include <string_view>

namespace galewright {

// What loading a deck found besides the records.
struct DeckLoadResult {
    // Why the file could not be read; the table is then left without data rows.
    FileStatus file;
};

// The one way a deck is read, in the editor and on the command line alike:
// reads the whole file (a file that cannot be read loads as no records),
// then loads its bytes as below.
DeckLoadResult loadDeckFile(DeckTable& table, const std::string& path);

// Replaces every data row of `table` with the records of a deck file's
// bytes: the text ends at the first zero byte; lines at line feeds, at most
// 46 fields a line at commas, each field trimmed, fields 1..45 into columns
// 1..45. A line without bytes adds no row. Splitting never starts a match on
// the second byte of a double-byte character.
DeckLoadResult loadDeckBytes(DeckTable& table, std::string_view bytes);
// The same for bytes read from a file or a stream, whose status the result
// carries (what failed to read loads as no records).
DeckLoadResult loadDeckBytes(DeckTable& table, const FileBytes& read);

} // namespace galewright
