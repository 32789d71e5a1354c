#pragma once

#include <string>
#include <string_view>

namespace galewright {

// A converter from one character set to another, by the names iconv gives
// them ("GBK", "GB18030", "UTF-8"). Opening one is slow next to converting a
// cell, so users keep theirs.
class CharsetConverter {
public:
    CharsetConverter(const char* to, const char* from);
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter&) = delete;
    CharsetConverter& operator=(const CharsetConverter&) = delete;

    // False when the system cannot convert between the two.
    bool valid() const;
    // Converts from a fresh state as far as it can, appending to `out`;
    // returns false at the first byte it cannot convert, with `in` starting
    // at it. On success `in` is empty.
    bool convert(std::string_view& in, std::string& out) const;

private:
    void* handle_;
};

} // namespace galewright
