#pragma once

#include <span>
#include <string_view>

namespace galewright {

// Whatever takes the records of a deck as they are read: the window's table,
// the command line's formatter and the check passes. The reader hands over
// one record at a time and forgets it.
class DeckRecordConsumer {
public:
    virtual ~DeckRecordConsumer() = default;

    // One line that yields at least one field: its fields 1..n (n <= 45),
    // trimmed, as views that live only during the call. False stops the
    // reading (a cancelled check).
    virtual bool takeRecord(std::span<const std::string_view> fields) = 0;

    // A line without bytes, which yields no record. Only a consumer that
    // names records by their line of the file needs to hear of it.
    virtual void takeEmptyLine() {}
};

} // namespace galewright
