/*
 * Checks TrackCheck, the consistency checks run over deck records, and TrackLimits, their
 * thresholds read from Track.set. Rec builds one comma-separated record from a default best-track
 * row using chained setters, and deck joins records into text. loadDeckBytes turns that text into
 * a DeckTable, and TrackCheck(table, limits).run reports each finding to a Collector. placesOf
 * turns findings into "row:column:kind" strings, so each case compares a short list. Real decks
 * from the test data are also run to bound which kinds of finding they may raise.
 */
#include "deckreader.h"
#include "decktable.h"
#include "testsupport.h"
#include "trackcheck.h"
#include "trackfindingwording.h"
#include "tracklimits.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace galewright;
using galewright::test::ScratchDir;
using galewright::test::testData;
using galewright::test::writeFile;

namespace {

// One deck record with the fields the track checks read; every field can be
// changed, and the line is what a deck holds.
class Rec {
public:
    // Sets basin and storm number, the pair the identity checks compare across records.
    Rec& storm(std::string basin, std::string number)
    {
        f_[1] = std::move(basin);
        f_[2] = std::move(number);
        return *this;
    }
    // The date-time goes to column 3 and the minutes to column 4; empty minutes is the default
    // best-track row.
    Rec& time(std::string dateTime, std::string minutes = "")
    {
        f_[3] = std::move(dateTime);
        f_[4] = std::move(minutes);
        return *this;
    }
    // Makes the row an aid: column 4 becomes "03", then come technique and forecast hour. Call
    // time before aid, because time also writes column 4 and would clear the "03".
    Rec& aid(std::string technique, std::string hour)
    {
        f_[4] = "03";
        f_[5] = std::move(technique);
        f_[6] = std::move(hour);
        return *this;
    }
    Rec& at(std::string lat, std::string lon)
    {
        f_[7] = std::move(lat);
        f_[8] = std::move(lon);
        return *this;
    }
    // Wind in knots goes to column 9 and pressure to column 10; pressure defaults to 990.
    Rec& wind(std::string knots, std::string pressure = "990")
    {
        f_[9] = std::move(knots);
        f_[10] = std::move(pressure);
        return *this;
    }
    // The threshold goes to column 12 and the quadrant code to 13, ahead of the four radii in
    // columns 14 to 17, even though the arguments list the radii first.
    Rec& radii(std::string threshold, std::string ne, std::string se, std::string sw, std::string nw,
               std::string code = "NEQ")
    {
        f_[12] = std::move(threshold);
        f_[13] = std::move(code);
        f_[14] = std::move(ne);
        f_[15] = std::move(se);
        f_[16] = std::move(sw);
        f_[17] = std::move(nw);
        return *this;
    }
    Rec& outer(std::string isobar) { return set(18, std::move(isobar)); }
    Rec& maxWindRadius(std::string radius) { return set(20, std::move(radius)); }
    // Writes any column; column must lie within the 22 fields of f_.
    Rec& set(int column, std::string text)
    {
        f_[static_cast<std::size_t>(column)] = std::move(text);
        return *this;
    }

