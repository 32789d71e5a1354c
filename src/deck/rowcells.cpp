/*
 * Packs one row's cells into a single byte block and reads them back as string_views pointing into
 * it. build drops trailing empty cells and picks the narrowest offset width that fits the total
 * byte count. It tries the given RowArena before falling back to malloc, and records in the header
 * which one was used so that freeBlock can hand the block back the right way. The views from cell
 * and cellsFrom last only while this RowCells keeps its block. number_ travels beside the block
 * and is not part of it; build leaves it at 0.
 */
#include "rowcells.h"

#include "rowarena.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace galewright {

namespace {

// Block layout: [count:1][offsetWidth | kInArena:1][ends: count * offsetWidth][bytes].
constexpr std::size_t kHeader = 2;
// The high bit of byte 1 marks a block carved from a RowArena; the low bits hold the offset width
// of 1, 2 or 4.
constexpr unsigned char kInArena = 0x80;

unsigned char offsetWidth(const char* block) { return static_cast<unsigned char>(block[1]) & ~kInArena; }

// Offsets are cumulative end positions. Cell i spans from the end of cell i - 1, or from 0 for
// cell 0, up to its own end.
std::size_t readOffset(const char* block, int index)
{
    const auto width = offsetWidth(block);
    const char* at = block + kHeader + static_cast<std::size_t>(index) * width;
    if (width == 1)
        return static_cast<unsigned char>(*at);
    if (width == 2) {
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

void freeBlock(char* block)
{
    if (!block)
        return;
    // An arena row must go back through RowArena::release to drop its block's count; a malloc
    // block is freed directly.
    if (static_cast<unsigned char>(block[1]) & kInArena)
        RowArena::release(block);
    else
        std::free(block);
}

} // namespace

RowCells::~RowCells() { freeBlock(block_); }

// The source is left without a block, so its destructor frees nothing.
RowCells::RowCells(RowCells&& other) noexcept : block_(other.block_), number_(other.number_)
{
    other.block_ = nullptr;
    other.number_ = 0;
}

RowCells& RowCells::operator=(RowCells&& other) noexcept
{
    if (this != &other) {
        freeBlock(block_);
        block_ = other.block_;
        number_ = other.number_;
        other.block_ = nullptr;
        other.number_ = 0;
    }
    return *this;
}

RowCells RowCells::build(std::span<const std::string_view> cells, RowArena* arena)
{
    RowCells row;
    int count = static_cast<int>(cells.size());
    // A row whose cells are all empty keeps a null block and a stored count of 0.
    while (count > 0 && cells[static_cast<std::size_t>(count - 1)].empty())
        --count;
    if (count == 0)
        return row;
    std::size_t dataBytes = 0;
    for (int i = 0; i < count; ++i)
        dataBytes += cells[static_cast<std::size_t>(i)].size();
    if (dataBytes > 0xFFFFFFFFu)
        throw std::bad_alloc(); // a single row of over 4 GiB cannot be a deck record
    // Example: cells "ab", "", "cde" give 5 data bytes and width 1. The ends are 2, 2, 5, an empty
    // middle cell is two equal ends, and the block is 2 + 3 + 5 = 10 bytes.
    const std::size_t width = dataBytes <= 0xFF ? 1 : dataBytes <= 0xFFFF ? 2 : 4;
    const std::size_t offsetsBytes = static_cast<std::size_t>(count) * width;
    const std::size_t blockBytes = kHeader + offsetsBytes + dataBytes;
    // allocate returns nullptr for rows too large to share a block, and malloc then serves them.
    char* block = arena ? arena->allocate(blockBytes) : nullptr;
    const bool inArena = block != nullptr;
    if (!block)
        block = static_cast<char*>(std::malloc(blockBytes));
    if (!block)
        throw std::bad_alloc();
    block[0] = static_cast<char>(count);
    block[1] = static_cast<char>(width | (inArena ? kInArena : 0));
    char* offsets = block + kHeader;
    char* data = offsets + offsetsBytes;
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        const auto& text = cells[static_cast<std::size_t>(i)];
        // An empty view may have a null data pointer, which memcpy must not receive even with a
        // zero length.
        if (!text.empty())
            std::memcpy(data + end, text.data(), text.size());
        end += text.size();
        if (width == 1) {
            offsets[i] = static_cast<char>(end);
        } else if (width == 2) {
            const auto v = static_cast<std::uint16_t>(end);
            std::memcpy(offsets + static_cast<std::size_t>(i) * 2, &v, 2);
        } else {
            const auto v = static_cast<std::uint32_t>(end);
            std::memcpy(offsets + static_cast<std::size_t>(i) * 4, &v, 4);
        }
    }
    row.block_ = block;
    return row;
}

int RowCells::storedCount() const { return block_ ? static_cast<unsigned char>(block_[0]) : 0; }

std::string_view RowCells::cell(int column) const
{
    if (column < 0 || column >= storedCount())
        return {};
    const auto width = offsetWidth(block_);
    const char* data = block_ + kHeader + static_cast<std::size_t>(storedCount()) * width;
    // A column past the stored count, or a row with a null block, reads as an empty view.
    const std::size_t begin = column == 0 ? 0 : readOffset(block_, column - 1);
    const std::size_t end = readOffset(block_, column);
    return {data + begin, end - begin};
}

// Both first and last must be stored columns; nothing is checked here. begin is carried forward,
// so each end offset is read only once.
void RowCells::cellsFrom(int first, int last, std::string_view* out) const
{
    const auto width = offsetWidth(block_);
    const char* data = block_ + kHeader + static_cast<std::size_t>(storedCount()) * width;
    std::size_t begin = first == 0 ? 0 : readOffset(block_, first - 1);
    for (int k = first; k <= last; ++k) {
        const std::size_t end = readOffset(block_, k);
        *out++ = std::string_view(data + begin, end - begin);
        begin = end;
    }
}

std::size_t RowCells::blockBytes() const
{
    if (!block_)
        return 0;
    const int count = storedCount();
    // The last end offset equals the total data bytes. count is at least 1 here because build
    // never keeps a block for an empty row; for the example row this gives 2 + 3 + 5 = 10.
    return kHeader + static_cast<std::size_t>(count) * offsetWidth(block_) +
           readOffset(block_, count - 1);
}

} // namespace galewright
