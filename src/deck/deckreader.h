#pragma once

#include "deckloadresult.h"
#include "decktable.h"
#include "wholefile.h"

#include <string>
#include <string_view>

namespace galewright {

class DeckStreamReader;

// The table's side of DeckStreamReader: every data row of `table` is
// replaced with the records read (no records when the file cannot be read).
// A large file is read in two halves at once.
[[nodiscard]] DeckLoadResult loadDeckFile(DeckTable& table, const std::string& path);
// The same with a reader set up by the caller (tests use tiny blocks).
[[nodiscard]] DeckLoadResult loadDeckFile(DeckTable& table, const std::string& path, const DeckStreamReader& reader);

// The same for a deck file's bytes already in memory.
DeckLoadResult loadDeckBytes(DeckTable& table, std::string_view bytes);
// The same for bytes read from a file or a stream, whose status the result
// carries (what failed to read loads as no records).
[[nodiscard]] DeckLoadResult loadDeckBytes(DeckTable& table, const FileBytes& read);

} // namespace galewright
