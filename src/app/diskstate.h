#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>

namespace galewright {

// What the editor last read from or wrote to the open deck's file: its
// length, its modification time and the CRC-32 of its bytes. A later look
// at the file compares the cheap stamps first and reads the file only when
// they differ, so that a file merely touched is not taken for changed.
class DiskState {
public:
    enum class Comparison { Same, Changed, Missing };

    DiskState() = default;

    // The file at `path` as it is now, holding `bytes` (just read or just
    // written). `before` is the time stamp taken before the bytes were
    // read: when the file was written meanwhile the time stays unknown, so
    // that a later comparison goes by the checksum.
    static DiskState of(const std::string& path, std::uint64_t size, std::uint32_t checksum,
                        qint64 modifiedBefore);
    // Bytes known by their size and checksum only, wherever they are now:
    // a comparison goes by the checksum.
    static DiskState unstamped(std::uint64_t size, std::uint32_t checksum);
    // The modification time of the file, -1 when it does not exist.
    static qint64 modifiedTime(const std::string& path);

    bool known() const { return known_; }
    std::uint64_t size() const { return size_; }
    std::uint32_t checksum() const { return checksum_; }

    // Whether the file still holds what was kept: Missing when it no longer
    // exists (deleted, or moved away), Changed when its bytes differ.
    Comparison compareWith(const std::string& path) const;

private:
    bool known_ = false;
    std::uint64_t size_ = 0;
    qint64 modified_ = -1;
    std::uint32_t checksum_ = 0;
};

} // namespace galewright
