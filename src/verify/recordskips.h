#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace galewright {

// Why a record of a deck was left out of the verification.
enum class SkipReason : std::uint8_t {
    kNoTechnique,     // column 5 empty
    kUnreadableStorm, // basin or cyclone number (columns 1, 2) not readable
    kOtherStorm,      // a storm the best track does not hold
    kUnreadableTime,  // date-time (column 3, with column 4 for BEST) not a time
    kUnreadableHour,  // forecast hour (column 6) not a number
    kNegativeHour,    // forecast hour below 0: CARQ and WRNG history, no forecast
    kNoPosition,      // columns 7, 8 not a position, or "0N 0E"
};
inline constexpr std::size_t kSkipReasonCount = 7;

// How many records were skipped for each reason, and the line of the file
// (from 1, empty lines included) of the first one.
class RecordSkips {
public:
    struct Count {
        std::size_t records = 0;
        std::size_t firstLine = 0;
    };

    void add(SkipReason reason, std::size_t line);
    const Count& count(SkipReason reason) const { return counts_[static_cast<std::size_t>(reason)]; }
    std::size_t total() const;

private:
    std::array<Count, kSkipReasonCount> counts_{};
};

} // namespace galewright
