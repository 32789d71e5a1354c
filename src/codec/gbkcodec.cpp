#include "gbkcodec.h"

#include "charsetconverter.h"

#include <algorithm>

namespace galewright {

namespace {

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

} // namespace

std::string GbkCodec::toUtf8(std::string_view gbk)
{
    if (isAscii(gbk))
        return std::string(gbk);
    static const CharsetConverter decoder("UTF-8", "GB18030");
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    if (!decoder.valid())
        return std::string(gbk);
    while (!decoder.convert(gbk, out)) {
        out += "\xEF\xBF\xBD"; // U+FFFD
        gbk.remove_prefix(1);
    }
    return out;
}

std::optional<std::string> GbkCodec::fromUtf8(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    static const CharsetConverter encoder("GBK", "UTF-8");
    if (!encoder.valid())
        return std::nullopt;
    const std::string_view typed = utf8;
    std::string out;
    if (!encoder.convert(utf8, out))
        return std::nullopt;
    // Code page 936 writes the euro sign as the lone byte 0x80, which the
    // deck's byte rules read as the first half of a character: it would
    // swallow the comma after it. Keep only what shows again as typed.
    if (toUtf8(out) != typed)
        return std::nullopt;
    return out;
}

std::string GbkCodec::fromUtf8Lossy(std::string_view utf8)
{
    if (auto exact = fromUtf8(utf8))
        return *exact;
    std::string out;
    // Character by character, so one bad character costs only itself.
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
        auto piece = fromUtf8(utf8.substr(pos, length));
        out += piece ? *piece : std::string("?");
        pos += length;
    }
    return out;
}

std::string GbkCodec::firstUnencodable(std::string_view utf8)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(utf8[pos])), utf8.size() - pos);
        const std::string_view character = utf8.substr(pos, length);
        if (!fromUtf8(character))
            return std::string(character);
        pos += length;
    }
    return {};
}

} // namespace galewright
