// Counting, in the walk of one profile, what another profile would report:
// the rule comparison it rests on, and the counts of both check runs held
// against real runs under the other profile.

#include "checkrun.h"
#include "columnrules.h"
#include "deckreader.h"
#include "deckstreamreader.h"
#include "decktestsupport.h"
#include "profilecomparison.h"
#include "ruleprofile.h"
#include "streamingcheckrun.h"
#include "textrules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace galewright;

namespace {

// ColumnRule holds spans, so the ranges and code lists it points into live at namespace scope.
// codeKeys builds the keys that code lists and missing markers use, at compile time.
constexpr std::array<ValueRange, 1> kZeroTo99 = {ValueRange{0, 99}};
constexpr std::array<ValueRange, 1> kZeroTo999 = {ValueRange{0, 999}};
constexpr std::array<ValueRange, 2> kSplit = {ValueRange{0, 50}, ValueRange{51, 999}};
constexpr std::array<ValueRange, 1> kTenTo20 = {ValueRange{10, 20}};
constexpr std::array<std::string_view, 1> kMissing = {"-99"};
constexpr std::array<std::string_view, 2> kTwoCodes = {"AB", "CD"};
constexpr std::array<std::string_view, 3> kThreeCodes = {"AB", "CD", "EF"};
constexpr auto kMissingKeys = codeKeys(kMissing);
constexpr auto kTwoKeys = codeKeys(kTwoCodes);
constexpr auto kThreeKeys = codeKeys(kThreeCodes);

// The keys of missing-value markers go in the codes field, which code lists also use.
ColumnRule number(std::span<const ValueRange> values, bool zeros = false, MinusSign minus = MinusSign::kNone,
                  std::span<const std::uint64_t> missing = {}, bool emptyPasses = true)
{
    return {.family = RuleFamily::kNumber,
            .emptyPasses = emptyPasses,
            .leadingZeros = zeros,
            .minus = minus,
            .values = values,
            .codes = missing};
}

ColumnRule codes(std::span<const std::uint64_t> keys) { return {.family = RuleFamily::kCodeList, .codes = keys}; }

// A position rule refuses an empty cell and takes 0 to 999 with the two hemisphere letters given.
ColumnRule position(char first, char second, bool zeros)
{
    return {.family = RuleFamily::kPosition, .emptyPasses = false, .leadingZeros = zeros,
            .hemisphere = {first, second}, .values = kZeroTo999};
}

// Every trimmed cell text of the decks, and the texts where rules part.
std::set<std::string> sampleTexts()
{
    // Hand-picked texts where rules part: signs, leading zeros, hemisphere letters, codes and
    // commas. The set drops the repeated "0" and every duplicate gathered from the decks.
    std::set<std::string> texts = {"",    "-",   "--",   "-5",   "5-",   "-5-", "1-2", "0",    "00",  "05",
                                   "007", "-0",  "-99",  "-999", "99",   "100", "240", "241",  "360", "34",
                                   "33",  "0N",  "05N",  "0",    "N",    "X",   "7",   "07",   "A7",  "a7",
                                   "XX",  "DB",  "TS",   "1,2",  "BEST", "***", "9999", "1050", "899", "0900"};
    const ColumnConfig config = test::shippedSettings();
    for (const char* deck : {"aal102018.dat", "aep072008.dat", "awp072015.dat", "bal102018.dat", "bep072008.dat",
                             "bwp072015.dat"}) {
        DeckTable table;
        EXPECT_TRUE(loadDeckFile(table, (test::testData("adecks") / deck).string()).file.ok()) << deck;
        // Rows and columns start at 1, stop at each row's last filled column, and each cell is
        // trimmed before it is kept.
        for (int r = 1; r < table.rowCount(); ++r)
            for (int k = 1; k <= table.lastFilledColumn(r); ++k)
                texts.insert(std::string(trimBlanksView(table.cellText(r, k))));
    }
    return texts;
}

// Continues after every violation, so a run walks the whole deck and counts all of it.
class Counter : public CheckReporter {
public:
    CheckAnswer report(const CheckViolation&) override { return CheckAnswer::kContinue; }
};

// Runs the table under profile with the shipped settings, comparing with another profile when one
// is given. It copies the outcome out on request and returns the run's own error count.
std::int32_t tableRun(const DeckTable& table, const RuleProfile& profile, CheckOutcome* outcome = nullptr,
                      const RuleProfile* compared = nullptr)
{
    const ColumnConfig config = test::shippedSettings();
    CheckRun run(table, config);
    run.setRuleProfile(profile);
    if (compared)
        run.setComparedProfile(*compared);
    Counter counter;
    const CheckOutcome result = run.checkErrors(counter);
    if (outcome)
        *outcome = result;
    return result.errorCount;
}

// Feeds the same bytes through DeckStreamReader into a streaming run so its counts can be held
// against a table run. The load result is not examined.
CheckOutcome streamingRun(const std::string& bytes, const RuleProfile& profile, const RuleProfile& compared)
{
    const ColumnConfig config = test::shippedSettings();
    StreamingCheckRun run(config);
    run.setRuleProfile(profile);
    run.setComparedProfile(compared);
    Counter counter;
    DeckLoadResult loaded;
    return run.checkErrors([&](DeckRecordConsumer& consumer) { return DeckStreamReader().readBytes(bytes, consumer); },
                           counter, loaded);
}

} // namespace

