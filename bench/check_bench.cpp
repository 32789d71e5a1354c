// Measures the check run on a loaded deck against reading that deck: the
// check of a deck without violations should take less time than reading it.
// Then the track checks against the same read and check: they should finish
// within twice `galewright-deck check` of the deck (read and check), with at
// most 32 bytes a row for their grouping.
//
//   check_bench DECK [SETTINGS_DIR]
//
// Then the same for each rule profile, both passes and the rule pass alone
// (the check with no length limits), and the run of `galewright-deck
// check` over the deck's bytes as they are read (from memory, so that the
// disk does not count): the ATCF profile should stay within 10 % of the
// default one in each. The whole command against `format` is measured by
// compare.sh.
//
// Each timing is the best of three runs. The reporter lets every run go on
// and only counts, so a deck with violations measures the walk plus the
// copies of their texts.

#include "benchsupport.h"
#include "checkrun.h"
#include "columnconfig.h"
#include "deckreader.h"
#include "deckrecordconsumer.h"
#include "deckstreamreader.h"
#include "decktable.h"
#include "ruleprofile.h"
#include "settingsdirectory.h"
#include "streamingcheckrun.h"
#include "trackcheck.h"
#include "wholefile.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace galewright;
using namespace galewright::bench;

namespace {

class CountingReporter : public CheckReporter {
public:
    CheckAnswer report(const CheckViolation&) override
    {
        ++warnings;
        return CheckAnswer::kContinue;
    }

    std::size_t warnings = 0;
};

// Processor time of this thread: on a machine shared with other work it
// varies far less than the time on the clock.
double cpuSeconds(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

class CountingTrackReporter : public TrackReporter {
public:
    void report(const TrackFinding&) override { ++findings; }
    std::size_t findings = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_bench DECK [SETTINGS_DIR]\n");
        return 2;
    }
    const std::string path = argv[1];
    ColumnConfig config(argc > 2 ? argv[2] : executableDirectory());
    config.readColumnSettings();

    const auto bytes = tryReadWholeFile(path);
    if (!bytes) {
        std::fprintf(stderr, "check_bench: cannot read %s\n", path.c_str());
        return 2;
    }
    const double megabytes = static_cast<double>(bytes->size()) / (1024.0 * 1024.0);

    DeckTable table;
    bool loaded = true;
    const double read = bestOf3([&] {
        table = DeckTable();
        loaded = loadDeckFile(table, path).file.ok() && loaded;
    });
    if (!loaded) {
        std::fprintf(stderr, "check_bench: cannot read %s\n", path.c_str());
        return 2;
    }

    std::size_t warnings = 0;
    const double check = bestOf3([&] {
        CountingReporter reporter;
        CheckRun(table, config).checkErrors(reporter);
        warnings = reporter.warnings;
    });

    std::printf("%s: %.1f MB, %d rows, %zu violations\n", path.c_str(), megabytes, table.rowCount() - 1, warnings);
    std::printf("%-22s %8.3f s %9.1f MB/s\n", "read into the table", read, megabytes / read);
    std::printf("%-22s %8.3f s %9.1f MB/s %6.2f x read\n", "check (both passes)", check, megabytes / check,
                check / read);
    std::printf("goal: check < read: %s\n", check < read ? "met" : "MISSED");

    // Without limits the length pass tests no column, which leaves the walk
    // of the rule pass. The profiles take turns, seven rounds, and each keeps
    // its best processor time, so that a busy machine slows them alike.
    ColumnConfig withoutLimits = config;
    withoutLimits.setLengthLimits({});
    const auto profiles = RuleProfile::all();
    std::vector<double> both(profiles.size(), 1e30);
    std::vector<double> rules(profiles.size(), 1e30);
    std::vector<double> streamed(profiles.size(), 1e30);
    std::vector<std::size_t> ruleWarnings(profiles.size(), 0);
    for (int round = 0; round < 7; ++round) {
        for (std::size_t p = 0; p < profiles.size(); ++p) {
            const auto timeRun = [&](const ColumnConfig& settings) {
                return cpuSeconds([&] {
                    CountingReporter reporter;
                    CheckRun run(table, settings);
                    run.setRuleProfile(*profiles[p]);
                    run.checkErrors(reporter);
                    ruleWarnings[p] = reporter.warnings;
                });
            };
            both[p] = std::min(both[p], timeRun(config));
            rules[p] = std::min(rules[p], timeRun(withoutLimits));
            streamed[p] = std::min(streamed[p], cpuSeconds([&] {
                CountingReporter reporter;
                StreamingCheckRun run(config);
                run.setRuleProfile(*profiles[p]);
                const auto readDeck = [&](DeckRecordConsumer& consumer) {
                    return DeckStreamReader().readBytes(*bytes, consumer);
                };
                DeckLoadResult loaded;
                run.checkErrors(readDeck, reporter, loaded);
            }));
        }
    }
    bool withinGoal = true;
    const std::string base(profiles.front()->name());
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        const std::string name(profiles[p]->name());
        std::printf("%-22s %8.3f s cpu %9.1f MB/s %6.1f %% of %s\n", ("check, " + name).c_str(), both[p],
                    megabytes / both[p], 100.0 * both[p] / both[0], base.c_str());
        std::printf("%-22s %8.3f s cpu %9.1f MB/s %6.1f %% of %s (%zu violations)\n", ("rule pass, " + name).c_str(),
                    rules[p], megabytes / rules[p], 100.0 * rules[p] / rules[0], base.c_str(), ruleWarnings[p]);
        std::printf("%-22s %8.3f s cpu %9.1f MB/s %6.1f %% of %s\n", ("streamed, " + name).c_str(), streamed[p],
                    megabytes / streamed[p], 100.0 * streamed[p] / streamed[0], base.c_str());
        withinGoal = withinGoal && both[p] <= 1.1 * both[0] && rules[p] <= 1.1 * rules[0] &&
                     streamed[p] <= 1.1 * streamed[0];
    }
    std::printf("goal: every profile within 10 %% of the default: %s\n", withinGoal ? "met" : "MISSED");

    const TrackLimits limits = TrackLimits::loadFrom(argc > 2 ? argv[2] : executableDirectory());
    std::size_t findings = 0;
    std::size_t grouping = 0;
    const long peakBefore = statusKilobytes("VmHWM:");
    const double track = bestOf3([&] {
        CountingTrackReporter reporter;
        TrackCheck run(table, limits);
        run.run(reporter);
        findings = reporter.findings;
        grouping = run.groupingBytes();
    });
    const double rows = std::max(1, table.rowCount() - 1);
    const double command = read + check;
    std::printf("%-22s %8.3f s %9.1f MB/s %6.2f x check, %.2f x read+check; %zu findings\n", "track checks", track,
                megabytes / track, track / check, track / command, findings);
    std::printf("%-22s %8.1f bytes a row (%.1f MB); peak resident %ld MB before, %ld MB after\n", "track grouping",
                static_cast<double>(grouping) / rows, static_cast<double>(grouping) / (1024.0 * 1024.0),
                peakBefore / 1024, statusKilobytes("VmHWM:") / 1024);
    std::printf("goal: track < 2 x (read+check): %s; grouping <= 32 bytes a row: %s\n",
                track < 2 * command ? "met" : "MISSED", grouping <= 32 * rows ? "met" : "MISSED");
    return 0;
}
