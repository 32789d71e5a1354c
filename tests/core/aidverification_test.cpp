#include "aidverification.h"
#include "besttrack.h"
#include "deckstreamreader.h"
#include "forecastpoints.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace galewright;

namespace {

// One record: basin, number, date-time, column 4, technique, forecast hour,
// latitude, longitude, wind, pressure, type, radii threshold.
std::string rec(const char* storm, const char* time, const char* col4, const char* tech, int hour, const char* lat,
                const char* lon, int wind, int pressure, const char* type, int radii = 34)
{
    return std::string(storm) + ", " + time + ", " + col4 + ", " + tech + ", " + std::to_string(hour) + ", " + lat +
           ", " + lon + ", " + std::to_string(wind) + ", " + std::to_string(pressure) + ", " + type + ", " +
           std::to_string(radii) + ", NEQ,\n";
}

std::string best(const char* time, const char* lat, const char* lon, int wind, int pressure, const char* type,
                 const char* storm = "WP, 01", const char* minutes = "  ")
{
    return rec(storm, time, minutes, "BEST", 0, lat, lon, wind, pressure, type);
}

// A storm on the equator moving east one degree (60 n mi) every six hours:
// on the equator a degree of longitude is 60 n mi exactly, so the errors
// below are whole numbers.
const std::string kEastward = best("2020080100", "0N", "1500E", 50, 990, "TS") +
                              best("2020080106", "0N", "1510E", 55, 985, "TS") +
                              best("2020080112", "0N", "1520E", 60, 980, "TS") +
                              best("2020080118", "0N", "1530E", 65, 975, "TY") +
                              best("2020080200", "0N", "1540E", 70, 970, "TY");

class Collected : public VerificationReporter {
public:
    bool wantsPairs() const override { return true; }
    void reportPair(const VerifiedPair& pair) override { pairs.push_back(pair); }
    void reportSummary(const AidLeadSummary& summary) override { summaries.push_back(summary); }
    std::vector<VerifiedPair> pairs;
    std::vector<AidLeadSummary> summaries;
};

struct Verified {
    BestTrack best;
    std::unique_ptr<ForecastPoints> forecasts;
    Collected out;
};

std::unique_ptr<Verified> verifyDecks(const std::string& bDeck, const std::string& aDeck,
                                      const VerificationOptions& options = {})
{
    auto run = std::make_unique<Verified>();
    DeckStreamReader reader;
    reader.readBytes(bDeck, run->best);
    run->best.finish();
    run->forecasts = std::make_unique<ForecastPoints>(run->best);
    reader.readBytes(aDeck, *run->forecasts);
    run->forecasts->finish();
    AidVerification(run->best, *run->forecasts).run(options, run->out);
    return run;
}

struct ExpectedPair {
    const char* aid;
    std::int64_t init;
    int hour;
    double trackNm;
    std::optional<double> alongNm;
    std::optional<double> crossNm;
    std::optional<int> windError;
    std::optional<int> pressureError;
};

struct Case {
    const char* name;
    std::string bDeck;
    std::string aDeck;
    bool allStages;
    std::vector<ExpectedPair> pairs;
};

} // namespace

