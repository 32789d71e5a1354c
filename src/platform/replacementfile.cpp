// What a replacement file is on every system; opening, writing, committing
// and abandoning it are the system's, in posix.cpp or windows.cpp.

#include "replacementfile.h"

#include <utility>

namespace galewright {

FileStatus replaceFileBytes(const std::string& path, std::string_view bytes)
{
    ReplacementFile file = ReplacementFile::begin(path);
    if (!file.isOpen())
        return file.status();
    if (const FileStatus written = file.write(bytes); !written.ok())
        return written;
    return file.commit();
}

ReplacementFile::~ReplacementFile() { abandon(); }

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept { *this = std::move(other); }

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept
{
    if (this != &other) {
        abandon();
        handle_ = std::exchange(other.handle_, kClosed);
        status_ = other.status_;
        temporary_ = std::move(other.temporary_);
        target_ = std::move(other.target_);
        directory_ = std::move(other.directory_);
        targetExists_ = other.targetExists_;
        mode_ = other.mode_;
        owner_ = other.owner_;
        group_ = other.group_;
    }
    return *this;
}

} // namespace galewright
