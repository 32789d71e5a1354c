#include "deckwriter.h"

#include "textrules.h"
#include "wholefile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace galewright {

namespace {

constexpr int kLastPaddedColumn = DeckTable::kLastPaddedColumn;
// Several times the largest real decks; a Byte.set with absurd widths would
// otherwise ask for more memory than the machine has and end the program
// in the middle of a save.
constexpr std::size_t kMaxOutputBytes = std::size_t(1) << 30;

} // namespace

PaddingWidths paddingWidths(const ColumnConfig& config)
{
    PaddingWidths widths{};
    for (int k = 1; k <= kLastPaddedColumn; ++k) {
        const int width = config.hasLengthLimit(k) ? config.lengthLimit(k) : 0;
        widths[static_cast<std::size_t>(k)] = width > 0 ? static_cast<std::size_t>(width) : 0;
    }
    return widths;
}

std::size_t appendDeckLine(std::string& out, std::span<const std::string_view> cells, const PaddingWidths& widths)
{
    const std::size_t last = cells.size();
    if (last == 0)
        return 0;
    // Measure first, then grow the output once and copy into it: a deck has
    // millions of fields, each a few bytes.
    std::array<std::size_t, DeckTable::kLastPaddedColumn> pads{};
    const std::size_t padded = std::min<std::size_t>(last, kLastPaddedColumn);
    std::size_t padding = 0;
    std::size_t bytes = 2 * last + 1;
    for (std::size_t i = 0; i < last; ++i) {
        bytes += cells[i].size();
        if (i < padded) {
            const std::size_t width = widths[i + 1];
            if (width > 0) {
                const std::size_t length = trimBlanksView(cells[i]).size();
                pads[i] = width > length ? width - length : 0;
                padding += pads[i];
            }
        }
    }
    const std::size_t start = out.size();
    out.resize(start + bytes + padding);
    char* at = out.data() + start;
    for (std::size_t i = 0; i < last; ++i) {
        if (i < padded && pads[i] > 0) {
            std::memset(at, ' ', pads[i]);
            at += pads[i];
        }
        std::memcpy(at, cells[i].data(), cells[i].size());
        at += cells[i].size();
        *at++ = ',';
        *at++ = ' ';
    }
    *at = '\n';
    return padding;
}

std::optional<std::string> formatDeck(const DeckTable& table, const ColumnConfig& config)
{
    const auto widths = paddingWidths(config);
    // Most padding a line of columns 1..k can get, for k = 0..35.
    PaddingWidths widest{};
    for (std::size_t k = 1; k < widths.size(); ++k)
        widest[k] = widest[k - 1] + widths[k];
    std::array<std::string_view, DeckTable::kColumnCount> cells;
    std::string out;
    try {
        for (int r = 1; r < table.rowCount(); ++r) {
            const int last = table.rowCells(r, cells);
            // Refuse absurd Byte.set widths before they exhaust the machine.
            if (out.size() + widest[static_cast<std::size_t>(std::min(last, kLastPaddedColumn))] > kMaxOutputBytes)
                return std::nullopt;
            appendDeckLine(out, std::span<const std::string_view>(cells.data() + 1, static_cast<std::size_t>(last)),
                           widths);
            if (out.size() > kMaxOutputBytes)
                return std::nullopt;
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return out;
}

FileStatus writeDeck(const std::string& path, const DeckTable& table, const ColumnConfig& config)
{
    const auto bytes = formatDeck(table, config);
    if (!bytes)
        return {FileFault::kTooLarge, 0};
    return writeWholeFile(path, *bytes);
}

} // namespace galewright
