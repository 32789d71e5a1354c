/*
 * Decides whether an image file can serve as a map. checkMapImage runs the tests in order (the
 * file exists, it decodes, its width is exactly twice its height, it is at least 360 pixels wide)
 * and returns the first failing verdict, keeping the decoded pixels only on Valid.
 */
#include "mapimagerule.h"

#include "wholefile.h"

#include <cmath>

namespace galewright {

namespace {

constexpr int kLeastWidth = 360;

} // namespace

MapImageVerdict judgeMapImageSize(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        return MapImageVerdict::NotAnImage;
    if (std::fabs(static_cast<double>(width) / 2.0 - static_cast<double>(height)) > 0.0000001)
        return MapImageVerdict::WrongProportion;
    // The proportion is already checked, so a width of at least 360 also means a height of at
    // least 180.
    if (width < kLeastWidth)
        return MapImageVerdict::TooSmall;
    return MapImageVerdict::Valid;
}

MapImageCheck checkMapImage(const std::string& path)
{
    MapImageCheck check;
    if (!pathExists(path)) {
        check.verdict = MapImageVerdict::MissingFile;
        return check;
    }
    std::optional<DecodedImage> image = decodeImageFile(path);
    if (!image) {
        check.verdict = MapImageVerdict::NotAnImage;
        return check;
    }
    check.verdict = judgeMapImageSize(image->width, image->height);
    if (check.verdict == MapImageVerdict::Valid)
        check.image = std::move(*image);
    return check;
}

} // namespace galewright
