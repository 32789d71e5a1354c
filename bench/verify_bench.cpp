// The parts of `galewright-deck verify` one by one: reading the best track,
// gathering the forecast points, ordering them and scoring them, with the
// number of forecast points and what they hold. bench/verify-compare.sh uses
// the count to give the memory per forecast point.
//
//   verify_bench ADECK BDECK

#include "aidverification.h"
#include "besttrack.h"
#include "deckstreamreader.h"
#include "forecastpoints.h"

#include <chrono>
#include <cstdio>

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

class Counter : public galewright::VerificationReporter {
public:
    void reportSummary(const galewright::AidLeadSummary& summary) override { cases += summary.cases; }
    unsigned long long cases = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: verify_bench ADECK BDECK\n");
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const galewright::DeckStreamReader reader;
    auto start = Clock::now();
    galewright::BestTrack best;
    if (!reader.readFile(argv[2], best).file.ok()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    best.finish();
    std::size_t bestPoints = 0;
    for (const auto& storm : best.storms())
        bestPoints += storm.points.size();
    std::printf("best track      %7.3f s  %zu storms, %zu points\n", seconds(start), best.storms().size(), bestPoints);
    start = Clock::now();
    galewright::ForecastPoints forecasts(best);
    if (!reader.readFile(argv[1], forecasts).file.ok()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::printf("gathering       %7.3f s\n", seconds(start));
    start = Clock::now();
    forecasts.finish();
    std::printf("ordering        %7.3f s  %zu forecast points of %zu bytes, %zu aids\n", seconds(start),
                forecasts.points().size(), sizeof(galewright::ForecastPoint), forecasts.aids().size());
    start = Clock::now();
    Counter counter;
    galewright::AidVerification(best, forecasts).run({}, counter);
    std::printf("scoring         %7.3f s  %llu verified\n", seconds(start), counter.cases);
    std::printf("forecast points %zu\n", forecasts.points().size());
    return 0;
}
