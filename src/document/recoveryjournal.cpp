/*
 * Writes and replays the crash journal: the magic text, then records that each start with an
 * 8-byte prefix of little-endian payload length and checksum, followed by a kind byte and its
 * fields. Each append function opens a record with startRecord, writes fields with putNumber,
 * putText and putRow, and fills the prefix with finish once the payload's size is known. replay
 * checks the header, then reads records with nextRecord and applies each through the document's
 * own editing calls, stopping at the first one cut short, spoilt or inapplicable. Removals keeps
 * the cells of removed rows so a later PutBack can restore them without their texts being written
 * again.
 */
#include "recoveryjournal.h"

#include "bytechecksum.h"
#include "deckdocument.h"
#include "textrules.h"

#include <array>
#include <cstring>
#include <vector>

namespace galewright {

namespace {

constexpr std::string_view kMagic = "GWJ1";
// These byte values are what the journal stores, and apply and readHeader compare against them.
enum class Kind : std::uint8_t { Header = 0, Inserted = 1, Removed = 2, Rows = 3, PutBack = 4 };
// Length and checksum before each record's payload.
constexpr std::size_t kRecordPrefix = 8;

void putNumber(std::string& out, std::uint64_t value, int bytes)
{
    // Writes the low `bytes` bytes, least significant first; higher bytes are dropped, e.g. 0x0102
    // written with one byte gives 0x02.
    char buffer[8];
    for (int i = 0; i < bytes; ++i)
        buffer[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    out.append(buffer, static_cast<std::size_t>(bytes));
}

void putText(std::string& out, std::string_view text)
{
    // A 4-byte length then the bytes with no terminator, so a text may hold any byte.
    putNumber(out, text.size(), 4);
    out.append(text);
}

void putRow(std::string& out, const DeckTable& table, int row)
{
    std::array<std::string_view, DeckTable::kColumnCount> cells;
    // rowCells gives the last filled column; only columns 1 to last are written, so trailing empty
    // cells cost nothing and a row with no cells is the single byte 0.
    const int last = table.rowCells(row, cells);
    out.push_back(static_cast<char>(last));
    for (int column = 1; column <= last; ++column)
        putText(out, cells[static_cast<std::size_t>(column)]);
}

// Starts a record in `out`; finish() fills in its length and checksum.
std::size_t startRecord(std::string& out, Kind kind)
{
    // The prefix is reserved as zeros and the kind becomes the payload's first byte; the returned
    // offset is where finish writes the prefix.
    const std::size_t start = out.size();
    out.append(kRecordPrefix, '\0');
    out.push_back(static_cast<char>(kind));
    return start;
}

void finish(std::string& out, std::size_t start)
{
    // The payload runs to the end of `out`, so finish must come before another record is started.
    const std::string_view payload = std::string_view(out).substr(start + kRecordPrefix);
    std::string prefix;
    putNumber(prefix, payload.size(), 4);
    putNumber(prefix, byteChecksum(payload), 4);
    // Overwrites the eight zero bytes startRecord reserved.
    std::memcpy(out.data() + start, prefix.data(), kRecordPrefix);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return at_ == bytes_.size(); }
    std::optional<std::uint64_t> number(int size)
    {
        // Compares with the bytes left instead of adding to at_, which cannot overflow since at_
        // never passes the end.
        if (bytes_.size() - at_ < static_cast<std::size_t>(size))
            return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)])) << (8 * i);
        at_ += static_cast<std::size_t>(size);
        return value;
    }
    std::optional<std::string_view> text(std::uint64_t size)
    {
        // A length read from the journal is checked against what is left, so a spoilt length ends
        // the read instead of running past the bytes.
        if (bytes_.size() - at_ < size)
            return std::nullopt;
        const std::string_view part = bytes_.substr(at_, static_cast<std::size_t>(size));
        at_ += static_cast<std::size_t>(size);
        return part;
    }
    std::optional<std::string_view> text()
    {
        const auto size = number(4);
        return size ? text(*size) : std::nullopt;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// The next whole, unspoilt record's payload; nothing at the end or at a
// record cut short.
std::optional<std::string_view> nextRecord(Reader& reader)
{
    // A record needs both prefix numbers; fewer than eight bytes left means the journal ends here.
    const auto size = reader.number(4);
    const auto checksum = reader.number(4);
    if (!size || !checksum)
        return std::nullopt;
    const auto payload = reader.text(*size);
    // An empty payload is refused because every record holds at least its kind byte; a checksum
    // mismatch is treated like a cut, and replay drops this record and all after it.
    if (!payload || payload->empty() || byteChecksum(*payload) != *checksum)
        return std::nullopt;
    return payload;
}

using Row = std::vector<std::string_view>;

std::optional<Row> readRow(Reader& reader)
{
    const auto count = reader.number(1);
    // The cell count must be below kColumnCount because column 0 is never written; cells then map
    // to columns 1 to count.
    if (!count || *count >= DeckTable::kColumnCount)
        return std::nullopt;
    Row row;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto text = reader.text();
        if (!text)
            return std::nullopt;
        row.push_back(*text);
    }
    return row;
}

