#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace galewright {

// One storm of a deck: its basin (column 1, in capitals, GBK bytes as they
// stand) and its cyclone number (column 2 read as a number, so "07" and "7"
// are one storm).
struct StormKey {
    std::string basin;
    int number = 0;

    auto operator<=>(const StormKey&) const = default;

    // Nothing when the basin is empty or the number is not a number.
    static std::optional<StormKey> read(std::string_view basin, std::string_view number);
    // "AL10": the basin and the number in two digits at least.
    std::string name() const;
};

} // namespace galewright