    // Joins fields 1 onward, each followed by ", ", and ends with a newline. Field 0 is never
    // written, so the column numbers in findings match the indices of f_.
    std::string line() const
    {
        std::string text;
        for (std::size_t k = 1; k < f_.size(); ++k)
            text += f_[k] + ", ";
        return text + "\n";
    }

private:
    // Default record: a BEST fix at hour 0, 150N 1300E, wind 50 kt and pressure 990. It holds a
    // 34-kt NEQ row with 60 in each quadrant, 1008 in the outer-isobar column and 20 in the
    // maximum-wind-radius column. Every helper below starts from this row.
    std::vector<std::string> f_{"",     "WP", "01",   "2014070100", "", "BEST", "0",  "150N", "1300E", "50", "990",
                                "TS",   "34", "NEQ",  "60",         "60", "60", "60", "1008", "150",   "20", "0"};
};

// Concatenates record lines in order, so a record's row in findings is its 1-based place in the
// list.
std::string deck(std::initializer_list<Rec> records)
{
    std::string text;
    for (const Rec& r : records)
        text += r.line();
    return text;
}

// A best-track record at dateTime and the given position; every other field keeps its default.
Rec best(const std::string& dateTime, const std::string& lat = "150N", const std::string& lon = "1300E")
{
    return Rec().time(dateTime).at(lat, lon);
}

// An AVNO aid record with its time, forecast hour and position.
Rec avno(const std::string& dateTime, const std::string& hour, const std::string& lat, const std::string& lon)
{
    return Rec().time(dateTime).aid("AVNO", hour).at(lat, lon);
}

// Keeps every finding in report order, so tests can compare places and values.
class Collector : public TrackReporter {
public:
    void report(const TrackFinding& finding) override { findings.push_back(finding); }
    std::vector<TrackFinding> findings;
};

// run returns the number of findings; checking it against the collected count keeps the returned
// total and the reports in step.
std::vector<TrackFinding> findingsOf(const DeckTable& table, const TrackLimits& limits = {})
{
    Collector collector;
    const std::size_t count = TrackCheck(table, limits).run(collector);
    EXPECT_EQ(count, collector.findings.size());
    return collector.findings;
}

// "row:column:kind" for each finding, in the order reported.
std::vector<std::string> placesOf(const std::vector<TrackFinding>& findings)
{
    std::vector<std::string> places;
    for (const TrackFinding& f : findings)
        places.push_back(std::to_string(f.row) + ":" + std::to_string(f.column) + ":" +
                         std::string(trackKindName(f.kind())));
    return places;
}

// Loads deck text and gives the places of its findings, with default limits unless others are
// passed.
std::vector<std::string> placesOf(const std::string& text, const TrackLimits& limits = {})
{
    DeckTable table;
    loadDeckBytes(table, text);
    return placesOf(findingsOf(table, limits));
}

// A named deck and the places its findings must have; an empty list means the deck must raise
// nothing.
struct Case {
    const char* name;
    std::string deck;
    std::vector<std::string> expected;
};

const std::vector<Case>& cases()
{
    // Cases are grouped by kind of finding, and those named "clean" sit on or near a limit and
    // must raise nothing. A finding lands on the later record of a pair, at the column concerned.
    // A repeated whole record gives column 1, a moved position under the same key gives column 7,
    // a best-track time that goes back gives column 3, and a forecast hour that goes back gives
    // column 6.
    static const std::vector<Case> all = {
        // duplicate and inconsistent
        {"identical record twice", deck({best("2014070100"), best("2014070100"), best("2014070106", "155N")}),
         {"2:1:duplicate"}},
        {"same key, other position", deck({best("2014070100"), best("2014070100", "152N")}), {"2:7:inconsistent"}},
        {"clean: landfall fix at minutes 30 and the three thresholds of one time",
         deck({best("2024101000").radii("34", "90", "90", "90", "90"),
               best("2024101000").radii("50", "60", "60", "60", "60"),
               best("2024101000", "151N").time("2024101000", "30").radii("34", "90", "90", "90", "90"),
               avno("2024101000", "0", "150N", "1300E")}),
         {}},
        // order
        {"best track time goes back", deck({best("2014070100"), best("2014070112", "160N"), best("2014070106", "155N")}),
         {"3:3:order"}},
        {"forecast hour goes back, hours past 120 read",
         deck({avno("2014070100", "0", "150N", "1300E"), avno("2014070100", "126", "200N", "1300E"),
               avno("2014070100", "132", "203N", "1300E"), avno("2014070100", "120", "197N", "1300E")}),
         {"4:6:order"}},
        {"clean: two storms and two forecasts interleaved, each in order",
         deck({best("2014070100"), best("2014070100").storm("WP", "02").at("200N", "1400E"),
               best("2014070106", "155N"), best("2014070106").storm("WP", "2").at("205N", "1400E"),
               avno("2014070100", "0", "150N", "1300E"), avno("2014070106", "0", "155N", "1300E"),
               avno("2014070100", "12", "160N", "1300E"), avno("2014070106", "12", "165N", "1300E")}),
         {}},
        // motion
        {"ten degrees in six hours, rows of one time count as one",
         deck({best("2014070100"), best("2014070100").radii("50", "30", "30", "30", "30"),
               best("2014070106", "150N", "1400E"),
               best("2014070106", "150N", "1400E").radii("50", "30", "30", "30", "30")}),
         {"3:7:motion"}},
        {"forecast hour 0 far from the best track",
         deck({best("2014070100"), avno("2014070100", "0", "150N", "1330E")}), {"2:7:motion"}},
        {"clean: across the date line, positions without value skipped, zero-padded values",
         deck({best("2014070100", "150N", "1795E"), best("2014070106", "0152N", "1795W"),
               best("2014070112", "15.5N", "1790W"), best("2014070118", "158N", "1785W"),
               avno("2014070106", "0", "152N", "1795W"), avno("2014070106", "012", "160N", "1780W"),
               avno("2014070106", "24", "0N", "0E"), avno("2014070106", "36", "170N", "1770W")}),
         {}},
        // intensity
        {"wind rises 25 kt in 3 h, zero-padded", deck({best("2014070100").wind("050"), best("2014070103").wind("075")}),
         {"2:9:intensity"}},
        {"pressure rises while the wind rises 15 kt",
         deck({best("2014070100").wind("50", "990"), best("2014070106").wind("65", "992")}), {"2:10:intensity"}},
        {"wind drops 25 kt in the 1.8 h after a landfall fix: more than the short-time floor",
         deck({best("2024092703", "300N", "837W").time("2024092703", "10").wind("120"),
               best("2024092705", "308N", "835W").wind("95")}),
         {"2:9:intensity"}},
        {"clean: 15 kt in the hour after a landfall fix, 5 kt in the half hour to one, 20 kt in 3 h",
         deck({best("2024092705", "308N", "835W").wind("95"), best("2024092706", "313N", "833W").wind("80"),
               best("2024092709", "329N", "831W").wind("60"),
               best("2024092709", "330N", "831W").time("2024092709", "30").wind("55")}),
         {}},
        {"clean: 40 kt in 6 h, 80 kt in 12 h, pressure up with wind up 10 kt, pressure 0 not given",
         deck({best("2014070100").wind("50", "990"), best("2014070106").wind("90", "970"),
               best("2014070118").wind("130", "0"), best("2014070200").wind("140", "935"),
               avno("2014070100", "0", "150N", "1300E").wind("50", "990"),
               avno("2014070100", "12", "155N", "1300E").wind("60", "995")}),
         {}},
        // radii
        {"50-kt radius larger than the 34-kt one in a quadrant",
         deck({best("2014070100").wind("70").radii("34", "60", "70", "60", "60"),
               best("2014070100").wind("70").radii("50", "60", "80", "60", "60")}),
         {"2:15:radii"}},
        {"64-kt radii with a maximum wind of 55 kt",
         deck({best("2014070100").wind("55").radii("34", "60", "60", "60", "60"),
               best("2014070100").wind("55").radii("64", "20", "20", "20", "20")}),
         {"2:12:radii"}},
        {"radius of maximum wind beyond the largest 34-kt radius",
         deck({best("2014070100").radii("34", "60", "40", "0", "0").maxWindRadius("80"),
               best("2014070100").radii("50", "30", "0", "0", "0").maxWindRadius("80")}),
         {"1:20:radii"}},
        {"outer isobar below the central pressure", deck({best("2014070100").wind("50", "995").outer("990")}),
         {"1:18:radii"}},
        {"34-kt radii with a maximum wind of 28 kt in analysts' records, CARQ and OFCL",
         deck({best("2014070100").wind("28").radii("34", "60", "60", "60", "60"),
               Rec().aid("CARQ", "0").wind("28").radii("34", "60", "60", "60", "60"),
               Rec().aid("ofcl", "12").at("155N", "1300E").wind("28").radii("34", "60", "60", "60", "60")}),
         {"1:12:radii", "2:12:radii", "3:12:radii"}},
        {"clean: 34-kt radii with a maximum wind of 28 kt in a model's aid",
         deck({avno("2014070100", "0", "150N", "1300E").wind("28").radii("34", "60", "60", "60", "60"),
               avno("2014070100", "12", "155N", "1300E").wind("28").radii("34", "60", "60", "60", "60")}),
         {}},
        {"clean: all-zero 34-kt row of a depression, full-circle radii, outer isobar or radius not given",
         deck({best("2014070100").wind("25", "1004").radii("34", "0", "0", "0", "0"),
               best("2014070106").wind("65", "980").radii("34", "90", "0", "0", "0", "AAA"),
               best("2014070106").wind("65", "980").radii("50", "60", "50", "40", "30"),
               best("2014070106").wind("65", "980").radii("64", "20", "20", "10", "10"),
               best("2014070112").wind("60", "985").outer("0").maxWindRadius("0").radii("34", "", "", "", "")}),
         {}},
        // identity
        {"date-times not on the calendar, in a best track and in an aid",
         deck({best("2018022818"), best("2018023100"), best("2018030100"),
               avno("2018023106", "0", "150N", "1300E"), avno("2018022800", "0", "150N", "1300E")}),
         {"2:3:identity", "4:3:identity"}},
        {"best track minutes past the hour's last",
         deck({best("2024101000"), best("2024101000").time("2024101000", "75"), best("2024101006")}),
         {"2:4:identity"}},
        {"clean: 29 February of a leap year, hour 23 and minutes 59",
         deck({best("2016022818"), best("2016022900"), best("2016022923").time("2016022923", "59")}), {}},
        {"a record of another storm among a storm's records",
         deck({best("2014070100"), best("2014070106", "155N"), best("2014070106", "155N").storm("WP", "02"),
               best("2014070112", "160N"), best("2014070118", "165N"), best("2014070118", "165N").storm("EP", "1"),
               best("2014070200", "170N"), best("2014070206", "175N"), best("2014070212", "180N"),
               best("2014070218", "185N"), best("2014070300", "190N")}),
         {"3:2:identity", "6:1:identity"}},
        {"clean: one storm written 01 and 1, and a deck that holds two storms",
         deck({best("2014070100"), best("2014070106", "155N").storm("WP", "1"), best("2014070112", "160N"),
               best("2014070100").storm("WP", "02").at("200N", "1400E"),
               best("2014070106").storm("WP", "02").at("205N", "1400E")}),
         {}},
    };
    // The function-local static is built once and shared by every call.
    return all;
}

TEST(TrackCheck, SmallDecks)
{
    // SCOPED_TRACE names the case in any failure, and the deck text is printed beside it.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placesOf(c.deck), c.expected) << c.deck;
    }
}