// Every data column of the row, emptied where the record holds nothing.
void addRow(std::vector<DeckDocument::CellEdit>& edits, int row, const Row& cells)
{
    // Every data column gets an edit, so a cell the record leaves out is emptied rather than kept:
    // a record of two cells sets columns 1 and 2 and empties the rest.
    for (int column = 1; column < DeckTable::kColumnCount; ++column) {
        const auto index = static_cast<std::size_t>(column - 1);
        edits.push_back({row, column, index < cells.size() ? std::string(cells[index]) : std::string()});
    }
}

// Rows taken out and not yet put back, newest last.
using Removals = std::vector<std::pair<int, std::vector<std::vector<std::string>>>>;

bool apply(std::string_view payload, DeckDocument& document, Removals& removals)
{
    Reader reader(payload);
    const auto kind = reader.number(1);
    // A missing kind byte becomes 0xFF, which matches no Kind; a Header kind also lands in
    // default, so a second header ends the replay.
    switch (static_cast<Kind>(kind.value_or(0xFF))) {
    case Kind::Inserted: {
        const auto first = reader.number(4);
        const auto count = reader.number(4);
        // first may equal rowCount, which appends after the last row; it must be at least 1, below
        // which the header row lies.
        if (!first || !count || *count == 0 || *first < 1 || *first > std::uint64_t(document.rowCount()))
            return false;
        // All rows are read before the table changes, so a row cut short leaves it untouched; only
        // non-empty cells become edits because the new rows start empty.
        std::vector<DeckDocument::CellEdit> edits;
        const int position = static_cast<int>(*first);
        for (std::uint64_t i = 0; i < *count; ++i) {
            const auto row = readRow(reader);
            if (!row)
                return false;
            for (std::size_t k = 0; k < row->size(); ++k)
                if (!(*row)[k].empty())
                    edits.push_back({position + static_cast<int>(i), static_cast<int>(k) + 1, std::string((*row)[k])});
        }
        // insertRows returns the first new row; any other value means the insertion did not happen
        // where it was recorded.
        if (document.insertRows(position, static_cast<int>(*count)) != position)
            return false;
        document.setCells(edits);
        return true;
    }
    case Kind::Removed: {
        const auto first = reader.number(4);
        const auto last = reader.number(4);
        // last must be below rowCount, so only existing data rows from 1 on can be removed.
        if (!first || !last || *first < 1 || *last < *first || *last >= std::uint64_t(document.rowCount()))
            return false;
        std::vector<std::vector<std::string>> rows;
        std::array<std::string_view, DeckTable::kColumnCount> cells;
        bool anyCells = false;
        // Each row's filled cells are copied into owned strings before deleteRows, since the views
        // point into the table.
        for (auto row = static_cast<int>(*first); row <= static_cast<int>(*last); ++row) {
            const int filled = document.table().rowCells(row, cells);
            anyCells = anyCells || filled > 0;
            rows.emplace_back(cells.begin() + 1, cells.begin() + 1 + filled);
        }
        // Empty rows never come back as a removal put back (see the writer).
        if (anyCells)
            removals.emplace_back(static_cast<int>(*first), std::move(rows));
        return document.deleteRows(static_cast<int>(*first), static_cast<int>(*last));
    }
    case Kind::PutBack: {
        const auto first = reader.number(4);
        const auto back = reader.number(4);
        // back must name a kept removal, and first must be a valid insert position.
        if (!first || !back || *back >= removals.size() || *first < 1 ||
            *first > std::uint64_t(document.rowCount()))
            return false;
        // back counts from the newest: with three kept removals, back 0 picks index 2 and back 2
        // picks index 0.
        const auto taken = removals.begin() + static_cast<std::ptrdiff_t>(removals.size() - 1 - *back);
        const int position = static_cast<int>(*first);
        const auto& rows = taken->second;
        std::vector<DeckDocument::CellEdit> edits;
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t k = 0; k < rows[i].size(); ++k)
                if (!rows[i][k].empty())
                    edits.push_back({position + static_cast<int>(i), static_cast<int>(k) + 1, rows[i][k]});
        if (document.insertRows(position, static_cast<int>(rows.size())) != position)
            return false;
        document.setCells(edits);
        // Once put back the removal is erased, so later back numbers count only rows still out.
        removals.erase(taken);
        return true;
    }
    case Kind::Rows: {
        const auto first = reader.number(4);
        const auto count = reader.number(4);
        // The rows must already exist: with rowCount 10, first 8 and count 2 covers rows 8 and 9
        // and passes, while count 3 fails.
        if (!first || !count || *first < 1 || *first + *count > std::uint64_t(document.rowCount()))
            return false;
        std::vector<DeckDocument::CellEdit> edits;
        for (std::uint64_t i = 0; i < *count; ++i) {
            const auto row = readRow(reader);
            if (!row)
                return false;
            addRow(edits, static_cast<int>(*first + i), *row);
        }
        // The whole record goes in as one setCells, so it is one change.
        document.setCells(edits);
        return true;
    }
    default:
        return false;
    }
}

