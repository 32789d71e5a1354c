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
    kPermissionDenied, // also a folder without any write permission bit
    kReadOnly,         // a file without any write permission bit (Windows: the
                       // read-only attribute), or a read-only disk
    kDiskFull,         // no space left, or the quota is used up
    kInUse,            // another program holds the file open and will not share it
    kTooLarge,         // more than the disk or the writer takes
    kOther,            // systemCode says what
};

// Every file operation answers with one of these: ignoring it would lose a
// user's work without a word, so the compiler refuses to let it go unread.
struct [[nodiscard]] FileStatus {
    FileFault fault = FileFault::kNone;
    // The system's own error number behind the fault (errno here), for
    // systemErrorText; 0 when no system call failed.
    int systemCode = 0;

    bool ok() const { return fault == FileFault::kNone; }
};

struct [[nodiscard]] FileBytes {
    std::optional<std::string> bytes; // nothing when the file cannot be read
    FileStatus status;
};

// All bytes of a regular file. Never blocks on a FIFO.
FileBytes readFileBytes(const std::string& path);

// Replaces the file with `bytes` atomically: a temporary file beside it is
// written and flushed, then renamed over the target, so a failure leaves the
// old file as it was and no temporary file behind. Refuses an empty path, a
// target that is not a regular file, and a file or folder without any write
// permission bit. Where another program holds the file open (Windows), it
// tries again for about a second before it gives up with kInUse.
FileStatus replaceFileBytes(const std::string& path, std::string_view bytes);

[[nodiscard]] bool isDirectory(const std::string& path);
// A regular file (a link to one too), named by the path's bytes as they are:
// a GBK name is found whatever the locale's encoding.
[[nodiscard]] bool isRegularFile(const std::string& path);
// Whether anything at all (a file, a folder, a device) is at the path.
[[nodiscard]] bool pathExists(const std::string& path);
// The path made absolute against the working folder, with its "." and ".."
// steps resolved (in the system's own spelling); the path itself when the
// system cannot say.
[[nodiscard]] std::string absolutePath(const std::string& path);

// The system's words for a systemCode, for messages that pass them on.
[[nodiscard]] std::string systemErrorText(int systemCode);

// Whole-file reading and writing as the editor and the settings use it,
// over the functions above.
[[nodiscard]] inline std::optional<std::string> tryReadWholeFile(const std::string& path)
{
    return readFileBytes(path).bytes;
}
// "Cannot be read" reads as no bytes, silently.
[[nodiscard]] inline std::string readWholeFile(const std::string& path)
{
    return tryReadWholeFile(path).value_or(std::string());
}
inline FileStatus writeWholeFile(const std::string& path, std::string_view bytes)
{
    return replaceFileBytes(path, bytes);
}

// The bytes up to the first zero byte: a text never holds one.
[[nodiscard]] inline std::string bytesToText(std::string bytes)
{
    const auto zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}
[[nodiscard]] inline std::string textToBytes(std::string_view text) { return std::string(text); }

} // namespace galewright