TEST(TrackCheck, FindingsCarryTheValuesConcerned)
{
    DeckTable table;
    // Record 2 lies 10 degrees of longitude east of record 1 six hours later, which is a motion
    // finding. Record 3 has record 2's time but another latitude and wind, so it is inconsistent
    // with record 2.
    loadDeckBytes(table, deck({best("2014070100").wind("50"), best("2014070106", "150N", "1400E").wind("50"),
                              best("2014070106", "152N", "1400E").wind("55")}));
    const auto findings = findingsOf(table);
    ASSERT_EQ(placesOf(findings), (std::vector<std::string>{"2:7:motion", "3:7:inconsistent"}));

    const TrackFinding& motion = findings[0];
    EXPECT_EQ(motion.rule, TrackRule::kSpeed);
    EXPECT_EQ(motion.otherRow, 1);
    // 600 nm of longitude shrinks by the cosine of 15 degrees to about 579.5 nm. Divided by the 6
    // hours, that is about 96.6 kt, above the limit of 60.
    EXPECT_NEAR(motion.otherValue, 579.5, 0.5); // 10 degrees of longitude at 15N
    EXPECT_NEAR(motion.value, motion.otherValue / 6, 1e-9);
    EXPECT_EQ(motion.limit, 60);
    EXPECT_EQ(motion.hours, 6);

    const TrackFinding& inconsistent = findings[1];
    EXPECT_EQ(inconsistent.otherRow, 2);
    // differingColumns has bit n set for each column n that differs: here latitude, column 7, and
    // wind, column 9.
    EXPECT_EQ(inconsistent.differingColumns, (std::uint64_t{1} << 7) | (std::uint64_t{1} << 9));
}

