/*
 * Keeps a best track, the open table's forecast points and their AidVerification between runs, and
 * feeds table rows to these consumers as if they were deck lines. The best track comes from the
 * table's own BEST records or from a b-deck file; takeForecasts() then builds points and
 * verification against it, and run() may repeat with new options. Each run records aid, hour and
 * row of every verified pair for verifiedRows() to filter.
 */
#include "tableverification.h"

#include "decktable.h"
#include "deckstreamreader.h"
#include "textrules.h"

#include <array>

namespace galewright {

namespace {

// Keeps where each verified point lies; the summaries come from the engine.
class RowCollector : public VerificationReporter {
public:
    explicit RowCollector(std::vector<TableVerification::VerifiedRow>& rows) : rows_(rows) {}
    bool wantsPairs() const override { return true; }
    void reportPair(const VerifiedPair& pair) override
    {
        // pair.line is the consumer's line count, which feedTable makes equal to the table row.
        rows_.push_back({pair.aidIndex, pair.hour, pair.line});
    }
    void reportSummary(const AidLeadSummary&) override {}

private:
    std::vector<TableVerification::VerifiedRow>& rows_;
};

// Answers whether the table holds any BEST record, stopping at the first.
class BestRecordFinder : public DeckRecordConsumer {
public:
    bool takeRecord(std::span<const std::string_view> fields) override
    {
        // fields[4] is column 5, the technique; returning false ends feedTable at the first BEST
        // record.
        found = fields.size() >= 5 && fields[4] == "BEST";
        return !found;
    }
    bool found = false;
};

} // namespace

TableVerification::TableVerification() = default;
TableVerification::~TableVerification() = default;

void TableVerification::feedTable(const DeckTable& table, DeckRecordConsumer& consumer)
{
    std::array<std::string_view, DeckTable::kColumnCount> cells;
    // Row 0 is not fed; each later row is one line, so row n becomes line n.
    for (int row = 1; row < table.rowCount(); ++row) {
        const int filled = table.rowCells(row, cells);
        if (filled == 0) {
            // A row emptied in the grid is a line the reader would give as
            // an empty one: it still counts for the rows after it.
            consumer.takeEmptyLine();
            continue;
        }
        for (int column = 1; column <= filled; ++column)
            cells[column] = trimBlanksView(cells[column]);
        // cells[1] to cells[filled] go out as the record's fields; a consumer returning false ends
        // the feed.
        if (!consumer.takeRecord(std::span<const std::string_view>(cells.data() + 1, filled)))
            return;
    }
}

bool TableVerification::takeBestTrackFromTable(const DeckTable& table)
{
    BestRecordFinder finder;
    feedTable(table, finder);
    if (!finder.found)
        return false;
    // forecasts_ refers to the best track, so it goes before best_ is replaced.
    forecasts_.reset();
    best_ = std::make_unique<BestTrack>();
    feedTable(table, *best_);
    best_->finish();
    return true;
}

DeckLoadResult TableVerification::readBestTrack(const std::string& path)
{
    forecasts_.reset();
    best_ = std::make_unique<BestTrack>();
    const DeckLoadResult loaded = DeckStreamReader().readFile(path, *best_);
    best_->finish();
    return loaded;
}

void TableVerification::takeForecasts(const DeckTable& table)
{
    // verification_ is built over best_ and forecasts_, so it goes before forecasts_ is replaced.
    verification_.reset();
    forecasts_ = std::make_unique<ForecastPoints>(*best_);
    feedTable(table, *forecasts_);
    forecasts_->finish();
    verification_ = std::make_unique<AidVerification>(*best_, *forecasts_);
}

void TableVerification::run(const VerificationOptions& options)
{
    options_ = options;
    verified_.clear();
    RowCollector collector(verified_);
    verification_->run(options, collector);
}

std::vector<int> TableVerification::verifiedRows(std::uint32_t aid, int hour) const
{
    std::vector<int> rows;
    for (const VerifiedRow& verified : verified_)
        if (verified.aid == aid && verified.hour == hour)
            rows.push_back(static_cast<int>(verified.row));
    return rows;
}

} // namespace galewright