TEST(AidVerification, EachRuleOnASmallDeck)
{
    const std::vector<Case> cases = {
        {"the 34-, 50- and 64-kt rows of one key are one point, the first row gives its values", kEastward,
         // 0.5 degree ahead of 152.0E at 12 h: 30 n mi, all of it along the
         // motion (east); wind 70 - 60 = +10, pressure 975 - 980 = -5. The
         // later rows' positions and winds are not read.
         rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "1525E", 70, 975, "TS", 34) +
             rec("WP, 01", "2020080100", "03", "AAAA", 12, "50N", "1600E", 90, 900, "TS", 50) +
             rec("WP, 01", "2020080100", "03", "AAAA", 12, "60N", "1610E", 95, 905, "TS", 64),
         false,
         {{"AAAA", 2020080100, 12, 30.0, 30.0, 0.0, 10, -5}}},
        {"negative forecast hours are no forecasts", kEastward,
         // Hour 0 on the best position: no error at all; the motion at 06 is
         // 00 to 06, east.
         rec("WP, 01", "2020080106", "  ", "CARQ", -12, "0N", "1490E", 45, 995, "TS") +
             rec("WP, 01", "2020080106", "  ", "CARQ", -6, "0N", "1500E", 50, 990, "TS") +
             rec("WP, 01", "2020080106", "  ", "CARQ", 0, "0N", "1510E", 55, 985, "TS"),
         false,
         {{"CARQ", 2020080106, 0, 0.0, 0.0, 0.0, 0, 0}}},
        {"a best-track point at minutes 30 verifies nothing", 
         // 12:00 is missing; the fix at 12:30 does not stand in for it.
         best("2020080100", "0N", "1500E", 50, 990, "TS") + best("2020080106", "0N", "1510E", 55, 985, "TS") +
             best("2020080112", "0N", "1523E", 60, 980, "TS", "WP, 01", "30") +
             best("2020080118", "0N", "1530E", 65, 975, "TS"),
         // Hour 12 finds no whole-hour point. Hour 18: 153.5E against 153.0E,
         // the motion 12 to 18 absent (no 12:00), so no along or cross.
         rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "1520E", 60, 980, "TS") +
             rec("WP, 01", "2020080100", "03", "AAAA", 18, "0N", "1535E", 60, 980, "TS"),
         false,
         {{"AAAA", 2020080100, 18, 30.0, std::nullopt, std::nullopt, -5, 5}}},
        {"a non-cyclone stage at the initial time",
         best("2020080100", "0N", "1500E", 25, 1005, "LO") + best("2020080106", "0N", "1510E", 35, 1000, "TS"),
         rec("WP, 01", "2020080100", "03", "AAAA", 6, "0N", "1520E", 40, 995, "TS"), false, {}},
        {"a non-cyclone stage at the valid time",
         best("2020080100", "0N", "1500E", 45, 990, "TS") + best("2020080106", "0N", "1510E", 40, 995, "EX"),
         rec("WP, 01", "2020080100", "03", "AAAA", 6, "0N", "1520E", 40, 995, "TS"), false, {}},
        {"every stage verifies on request",
         best("2020080100", "0N", "1500E", 25, 1005, "LO") + best("2020080106", "0N", "1510E", 40, 995, "EX"),
         // 152.0E against 151.0E: 60 n mi ahead; 40 - 40 = 0, 995 - 995 = 0.
         rec("WP, 01", "2020080100", "03", "AAAA", 6, "0N", "1520E", 40, 995, "TS"), true,
         {{"AAAA", 2020080100, 6, 60.0, 60.0, 0.0, 0, 0}}},
        {"JTWC's unknown type XX and an empty type count as a cyclone",
         best("2020080100", "0N", "1500E", 45, 990, "XX") + best("2020080106", "0N", "1510E", 40, 995, ""),
         rec("WP, 01", "2020080100", "03", "AAAA", 6, "0N", "1510E", 40, 995, "TS"), false,
         {{"AAAA", 2020080100, 6, 0.0, 0.0, 0.0, 0, 0}}},
        {"a forecast across the date line",
         // The storm crosses 180 going east: 179.5E then 179.5W. The forecast
         // stayed at 179.5E: the short way it is 1 degree (60 n mi) west of
         // the storm, behind it, not 359 degrees ahead.
         best("2020080100", "0N", "1795E", 50, 990, "TS") + best("2020080106", "0N", "1795W", 50, 990, "TS"),
         rec("WP, 01", "2020080100", "03", "AAAA", 6, "0N", "1795E", 50, 990, "TS"), false,
         {{"AAAA", 2020080100, 6, 60.0, -60.0, 0.0, 0, 0}}},
        {"the southern hemisphere",
         // Moving south 1 degree in 6 h along 150E. One forecast 1 degree
         // further south (ahead, +60); one 1 degree east at 11S: east is the
         // left of a southward motion, so cross = -60 cos(11 deg) = -58.90,
         // and the distance 2 * 3437.75 * asin(cos 11 deg * sin 0.5 deg) = 58.90.
         best("2020020100", "100S", "1500E", 50, 990, "TS", "SH, 05") +
             best("2020020106", "110S", "1500E", 50, 990, "TS", "SH, 05"),
         rec("sh, 5", "2020020100", "03", "AAAA", 6, "120S", "1500E", 50, 990, "TS") +
             rec("SH, 05", "2020020100", "03", "BBBB", 6, "110S", "1510E", 50, 990, "TS"),
         false,
         {{"AAAA", 2020020100, 6, 60.0, 60.0, 0.0, 0, 0}, {"BBBB", 2020020100, 6, 58.90, 0.0, -58.90, 0, 0}}},
        {"a missing wind (0) gives no intensity error", 
         best("2020080100", "0N", "1500E", 50, 990, "TS") + best("2020080106", "0N", "1510E", 0, 985, "TS"),
         rec("WP, 01", "2020080100", "03", "AAAA", 0, "0N", "1500E", 0, 980, "TS") +
             rec("WP, 01", "2020080100", "03", "AAAA", 6, "0N", "1510E", 60, 980, "TS"),
         false,
         // Hour 0: the forecast has no wind; hour 6: the best track has none.
         {{"AAAA", 2020080100, 0, 0.0, 0.0, 0.0, std::nullopt, -10},
          {"AAAA", 2020080100, 6, 0.0, 0.0, 0.0, std::nullopt, -5}}},
        {"a storm that did not move has no along- or cross-track error",
         best("2020080100", "0N", "1500E", 50, 990, "TS") + best("2020080106", "0N", "1500E", 50, 990, "TS"),
         // 1 degree north of a storm standing still: 60 n mi, no direction.
         rec("WP, 01", "2020080100", "03", "AAAA", 6, "10N", "1500E", 50, 990, "TS"), false,
         {{"AAAA", 2020080100, 6, 60.0, std::nullopt, std::nullopt, 0, 0}}},
        {"cross-track is positive to the right of the motion", kEastward,
         // Moving east, south is the right. At the track's first point the
         // motion is the six hours after it (00 to 06, east). 0.5 degree
         // south at 00: cross +30, along 0; 1 degree north at 18: cross -60.
         rec("WP, 01", "2020080100", "03", "AAAA", 0, "5S", "1500E", 50, 990, "TS") +
             rec("WP, 01", "2020080100", "03", "AAAA", 18, "10N", "1530E", 65, 975, "TS"),
         false,
         {{"AAAA", 2020080100, 0, 30.0, 0.0, 30.0, 0, 0}, {"AAAA", 2020080100, 18, 60.0, 0.0, -60.0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerificationOptions options;
        options.allStages = c.allStages;
        const auto run = verifyDecks(c.bDeck, c.aDeck, options);
        ASSERT_EQ(run->out.pairs.size(), c.pairs.size());
        for (std::size_t i = 0; i < c.pairs.size(); ++i) {
            const VerifiedPair& got = run->out.pairs[i];
            const ExpectedPair& want = c.pairs[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(got.aid, want.aid);
            EXPECT_EQ(got.init, want.init);
            EXPECT_EQ(got.hour, want.hour);
            EXPECT_NEAR(got.trackNm, want.trackNm, 0.005);
            ASSERT_EQ(got.alongNm.has_value(), want.alongNm.has_value());
            ASSERT_EQ(got.crossNm.has_value(), want.crossNm.has_value());
            if (want.alongNm) {
                EXPECT_NEAR(*got.alongNm, *want.alongNm, 0.005);
                EXPECT_NEAR(*got.crossNm, *want.crossNm, 0.005);
            }
            EXPECT_EQ(got.windError, want.windError);
            EXPECT_EQ(got.pressureError, want.pressureError);
        }
    }
}

TEST(AidVerification, OffHourFixesStayForDrawing)
{
    const auto run = verifyDecks(kEastward + best("2020080112", "2N", "1523E", 60, 980, "TS", "WP, 01", "30"), "");
    ASSERT_EQ(run->best.storms().size(), 1u);
    const auto& points = run->best.storms()[0].points;
    ASSERT_EQ(points.size(), 6u);
    EXPECT_FALSE(points[3].wholeHour());
    EXPECT_DOUBLE_EQ(points[3].lat, 0.2);
    EXPECT_DOUBLE_EQ(points[3].lon, 152.3);
}

TEST(AidVerification, SkippedRecordsAreCountedWithTheirFirstLine)
{
    // Line 2 is empty and counts as a line.
    const std::string aDeck = rec("WP, 01", "2020080100", "03", "CARQ", -6, "0N", "1490E", 45, 995, "TS") + "\n" +
                              rec("WP, 01", "2020080100", "03", "CARQ", -12, "0N", "1480E", 45, 995, "TS") +
                              rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "0E", 0, 0, "TS") +
                              rec("WP, 02", "2020080100", "03", "AAAA", 12, "0N", "1520E", 0, 0, "TS") +
                              rec("WP, 01", "2020083200", "03", "AAAA", 12, "0N", "1520E", 0, 0, "TS") +
                              rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "1520E", 0, 0, "TS") +
                              kEastward; // a combined deck: its BEST records are no skipped forecasts
    const auto run = verifyDecks(kEastward, aDeck);
    const RecordSkips& skips = run->forecasts->skips();
    EXPECT_EQ(skips.count(SkipReason::kNegativeHour).records, 2u);
    EXPECT_EQ(skips.count(SkipReason::kNegativeHour).firstLine, 1u);
    EXPECT_EQ(skips.count(SkipReason::kNoPosition).records, 1u);
    EXPECT_EQ(skips.count(SkipReason::kNoPosition).firstLine, 4u);
    EXPECT_EQ(skips.count(SkipReason::kOtherStorm).records, 1u);
    EXPECT_EQ(skips.count(SkipReason::kOtherStorm).firstLine, 5u);
    EXPECT_EQ(skips.count(SkipReason::kUnreadableTime).firstLine, 6u);
    EXPECT_EQ(skips.total(), 5u);
    EXPECT_EQ(run->out.pairs.size(), 1u);
}