TEST(RuleAcceptsAllOf, ComparesTheRulesParameters)
{
    // A default rule stands for no rule, which takes every text.
    const ColumnRule none;
    const ColumnRule noComma{.family = RuleFamily::kNoComma};
    const struct {
        const char* name;
        ColumnRule wider;
        ColumnRule narrower;
        bool accepts;
    } cases[] = {
        {"no rule takes everything", none, number(kZeroTo99), true},
        {"a rule does not take what no rule took", number(kZeroTo99), none, false},
        {"the same rule", number(kZeroTo99), number(kZeroTo99), true},
        {"a wider range", number(kZeroTo999), number(kZeroTo99), true},
        {"a narrower range", number(kZeroTo99), number(kZeroTo999), false},
        {"a range inside one of two", number(kSplit), number(kTenTo20), true},
        {"a range that only two cover together", number(kSplit), number(kZeroTo999), false},
        {"leading zeros allowed", number(kZeroTo99, true), number(kZeroTo99), true},
        {"leading zeros refused", number(kZeroTo99), number(kZeroTo99, true), false},
        {"a sign in front where none was", number(kZeroTo99, false, MinusSign::kFirst), number(kZeroTo99), true},
        {"signs anywhere for one in front", number(kZeroTo99, false, MinusSign::kAnywhere),
         number(kZeroTo99, false, MinusSign::kFirst), true},
        {"one in front for signs anywhere", number(kZeroTo99, false, MinusSign::kFirst),
         number(kZeroTo99, false, MinusSign::kAnywhere), false},
        {"no sign where one was", number(kZeroTo99), number(kZeroTo99, false, MinusSign::kFirst), false},
        {"a missing marker kept", number(kZeroTo99, false, MinusSign::kNone, kMissingKeys),
         number(kZeroTo99, false, MinusSign::kNone, kMissingKeys), true},
        {"a missing marker lost", number(kZeroTo99), number(kZeroTo99, false, MinusSign::kNone, kMissingKeys),
         false},
        {"an empty cell refused where it passed", number(kZeroTo99, false, MinusSign::kNone, {}, false),
         number(kZeroTo99), false},
        {"more codes", codes(kThreeKeys), codes(kTwoKeys), true},
        {"fewer codes", codes(kTwoKeys), codes(kThreeKeys), false},
        {"another family", codes(kThreeKeys), noComma, false},
        {"free text for numbers, not worked out", noComma, number(kZeroTo99), false},
        {"a position with leading zeros", position('N', 'S', true), position('N', 'S', false), true},
        {"the hemispheres in the other order", position('S', 'N', false), position('N', 'S', false), true},
        {"other hemispheres", position('E', 'W', true), position('N', 'S', false), false},
    };
    // Each case asks whether the first rule takes every text the second rule takes.
    for (const auto& c : cases)
        EXPECT_EQ(ruleAcceptsAllOf(c.wider, c.narrower), c.accepts) << c.name;
}

// What the comparison counts on: where the answer is yes, no text that
// passes the narrower rule fails the wider one.
TEST(RuleAcceptsAllOf, HoldsForEveryCellOfTheRealDecksUnderBothProfiles)
{
    const std::set<std::string> texts = sampleTexts();
    // Guards against decks that failed to load and left only the hand-picked texts.
    ASSERT_GT(texts.size(), 1000u);
    // Every ordered pair of the two profiles, each profile against itself included.
    const RuleProfile* profiles[] = {&RuleProfile::bestTrack(), &RuleProfile::atcf()};
    // Counts the pair-and-column combinations answered yes. If every column accepts itself, the
    // two same-profile pairs alone give 2 × kColumns, so the final bound asks for more than 30
    // across the profiles.
    int accepting = 0;
    for (const RuleProfile* wider : profiles)
        for (const RuleProfile* narrower : profiles)
            for (int column = 1; column <= RuleProfile::kColumns; ++column) {
                // Only a yes is held against the texts; a no may be cautious, as the free-text
                // case above shows.
                if (!ruleAcceptsAllOf(wider->rule(column), narrower->rule(column)))
                    continue;
                ++accepting;
                for (const std::string& text : texts) {
                    // A text the narrower rule passes must also pass the wider one. Otherwise,
                    // skipping that column in the comparison would miss a violation the other
                    // profile reports.
                    if (narrower->passes(column, text)) {
                        EXPECT_TRUE(wider->passes(column, text))
                            << wider->name() << " over " << narrower->name() << ", column " << column << ": \""
                            << text << "\"";
                    }
                }
            }
    // Most of the ATCF profile's columns take every best-track text, so
    // that the comparison tests only a few columns on every row.
    EXPECT_GT(accepting, 2 * RuleProfile::kColumns + 30);
}

