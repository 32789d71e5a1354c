#include "aidpalette.h"

#include <array>

namespace galewright {

QColor aidColour(int slot)
{
    // Dark and saturated, told apart on a white chart and on a map alike.
    static constexpr std::array<QRgb, 10> kColours = {0x1f77b4, 0xd62728, 0x2ca02c, 0x9467bd, 0xff7f0e,
                                                      0x8c564b, 0xe377c2, 0x17becf, 0x7f7f7f, 0xbcbd22};
    const auto index = static_cast<std::size_t>(slot < 0 ? 0 : slot) % kColours.size();
    return QColor::fromRgb(kColours[index]);
}

} // namespace galewright
