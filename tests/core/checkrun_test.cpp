#include "checkrun.h"
#include "deckreader.h"
#include "deckstreamreader.h"
#include "streamingcheckrun.h"
#include "columnconfig.h"
#include "columndescriptions.h"
#include "decktable.h"
#include "testsupport.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace galewright;
using galewright::test::gbk;
using galewright::test::ScratchDir;
using galewright::test::writeFile;

namespace {

using Events = std::vector<std::string>;

// Records every violation in order and answers from a script (go on once
// the script runs out).
class ScriptedReporter : public CheckReporter {
public:
    explicit ScriptedReporter(std::deque<CheckAnswer> answers = {}) : answers_(std::move(answers)) {}

    CheckAnswer report(const CheckViolation& violation) override
    {
        events.push_back(std::string(violation.pass == CheckPass::kLength ? "length " : "rule ") +
                         std::to_string(violation.row) + "," + std::to_string(violation.column));
        violations.push_back(violation);
        if (onWarning)
            onWarning();
        if (answers_.empty())
            return CheckAnswer::kContinue;
        const CheckAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    Events events;
    std::vector<CheckViolation> violations;
    std::function<void()> onWarning;

private:
    std::deque<CheckAnswer> answers_;
};

// A record that passes every length limit of the shipped Byte.set and every rule.
const std::vector<std::string> kGoodRecord = {"WP", "01", "2014011618", "", "BEST", "0", "92N", "1284E",
                                              "15", "1010", "DB", "0", "", "0", "0", "0", "0", "1007",
                                              "190", "40", "0", "0"};

void addRecord(DeckTable& table, const std::vector<std::string>& fields)
{
    std::vector<std::string_view> views(fields.begin(), fields.end());
    table.appendRow(views);
}

class CheckRunTest : public ::testing::Test {
protected:
    CheckRunTest() : config(dir.path().string())
    {
        writeFile(dir.path() / "Byte.set", test::readFile(test::dataDir() / "Byte.set"));
        writeFile(dir.path() / "Method.set", test::readFile(test::dataDir() / "Method.set"));
        config.readColumnSettings();
    }

    CheckOutcome run(ScriptedReporter& reporter)
    {
        return CheckRun(table, config).checkErrors(reporter);
    }

    void addGoodRecords(int count)
    {
        for (int i = 0; i < count; ++i)
            addRecord(table, kGoodRecord);
    }

    ScratchDir dir;
    ColumnConfig config;
    DeckTable table;
};

} // namespace

TEST_F(CheckRunTest, EmptyTableReportsNothing)
{
    ScriptedReporter reporter;
    const CheckOutcome outcome = run(reporter);
    EXPECT_TRUE(reporter.events.empty());
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.errorCount, 0);
}

TEST_F(CheckRunTest, WalksLengthPassThenRulePassInRowAndColumnOrder)
{
    addGoodRecords(3);
    table.setCellText(1, 1, "wpx");        // too long (limit 2) and not a basin code
    table.setCellText(1, 44, "a,b");       // rule only
    table.setCellText(2, 3, "20140116");   // rule only: eight digits
    table.setCellText(2, 19, "12345");     // too long (limit 4) and above 9999
    table.setCellText(3, 19, "19x");       // rule only
    table.setCellText(3, 7, "05N");        // rule only
    table.setCellText(3, 2, "123");        // too long (limit 2); column 2 has no rule
    table.setCellText(3, 45, "a,b");       // column 45 has no rule either
    ScriptedReporter reporter;
    const CheckOutcome outcome = run(reporter);
    EXPECT_EQ(reporter.events, (Events{"length 1,1", "length 2,19", "length 3,2", "rule 1,1", "rule 1,44",
                                       "rule 2,3", "rule 2,19", "rule 3,7", "rule 3,19"}));
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(outcome.errorCount, 9);
}

