#include "decktoolsupport.h"
#include "testsupport.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using galewright::test::CommandResult;
using galewright::test::readFile;
using galewright::test::ScratchDir;
using galewright::test::writeFile;

namespace {

// Runs galewright-deck check with the shipped settings of the source tree.
CommandResult check(const ScratchDir& scratch, const std::vector<std::string>& arguments, bool withSettings = true)
{
    std::vector<std::string> all;
    if (withSettings)
        all = {"--settings", galewright::test::dataDir().string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return galewright::test::runDeckTool(scratch, "check", all);
}

// One record that passes everything, an empty line (no row), a record with
// five violations and one with a length and a rule violation whose text
// needs escaping: a quote, a backslash, a tab, a control byte, a byte that
// is no GBK (0xFF) and a carriage return inside the line, which stays.
const std::string kDeck =
    "WP, 01, 2014011618,   , BEST,   0,  92N, 1284E,  15, 1010, DB,   0,    ,    0,    0,    0,    0, 1007,\n"
    "\n"
    "wp, 01, 201401161,   , BEST,   0,  05N, 1284E,  15, 10100, DB\n"
    "WP, 01, 2014011618,   , BEST,   0,  92N, 1284E, q\"\\\t\x01\xFF"
    "0\rZ\r\n";

const std::string kEscaped = "q\\\"\\\\\\t\\u0001\xEF\xBF\xBD"
                             "0\\rZ";

} // namespace

TEST(CheckCommand, RealDecksHaveNoViolations)
{
    ScratchDir scratch;
    std::vector<std::string> decks;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(galewright::test::testData("realdata")))
        if (entry.path().extension() == ".dat")
            decks.push_back(entry.path().string());
    ASSERT_GE(decks.size(), 30u);
    for (const char* format : {"text", "jsonl"}) {
        std::vector<std::string> arguments = {"--format", format};
        arguments.insert(arguments.end(), decks.begin(), decks.end());
        const CommandResult result = check(scratch, arguments);
        EXPECT_EQ(result.status, 0) << format << "\n" << result.out << result.err;
        EXPECT_EQ(result.out, "") << format;
        EXPECT_EQ(result.err, "") << format;
    }
}

TEST(CheckCommand, ListsViolationsInTheRunsOrderAsText)
{
    ScratchDir scratch;
    const std::string deck = scratch.file("bad.dat");
    writeFile(deck, kDeck);
    const CommandResult result = check(scratch, {deck});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, deck + ":2:10: 最低气压: length 5 exceeds the limit 4: \"10100\"\n" +
                              deck + ":3:9: 最大风速: length 9 exceeds the limit 3: \"" + kEscaped + "\"\n" +
                              deck + ":2:1: 洋区格式错误，应为两个大写字母的洋区代码。: \"wp\"\n" +
                              deck + ":2:3: 时间格式错误，应为十位数字的年月日时（YYYYMMDDHH）。: \"201401161\"\n" +
                              deck + ":2:7: 纬度格式错误，应为十分之一度的整数加N或S。: \"05N\"\n" +
                              deck + ":2:10: 最低气压格式错误，应为0～1100的整数。: \"10100\"\n" +
                              deck + ":3:9: 最大风速格式错误，应为0～300的整数。: \"" + kEscaped + "\"\n");
}