TEST(AidVerification, AnAidThatVerifiedNowhereHasEmptySummaries)
{
    // ZZZZ forecasts only from a time the best track does not reach.
    const auto run = verifyDecks(kEastward, rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "1520E", 60, 980, "TS") +
                                                rec("WP, 01", "2020080300", "03", "ZZZZ", 12, "0N", "1520E", 60, 980, "TS") +
                                                rec("WP, 01", "2020080300", "03", "ZZZZ", 24, "0N", "1530E", 60, 980, "TS"));
    ASSERT_EQ(run->out.summaries.size(), 3u);
    EXPECT_EQ(run->out.summaries[0].aid, "AAAA");
    EXPECT_EQ(run->out.summaries[0].cases, 1u);
    for (int i : {1, 2}) {
        const AidLeadSummary& nowhere = run->out.summaries[static_cast<std::size_t>(i)];
        EXPECT_EQ(nowhere.aid, "ZZZZ");
        EXPECT_EQ(nowhere.hour, i * 12);
        EXPECT_EQ(nowhere.cases, 0u);
        EXPECT_FALSE(nowhere.trackNm);
        EXPECT_FALSE(nowhere.windBias);
    }
}

TEST(AidVerification, DecksOfTwoStormsShareNoPoint)
{
    const auto run = verifyDecks(kEastward, rec("EP, 02", "2020080100", "03", "AAAA", 12, "0N", "1520E", 60, 980, "TS"));
    EXPECT_TRUE(run->forecasts->points().empty());
    ASSERT_TRUE(run->forecasts->firstOtherStorm());
    EXPECT_EQ(run->forecasts->firstOtherStorm()->name(), "EP02");
    EXPECT_EQ(run->best.storms().front().storm.name(), "WP01");
}

