/*
 * Checks the byte-level text helpers: splitting on a separator, trimming blanks, reading integers
 * from text, formatting and rounding numbers, and cutting or upper-casing bytes. Each helper steps
 * over double-byte characters as units. A lead byte such as 0x81 or 0xB0 carries its second byte
 * with it, and that second byte is never matched as a separator, blank or letter.
 */
#include "textrules.h"
#include "testsupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace galewright;
using galewright::test::gbk;

namespace {

// Splits on a comma, the separator most cases use; maximum caps how many parts come back.
std::vector<std::string> split(std::string_view text, int maximum = kNoLimit)
{
    return splitText(text, ",", maximum);
}

} // namespace

TEST(SplitText, SeparatorsMakeAndDropEmptyParts)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(split("a,,b"), (Parts{"a", "", "b"}));
    // A trailing separator makes no last empty part, but a leading one does. A lone "," gives one
    // empty part, and empty text gives none.
    EXPECT_EQ(split("a,b,"), (Parts{"a", "b"}));
    EXPECT_EQ(split(","), (Parts{""}));
    EXPECT_EQ(split(",a"), (Parts{"", "a"}));
    EXPECT_EQ(split(""), Parts{});
    // maximum keeps only the first parts: a cap of 2 on four parts gives w and x, and a cap of
    // zero or below gives nothing.
    EXPECT_EQ(split("w,x,y,z", 2), (Parts{"w", "x"}));
    EXPECT_EQ(split("w,x", 0), Parts{});
    EXPECT_EQ(split("w,x", -3), Parts{});
    // An empty separator never matches, so the text comes back whole.
    EXPECT_EQ(splitText("abc", ""), Parts{"abc"});
    EXPECT_EQ(splitText("a--b--", "--"), (Parts{"a", "b"}));
}

TEST(SplitText, NeverMatchesOnASecondByte)
{
    // 0x81 0x2C is one double-byte character whose second byte is a comma.
    const std::string text = "A\x81,B";
    EXPECT_EQ(split(text), std::vector<std::string>{text});
    // A lone lead byte at the very end is stepped over without reading past it.
    EXPECT_EQ(split("a,\x81"), (std::vector<std::string>{"a", "\x81"}));
}

TEST(TrimBlanks, BlanksAreSpaceAndFullWidthSpaceOnly)
{
    const std::string fullWidth = "\xA1\xA1";
    EXPECT_EQ(trimBlanks("  AL" + fullWidth), "AL");
    EXPECT_EQ(trimBlanks(fullWidth + " A B " + fullWidth + " "), "A B");
    // Only spaces and the full-width pair count as blanks; tabs and carriage returns stay.
    EXPECT_EQ(trimBlanks("\tA "), "\tA");
    EXPECT_EQ(trimBlanks("12\r"), "12\r");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimBlanks(""), "");
    EXPECT_EQ(trimBlanks("AB\x81"), "AB");   // incomplete character dropped
    EXPECT_EQ(trimBlanks("AB \xA1"), "AB");  // ... and the blanks before it
    EXPECT_EQ(trimBlanks(gbk("台风 ")), gbk("台风"));
    // 0xA1 0xA1 inside another character's pair is not a blank: "\xB0\xA1" + "\xA1\xB0".
    EXPECT_EQ(trimBlanks("\xB0\xA1\xA1\xB0"), "\xB0\xA1\xA1\xB0");
}

TEST(TextToInt, ReadsLikeTheDeckExpects)
{
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    // Leading blanks, signs, and gbk full-width digits and minus are all read. Reading stops at
    // the first byte that is not a digit, so "12.9" is 12 and "1e3" is 1. A sign followed by a
    // blank gives 0.
    const Case cases[] = {
        {" 12", 12}, {"-7", -7}, {"12.9", 12}, {"1e3", 1}, {"abc", 0}, {"", 0}, {"123N", 123},
        {gbk("１２"), 12}, {gbk("－７"), -7}, {"+5", 5}, {"\t\n 8", 8}, {gbk("　９"), 9}, {"- 5", 0},
        {"\x81", 0}, {"4\x81", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textToInt(c.text), c.expected) << c.text;
}

TEST(TextToInt, WrapsWithoutOverflowChecks)
{
    // Worked number: 9999123123 minus 2 × 4294967296 is 1409188531, the 32-bit wrap. textToInt64
    // keeps the whole value and wraps only past 64 bits, so 2^64 + 1 gives 1.
    EXPECT_EQ(textToInt("9999123123"), static_cast<std::int32_t>(9999123123LL - 2 * 4294967296LL));
    EXPECT_EQ(textToInt64("9999123123"), 9999123123LL);
    EXPECT_EQ(textToInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(textToInt("4294967296"), 0);
    EXPECT_EQ(textToInt64("18446744073709551617"), 1);
}

TEST(NumberToText, IntegersRealsAndLogicals)
{
    // Whole reals print without a decimal point, 0.1 + 0.2 prints as 0.3, and negative zero keeps
    // its sign.
    EXPECT_EQ(numberToText(2.0), "2");
    EXPECT_EQ(numberToText(-12.5), "-12.5");
    EXPECT_EQ(numberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberToText(1234.0), "1234");
    EXPECT_EQ(numberToText(-0.0), "-0");
    EXPECT_EQ(numberToText(0), "0");
    EXPECT_EQ(numberToText(-45), "-45");
    EXPECT_EQ(numberToText(true), gbk("真"));
    EXPECT_EQ(numberToText(false), gbk("假"));
}

TEST(RoundTo, HalfAwayFromZero)
{
    // Halves round away from zero for both signs. A negative digit count rounds to tens, hundreds
    // and so on, so 1250 rounded at -2 gives 1300.
    EXPECT_DOUBLE_EQ(roundTo(2.25, 1), 2.3);
    EXPECT_DOUBLE_EQ(roundTo(-2.25, 1), -2.3);
    EXPECT_DOUBLE_EQ(roundTo(1.04, 1), 1.0);
    EXPECT_DOUBLE_EQ(roundTo(2.5), 3.0);
    EXPECT_DOUBLE_EQ(roundTo(1250, -2), 1300.0);
    // A negative value that rounds to zero keeps its sign bit and prints as -0.
    const double negativeZero = roundTo(-0.01, 1);
    EXPECT_EQ(negativeZero, 0.0);
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_EQ(numberToText(negativeZero), "-0");
    // intDivide truncates toward zero: -7 / 2 is -3, not -4.
    EXPECT_EQ(intDivide(7, 2), 3.0);
    EXPECT_EQ(intDivide(-7, 2), -3.0);
}

TEST(ByteRules, CutAndFold)
{
    // rightBytes keeps the last n bytes, the whole text when n is larger, and nothing when n is
    // negative.
    EXPECT_EQ(rightBytes("abc", 2), "bc");
    EXPECT_EQ(rightBytes("abc", 9), "abc");
    EXPECT_EQ(rightBytes("abc", -1), "");
    EXPECT_EQ(upperAscii("1234w"), "1234W");
    // 0xB0 0x61: the trail byte looks like 'a' and must stay.
    EXPECT_EQ(upperAscii("\xB0\x61" "a"), "\xB0\x61" "A");
    EXPECT_EQ(upperAsciiByte('n'), 'N');
    EXPECT_EQ(upperAsciiByte('{'), '{');
    // Only a to z change; bytes above 0x7F, such as 0xE1, are left as they are.
    EXPECT_EQ(upperAsciiByte('\xE1'), '\xE1');
}
