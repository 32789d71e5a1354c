/*
 * Carves rows out of shared malloc blocks and keeps a live count in each block, so a row can be
 * released with nothing but its own pointer. The arena holds one count on its current block and
 * each row adds one. release finds the block start through the offset stored just before the row,
 * and the last drop frees the block.
 */
#include "rowarena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace galewright {

namespace {

// Block: [live rows: 4][unused: 4] then rows, each [offset of the row from
// the block's start: 4][row]. The count includes one for the arena while it
// still fills the block.
constexpr std::size_t kHeader = 8;
// This offset lets the static release find the block start without knowing the arena.
constexpr std::size_t kRowHeader = 4;

std::uint32_t& liveRows(char* block) { return *reinterpret_cast<std::uint32_t*>(block); }

void dropOne(char* block)
{
    if (--liveRows(block) == 0)
        std::free(block);
}

} // namespace

RowArena::~RowArena() { letGo(); }

RowArena::RowArena(RowArena&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), used_(std::exchange(other.used_, 0))
{
}

RowArena& RowArena::operator=(RowArena&& other) noexcept
{
    if (this != &other) {
        letGo();
        block_ = std::exchange(other.block_, nullptr);
        used_ = std::exchange(other.used_, 0);
    }
    return *this;
}

void RowArena::letGo()
{
    if (block_)
        dropOne(block_);
    block_ = nullptr;
    used_ = 0;
}

char* RowArena::allocate(std::size_t bytes)
{
    const std::size_t needed = kRowHeader + bytes;
    // Example: with 4 MiB blocks, a row needing more than (4194304 - 8) / 4 = 1048574 bytes is
    // refused with nullptr.
    if (needed > (kBlockBytes - kHeader) / 4)
        return nullptr;
    // The unused tail of the old block is abandoned. letGo drops only the arena's own count, so
    // the old block lives until its last row is released.
    if (!block_ || used_ + needed > kBlockBytes) {
        letGo();
        block_ = static_cast<char*>(std::malloc(kBlockBytes));
        if (!block_)
            throw std::bad_alloc();
        // The arena's own count keeps the block alive even while it holds no rows yet.
        liveRows(block_) = 1;
        used_ = kHeader;
    }
    char* row = block_ + used_ + kRowHeader;
    const auto offset = static_cast<std::uint32_t>(used_ + kRowHeader);
    // Rows follow one another at any byte, so this slot may be unaligned and is written with
    // memcpy.
    std::memcpy(row - kRowHeader, &offset, kRowHeader);
    used_ += needed;
    ++liveRows(block_);
    return row;
}

void RowArena::release(char* row)
{
    std::uint32_t offset;
    std::memcpy(&offset, row - kRowHeader, kRowHeader);
    dropOne(row - offset);
}

} // namespace galewright