// Whether a cell reads back from the writer's line as it is.
bool readsBack(std::string_view cell)
{
    // An empty cell writes and reads back as nothing, so it always matches.
    if (cell.empty())
        return true;
    // Blanks at either end would be lost to the reader's trimming.
    if (trimBlanksView(cell).size() != cell.size())
        return false;
    // Steps by whole characters, so a comma or line feed is only tested at a character's first
    // byte.
    for (std::size_t at = 0; at < cell.size();) {
        const auto byte = static_cast<unsigned char>(cell[at]);
        // A comma would split the cell and a line feed would end the row when read back.
        if (byte == ',' || byte == '\n')
            return false;
        const std::size_t length = characterLength(byte);
        // A lead byte at the end would take the writer's comma with it.
        if (at + length > cell.size())
            return false;
        at += length;
    }
    return true;
}

} // namespace

std::string RecoveryJournal::begin(const Header& header)
{
    // The magic text comes first and the header is the first record; readHeader and replay rely on
    // that order.
    std::string out(kMagic);
    const std::size_t start = startRecord(out, Kind::Header);
    putText(out, header.deckPath);
    // hasBase is one byte, 1 or 0.
    out.push_back(header.hasBase ? 1 : 0);
    putNumber(out, header.baseSize, 8);
    putNumber(out, header.baseChecksum, 4);
    finish(out, start);
    return out;
}

void RecoveryJournal::appendInserted(std::string& out, const DeckTable& table, int firstRow, int count)
{
    const std::size_t start = startRecord(out, Kind::Inserted);
    // Row numbers and counts are written as 32-bit values.
    putNumber(out, static_cast<std::uint32_t>(firstRow), 4);
    putNumber(out, static_cast<std::uint32_t>(count), 4);
    // The cells come from the table, so the rows must already be in it when this is called.
    for (int row = firstRow; row < firstRow + count; ++row)
        putRow(out, table, row);
    finish(out, start);
}

