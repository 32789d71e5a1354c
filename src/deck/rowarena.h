#pragma once

#include <cstddef>

namespace galewright {

// Large blocks that the rows of a loaded deck are carved from, one after the
// other, instead of one heap block a row: a million small blocks cost a
// million headers and scatter the rows over the heap. A block is freed when
// its last row goes (deleted, replaced by an edit, or dropped by undo), so
// moving a row between the table and an undo step never copies its cells.
// Not thread-safe: a block's rows are built and released on one thread at a
// time.
class RowArena {
public:
    static constexpr std::size_t kBlockBytes = std::size_t(4) << 20;

    RowArena() = default;
    ~RowArena();
    RowArena(RowArena&& other) noexcept;
    RowArena& operator=(RowArena&& other) noexcept;
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

    // Room for one row of `bytes`; nullptr for a row too large to share a
    // block (it gets a heap block of its own).
    char* allocate(std::size_t bytes);
    // The row at `row` (from allocate) is gone.
    static void release(char* row);

private:
    void letGo();

    char* block_ = nullptr;
    std::size_t used_ = 0;
};

} // namespace galewright
