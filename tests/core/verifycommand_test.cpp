/*
 * Runs the deck tool's verify subcommand on small a-deck and b-deck files written into a scratch
 * folder, and on a real storm's decks from the test data, then checks exit status, standard output
 * and standard error. Each table-driven test builds a list of cases and runs the tool once per
 * case against the same files, labelling any failure with that case's arguments. The success cases
 * expect status 0 and the same two skip warnings every time. The refusal cases expect status 2,
 * nothing on standard output, and a given phrase somewhere on standard error.
 */
#include "decktoolsupport.h"
#include "testsupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using galewright::test::CommandResult;
using galewright::test::readFile;
using galewright::test::ScratchDir;
using galewright::test::writeFile;

namespace {

// Shorthand for the shared runner with the subcommand fixed to verify; every test here goes
// through it and gets back status, output and error text.
CommandResult verify(const ScratchDir& scratch, const std::vector<std::string>& arguments)
{
    return galewright::test::runDeckTool(scratch, "verify", arguments);
}

// A storm on the equator moving east one degree (60 n mi) in six hours, and
// two aids: OFCL 0.5 degree ahead at 6 h (30 n mi) and 1 degree north at
// 12 h (60 n mi, left of the motion); XTRP 1 degree ahead at 6 h with no
// wind. A CARQ history record (hour -6) and a record without a position
// (line 6) are skipped.
const std::string kBestTrack = "WP, 01, 2020080100,   , BEST,   0,   0N, 1500E,  50,  990, TS,\n"
                               "WP, 01, 2020080106,   , BEST,   0,   0N, 1510E,  55,  985, TS,\n"
                               "WP, 01, 2020080112,   , BEST,   0,   0N, 1520E,  60,  980, TS,\n";
// The two OFCL 6 h records differ only in a trailing field of 50, yet every summary counts n = 1
// at 6 h, so the duplicate is counted once. Errors are aid minus best: at OFCL 6 h, wind is 60 -
// 55 = 5 and pressure 990 - 985 = 5. At 12 h, wind is 50 - 60 = -10 and pressure 985 - 980 = 5,
// and the 60 n mi miss is all cross-track, shown as -60.
const std::string kAids = "WP, 01, 2020080100, 01, CARQ,  -6,   0N, 1490E,  45,  995, TS,\n"
                          "WP, 01, 2020080100, 03, OFCL,   6,   0N, 1515E,  60,  990, TS,\n"
                          "WP, 01, 2020080100, 03, OFCL,   6,   0N, 1515E,  60,  990, TS,  50,\n"
                          "WP, 01, 2020080100, 03, OFCL,  12,  10N, 1520E,  50,  985, TS,\n"
                          "WP, 01, 2020080100, 03, XTRP,   6,   0N, 1520E,   0,    0, TS,\n"
                          "WP, 01, 2020080100, 03, XTRP,  12,   0N,    0E,   0,    0, TS,\n";

} // namespace

TEST(VerifyCommand, SummaryInEveryFormat)
{
    ScratchDir scratch;
    writeFile(scratch.file("a.dat"), kAids);
    writeFile(scratch.file("b.dat"), kBestTrack);
    const std::string a = scratch.file("a.dat");
    const std::string b = scratch.file("b.dat");
    // Standard error must equal these two lines in every case, including those that pass --aids,
    // so the skip counts cover the whole a-deck and not just the chosen aids.
    const std::string skipped = "galewright-deck: " + a +
                                ": skipped 1 forecast record with a negative forecast hour (no forecast) (the first on "
                                "line 1)\ngalewright-deck: " +
                                a + ": skipped 1 forecast record without a position (the first on line 6)\n";
    // One case: the options to pass and the exact standard output they must give.
    struct Expected {
        std::vector<std::string> options;
        std::string out;
    };
    // Only OFCL's hour 12 is a multiple of 12 with a case; CARQ has no hour
    // of 0 or more, so it has no row at all.
    const std::vector<Expected> cases = {
        {{},
         "平均路径误差（海里），括号内为样本数\n"
         "技术       12h\n"
         "OFCL  60.0 (1)\n"
         "XTRP         -\n"},
        {{"--lang", "en", "--skill-against", "XTRP", "--aids", "OFCL"},
         "Mean track error (n mi), number of cases in parentheses\n"
         "aid        12h\n"
         "OFCL  60.0 (1)\n"
         "\n"
         "Track skill against XTRP (%), number of common cases in parentheses\n"
         "aid   12h\n"
         "OFCL    -\n"},
        {{"--format", "jsonl"},
         "{\"aid\":\"OFCL\",\"lead\":6,\"n\":1,\"track_nm\":30.0,\"along_nm\":30.0,\"cross_nm\":0.0,\"n_vmax\":1,"
         "\"vmax_bias\":5.0,\"vmax_mae\":5.0,\"n_mslp\":1,\"mslp_bias\":5.0}\n"
         "{\"aid\":\"OFCL\",\"lead\":12,\"n\":1,\"track_nm\":60.0,\"along_nm\":0.0,\"cross_nm\":-60.0,\"n_vmax\":1,"
         "\"vmax_bias\":-10.0,\"vmax_mae\":10.0,\"n_mslp\":1,\"mslp_bias\":5.0}\n"
         "{\"aid\":\"XTRP\",\"lead\":6,\"n\":1,\"track_nm\":60.0,\"along_nm\":60.0,\"cross_nm\":0.0,\"n_vmax\":0,"
         "\"vmax_bias\":null,\"vmax_mae\":null,\"n_mslp\":0,\"mslp_bias\":null}\n"},
        // Skill at 6 h: 100 (60 - 30) / 60 = 50.
        {{"--format", "csv", "--skill-against", "XTRP"},
         "aid,lead,n,track_nm,along_nm,cross_nm,n_vmax,vmax_bias,vmax_mae,n_mslp,mslp_bias,skill\n"
         "OFCL,6,1,30.0,30.0,0.0,1,5.0,5.0,1,5.0,50.0\n"
         "OFCL,12,1,60.0,0.0,-60.0,1,-10.0,10.0,1,5.0,\n"
         "XTRP,6,1,60.0,60.0,0.0,0,,,0,,0.0\n"},
        {{"--format", "jsonl", "--pairs", "--aids", "OFCL"},
         "{\"aid\":\"OFCL\",\"init\":\"2020080100\",\"lead\":6,\"valid\":\"2020080106\",\"alat\":0.0,\"alon\":151.5,"
         "\"blat\":0.0,\"blon\":151.0,\"track_nm\":30.0,\"along_nm\":30.0,\"cross_nm\":0.0,\"avmax\":60,\"bvmax\":55,"
         "\"vmax_err\":5,\"amslp\":990,\"bmslp\":985,\"mslp_err\":5}\n"
         "{\"aid\":\"OFCL\",\"init\":\"2020080100\",\"lead\":12,\"valid\":\"2020080112\",\"alat\":1.0,\"alon\":152.0,"
         "\"blat\":0.0,\"blon\":152.0,\"track_nm\":60.0,\"along_nm\":0.0,\"cross_nm\":-60.0,\"avmax\":50,\"bvmax\":60,"
         "\"vmax_err\":-10,\"amslp\":985,\"bmslp\":980,\"mslp_err\":5}\n"},
        {{"--format", "csv", "--pairs", "--aids", "XTRP"},
         "aid,init,lead,valid,alat,alon,blat,blon,track_nm,along_nm,cross_nm,avmax,bvmax,vmax_err,amslp,bmslp,"
         "mslp_err\n"
         "XTRP,2020080100,6,2020080106,0.0,152.0,0.0,151.0,60.0,60.0,0.0,,55,,,985,\n"},
    };
    // Options come first and the decks last, a-deck before b-deck; this is also the order the
    // storm-mismatch refusal names them in.
    for (const Expected& c : cases) {
        std::vector<std::string> arguments = c.options;
        arguments.push_back(a);
        arguments.push_back(b);
        // Failures print the case's options, since every case shares one test.
        SCOPED_TRACE(::testing::PrintToString(c.options));
        const CommandResult result = verify(scratch, arguments);
        // Streaming the error text means a nonzero exit shows the tool's own message.
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, skipped);
    }
}