TEST(TrackCheck, EveryFindingHasWordsInBothLanguages)
{
    for (const Language language : {Language::Chinese, Language::English}) {
        // Casts each integer from 0 through kOtherStorm to a rule and words it in both languages.
        for (int r = 0; r <= static_cast<int>(TrackRule::kOtherStorm); ++r) {
            TrackFinding finding;
            finding.rule = static_cast<TrackRule>(r);
            finding.otherRow = 7;
            // otherRow and differingColumns are filled in so that wordings which print another row
            // or a column have a value to use.
            finding.differingColumns = std::uint64_t{1} << 8;
            SCOPED_TRACE(r);
            const std::string text = TrackFindingWording::text(finding, language);
            EXPECT_FALSE(text.empty());
            // A "%" left in the text means a placeholder got no argument.
            EXPECT_EQ(text.find('%'), std::string::npos) << text; // every argument filled in
            EXPECT_FALSE(TrackFindingWording::kindName(finding.kind(), language).empty());
        }
    }
}

// Real best tracks hold no duplicate, inconsistent, out-of-order or
// too-fast record: Milton's landfall fix at 2024101000 minutes 30 is a time
// of its own.
TEST(TrackCheck, RealDecksHaveNoDuplicateOrderOrMotionFindings)
{
    int decks = 0;
    // Every .dat file under realdata is loaded; only intensity and radii findings may appear in
    // them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testData("realdata"))) {
        if (entry.path().extension() != ".dat")
            continue;
        ++decks;
        DeckTable table;
        ASSERT_TRUE(loadDeckFile(table, entry.path().string()).file.ok()) << entry.path();
        for (const TrackFinding& f : findingsOf(table)) {
            const TrackKind kind = f.kind();
            EXPECT_TRUE(kind == TrackKind::kIntensity || kind == TrackKind::kRadii)
                << entry.path().filename() << ":" << f.row << ":" << f.column << ": " << trackKindName(kind) << " "
                << TrackFindingWording::text(f, Language::English);
        }
    }
    // Fails if no deck was found, which would otherwise let the loop pass with nothing checked.
    EXPECT_GT(decks, 0);
}

