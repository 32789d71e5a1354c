#pragma once

#include "aidverification.h"
#include "besttrack.h"
#include "deckloadresult.h"
#include "forecastpoints.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace galewright {

class DeckTable;

// The verification of the open deck: the best track (from the table itself
// when it holds BEST records, else from a b-deck on disk) and the table's
// forecast points, kept so that changing the chosen aids or the options
// runs again without reading anything. Remembers, for each verified point
// of the last run, the table row of its first record, so that a summary's
// cases can be found in the grid.
class TableVerification {
public:
    struct VerifiedRow {
        std::uint32_t aid = 0;
        std::int32_t hour = 0;
        std::uint32_t row = 0; // the table row of the forecast's first record
    };

    TableVerification();
    ~TableVerification();

    // Whether the table holds a best track; if so it is taken from there.
    bool takeBestTrackFromTable(const DeckTable& table);
    // Reads the best track from a b-deck; an empty one leaves none.
    DeckLoadResult readBestTrack(const std::string& path);
    bool hasBestTrack() const { return best_ && !best_->empty(); }
    // The table's forecast points against the best track taken before.
    void takeForecasts(const DeckTable& table);

    void run(const VerificationOptions& options);

    const BestTrack& bestTrack() const { return *best_; }
    const ForecastPoints& forecasts() const { return *forecasts_; }
    const AidVerification& verification() const { return *verification_; }
    const std::vector<AidLeadSummary>& summaries() const { return verification_->summaries(); }
    const VerificationOptions& options() const { return options_; }
    // The rows of the last run's verified points of one aid at one hour.
    std::vector<int> verifiedRows(std::uint32_t aid, int hour) const;

    // Feeds the data rows of a table to a consumer as the reader would feed
    // the deck's lines, so that a record's line is its row.
    static void feedTable(const DeckTable& table, DeckRecordConsumer& consumer);

private:
    std::unique_ptr<BestTrack> best_;
    std::unique_ptr<ForecastPoints> forecasts_;
    std::unique_ptr<AidVerification> verification_;
    VerificationOptions options_;
    std::vector<VerifiedRow> verified_;
};

} // namespace galewright
