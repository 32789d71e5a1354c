/*
 * Fills a DeckTable from a deck file or from bytes in memory by giving DeckStreamReader consumers
 * that turn records into rows. For a file, the first half's records are appended straight to the
 * table. The second half's rows are built on the reader's other thread into their own arena and
 * vector, then moved in behind the first half only when the reader keeps them. Each load first
 * drops all data rows.
 */
#include "deckreader.h"

#include "bytechecksum.h"
#include "deckstreamreader.h"

#include <vector>

namespace galewright {

namespace {

class TableBuilder : public DeckRecordConsumer {
public:
    explicit TableBuilder(DeckTable& table) : table_(table) {}
    bool takeRecord(std::span<const std::string_view> fields) override
    {
        table_.appendRow(fields);
        return true;
    }

private:
    DeckTable& table_;
};

// Rows of the second half of a file, built on the reading thread into
// blocks of their own and moved behind the first half's rows afterwards.
class RowsBuilder : public DeckRecordConsumer {
public:
    bool takeRecord(std::span<const std::string_view> fields) override
    {
        rows_.push_back(DeckTable::buildRow(fields, arena_));
        return true;
    }
    std::vector<RowCells>& rows() { return rows_; }

private:
    RowArena arena_;
    std::vector<RowCells> rows_;
};

} // namespace

DeckLoadResult loadDeckFile(DeckTable& table, const std::string& path, const DeckStreamReader& reader)
{
    // Rows are only appended, so the old data rows must go before the read starts.
    table.deleteAllDataRows();
    TableBuilder head(table);
    RowsBuilder tail;
    bool tailKept = false;
    const DeckLoadResult result = reader.readFileInHalves(path, head, tail, tailKept);
    if (!result.file.ok()) {
        // The head may already have appended rows before the failure, so they are dropped and a
        // failed read loads as no records.
        table.deleteAllDataRows();
        return result;
    }
    // The tail's rows go after every row the head appended; when they are not kept they die with
    // `tail`.
    if (tailKept)
        table.putRows(table.rowCount(), std::move(tail.rows()));
    return result;
}

DeckLoadResult loadDeckFile(DeckTable& table, const std::string& path)
{
    return loadDeckFile(table, path, DeckStreamReader());
}

DeckLoadResult loadDeckBytes(DeckTable& table, std::string_view bytes)
{
    table.deleteAllDataRows();
    TableBuilder builder(table);
    return DeckStreamReader().readBytes(bytes, builder);
}

DeckLoadResult loadDeckBytes(DeckTable& table, const FileBytes& read)
{
    // Missing bytes load as empty text, so no records. The status and, when bytes exist, their
    // length and checksum then replace what readBytes reported.
    DeckLoadResult result = loadDeckBytes(table, read.bytes ? std::string_view(*read.bytes) : std::string_view());
    result.file = read.status;
    if (read.bytes) {
        result.byteCount = read.bytes->size();
        result.checksum = byteChecksum(*read.bytes);
    }
    return result;
}

} // namespace galewright
