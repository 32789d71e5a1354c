#pragma once

#include "wholefile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace galewright {

// A file written piece by piece that replaces its target only when
// committed: the pieces go to a temporary file beside the target, which a
// commit flushes and renames over it. Until then (and when anything fails,
// or the object goes away uncommitted) the target stays exactly as it was.
// replaceFileBytes is this with one piece.
class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();
    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&& other) noexcept;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Refuses what replaceFileBytes refuses; status() says why.
    [[nodiscard]] static ReplacementFile begin(const std::string& path);

    [[nodiscard]] bool isOpen() const { return handle_ != kClosed; }
    [[nodiscard]] const FileStatus& status() const { return status_; }

    // After a failure further writes do nothing and give the same status.
    FileStatus write(std::string_view bytes);
    // Keeps the old file's permissions (and owner, where allowed), flushes
    // and renames over the target; on failure the temporary file is gone.
    FileStatus commit();
    // Removes the temporary file; the target is untouched.
    void abandon();

    // Removes the temporary files that saves of `path` left beside it when
    // they were killed part way (a failed save removes its own).
    static void removeLeftovers(const std::string& path);

private:
    static constexpr std::intptr_t kClosed = -1;

    std::intptr_t handle_ = kClosed;
    FileStatus status_;
    std::string temporary_;
    std::string target_;
    std::string directory_;
    bool targetExists_ = false;
    std::uint32_t mode_ = 0;
    std::uint32_t owner_ = 0;
    std::uint32_t group_ = 0;
};

} // namespace galewright
