// The codec converts through a table compiled into the program, the same on
// every system. Where iconv exists (Linux), the table must agree with it on
// every code in both directions; everywhere, known codes must convert to the
// characters they stand for.

#include "gbkcodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifndef _WIN32
#include <iconv.h>
#endif

using namespace galewright;

namespace {

// Writes each byte as two uppercase hex digits and a space, so the bytes CC A8 become "CC A8 ".
// The four-char piece holds those three characters and the terminator.
std::string hex(std::string_view bytes)
{
    std::string text;
    char piece[4];
    for (unsigned char c : bytes) {
        std::snprintf(piece, sizeof piece, "%02X ", c);
        text += piece;
    }
    return text;
}

// Encodes a code point as one to four UTF-8 bytes by its range, with no check for surrogates, so
// callers skip them. U+00B7 gives 0xB7 >> 6 = 2 and 0xB7 & 0x3F = 0x37, hence C2 B7, the middle
// dot below.
std::string utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

TEST(GbkTable, KnownCodesInBothDirections)
{
    struct Case {
        std::string gbk;
        std::string utf8;
        bool typable; // fromUtf8 gives the bytes back
    };
    // The four-byte codes and the user-defined area all decode, but fromUtf8 must refuse every one
    // of them; only two-byte codes come back.
    const Case cases[] = {
        {"\xCC\xA8\xB7\xE7", "台风", true},
        {"\xA1\xA4", "\xC2\xB7", true},                  // middle dot, GB2312 row 1
        {"\x81\x40", "\xE4\xB8\x82", true},              // first GBK/3 code, U+4E02
        {"\xFE\x4F", "\xEF\xA8\xA9", true},              // U+FA29, last of the compatibility ideographs
        {"\x81\x30\x81\x30", "\xC2\x80", false},         // the first four-byte code
        {"\x84\x31\xA4\x39", "\xEF\xBF\xBF", false},     // the last one in the BMP
        {"\x90\x30\x81\x30", "\xF0\x90\x80\x80", false}, // U+10000
        {"\xE3\x32\x9A\x35", "\xF4\x8F\xBF\xBF", false}, // U+10FFFF
        {"\xAA\xA1", "\xEE\x80\x80", false},             // user-defined area: U+E000, not GBK
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.gbk));
        EXPECT_EQ(GbkCodec::toUtf8(c.gbk), c.utf8);
        const auto back = GbkCodec::fromUtf8(c.utf8);
        if (c.typable)
            EXPECT_EQ(back, c.gbk);
        else
            EXPECT_FALSE(back);
    }
    // Not characters: stray, cut short, or past the last code.
    EXPECT_EQ(GbkCodec::toUtf8("\x81\x30\x81"), "\xEF\xBF\xBD" "0\xEF\xBF\xBD");
    // Past the last code, FE 39 FE 39 is no character: each FE becomes U+FFFD on its own, and the
    // digit after it stays plain ASCII.
    EXPECT_EQ(GbkCodec::toUtf8("\xFE\x39\xFE\x39"), "\xEF\xBF\xBD" "9\xEF\xBF\xBD" "9");
    // The length is given because a literal would stop at the NUL. A lead byte cut short by NUL
    // turns into U+FFFD, and the NUL itself survives.
    EXPECT_EQ(GbkCodec::toUtf8(std::string("\x81\0", 2)), std::string("\xEF\xBF\xBD\0", 4));
    // Overlong, surrogate, above U+10FFFF, cut short, and bare continuation bytes: fromUtf8
    // refuses the whole text.
    for (const char* broken : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE5\xB0", "\xB0\xA1"})
        EXPECT_FALSE(GbkCodec::fromUtf8(broken)) << hex(broken);
    EXPECT_EQ(GbkCodec::fromUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(GbkTable, EveryTypableCharacterShowsAsTyped)
{
    int typable = 0;
    // Whatever fromUtf8 encodes must be a two-byte code with a lead byte of at least 0x81 that
    // decodes back to the same text. ASSERT stops at the first bad character rather than reporting
    // a million.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string utf8 = utf8Of(c);
        const auto gbk = GbkCodec::fromUtf8(utf8);
        if (!gbk)
            continue;
        ASSERT_EQ(gbk->size(), 2u) << std::hex << static_cast<unsigned>(c);
        ASSERT_GE(static_cast<unsigned char>((*gbk)[0]), 0x81) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(GbkCodec::toUtf8(*gbk), utf8) << std::hex << static_cast<unsigned>(c);
        ++typable;
    }
    EXPECT_GT(typable, 21000);
}

#ifndef _WIN32

namespace {

// The conversions as iconv makes them, which the table was written from.
class IconvReference {
public:
    // Decoding reads GB18030, so four-byte codes decode too. Encoding writes GBK, so only two-byte
    // codes come out.
    IconvReference() : decoder_(iconv_open("UTF-8", "GB18030")), encoder_(iconv_open("GBK", "UTF-8")) {}
    ~IconvReference()
    {
        iconv_close(decoder_);
        iconv_close(encoder_);
    }

    // Converts as far as iconv can, stands U+FFFD for the byte it stopped at, drops that byte and
    // goes on with the rest.
    std::string toUtf8(std::string_view gbk) const
    {
        std::string out;
        while (!gbk.empty()) {
            if (convert(decoder_, gbk, out))
                break;
            out += "\xEF\xBF\xBD";
            gbk.remove_prefix(1);
        }
        return out;
    }

    std::optional<std::string> fromUtf8(std::string_view utf8) const
    {
        std::string out;
        std::string_view rest = utf8;
        // A text is typable only if iconv encodes it and the bytes decode back to the same text.
        if (!convert(encoder_, rest, out) || toUtf8(out) != utf8)
            return std::nullopt;
        return out;
    }

private:
    static bool convert(iconv_t cd, std::string_view& in, std::string& out)
    {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* source = const_cast<char*>(in.data());
        std::size_t sourceLeft = in.size();
        char buffer[64];
        char* target = buffer;
        std::size_t targetLeft = sizeof buffer;
        // After a failure, source and sourceLeft still mark where iconv stopped. So the bytes
        // written so far are kept, and in is left holding the unconverted rest.
        const bool ok = iconv(cd, &source, &sourceLeft, &target, &targetLeft) != static_cast<std::size_t>(-1);
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        in = in.substr(in.size() - sourceLeft);
        return ok;
    }

    iconv_t decoder_;
    iconv_t encoder_;
};

} // namespace

TEST(GbkTable, ReadsEveryCodeAsIconvDoes)
{
    const IconvReference iconv;
    for (int first = 0x80; first <= 0xFF; ++first)
        for (int second = 0; second <= 0xFF; ++second) {
            // The trailing 'x' makes a pair that is no character also compare how the byte after
            // it is read.
            const std::string bytes{static_cast<char>(first), static_cast<char>(second), 'x'};
            ASSERT_EQ(GbkCodec::toUtf8(bytes), iconv.toUtf8(bytes)) << hex(bytes);
        }
    // All 128 × 10 × 128 × 10 = 1,638,400 byte sequences of the four-byte shape, characters or
    // not.
    for (int b1 = 0x80; b1 <= 0xFF; ++b1)
        for (int b2 = 0x30; b2 <= 0x39; ++b2)
            for (int b3 = 0x80; b3 <= 0xFF; ++b3)
                for (int b4 = 0x30; b4 <= 0x39; ++b4) {
                    const std::string bytes{static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3),
                                            static_cast<char>(b4)};
                    ASSERT_EQ(GbkCodec::toUtf8(bytes), iconv.toUtf8(bytes)) << hex(bytes);
                }
}

TEST(GbkTable, StoresEveryCharacterAsIconvDoes)
{
    const IconvReference iconv;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string utf8 = utf8Of(c);
        ASSERT_EQ(GbkCodec::fromUtf8(utf8), iconv.fromUtf8(utf8)) << std::hex << static_cast<unsigned>(c);
    }
}

#endif
