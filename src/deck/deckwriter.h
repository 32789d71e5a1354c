#pragma once

#include "columnconfig.h"
#include "decktable.h"
#include "wholefile.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace galewright {

// Byte.set widths of the fixed-width columns 1..35 (index = column); a
// column without an entry, or with one below 1, is not padded.
using PaddingWidths = std::array<std::size_t, DeckTable::kLastPaddedColumn + 1>;
PaddingWidths paddingWidths(const ColumnConfig& config);

// The line of one row: cells[i] is column i + 1, the last one not empty.
// Each field is padding + the cell's text + ", ", then a line feed. Fields
// 1..35 are padded with leading blanks to their width, measured on the
// trimmed text. Returns the padding added. The one rule for the window's
// save and the command line's streaming format alike.
std::size_t appendDeckLine(std::string& out, std::span<const std::string_view> cells, const PaddingWidths& widths);

// The bytes of a deck file for the table: one line per row that has a
// non-empty cell, as appendDeckLine writes it. Nothing when the output
// would not fit in memory (absurd widths in Byte.set).
[[nodiscard]] std::optional<std::string> formatDeck(const DeckTable& table, const ColumnConfig& config);

// formatDeck, then writeWholeFile: why it failed, kTooLarge when the output
// would not fit in memory.
FileStatus writeDeck(const std::string& path, const DeckTable& table, const ColumnConfig& config);

} // namespace galewright
