/*
 * Converts between GBK/GB18030 bytes and UTF-8 through the generated tables. Decoding reads one-,
 * two- or four-byte GB18030 sequences and puts U+FFFD for each byte that starts no character.
 * Encoding takes only well-formed UTF-8 and yields ASCII bytes or GBK's two-byte codes, looked up
 * in a reverse table that GbkEncoder builds once. Any character without such a code makes the
 * whole conversion fail, and fromUtf8Lossy and firstUnencodable retry character by character to
 * replace or find it. Text that is all ASCII is returned unchanged in every direction.
 */
#include "gbkcodec.h"

#include "gbktable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace galewright {

namespace {

// A NUL byte also decodes to code point 0, so callers look at the byte itself to tell a real NUL
// from a failure.
constexpr char32_t kNoCharacter = 0;

// The length comes from the lead byte alone, e.g. 0xE4 gives 3. A stray continuation byte (0x80 to
// 0xBF) counts as 1, so every walk moves forward.
std::size_t utf8Length(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

bool isAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

unsigned char byteAt(std::string_view text, std::size_t pos) { return static_cast<unsigned char>(text[pos]); }

bool isDigit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }
bool isLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// Trails skip 0x7F, so trails above it shift down by one. With lead 0x81, trail 0x7E gives 62 and
// trail 0x80 gives 63.
std::size_t twoByteIndex(unsigned char lead, unsigned char trail)
{
    return (lead - 0x81u) * gbktable::kTrailsPerLead + trail - (trail < 0x80 ? 0x40u : 0x41u);
}

bool isTwoByteTrail(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE); }

// upper_bound finds the first run that starts after index, so the run before it is the only one
// that can hold index. An index before the first run, or past that run's count, has no character.
// With a run {100, 10, p}, index 105 gives p+5 and index 112 gives nothing.
char32_t fourByteCharacter(std::uint32_t index)
{
    const auto* runs = gbktable::kFourByteRuns;
    const auto* end = runs + gbktable::kFourByteRunCount;
    const auto* after = std::upper_bound(runs, end, index, [](std::uint32_t value, const gbktable::FourByteRun& run) {
        return value < run.firstIndex;
    });
    if (after == runs)
        return kNoCharacter;
    const auto& run = *(after - 1);
    return index - run.firstIndex < run.count ? run.firstCodePoint + (index - run.firstIndex) : kNoCharacter;
}

// The character that starts at `pos` and its length in bytes, as GB18030
// reads it; kNoCharacter when the bytes there are no character.
char32_t decodeAt(std::string_view gbk, std::size_t pos, std::size_t& length)
{
    const unsigned char lead = byteAt(gbk, pos);
    length = 1;
    if (lead < 0x80)
        return lead;
    // A byte outside 0x81..0xFE, or a lead byte at the very end, gives no character with length 1.
    if (!isLead(lead) || pos + 1 >= gbk.size())
        return kNoCharacter;
    const unsigned char second = byteAt(gbk, pos + 1);
    if (isTwoByteTrail(second)) {
        length = 2;
        // An unmapped pair reads as 0 from the table. toUtf8 then replaces only the lead byte and
        // tries again at the trail.
        return gbktable::kTwoByte[twoByteIndex(lead, second)];
    }
    // The four-byte form is lead, digit, lead, digit, and all four bytes must lie inside the text.
    if (!isDigit(second) || pos + 3 >= gbk.size() || !isLead(byteAt(gbk, pos + 2)) || !isDigit(byteAt(gbk, pos + 3)))
        return kNoCharacter;
    length = 4;
    // 0x81 0x30 0x81 0x30 gives 0. A step in the last digit adds 1, a step in the third byte adds
    // 10 and a step in the second digit adds 1260.
    const std::uint32_t index = ((lead - 0x81u) * 10 + second - 0x30u) * 1260 + (byteAt(gbk, pos + 2) - 0x81u) * 10 +
                                byteAt(gbk, pos + 3) - 0x30u;
    return fourByteCharacter(index);
}

// Below 0x80 takes one byte, below 0x800 two, below 0x10000 three, and four otherwise; U+4E2D, for
// example, becomes E4 B8 AD.
void appendUtf8(std::string& out, char32_t c)
{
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
}

// The code point of the well-formed UTF-8 sequence at `pos` (no overlong
// form, no surrogate, nothing above U+10FFFF); kNoCharacter otherwise.
char32_t utf8At(std::string_view utf8, std::size_t pos, std::size_t& length)
{
    const unsigned char lead = byteAt(utf8, pos);
    length = utf8Length(lead);
    if (lead < 0x80)
        return lead;
    // Leads 0x80..0xC1 (continuation bytes and overlong two-byte forms) and leads above 0xF4 are
    // refused, as is a sequence cut off by the end of the text.
    if (lead < 0xC2 || lead > 0xF4 || pos + length > utf8.size())
        return kNoCharacter;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // The second byte gets narrower limits: after E0 it must be at least A0 (no overlong form),
    // after ED at most 9F (no surrogate), after F0 at least 90, and after F4 at most 8F (nothing
    // beyond U+10FFFF).
    if (lead == 0xE0)
        low = 0xA0;
    else if (lead == 0xED)
        high = 0x9F;
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F;
    // Keeps only the lead's payload bits: 5 for two bytes, 4 for three and 3 for four.
    char32_t c = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(utf8, pos + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return kNoCharacter;
        c = c << 6 | (next & 0x3F);
    }
    return c;
}

