#pragma once

#include <cstddef>
#include <cstdint>

// The GB18030 and GBK tables that GbkCodec converts through, written by
// tools/gbktablegen.cpp from iconv on Linux and compiled in on every system:
// Windows' own code page 936 differs (it writes the euro sign as the lone
// byte 0x80).
namespace galewright::gbktable {

// Two-byte codes: lead 0x81..0xFE, trail 0x40..0x7E or 0x80..0xFE, in that
// order, 190 trails to a lead; 0 where the code has no character.
inline constexpr std::size_t kTrailsPerLead = 190;
inline constexpr std::size_t kTwoByteCount = 126 * kTrailsPerLead;
extern const std::uint32_t kTwoByte[kTwoByteCount];

// Four-byte codes b1 b2 b3 b4 (b1, b3 in 0x81..0xFE; b2, b4 digits) by their
// linear index ((b1-0x81)*10 + b2-0x30)*1260 + (b3-0x81)*10 + b4-0x30: `count`
// codes from `firstIndex` on stand for consecutive code points. Ascending.
struct FourByteRun {
    std::uint32_t firstIndex;
    std::uint32_t count;
    std::uint32_t firstCodePoint;
};
extern const FourByteRun kFourByteRuns[];
extern const std::size_t kFourByteRunCount;

// Two-byte codes that decode, but whose character GBK encodes otherwise or
// not at all: typing that character is refused. Inclusive, ascending.
struct CodeRange {
    std::uint16_t first;
    std::uint16_t last;
};
extern const CodeRange kNotEncodable[];
extern const std::size_t kNotEncodableCount;

} // namespace galewright::gbktable
