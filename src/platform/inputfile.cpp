// What an input file is on every system; opening, reading and closing it
// are the system's, in posix.cpp or windows.cpp.

#include "inputfile.h"

#include <utility>

namespace galewright {

InputFile::~InputFile() { close(); }

InputFile::InputFile(InputFile&& other) noexcept { *this = std::move(other); }

InputFile& InputFile::operator=(InputFile&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kClosed);
        ownsHandle_ = other.ownsHandle_;
        status_ = other.status_;
        size_ = other.size_;
        position_ = other.position_;
    }
    return *this;
}

} // namespace galewright
