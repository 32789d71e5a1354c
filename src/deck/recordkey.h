#pragma once

#include <span>
#include <string>
#include <string_view>

namespace galewright {

class DeckTable;

// What names a record among the others of its deck, where a row number is
// not enough (a script that acts on a finding, a deck edited since): its
// basin, cyclone number, date-time, technique and forecast hour, trimmed
// and as written.
struct RecordKey {
    std::string basin;
    std::string number;
    std::string dateTime;
    std::string technique;
    std::string forecastHour;

    // From a record's fields as the reader hands them on (field k at k - 1).
    static RecordKey of(std::span<const std::string_view> fields);
    static RecordKey of(const DeckTable& table, int row);
};

} // namespace galewright
