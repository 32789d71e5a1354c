#pragma once

#include "wholefile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace galewright {

// A file read piece by piece, for decks larger than one wants in memory at
// once. Held open only while it is read: nothing refers to it afterwards, so
// another program may replace or truncate the file while a deck is open.
class InputFile {
public:
    InputFile() = default;
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // A regular file, refused as readFileBytes refuses (never blocks on a
    // FIFO); status() says why it is not open.
    [[nodiscard]] static InputFile open(const std::string& path);
    // Standard input, read to its end (its size is not known).
    [[nodiscard]] static InputFile standardInput();

    [[nodiscard]] bool isOpen() const { return handle_ != kClosed; }
    // Why it could not be opened, or the first read that failed.
    [[nodiscard]] const FileStatus& status() const { return status_; }
    // The size when it was opened (0 for standard input); the file may
    // change while it is read, so this is a hint for dividing the work.
    [[nodiscard]] std::uint64_t sizeWhenOpened() const { return size_; }

    // Up to `size` bytes from the current position; 0 at the end or after a
    // failure, which status() then holds.
    [[nodiscard]] std::size_t read(char* buffer, std::size_t size);
    // Up to `size` bytes from `offset`, leaving the current position and
    // status() alone (a failure goes to `status`): two threads may read
    // different parts of one file at once.
    [[nodiscard]] std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size, FileStatus& status) const;

private:
    static constexpr std::intptr_t kClosed = -1;
    void close();

    std::intptr_t handle_ = kClosed; // a file descriptor or a HANDLE
    bool ownsHandle_ = true;
    FileStatus status_;
    std::uint64_t size_ = 0;
    // Where read() goes on, for systems whose positioned reads move the
    // file's own position (Windows).
    std::uint64_t position_ = 0;
};

} // namespace galewright