// A code can be encoded unless it lies inside a kNotEncodable range; upper_bound finds the last
// range starting at or below the code.
bool encodable(std::uint16_t code)
{
    const auto* ranges = gbktable::kNotEncodable;
    const auto* end = ranges + gbktable::kNotEncodableCount;
    const auto* after = std::upper_bound(ranges, end, code, [](std::uint16_t value, const gbktable::CodeRange& range) {
        return value < range.first;
    });
    return after == ranges || code > (after - 1)->last;
}

// GBK's two-byte code for each character of the Basic Multilingual Plane
// that has one (0 for none); GBK has no character beyond it.
class GbkEncoder {
public:
    // Fills the map from every two-byte code in ascending order, so when two codes decode to the
    // same character, the higher one overwrites the lower. The 128 KiB array lives on the heap.
    GbkEncoder() : codes_(std::make_unique<std::array<std::uint16_t, 0x10000>>())
    {
        codes_->fill(0);
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char32_t c = gbktable::kTwoByte[twoByteIndex(static_cast<unsigned char>(lead),
                                                                   static_cast<unsigned char>(trail))];
                const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
                // Characters beyond the Basic Multilingual Plane never get a code, so encoding
                // them fails.
                if (c != kNoCharacter && c < 0x10000 && encodable(code))
                    (*codes_)[c] = code;
            }
    }
    std::uint16_t code(char32_t c) const { return c < 0x10000 ? (*codes_)[c] : 0; }

private:
    std::unique_ptr<std::array<std::uint16_t, 0x10000>> codes_;
};

} // namespace

// Non-ASCII input grows by about half: a two-byte Chinese character becomes three UTF-8 bytes.
std::string GbkCodec::toUtf8(std::string_view gbk)
{
    if (isAscii(gbk))
        return std::string(gbk);
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        std::size_t length = 1;
        const char32_t c = decodeAt(gbk, pos, length);
        // A NUL byte decodes to 0 but is a real character, so it is copied rather than replaced.
        if (c == kNoCharacter && byteAt(gbk, pos) != 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD; reading goes on at the next byte
            ++pos;
            continue;
        }
        appendUtf8(out, c);
        pos += length;
    }
    return out;
}

std::optional<std::string> GbkCodec::fromUtf8(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    // Static, so the table is built only once, on the first non-ASCII call; C++ makes that first
    // construction thread-safe.
    static const GbkEncoder encoder;
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t length = 1;
        const char32_t c = utf8At(utf8, pos, length);
        if (c < 0x80 && c != kNoCharacter) {
            out += static_cast<char>(c);
        } else if (byteAt(utf8, pos) == 0) {
            out += '\0';
        } else {
            // Only two-byte codes: code page 936 writes the euro sign as the
            // lone byte 0x80, which the deck's byte rules read as the first
            // half of a character and which would swallow the comma after it.
            const std::uint16_t code = encoder.code(c);
            // Malformed UTF-8 looks up code 0, which maps to nothing, so it fails the whole text
            // just as an unencodable character does.
            if (code == 0)
                return std::nullopt;
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
        pos += length;
    }
    return out;
}

// Tries the exact conversion first. Otherwise each character is converted on its own, and each
// piece that fails becomes "?": "a😀b" gives "a?b".
std::string GbkCodec::fromUtf8Lossy(std::string_view utf8)
{
    if (auto exact = fromUtf8(utf8))
        return *exact;
    std::string out;
    // Character by character, so one bad character costs only itself.
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // min keeps the piece inside the text when a truncated sequence ends it.
        const std::size_t length = std::min(utf8Length(byteAt(utf8, pos)), utf8.size() - pos);
        auto piece = fromUtf8(utf8.substr(pos, length));
        out += piece ? *piece : std::string("?");
        pos += length;
    }
    return out;
}

// Returns the bytes of the first character that fromUtf8 refuses, or an empty string when every
// character converts. A stray byte counts as a one-byte character.
std::string GbkCodec::firstUnencodable(std::string_view utf8)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = std::min(utf8Length(byteAt(utf8, pos)), utf8.size() - pos);
        const std::string_view character = utf8.substr(pos, length);
        if (!fromUtf8(character))
            return std::string(character);
        pos += length;
    }
    return {};
}

} // namespace galewright
