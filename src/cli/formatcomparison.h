#pragma once

#include "inputfile.h"
#include "wholefile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace galewright {

// The formatter's output compared with the deck it was made from, line by
// line as both come, holding one block of each: `format --check` learns
// whether formatting would change the file, and where first, without
// writing anything.
class FormatComparison {
public:
    // The deck as it is: a file, read a block at a time beside the output,
    // or bytes already in hand (standard input, which can be read once).
    static FormatComparison ofFile(const std::string& path);
    static FormatComparison ofBytes(std::string_view bytes);

    // The sink for DeckStreamWriter: the next formatted bytes.
    FileStatus take(std::string_view formatted);
    // After the last formatted bytes: whether the deck holds more. Returns
    // why the deck could not be read, if it could not.
    FileStatus finish();

    struct Difference {
        std::size_t line = 0;       // in the deck, counted from 1
        std::string deckLine;       // without its line feed
        std::string formattedLine;  // without its line feed
        bool deckLineEnded = true;  // the deck's line has a line feed
        bool formattedLineExists = true;
    };
    // The first line that formatting changes; nothing when it changes none.
    const std::optional<Difference>& difference() const { return difference_; }

private:
    // The deck's next line into `line` (line feed dropped); false at its end.
    bool nextDeckLine(std::string& line, bool& ended);
    void compareLine(std::string_view formatted);

    InputFile file_;
    std::string_view bytes_; // when the deck is in hand
    bool fromFile_ = false;
    std::string block_;      // read from the file, not yet compared
    std::size_t blockPos_ = 0;
    bool deckEnded_ = false;
    FileStatus readStatus_;

    std::string pending_;    // formatted bytes of a line not yet complete
    std::size_t line_ = 0;
    std::optional<Difference> difference_;
};

} // namespace galewright