// The count of each run under one profile, compared with the other, is
// what a run under the other gives; both ways round, on the real decks and
// on decks that take the streaming run's second reading.
TEST(ProfileComparison, CountsWhatARunUnderTheOtherProfileReports)
{
    // Zero-padded JTWC aid records: four best-track violations each.
    const std::string aid = "WP, 07, 2015070100, 03, CARQ,   0, 098N, 1420E, 030, 1000, TS, 034, NEQ, 0000, 0000, "
                            "0000, 0000,\n";
    // Refused by the ATCF rules alone: a cyclone number of one digit, a
    // level that is no code and a radii threshold that is none.
    const std::string atcfOnly = "WP, 7, 2015070100, , BEST, 0, 98N, 1420E, 30, 1000, XY, 33\n";
    const std::string best = "WP, 07, 2015070100, , BEST, 0, 98N, 1420E, 30, 1000, TS\n";
    // The best-track record again, with its technique column left empty.
    const std::string noTechnique = "WP, 07, 2015070100, , , 0, 98N, 1420E, 30, 1000, TS\n";
    // aids says whether the deck holds forecast aid records. The 4200 aid records at four
    // violations each make 16800, so counts must still agree once the held violations run out.
    const struct {
        std::string name;
        std::string deck;
        bool aids;
    } cases[] = {
        {"aal102018.dat", test::readFile(test::testData("adecks") / "aal102018.dat"), true},
        {"aep072008.dat", test::readFile(test::testData("adecks") / "aep072008.dat"), true},
        {"awp072015.dat", test::readFile(test::testData("adecks") / "awp072015.dat"), true},
        {"bal102018.dat", test::readFile(test::testData("adecks") / "bal102018.dat"), false},
        {"bwp072015.dat", test::readFile(test::testData("adecks") / "bwp072015.dat"), false},
        {"more violations than are held", test::repeated(aid, 4200) + atcfOnly + best, true},
        {"an aid after best-track records", test::repeated(best + atcfOnly, 3) + aid, true},
        {"best-track records only", best + atcfOnly + best, false},
        {"a record without a technique", noTechnique + best, false},
        {"no records", "", false},
    };
    // Each profile in force once, compared with the other.
    const std::pair<const RuleProfile*, const RuleProfile*> ways[] = {
        {&RuleProfile::bestTrack(), &RuleProfile::atcf()},
        {&RuleProfile::atcf(), &RuleProfile::bestTrack()},
    };
    for (const auto& c : cases) {
        // One loaded table serves both directions.
        DeckTable table;
        ASSERT_TRUE(loadDeckBytes(table, c.deck).file.ok()) << c.name;
        for (const auto& [inForce, other] : ways) {
            const std::string shown = c.name + ", " + std::string(inForce->name()) + " compared with " +
                                      std::string(other->name());
            // The expected count comes from a plain run under the other profile, with nothing
            // compared.
            const std::int32_t expected = tableRun(table, *other);
            CheckOutcome window;
            // The run under the profile in force also keeps its own count, which the streaming run
            // must match.
            const std::int32_t count = tableRun(table, *inForce, &window, other);
            ASSERT_TRUE(window.compared.has_value()) << shown;
            EXPECT_EQ(window.compared->errorCount, expected) << shown;
            EXPECT_EQ(window.compared->forecastAids, c.aids) << shown;
            // The streaming run reads the raw bytes, not the table, and must agree with the table
            // run on both its own and the compared count.
            const CheckOutcome stream = streamingRun(c.deck, *inForce, *other);
            ASSERT_TRUE(stream.compared.has_value()) << shown;
            EXPECT_EQ(stream.errorCount, count) << shown;
            EXPECT_EQ(stream.compared->errorCount, expected) << shown;
            EXPECT_EQ(stream.compared->forecastAids, c.aids) << shown;
        }
    }
}

// A run that was stopped did not see the whole deck: it says nothing of
// the other profile.
TEST(ProfileComparison, AStoppedRunComparesNothing)
{
    // Stops at the first violation, so the CARQ record below must raise one for the run to end
    // cancelled.
    class Stopper : public CheckReporter {
    public:
        CheckAnswer report(const CheckViolation&) override { return CheckAnswer::kStop; }
    } stopper;
    DeckTable table;
    ASSERT_TRUE(loadDeckBytes(table, "WP, 07, 2015070100, 03, CARQ, 0, 098N, 1420E\n").file.ok());
    const ColumnConfig config = test::shippedSettings();
    CheckRun run(table, config);
    run.setComparedProfile(RuleProfile::atcf());
    const CheckOutcome outcome = run.checkErrors(stopper);
    EXPECT_TRUE(outcome.cancelled);
    // A profile to compare with was set, yet the stopped run leaves compared empty.
    EXPECT_FALSE(outcome.compared.has_value());
    // Without a profile to compare with, a whole run says nothing either.
    Counter counter;
    EXPECT_FALSE(CheckRun(table, config).checkErrors(counter).compared.has_value());
}