TEST_F(CheckRunTest, LengthIsTheTrimmedByteLength)
{
    config.setLengthLimits({"2"});
    addRecord(table, {"AB"});           // equal to the limit: passes
    addRecord(table, {"ABC"});          // length 3
    addRecord(table, {gbk("台")});      // one double-byte character: length 2
    addRecord(table, {gbk("台") + "A"}); // length 3
    table.setCellText(1, 1, "  AB \xA1\xA1"); // blanks at the ends do not count
    addRecord(table, {"A B"});          // an inner blank does
    ScriptedReporter reporter;
    run(reporter);
    const Events lengthEvents(reporter.events.begin(), reporter.events.begin() + 3);
    EXPECT_EQ(lengthEvents, (Events{"length 2,1", "length 4,1", "length 5,1"}));
    EXPECT_EQ(reporter.violations[0].text, "ABC");
    EXPECT_EQ(reporter.violations[0].length, 3u);
    EXPECT_EQ(reporter.violations[0].limit, 2);
    EXPECT_EQ(reporter.violations[1].text, gbk("台") + "A");
}

TEST_F(CheckRunTest, BothPassesTestTheTrimmedText)
{
    addGoodRecords(4);
    table.setCellText(1, 1, "WP\xA1\xA1"); // trailing full-width space
    table.setCellText(2, 1, " WP");          // leading blank
    table.setCellText(3, 1, "WP\x81");      // a lone lead byte at the end is dropped
    table.setCellText(4, 1, "W\xA1\xA1P"); // a full-width space inside stays: too long, no code
    ScriptedReporter reporter;
    const CheckOutcome outcome = run(reporter);
    EXPECT_EQ(reporter.events, (Events{"length 4,1", "rule 4,1"}));
    EXPECT_EQ(outcome.errorCount, 2);
}

TEST_F(CheckRunTest, LengthViolationCarriesTheLimitEntryAsRead)
{
    config.setLengthLimits({" 2 ", "x"});
    addRecord(table, {"WPX", "7"}); // a limit that is no number reads as 0: every non-empty cell is too long
    ScriptedReporter reporter;
    run(reporter);
    ASSERT_GE(reporter.violations.size(), 2u);
    EXPECT_EQ(reporter.violations[0].limitText, " 2 ");
    EXPECT_EQ(reporter.violations[0].limit, 2);
    EXPECT_EQ(reporter.violations[1].limitText, "x");
    EXPECT_EQ(reporter.violations[1].limit, 0);
}

TEST_F(CheckRunTest, ColumnsWithoutALimitEntryAreNotLengthTested)
{
    config.setLengthLimits({"2", "2", "10"});
    addGoodRecords(1);
    table.setCellText(1, 5, std::string(50, 'B')); // far beyond the shipped limit, but no entry here
    table.setCellText(1, 2, "123");
    ScriptedReporter reporter;
    const CheckOutcome outcome = run(reporter);
    EXPECT_EQ(reporter.events, (Events{"length 1,2"}));
    EXPECT_EQ(outcome.errorCount, 1);
}

// A negative limit is exceeded by every cell of its column, the empty ones
// past a short row's last cell too.
TEST_F(CheckRunTest, NegativeLimitReportsEmptyCells)
{
    config.setLengthLimits({"2", "2", "10", "-1"});
    addRecord(table, {"WP", "01"});
    ScriptedReporter reporter;
    run(reporter);
    ASSERT_FALSE(reporter.events.empty());
    EXPECT_EQ(reporter.events[0], "length 1,4");
    EXPECT_EQ(reporter.violations[0].text, "");
    EXPECT_EQ(reporter.violations[0].limit, -1);
}

// The box of a window runs an event loop in which the table may change: the
// violation keeps the text it was found with, and the walk goes on over the
// row as it is after the answer.
TEST_F(CheckRunTest, AnswersAreFollowedByTheRowAsItIsThen)
{
    addGoodRecords(2);
    table.setCellText(1, 7, " 05N ");
    table.setCellText(1, 8, "1284");
    ScriptedReporter reporter;
    reporter.onWarning = [&] {
        if (reporter.violations.size() != 1)
            return;
        table.setCellText(1, 7, std::string(100, 'x')); // rebuilds the row the walk is in
        table.setCellText(1, 8, "1284E");
        table.setCellText(1, 9, "999");
    };
    const CheckOutcome outcome = run(reporter);
    EXPECT_EQ(reporter.events, (Events{"rule 1,7", "rule 1,9"}));
    EXPECT_EQ(reporter.violations[0].text, "05N");
    EXPECT_EQ(reporter.violations[0].length, 3u);
    EXPECT_EQ(reporter.violations[1].text, "999");
    EXPECT_EQ(outcome.errorCount, 2);
}

