// The ATCF profile on real a-decks: NHC's decks are clean, and what it
// reports on JTWC's deck are its real departures from the format.

#include "checkrun.h"
#include "columndescriptions.h"
#include "deckreader.h"
#include "decktestsupport.h"
#include "ruleprofile.h"

#include <gtest/gtest.h>
#include <map>

using namespace galewright;

namespace {

struct Reported {
    CheckPass pass;
    int row;
    int column;
    std::string text;
    bool operator==(const Reported&) const = default;
};

class CollectingReporter : public CheckReporter {
public:
    CheckAnswer report(const CheckViolation& violation) override
    {
        reported.push_back({violation.pass, violation.row, violation.column, std::string(violation.text)});
        return CheckAnswer::kContinue;
    }

    std::vector<Reported> reported;
};

std::vector<Reported> check(const std::string& deck, const RuleProfile& profile)
{
    DeckTable table;
    EXPECT_TRUE(loadDeckFile(table, (test::testData("adecks") / deck).string()).file.ok()) << deck;
    const ColumnConfig config = test::shippedSettings();
    CheckRun run(table, config);
    run.setRuleProfile(profile);
    CollectingReporter reporter;
    run.checkErrors(reporter);
    return reporter.reported;
}

} // namespace

TEST(AtcfOnRealADecks, NhcDecksGiveNoReport)
{
    for (const char* deck : {"aal102018.dat", "aep072008.dat"}) {
        const auto reported = check(deck, RuleProfile::atcf());
        EXPECT_TRUE(reported.empty()) << deck << ": " << reported.size() << " reports, the first in row "
                                      << reported.front().row << ", column " << reported.front().column << ": \""
                                      << reported.front().text << "\"";
        // The strict rules do refuse them, so the deck is not trivially clean.
        EXPECT_FALSE(check(deck, RuleProfile::bestTrack()).empty()) << deck;
    }
}

TEST(AtcfOnRealADecks, JtwcDeckShowsOnlyItsRealFaults)
{
    const auto reported = check("awp072015.dat", RuleProfile::atcf());
    std::map<std::pair<int, std::string>, int> kinds; // (column, text) -> count
    for (const Reported& r : reported) {
        EXPECT_EQ(r.pass, CheckPass::kRule) << r.row << "," << r.column;
        ++kinds[{r.column, r.text}];
    }
    // Thirteen tracker overflows of the three-byte radius of maximum wind
    // (each on a record cut short right after it), and one record whose
    // latitude and longitude are written "0" without a hemisphere.
    const std::map<std::pair<int, std::string>, int> expected = {
        {{20, "***"}, 13}, {{7, "0"}, 1}, {{8, "0"}, 1},
    };
    EXPECT_EQ(kinds, expected);
}