TEST(TrackLimits, ReadFromTrackSet)
{
    // Ten degrees in six hours, about 96.6 kt: a motion finding under the default limit of 60.
    const std::string fast = deck({best("2014070100"), best("2014070106", "150N", "1400E")});
    ScratchDir dir;

    // A missing file means the defaults.
    std::vector<TrackLimitProblem> problems;
    // A folder without Track.set gives the default limits and no problems.
    TrackLimits limits = TrackLimits::loadFrom(dir.path().string(), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(placesOf(fast, limits), std::vector<std::string>{"2:7:motion"});

    // Section names ignore case, and blanks around "=" are skipped. Speed=100 lifts the limit
    // above the deck's 96.6 kt. The bad WindChange value is reported as a problem, and its default
    // of 40 is kept.
    writeFile(dir.path() / "Track.set", "[Motion]\r\nSpeed = 100\r\n[intensity]\r\nWindChange=abc\r\n");
    limits = TrackLimits::loadFrom(dir.path().string(), &problems);
    EXPECT_EQ(limits.speedKnots, 100);
    EXPECT_TRUE(placesOf(fast, limits).empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].key, "WindChange");
    EXPECT_EQ(problems[0].value, "abc");
    EXPECT_EQ(limits.windChangeKnots, 40);

    // Enabled=0 under [motion] turns the motion check off whatever the speed.
    writeFile(dir.path() / "Track.set", "[motion]\nEnabled=0\n");
    limits = TrackLimits::loadFrom(dir.path().string());
    EXPECT_TRUE(placesOf(fast, limits).empty());
}