TEST_F(CheckRunTest, DescriptionSnapshotKeepsWhatItRead)
{
    writeFile(dir.path() / "Method.set", "[9]\r\nType=old\r\n");
    const ColumnDescriptions snapshot = ColumnDescriptions::snapshot(config);
    writeFile(dir.path() / "Method.set", "[9]\r\nType=new\r\n");
    EXPECT_EQ(snapshot.description(9, ColumnConfig::kType), "old");
    EXPECT_EQ(snapshot.description(46, ColumnConfig::kType), "");
}

// A stop ends the run on the violation it answers, in either pass, with
// the violations counted so far.
TEST_F(CheckRunTest, StopEndsTheRunAtOnce)
{
    const struct {
        const char* name;
        std::deque<CheckAnswer> answers;
        Events events;
    } cases[] = {
        {"in the length pass", {CheckAnswer::kStop}, {"length 1,1"}},
        {"in the rule pass",
         {CheckAnswer::kContinue, CheckAnswer::kContinue, CheckAnswer::kStop},
         {"length 1,1", "rule 1,1", "rule 2,1"}},
    };
    addGoodRecords(3);
    table.setCellText(1, 1, "WPX"); // length and rule
    table.setCellText(2, 1, "wp");  // rule
    table.setCellText(3, 1, "wp");  // rule
    for (const auto& c : cases) {
        ScriptedReporter reporter(c.answers);
        const CheckOutcome outcome = run(reporter);
        EXPECT_EQ(reporter.events, c.events) << c.name;
        EXPECT_TRUE(outcome.cancelled) << c.name;
        EXPECT_EQ(outcome.errorCount, static_cast<std::int32_t>(c.events.size())) << c.name;
    }
}

// The command line's run over the deck as it is read reports what the
// window's run over the loaded table reports, in the same order: with a few
// rule violations, held until the length pass is through, and with more
// than the run holds, found by a second reading; a stop ends it alike.
TEST_F(CheckRunTest, StreamingRunReportsAsTheWindowsRun)
{
    const std::string good = "WP, 01, 2014011618, , BEST, 0, 92N, 1284E, 15, 1010, DB, 0, , 0, 0, 0, 0, 1007, 190, 40\n";
    const std::string bad = "XX, 01, 2014011618, , BESTBEST, 0, 92N, 1284E, 15, 1010, DB, 0, , 0, 0, 0, 0, 1007, 190, 40\n";
    // Past the length pass's 20000 answers and a few of the second reading's.
    std::deque<CheckAnswer> stopInTheSecondReading(20003, CheckAnswer::kContinue);
    stopInTheSecondReading.push_back(CheckAnswer::kStop);
    const struct {
        const char* name;
        std::string deck;
        std::deque<CheckAnswer> answers;
    } cases[] = {
        {"a few violations", good + bad + good + bad, {}},
        {"more rule violations than are held", test::repeated(bad, 20000), {}},
        {"stop in the rule pass", good + bad + bad, {CheckAnswer::kContinue, CheckAnswer::kContinue, CheckAnswer::kStop}},
        {"stop in the length pass", bad + bad, {CheckAnswer::kContinue, CheckAnswer::kStop}},
        {"stop in the second reading", test::repeated(bad, 20000), stopInTheSecondReading},
    };
    for (const auto& c : cases) {
        loadDeckBytes(table, c.deck);
        ScriptedReporter window(c.answers);
        const CheckOutcome windowOutcome = run(window);
        ScriptedReporter stream(c.answers);
        DeckLoadResult loaded;
        const CheckOutcome streamOutcome = StreamingCheckRun(config).checkErrors(
            [&](DeckRecordConsumer& consumer) { return DeckStreamReader().readBytes(c.deck, consumer); }, stream, loaded);
        EXPECT_EQ(stream.events, window.events) << c.name;
        EXPECT_EQ(streamOutcome.cancelled, windowOutcome.cancelled) << c.name;
        EXPECT_EQ(streamOutcome.errorCount, windowOutcome.errorCount) << c.name;
        ASSERT_EQ(stream.violations.size(), window.violations.size()) << c.name;
        for (std::size_t i = 0; i < stream.violations.size(); ++i)
            EXPECT_EQ(stream.violations[i].text, window.violations[i].text) << c.name;
    }
}
