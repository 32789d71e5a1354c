#include "columnconfig.h"
#include "inifile.h"
#include "ruleprofile.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using namespace galewright;
using galewright::test::gbk;

namespace {

// One column and family: texts that pass and texts that fail.
struct AtcfCase {
    std::vector<int> columns;
    std::vector<std::string> passing;
    std::vector<std::string> failing;
};

const std::string kDoubleByteDigit = "\xA3\xB1"; // full-width 1

const std::vector<AtcfCase> kAtcfCases = {
    // Basin: the code list, empty fails.
    {{1}, {"WP", "AL", "CP", "EP", "IO", "LS", "SH", "SL"}, {"", "wp", "W P", "WPX", "NA", "W"}},
    // Cyclone number: two digits, or a capital letter then a digit.
    {{2}, {"07", "00", "99", "A1", "Z9"}, {"", "7", "007", "a1", "1A", "AB", "-1", kDoubleByteDigit}},
    // Date-time as in the strict rules.
    {{3}, {"2015050618", "0000010100", "9999123123"}, {"", "201505061", "9999123124", "0000010099", "2015-05-06"}},
    // Technique number: empty, or two digits.
    {{4}, {"", "03", "00"}, {"3", "003", "A3"}},
    // Free text without the separator.
    {{5, 25, 28, 36, 37, 38, 39, 40, 41, 42, 43, 44}, {"", "HWRF", "THERMO PARAMS", gbk("台风")}, {"a,b", ","}},
    // Forecast hour: -24 to 240, zero-padded or not, a minus only first.
    {{6},
     {"0", "000", "012", "240", "0240", "-24", "-024", "-12", "-0"},
     {"", "241", "-25", "-", "1-2", "--1", "12-", "+12", "1.5", "-99"}},
    // Latitude: tenths to 900, then N or S; leading zeros allowed.
    {{7}, {"0N", "49N", "049N", "0049N", "900S", "0900S"}, {"", "0", "N", "901N", "49", "49n", "-5N", "49E", "4 9N"}},
    // Longitude: tenths to 1800, then E or W.
    {{8}, {"0E", "390W", "0390W", "1592E", "1800W"}, {"", "0", "W", "1801E", "1592", "1592e", "159.2E"}},
    // Bounded numbers without a missing marker.
    {{9}, {"", "0", "000", "025", "300"}, {"301", "-99", "-1", "3.5", "***", kDoubleByteDigit}},
    {{14, 15, 16, 17}, {"", "0", "0000", "0222", "1200"}, {"1201", "-99", "-999", "***"}},
    {{21, 22, 24, 32, 33, 34, 35}, {"", "0", "000", "999", "0999"}, {"1000", "-99", "-1"}},
    {{30}, {"", "0", "00", "99"}, {"100", "-99"}},
    // Bounded numbers with "-99" for a missing value.
    {{20, 27}, {"", "0", "028", "999", "-99"}, {"1000", "-999", "-1", "-099", "***"}},
    {{26}, {"", "0", "000", "274", "360", "-99"}, {"361", "-999", "-1"}},
    // Four-byte fields: "-99" and "-999" both stand for missing.
    {{10}, {"", "0", "0000", "1004", "1100", "-99", "-999"}, {"1101", "-9999", "-1", "-0099"}},
    {{19}, {"", "0", "0000", "9999", "-99", "-999"}, {"10000", "-9999", "-1"}},
    // Outer isobar: 0, missing, or 900 to 1050.
    {{18}, {"", "0", "0000", "900", "0900", "1008", "1050", "-99", "-999"}, {"1", "899", "0899", "1051", "-9999", "-1"}},
    // Development level: the code list, empty passes.
    {{11},
     {"", "DB", "TD", "TS", "TY", "ST", "TC", "HU", "SD", "SS", "EX", "PT", "IN", "DS", "LO", "WV", "ET", "MD", "XX"},
     {"td", "T", "TDX", "XY", "A,B"}},
    // Wind radii threshold: one of five values, zero-padded or not.
    {{12}, {"", "0", "34", "034", "50", "64", "100", "0100"}, {"35", "1", "99", "-99", "999"}},
    // Quadrant codes.
    {{13, 31}, {"", "AAA", "NEQ", "NWS"}, {"neq", "NE", "AAAA"}},
    {{23}, {"", "A", "W", "L"}, {"w", "D", "WW"}},
    {{29}, {"", "D", "M", "S", "X"}, {"DM", "A", "x"}},
    // No rule: anything passes.
    {{45}, {"", "a,b", "-99", "***", kDoubleByteDigit}, {}},
};

} // namespace