void RecoveryJournal::appendRemoved(std::string& out, int firstRow, int lastRow)
{
    const std::size_t start = startRecord(out, Kind::Removed);
    putNumber(out, static_cast<std::uint32_t>(firstRow), 4);
    // Only the range is written; replay copies the cells from its own table before deleting them.
    putNumber(out, static_cast<std::uint32_t>(lastRow), 4);
    finish(out, start);
}

void RecoveryJournal::appendPutBack(std::string& out, int firstRow, std::size_t back)
{
    const std::size_t start = startRecord(out, Kind::PutBack);
    putNumber(out, static_cast<std::uint32_t>(firstRow), 4);
    putNumber(out, static_cast<std::uint32_t>(back), 4);
    finish(out, start);
}

void RecoveryJournal::appendRows(std::string& out, const DeckTable& table, int firstRow, int lastRow)
{
    const std::size_t start = startRecord(out, Kind::Rows);
    putNumber(out, static_cast<std::uint32_t>(firstRow), 4);
    // A count rather than the last row: rows 5 to 7 give count 3.
    putNumber(out, static_cast<std::uint32_t>(lastRow - firstRow + 1), 4);
    for (int row = firstRow; row <= lastRow; ++row)
        putRow(out, table, row);
    finish(out, start);
}

bool RecoveryJournal::appendWrittenDifferences(std::string& out, const DeckTable& table)
{
    std::array<std::string_view, DeckTable::kColumnCount> cells;
    // Only data rows are compared; row 0 is left out.
    for (int row = 1; row < table.rowCount(); ++row) {
        const int last = table.rowCells(row, cells);
        if (last == 0) {
            // The writer leaves the row out; the rows before it already
            // match, so it goes back in at its own number.
            appendInserted(out, table, row, 1);
            continue;
        }
        int lineFeeds = 0;
        bool same = true;
        for (int column = 1; column <= last; ++column) {
            const std::string_view cell = cells[static_cast<std::size_t>(column)];
            // A zero byte makes the table impossible to rebuild, so false is returned at once;
            // records already appended for earlier rows stay in `out`.
            if (cell.find('\0') != std::string_view::npos)
                return false;
            for (const char byte : cell)
                lineFeeds += byte == '\n' ? 1 : 0;
            same = same && readsBack(cell);
        }
        // Each line feed in a cell made one more row of the file.
        if (lineFeeds > 0)
            appendRemoved(out, row + 1, row + lineFeeds);
        if (!same)
            appendRows(out, table, row, row);
    }
    return true;
}

std::optional<RecoveryJournal::Header> RecoveryJournal::readHeader(std::string_view journal)
{
    // Without the magic text there is no header.
    if (!journal.starts_with(kMagic))
        return std::nullopt;
    Reader records(journal.substr(kMagic.size()));
    const auto payload = nextRecord(records);
    if (!payload)
        return std::nullopt;
    Reader reader(*payload);
    const auto kind = reader.number(1);
    const auto path = reader.text();
    const auto hasBase = reader.number(1);
    const auto size = reader.number(8);
    const auto checksum = reader.number(4);
    // The fields are read in the order begin writes them, and the first record must be a header.
    if (!kind || *kind != std::uint64_t(Kind::Header) || !path || !hasBase || !size || !checksum)
        return std::nullopt;
    return Header{std::string(*path), *hasBase != 0, *size, static_cast<std::uint32_t>(*checksum)};
}

std::size_t RecoveryJournal::replay(std::string_view journal, DeckDocument& document)
{
    // Nothing is applied without a readable header.
    if (!readHeader(journal))
        return 0;
    Reader records(journal.substr(kMagic.size()));
    // Skips the header record so that the loop starts at the first change.
    nextRecord(records); // the header
    std::size_t applied = 0;
    Removals removals;
    // Records after a failed one are ignored even when whole, since each depends on the table the
    // earlier ones left.
    while (const auto payload = nextRecord(records)) {
        if (!apply(*payload, document, removals))
            break;
        ++applied;
    }
    // Fewer than the records present when one was cut short, spoilt or could not be applied.
    return applied;
}

} // namespace galewright