// The keys that keep real decks from crying wolf can each be turned back.
TEST(TrackLimits, ShortTimeFloorAidsAndStormShareFromTrackSet)
{
    // A 15-kt drop in one hour, clean by default but found once WindChangeFloor is lowered to 10.
    const std::string fifteenInAnHour = deck({best("2024092705").wind("95"), best("2024092706").wind("80")});
    // A model aid with 34-kt radii but only 28 kt of wind, found only when RadiusAboveWindInAids
    // is on.
    const std::string aidRadii =
        deck({avno("2014070100", "0", "150N", "1300E").wind("28").radii("34", "60", "60", "60", "60")});
    // Two of the three records, 67%, belong to storm 01. That share is below the default of 80 but
    // above 60, and only at 60 is the stray record 3 reported.
    const std::string strayOneInThree =
        deck({best("2014070100"), best("2014070106"), best("2014070112").storm("WP", "02")});
    ScratchDir dir;

    writeFile(dir.path() / "Track.set",
              "[intensity]\nWindChangeFloor=10\n[radii]\nRadiusAboveWindInAids=1\n[identity]\nOneStormShare=60\n");
    std::vector<TrackLimitProblem> problems;
    TrackLimits limits = TrackLimits::loadFrom(dir.path().string(), &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(placesOf(fifteenInAnHour, limits), std::vector<std::string>{"2:9:intensity"});
    EXPECT_EQ(placesOf(aidRadii, limits), std::vector<std::string>{"1:12:radii"});
    EXPECT_EQ(placesOf(strayOneInThree, limits), std::vector<std::string>{"3:2:identity"});

    // An aid named an analyst's technique is held to the rule; the names are read in any case.
    writeFile(dir.path() / "Track.set", "[radii]\nAnalystTechniques = best,  avno\n");
    problems.clear();
    limits = TrackLimits::loadFrom(dir.path().string(), &problems);
    EXPECT_TRUE(problems.empty());
    // The names are split on commas, trimmed and upper-cased. Naming AVNO as an analyst's
    // technique makes the aid's radii a finding even with RadiusAboveWindInAids off.
    EXPECT_EQ(limits.analystTechniques, (std::vector<std::string>{"BEST", "AVNO"}));
    EXPECT_EQ(placesOf(aidRadii, limits), std::vector<std::string>{"1:12:radii"});

    writeFile(dir.path() / "Track.set",
              "[radii]\nRadiusAboveWindInAids=yes\nAnalystTechniques=,\n[identity]\nOneStormShare=120\n");
    problems.clear();
    limits = TrackLimits::loadFrom(dir.path().string(), &problems);
    // Three bad values, each falling back to its default: a name list with no names, "yes" where a
    // number is read, and a share of 120. AnalystTechniques is reported first even though it
    // follows RadiusAboveWindInAids in the file.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].key, "AnalystTechniques");
    EXPECT_EQ(problems[1].key, "RadiusAboveWindInAids");
    EXPECT_EQ(problems[2].key, "OneStormShare");
    EXPECT_EQ(limits.analystTechniques, TrackLimits().analystTechniques);
    EXPECT_FALSE(limits.radiusAboveWindInAids);
    EXPECT_EQ(limits.oneStormPercent, 80);
}

// On the real a-decks the aids' 34-kt radii with winds under 34 kt were
// nearly all the findings; none of them is an analyst's record.
TEST(TrackCheck, RealADecksReportNoAidRadiiAboveTheirWind)
{
    // On each of three a-decks the aid radii finding appears when every technique is held to the
    // rule. Under the default limits it disappears, and no identity finding appears either.
    for (const char* name : {"aal102018.dat", "aep072008.dat", "awp072015.dat"}) {
        SCOPED_TRACE(name);
        DeckTable table;
        ASSERT_TRUE(loadDeckFile(table, (testData("adecks") / name).string()).file.ok()) << name;
        TrackLimits everyTechnique;
        everyTechnique.radiusAboveWindInAids = true;
        int aidRadii = 0;
        for (const TrackFinding& f : findingsOf(table, everyTechnique))
            aidRadii += f.rule == TrackRule::kRadiusAboveWind;
        EXPECT_GT(aidRadii, 0);
        for (const TrackFinding& f : findingsOf(table)) {
            EXPECT_NE(f.rule, TrackRule::kRadiusAboveWind) << f.row;
            EXPECT_NE(f.kind(), TrackKind::kIdentity) << f.row << " " << TrackFindingWording::text(f, Language::English);
        }
    }
}

TEST(TrackLimits, ShippedFileHoldsTheDefaults)
{
    std::vector<TrackLimitProblem> problems;
    // The shipped Track.set must parse without problems and match every default field, so a change
    // to either side alone fails this test.
    const TrackLimits shipped = TrackLimits::loadFrom(galewright::test::dataDir().string(), &problems);
    EXPECT_TRUE(problems.empty());
    const TrackLimits defaults;
    EXPECT_EQ(shipped.speedKnots, defaults.speedKnots);
    EXPECT_EQ(shipped.bestTrackDistanceNm, defaults.bestTrackDistanceNm);
    EXPECT_EQ(shipped.windChangeKnots, defaults.windChangeKnots);
    EXPECT_EQ(shipped.windChangeHours, defaults.windChangeHours);
    EXPECT_EQ(shipped.windChangeFloorKnots, defaults.windChangeFloorKnots);
    EXPECT_EQ(shipped.pressureWindRiseKnots, defaults.pressureWindRiseKnots);
    EXPECT_EQ(shipped.analystTechniques, defaults.analystTechniques);
    EXPECT_EQ(shipped.radiusAboveWindInAids, defaults.radiusAboveWindInAids);
    EXPECT_EQ(shipped.oneStormPercent, defaults.oneStormPercent);
    EXPECT_EQ(shipped.enabled, defaults.enabled);
}

} // namespace
