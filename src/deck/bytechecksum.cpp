#include "bytechecksum.h"

#include <zlib.h>

namespace galewright {

std::uint32_t byteChecksum(std::string_view bytes, std::uint32_t previous)
{
    return static_cast<std::uint32_t>(
        crc32_z(previous, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

std::uint32_t joinByteChecksums(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength)
{
    // z_off_t is 32 bits on Windows: a longer second stretch shifts the first
    // checksum in steps (combining with a zero checksum only shifts it).
    constexpr std::uint64_t kStep = std::uint64_t(1) << 30;
    uLong joined = first;
    for (; secondLength > kStep; secondLength -= kStep)
        joined = crc32_combine(joined, 0, static_cast<z_off_t>(kStep));
    return static_cast<std::uint32_t>(crc32_combine(joined, second, static_cast<z_off_t>(secondLength)));
}

} // namespace galewright
