#pragma once

#include <cstdint>
#include <string_view>

namespace galewright {

// zlib's CRC-32 of `bytes`, continuing from `previous` (0 to start): what
// the editor keeps of a file it read or wrote, to tell later whether the
// file on disk still holds those bytes.
std::uint32_t byteChecksum(std::string_view bytes, std::uint32_t previous = 0);
// The checksum of two stretches one after the other, from the checksum of
// each and the length of the second: two halves read apart give the whole's.
std::uint32_t joinByteChecksums(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength);

} // namespace galewright
