#include "stormkey.h"

#include "textrules.h"
#include "trackvalues.h"

#include <cstdio>

namespace galewright {

std::optional<StormKey> StormKey::read(std::string_view basin, std::string_view number)
{
    const std::string_view text = trimBlanksView(basin);
    const auto value = trackNumber(number);
    if (text.empty() || !value || *value < 0)
        return std::nullopt;
    StormKey key{std::string(text), *value};
    // Letters only where the whole text is ASCII: the second byte of a GBK
    // character may look like one.
    for (char c : key.basin)
        if (static_cast<unsigned char>(c) >= 0x80)
            return key;
    key.basin = upperAscii(key.basin);
    return key;
}

std::string StormKey::name() const
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return basin + digits;
}

} // namespace galewright