// Each record names the deck's record as well as its row: the length pass's
// reported as the deck is read, the rule pass's held until it is through.
TEST(CheckCommand, ListsViolationsAsJsonLines)
{
    ScratchDir scratch;
    writeFile(scratch.file("bad.dat"), kDeck);
    const std::string deck = scratch.file("bad.dat");
    const CommandResult result = check(scratch, {"--format=jsonl", deck});
    EXPECT_EQ(result.status, 1);
    const std::string file = "{\"file\":\"" + deck + "\",";
    const std::string row2 = "\"record\":{\"basin\":\"wp\",\"number\":\"01\",\"datetime\":\"201401161\","
                             "\"technique\":\"BEST\",\"hour\":\"0\"},";
    const std::string row3 = "\"record\":{\"basin\":\"WP\",\"number\":\"01\",\"datetime\":\"2014011618\","
                             "\"technique\":\"BEST\",\"hour\":\"0\"},";
    EXPECT_EQ(result.out,
              file + "\"row\":2,\"column\":10," + row2 +
                  "\"pass\":\"length\",\"text\":\"10100\",\"length\":5,\"limit\":4}\n" + file +
                  "\"row\":3,\"column\":9," + row3 + "\"pass\":\"length\",\"text\":\"" + kEscaped +
                  "\",\"length\":9,\"limit\":3}\n" + file + "\"row\":2,\"column\":1," + row2 +
                  "\"pass\":\"rule\",\"text\":\"wp\",\"length\":2,"
                  "\"message\":\"洋区格式错误，应为两个大写字母的洋区代码。\"}\n" +
                  file + "\"row\":2,\"column\":3," + row2 +
                  "\"pass\":\"rule\",\"text\":\"201401161\",\"length\":9,"
                  "\"message\":\"时间格式错误，应为十位数字的年月日时（YYYYMMDDHH）。\"}\n" +
                  file + "\"row\":2,\"column\":7," + row2 +
                  "\"pass\":\"rule\",\"text\":\"05N\",\"length\":3,"
                  "\"message\":\"纬度格式错误，应为十分之一度的整数加N或S。\"}\n" +
                  file + "\"row\":2,\"column\":10," + row2 +
                  "\"pass\":\"rule\",\"text\":\"10100\",\"length\":5,"
                  "\"message\":\"最低气压格式错误，应为0～1100的整数。\"}\n" +
                  file + "\"row\":3,\"column\":9," + row3 + "\"pass\":\"rule\",\"text\":\"" + kEscaped +
                  "\",\"length\":9,\"message\":\"最大风速格式错误，应为0～300的整数。\"}\n");
}

// More rule violations than the run holds: the rule pass reads the deck
// again and reports as it goes, and still names each record; so do the
// track checks, from the table they run over.
TEST(CheckCommand, JsonLinesNameTheRecordOnEveryPath)
{
    ScratchDir scratch;
    std::string deck;
    const int rows = 16400;
    for (int r = 1; r <= rows; ++r)
        deck += "wp, " + std::to_string(r + 100) + ", 2014070100, , BEST, 0, 150N, 1300E, 50\n";
    deck += "WP, 05, 2014070100, , BEST, 0, 150N, 1300E, 50\nWP, 05, 2014070106, , BEST, 0, 250N, 1300E, 50\n";
    writeFile(scratch.file("many.dat"), deck);
    const CommandResult result = check(scratch, {"--format", "jsonl", "--track", scratch.file("many.dat")});
    EXPECT_EQ(result.status, 1) << result.err;
    const auto holds = [&](const std::string& part) { return result.out.find(part) != std::string::npos; };
    const std::string first = "\"record\":{\"basin\":\"wp\",\"number\":\"101\",\"datetime\":\"2014070100\","
                              "\"technique\":\"BEST\",\"hour\":\"0\"},";
    EXPECT_TRUE(holds("\"row\":1,\"column\":2," + first + "\"pass\":\"length\""));
    EXPECT_TRUE(holds("\"row\":1,\"column\":1," + first + "\"pass\":\"rule\""));
    EXPECT_TRUE(holds("\"row\":16400,\"column\":1,\"record\":{\"basin\":\"wp\",\"number\":\"16500\","));
    EXPECT_TRUE(holds("\"kind\":\"motion\",\"row\":16402,\"column\":7,\"record\":{\"basin\":\"WP\","
                      "\"number\":\"05\",\"datetime\":\"2014070106\",\"technique\":\"BEST\",\"hour\":\"0\"},"));
}