TEST(VerifyCommand, RefusalsNameTheFileAndExitTwo)
{
    ScratchDir scratch;
    writeFile(scratch.file("a.dat"), kAids);
    writeFile(scratch.file("b.dat"), kBestTrack);
    // This file holds only an OFCL forecast, so given as the b-deck it has no BEST records.
    writeFile(scratch.file("nobest.dat"), "WP, 01, 2020080100, 03, OFCL,   6,   0N, 1515E,  60,  990, TS,\n");
    // An EP storm 07 forecast, set against the WP 01 best track to trigger the storm mismatch.
    writeFile(scratch.file("ep.dat"), "EP, 07, 2020080100, 03, OFCL,   6,  150N, 1150W,  60,  990, TS,\n");
    // A directory named like a deck, so reading it fails as a directory rather than as a missing
    // file.
    std::filesystem::create_directory(scratch.path() / "folder.dat");
    const std::string a = scratch.file("a.dat");
    const std::string b = scratch.file("b.dat");
    struct Expected {
        std::vector<std::string> arguments;
        std::string err; // the line that must be on standard error
    };
    // The last case names standard input for both decks.
    const std::vector<Expected> cases = {
        {{scratch.file("missing.dat"), b}, "cannot read " + scratch.file("missing.dat") + ": No such file"},
        {{a, scratch.file("folder.dat")}, "cannot read " + scratch.file("folder.dat") + ": is a directory"},
        {{a, scratch.file("nobest.dat")}, scratch.file("nobest.dat") + " holds no best track"},
        {{scratch.file("ep.dat"), b},
         scratch.file("ep.dat") + " and " + b + " are of different storms: EP07 and WP01\n"},
        {{a}, "verify takes two decks"},
        {{"--format", "xml", a, b}, "unknown format \"xml\""},
        {{"-", "-"}, "can be read only once"},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandResult result = verify(scratch, c.arguments);
        // Status 2 together with empty standard output means a refusal prints no partial table.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // This is a substring search, so any prefix such as the program name, and any wording
        // around the phrase, is left free.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
}

TEST(VerifyCommand, OfficialForecastsOfARealStorm)
{
    // The same figures as tools/verify-reference.py gives for these decks.
    ScratchDir scratch;
    // Both decks come from the shared test data, not the scratch folder; the scratch folder only
    // satisfies the runner's signature.
    const std::string a = galewright::test::testData("adecks/aal102018.dat").string();
    const std::string b = galewright::test::testData("adecks/bal102018.dat").string();
    const CommandResult result = verify(scratch, {"--format", "csv", "--aids", "OFCL", a, b});
    EXPECT_EQ(result.status, 0) << result.err;
    // Each check anchors on the preceding newline and matches a row's aid, lead, case count and
    // mean track error. For example, 24 h has 22 cases averaging 42.8 n mi.
    EXPECT_NE(result.out.find("\nOFCL,24,22,42.8,"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nOFCL,48,18,76.7,"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\nOFCL,72,14,141.3,"), std::string::npos) << result.out;
}