TEST(AidVerification, SummariesHomogeneousCasesAndSkill)
{
    // At 12 h: from 00, AAAA is 0.5 degree ahead (30) and BBBB 1 degree
    // (60); from 06, AAAA 1 degree behind (60, along -60), BBBB has no
    // forecast. Winds: AAAA +10 and -20, pressures -5 and +10.
    const std::string aDeck = rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "1525E", 70, 975, "TS") +
                              rec("WP, 01", "2020080100", "03", "BBBB", 12, "0N", "1530E", 60, 980, "TS") +
                              rec("WP, 01", "2020080106", "03", "AAAA", 12, "0N", "1520E", 45, 985, "TS");
    {
        const auto run = verifyDecks(kEastward, aDeck);
        ASSERT_EQ(run->out.summaries.size(), 2u);
        const AidLeadSummary& a = run->out.summaries[0];
        EXPECT_EQ(a.aid, "AAAA");
        EXPECT_EQ(a.cases, 2u);
        EXPECT_NEAR(*a.trackNm, 45.0, 1e-9);     // (30 + 60) / 2
        EXPECT_NEAR(*a.alongNm, -15.0, 1e-9);    // (30 - 60) / 2
        EXPECT_NEAR(*a.windBias, -5.0, 1e-9);    // (10 - 20) / 2
        EXPECT_NEAR(*a.windAbsError, 15.0, 1e-9); // (10 + 20) / 2
        EXPECT_NEAR(*a.pressureBias, 2.5, 1e-9); // (-5 + 10) / 2
        EXPECT_FALSE(a.skill);
    }
    {
        VerificationOptions options;
        options.homogeneous = true;
        options.reference = "BBBB";
        options.aids = {"AAAA"};
        const auto run = verifyDecks(kEastward, aDeck, options);
        // Only the case from 00, which both verified: skill 100 (60 - 30) / 60.
        ASSERT_EQ(run->out.summaries.size(), 1u);
        const AidLeadSummary& a = run->out.summaries[0];
        EXPECT_EQ(a.cases, 1u);
        EXPECT_NEAR(*a.trackNm, 30.0, 1e-9);
        EXPECT_EQ(a.skillCases, 1u);
        EXPECT_NEAR(*a.skill, 50.0, 1e-9);
        ASSERT_EQ(run->out.pairs.size(), 1u);
    }
}