TEST(AtcfProfile, RulesColumnByColumn)
{
    const RuleProfile& atcf = RuleProfile::atcf();
    std::vector<bool> covered(46, false);
    for (const AtcfCase& c : kAtcfCases) {
        for (int column : c.columns) {
            covered[static_cast<std::size_t>(column)] = true;
            for (const std::string& text : c.passing)
                EXPECT_TRUE(atcf.passes(column, text)) << "column " << column << " refuses \"" << text << "\"";
            for (const std::string& text : c.failing)
                EXPECT_FALSE(atcf.passes(column, text)) << "column " << column << " accepts \"" << text << "\"";
        }
    }
    for (int column = 1; column <= 45; ++column)
        EXPECT_TRUE(covered[static_cast<std::size_t>(column)]) << "column " << column << " has no row";
}

TEST(AtcfProfile, TestsColumnsOneToFortyFourInOrder)
{
    std::vector<int> expected;
    for (int column = 1; column <= 44; ++column)
        expected.push_back(column);
    EXPECT_EQ(RuleProfile::atcf().testedColumns(), expected);
    EXPECT_FALSE(RuleProfile::atcf().hasRule(45));
    EXPECT_FALSE(RuleProfile::atcf().hasRule(0));
    EXPECT_FALSE(RuleProfile::atcf().hasRule(46));
    expected.erase(expected.begin() + 1); // column 2
    EXPECT_EQ(RuleProfile::bestTrack().testedColumns(), expected);
}

TEST(AtcfProfile, LongDigitRunsDoNotWrapIntoRange)
{
    // 2^32 read modulo 2^32 would be 0 and pass every bound; leading zeros
    // must not hide the value either.
    for (int column : {6, 9, 10, 12, 14, 18, 19, 20, 26, 30})
        for (const std::string text : {"4294967296", "-4294967296", "00000000004294967296", "99999999999999999999"})
            EXPECT_FALSE(RuleProfile::atcf().passes(column, text)) << column << " " << text;
    EXPECT_TRUE(RuleProfile::atcf().passes(9, "0000000000000000000000025"));
    EXPECT_FALSE(RuleProfile::atcf().passes(7, "4294967296N"));
    EXPECT_FALSE(RuleProfile::atcf().passes(8, "4294967296E"));
}

TEST(RuleProfiles, AreFoundByTheirNames)
{
    ASSERT_EQ(RuleProfile::all().size(), 2u);
    EXPECT_EQ(RuleProfile::byName("besttrack"), &RuleProfile::bestTrack());
    EXPECT_EQ(RuleProfile::byName("atcf"), &RuleProfile::atcf());
    for (const char* unknown : {"", "ATCF", "atcf ", "best"})
        EXPECT_EQ(RuleProfile::byName(unknown), nullptr) << unknown;
    EXPECT_EQ(RuleProfile::bestTrack().descriptionsFile(), "Method.set");
    EXPECT_EQ(RuleProfile::atcf().descriptionsFile(), "Atcf.set");
}

TEST(AtcfSet, IsTheGbkFormOfItsEditableSource)
{
    // tools/make-method-set writes it; a source edited without running the
    // script would ship stale texts.
    const std::string source = test::readFile(test::sourceDir() / "tools" / "atcf-set.utf8.ini");
    ASSERT_FALSE(source.empty());
    std::string crlf;
    for (char c : source) {
        if (c == '\n')
            crlf += '\r';
        if (c != '\r')
            crlf += c;
    }
    EXPECT_EQ(test::readFile(test::dataDir() / "Atcf.set"), gbk(crlf));
}

TEST(AtcfSet, DescribesEveryColumnAndIsReadForTheProfile)
{
    const IniFile ini = IniFile::load((test::dataDir() / "Atcf.set").string());
    for (int column = 1; column <= 45; ++column) {
        const std::string section = std::to_string(column);
        EXPECT_FALSE(ini.value(section, "Type").empty()) << column;
        EXPECT_FALSE(ini.value(section, "Text").empty()) << column;
        EXPECT_EQ(ini.value(section, "Error").empty(), !RuleProfile::atcf().hasRule(column)) << column;
    }
    const ColumnConfig config(test::dataDir().string());
    EXPECT_EQ(RuleProfile::atcf().columnDescription(config, 6, ColumnConfig::kError),
              gbk("格式错误，应为-24～240的整数。"));
    EXPECT_EQ(RuleProfile::bestTrack().columnDescription(config, 6, ColumnConfig::kError),
              config.columnDescription(6, ColumnConfig::kError));
    EXPECT_EQ(RuleProfile::atcf().columnDescription(config, 6, 3), "");
    EXPECT_EQ(RuleProfile::atcf().columnDescription(config, 46, ColumnConfig::kType), "");
}
