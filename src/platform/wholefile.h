#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths are the bytes the program was given, GBK where they are not ASCII:
// on POSIX systems they go to the system unchanged; on Windows they are
// widened through the codec's GBK table (never the ANSI code page, which
// need not be 936) and the wide-character functions are called.

namespace galewright {

// Why a file could not be read or written. The callers word it for their
// users; the core composes no message from it.
enum class FileFault {
    kNone,
    kNotFound,         // no such file, or a folder on the path is missing
    kIsDirectory,
    kNotRegularFile,   // a device, a FIFO, a socket
    kPermissionDenied, // also a file or folder without any write permission bit
    kDiskFull,         // no space left, or the quota is used up
    kOther,            // systemCode says what
};

struct FileStatus {
    FileFault fault = FileFault::kNone;
    // The system's own error number behind the fault (errno here), for
    // systemErrorText; 0 when no system call failed.
    int systemCode = 0;

    bool ok() const { return fault == FileFault::kNone; }
};

struct FileBytes {
    std::optional<std::string> bytes; // nothing when the file cannot be read
    FileStatus status;
};

// All bytes of a regular file. Never blocks on a FIFO.
FileBytes readFileBytes(const std::string& path);

// Replaces the file with `bytes` atomically: a temporary file beside it is
// written and flushed, then renamed over the target, so a failure leaves the
// old file as it was. Refuses an empty path, a target that is not a regular
// file, and a file or folder without any write permission bit.
FileStatus replaceFileBytes(const std::string& path, std::string_view bytes);

bool isDirectory(const std::string& path);

// The system's words for a systemCode, for messages that pass them on.
std::string systemErrorText(int systemCode);

// Whole-file reading and writing as the editor and the settings use it,
// over the functions above.
inline std::optional<std::string> tryReadWholeFile(const std::string& path) { return readFileBytes(path).bytes; }
// "Cannot be read" reads as no bytes, silently.
inline std::string readWholeFile(const std::string& path) { return tryReadWholeFile(path).value_or(std::string()); }
inline bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    return replaceFileBytes(path, bytes).ok();
}

// The bytes up to the first zero byte: a text never holds one.
inline std::string bytesToText(std::string bytes)
{
    const auto zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}
inline std::string textToBytes(std::string_view text) { return std::string(text); }

} // namespace galewright