TEST(AidVerification, TheWindowsViewsOfOneInitialTime)
{
    const std::string aDeck = rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "1525E", 70, 975, "TS") +
                              rec("WP, 01", "2020080100", "03", "AAAA", 0, "0N", "1500E", 70, 975, "TS") +
                              rec("WP, 01", "2020080106", "03", "AAAA", 12, "0N", "1520E", 45, 985, "TS");
    const auto run = verifyDecks(kEastward, aDeck);
    const auto at = run->forecasts->pointsAt(0, run->forecasts->points().front().initHours);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0].hour, 0);
    EXPECT_EQ(at[1].hour, 12);
    EXPECT_EQ(at[1].line, 1u);
    EXPECT_DOUBLE_EQ(at[1].lon(), 152.5);
    EXPECT_EQ(AidVerification::stampOfHours(at[1].initHours), 2020080100);
}

TEST(AidVerification, FinishingTwiceKeepsThePoints)
{
    BestTrack bestTrack;
    DeckStreamReader reader;
    reader.readBytes(kEastward, bestTrack);
    bestTrack.finish();
    ForecastPoints forecasts(bestTrack);
    reader.readBytes(rec("WP, 01", "2020080100", "03", "AAAA", 12, "0N", "1525E", 70, 975, "TS"), forecasts);
    forecasts.finish();
    // A record that comes later joins the points, and its key's first
    // record (the one before) still gives the values.
    reader.readBytes(rec("WP, 01", "2020080100", "03", "AAAA", 12, "9N", "1600E", 90, 900, "TS") +
                         rec("WP, 01", "2020080100", "03", "AAAA", 6, "0N", "1515E", 60, 985, "TS"),
                     forecasts);
    forecasts.finish();
    forecasts.finish();
    ASSERT_EQ(forecasts.points().size(), 2u);
    EXPECT_EQ(forecasts.points()[0].hour, 6);
    EXPECT_EQ(forecasts.points()[1].hour, 12);
    EXPECT_DOUBLE_EQ(forecasts.points()[1].lon(), 152.5);
}
