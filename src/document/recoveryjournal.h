#pragma once

#include "decktable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace galewright {

class DeckDocument;

// The journal from which unsaved work is rebuilt after a crash: a header
// naming the deck and the bytes it was loaded from, then one record per
// change of the table, each as it left the table (rows put in with their
// cells, rows taken out, rows whose cells changed). Replayed in order over
// the table read from those bytes, the records give the table as it was.
// Every record carries its length and checksum, so that one cut short by a
// crash is recognised and dropped with whatever follows it.
class RecoveryJournal {
public:
    struct Header {
        std::string deckPath;         // empty for a deck never saved
        bool hasBase = false;         // false: the records start from no rows
        std::uint64_t baseSize = 0;   // the bytes the table was loaded from
        std::uint32_t baseChecksum = 0;
    };

    // The journal's first bytes.
    static std::string begin(const Header& header);
    static void appendInserted(std::string& out, const DeckTable& table, int firstRow, int count);
    static void appendRemoved(std::string& out, int firstRow, int lastRow);
    // Rows put back as they were taken out by an earlier Removed record
    // (an undone deletion): `back` counts the removals of rows with cells
    // still out, from the newest (0). Nothing of their cells is written
    // again.
    static void appendPutBack(std::string& out, int firstRow, std::size_t back);
    static void appendRows(std::string& out, const DeckTable& table, int firstRow, int lastRow);
    // Records that turn the table read back from `bytes` (the deck written
    // from `table`) into `table` itself: rows the writer leaves out, cells
    // whose blanks the reader trims, a line feed in a cell. False when no
    // records can (a zero byte in a cell ends the file's text).
    static bool appendWrittenDifferences(std::string& out, const DeckTable& table);

    static std::optional<Header> readHeader(std::string_view journal);
    // Applies the records after the header to `document` (which holds the
    // table read from the base); the number of records applied. A record
    // cut short or spoilt ends the replay. Keeps the rows of every removal
    // until they are put back.
    static std::size_t replay(std::string_view journal, DeckDocument& document);
};

} // namespace galewright