TEST(CheckCommand, UnreadableFilesGiveTwoWhileTheOthersAreChecked)
{
    ScratchDir scratch;
    writeFile(scratch.file("bad.dat"), "wp\n");
    writeFile(scratch.file("empty.dat"), "");
    std::filesystem::create_directory(scratch.path() / "folder.dat");
    const CommandResult result =
        check(scratch, {scratch.file("missing.dat"), scratch.file("folder.dat"), scratch.file("empty.dat"),
                        scratch.file("bad.dat")});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, scratch.file("bad.dat") + ":1:1: 洋区格式错误，应为两个大写字母的洋区代码。: \"wp\"\n" +
                              scratch.file("bad.dat") + ":1:3: 时间格式错误，应为十位数字的年月日时（YYYYMMDDHH）。: \"\"\n" +
                              scratch.file("bad.dat") + ":1:6: 预报时效格式错误，应为-24～120的整数。: \"\"\n" +
                              scratch.file("bad.dat") + ":1:7: 纬度格式错误，应为十分之一度的整数加N或S。: \"\"\n" +
                              scratch.file("bad.dat") + ":1:8: 经度格式错误，应为十分之一度的整数加E或W。: \"\"\n");
    EXPECT_NE(result.err.find("cannot read " + scratch.file("missing.dat")), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("cannot read " + scratch.file("folder.dat") + ": is a directory"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("empty.dat"), std::string::npos) << result.err; // an empty deck is a clean deck
}

TEST(CheckCommand, WrongArgumentsGiveTwoAndAUsage)
{
    ScratchDir scratch;
    writeFile(scratch.file("good.dat"), "");
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {}, {"--format", "xml", scratch.file("good.dat")}, {"--colour", scratch.file("good.dat")},
             {scratch.file("good.dat"), "--format"}, {"--settings", scratch.file("nowhere"), scratch.file("good.dat")}}) {
        const CommandResult result = check(scratch, arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("usage: galewright-deck check"), std::string::npos) << result.err;
    }
}

