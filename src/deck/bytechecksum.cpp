#include "bytechecksum.h"

#include <zlib.h>

namespace galewright {

std::uint32_t byteChecksum(std::string_view bytes, std::uint32_t previous)
{
    return static_cast<std::uint32_t>(
        crc32_z(previous, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

} // namespace galewright
