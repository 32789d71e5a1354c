#pragma once

#include <cstdint>

namespace galewright {

// One violation of the cell check as the error list keeps it: where, which
// pass, and the length the length pass measured. Everything else a line of
// the list shows is looked up when it is shown, so a deck with a violation
// in every cell costs these few bytes a violation.
struct ViolationRecord {
    enum Pass : std::uint8_t { kLength, kRule };

    std::int32_t row = 0;
    std::uint32_t length = 0; // trimmed byte length (length pass)
    std::uint8_t column = 0;
    Pass pass = kLength;
};
static_assert(sizeof(ViolationRecord) <= 12);

} // namespace galewright