TEST(CheckCommand, WarnsWhenSettingsAreMissing)
{
    ScratchDir scratch;
    writeFile(scratch.file("deck.dat"), "WPXYZ\n");
    const CommandResult result = check(scratch, {"--settings", scratch.path().string(), scratch.file("deck.dat")}, false);
    // No Byte.set: no length test; no Method.set: the rule line names no texts.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
              scratch.file("deck.dat") + ":1:1: fails the rule of its column: \"WPXYZ\"");
    EXPECT_NE(result.err.find("lengths are not checked"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Method.set"), std::string::npos) << result.err;
}

// A zero-padded JTWC record that the strict profile refuses in four columns
// and the ATCF profile accepts, then the same record again with another
// position, which only the track checks see.
TEST(CheckCommand, ProfileAndTrackOptions)
{
    ScratchDir scratch;
    const std::string record = "WP, 07, 2015070100, 03, CARQ,   0, 098N, 1420E, 030, 1000, TS, 034, NEQ, 0000, 0000, "
                               "0000, 0000,\n";
    const std::string moved = "WP, 07, 2015070100, 03, CARQ,   0, 099N, 1420E, 030, 1000, TS, 034, NEQ, 0000, 0000, "
                              "0000, 0000,\n";
    writeFile(scratch.file("a.dat"), record + moved);
    const std::string deck = scratch.file("a.dat");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out; // what the output holds, or empty for no output
    };
    const std::vector<Case> cases = {
        {{deck}, 1, deck + ":1:7: "},
        {{"--profile", "atcf", deck}, 0, ""},
        {{"--profile=atcf", "--track", deck}, 1, deck + ":2:7: inconsistent "},
        {{"--profile=atcf", "--track", "--format=jsonl", deck},
         1,
         "{\"file\":\"" + deck + "\",\"pass\":\"track\",\"kind\":\"inconsistent\",\"row\":2,\"column\":7,"},
        {{"--profile", "strict", deck}, 2, ""},
        // The column texts in English from the twin files; Chinese by default.
        {{"--lang", "en", deck}, 1, deck + ":1:7: Latitude: Wrong format: expected tenths of a degree"},
        {{"--lang=zh", deck}, 1, deck + ":1:7: 纬度格式错误"},
        {{deck}, 1, deck + ":1:7: 纬度格式错误"},
        {{"--lang", "fr", deck}, 2, ""},
    };
    for (const auto& c : cases) {
        const CommandResult result = check(scratch, c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(result.status, c.status) << shown << result.err;
        if (c.out.empty())
            EXPECT_EQ(result.out, "") << shown;
        else
            EXPECT_NE(result.out.find(c.out), std::string::npos) << shown << "\n" << result.out;
    }
}

namespace {

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::string lastLine(const std::string& text)
{
    const std::string body = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
    return body.substr(body.rfind('\n') == std::string::npos ? 0 : body.rfind('\n') + 1);
}

} // namespace

// Under the default rules a deck of forecast aids ends with one line on
// standard error that names --profile atcf and what it would leave; the
// figures are those of the two runs themselves. Never for a best track, a
// clean deck or a profile given by name, and the exit status stays.
TEST(CheckCommand, PointsAtTheAtcfProfileWhenADeckHoldsForecastAids)
{
    ScratchDir scratch;
    // Zero-padded aid records, refused by the strict rules in several
    // columns; the second also has a radii threshold the ATCF rules refuse.
    writeFile(scratch.file("aids.dat"),
              "WP, 07, 2015070100, 03, CARQ,   0, 098N, 1420E, 030, 1000, TS, 034, NEQ, 0000, 0000, 0000, 0000,\n"
              "WP, 07, 2015070100, 03, AVNO,  12, 103N, 1412E, 045,  995, TS, 033, NEQ, 0030, 0020, 0020, 0030,\n");
    writeFile(scratch.file("clean-aids.dat"), "WP, 07, 2015070100, 03, AVNO, 12, 103N, 1412E, 45, 995, TS\n");
    const std::string aids = scratch.file("aids.dat");
    const std::string realADeck = (galewright::test::testData("adecks") / "aal102018.dat").string();
    const std::string bestTrack = (galewright::test::testData("adecks") / "bal102018.dat").string();
    const std::string hint = "galewright-deck: hint: the deck holds forecast aids (techniques other than BEST); ";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string lastError; // the line expected last on standard error, empty for no hint
    };
    const std::vector<Case> cases = {
        {"an a-deck", {aids}, hint},
        {"jsonl on standard output", {"--format", "jsonl", aids}, hint},
        {"track findings counted too", {"--track", aids}, hint},
        {"a real a-deck", {realADeck},
         hint + "of these 6,286 reports, 0 would remain with --profile atcf (the rules of a-decks)"},
        {"an a-deck beside a best track", {bestTrack, aids}, hint},
        {"two a-decks",
         {aids, aids},
         "galewright-deck: hint: the decks hold forecast aids (techniques other than BEST); "},
        {"a best track", {bestTrack}, ""},
        {"a clean a-deck", {scratch.file("clean-aids.dat")}, ""},
        {"the default profile by name", {"--profile", "besttrack", aids}, ""},
        {"the ATCF profile", {"--profile=atcf", aids}, ""},
    };
    for (const auto& c : cases) {
        const CommandResult result = check(scratch, c.arguments);
        // The same check under the default rules without the hint, and
        // under the ATCF rules: what the hint's figures must be.
        std::vector<std::string> named = {"--profile", "besttrack"};
        named.insert(named.end(), c.arguments.begin(), c.arguments.end());
        const CommandResult plain = check(scratch, named);
        named[1] = "atcf";
        const CommandResult atcf = check(scratch, named);
        EXPECT_EQ(result.status, plain.status) << c.name;
        EXPECT_EQ(result.out, plain.out) << c.name;
        if (c.lastError.empty()) {
            EXPECT_EQ(result.err.find("hint"), std::string::npos) << c.name << "\n" << result.err;
            continue;
        }
        ASSERT_NE(result.err.find("hint"), std::string::npos) << c.name << "\n" << result.err;
        EXPECT_EQ(result.err.find("hint"), result.err.rfind("hint")) << c.name << ": one line\n" << result.err;
        EXPECT_TRUE(result.err.ends_with('\n')) << c.name;
        const std::string line = lastLine(result.err);
        EXPECT_TRUE(line.starts_with(c.lastError)) << c.name << "\n" << line;
        // Figures under a thousand are written as they are.
        if (lineCount(plain.out) < 1000) {
            EXPECT_TRUE(line.ends_with("of these " + std::to_string(lineCount(plain.out)) + " reports, " +
                                       std::to_string(lineCount(atcf.out)) +
                                       " would remain with --profile atcf (the rules of a-decks)"))
                << c.name << "\n" << line;
        }
        EXPECT_LT(lineCount(atcf.out), lineCount(plain.out)) << c.name;
    }
}
