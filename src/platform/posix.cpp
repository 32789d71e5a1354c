// The platform seam on POSIX systems (Linux): every system call of the
// Qt-free layers is here.

#include "detachedprocess.h"
#include "inputfile.h"
#include "programarguments.h"
#include "replacementfile.h"
#include "settingsdirectory.h"
#include "standardstreams.h"
#include "wholefile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace galewright {

namespace {

// Maps an errno value to the fault its callers word for users, folding related codes together
// (ENOTDIR counts as not found, EDQUOT as disk full); any other code becomes kOther and keeps the
// code for systemErrorText.
FileStatus failure(int code)
{
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return {FileFault::kNotFound, code};
    case EACCES:
    case EPERM:
        return {FileFault::kPermissionDenied, code};
    case EISDIR:
        return {FileFault::kIsDirectory, code};
    case EROFS:
        return {FileFault::kReadOnly, code};
    case ENOSPC:
    case EDQUOT:
        return {FileFault::kDiskFull, code};
    case ETXTBSY:
        return {FileFault::kInUse, code};
    case EFBIG:
        return {FileFault::kTooLarge, code};
    default:
        return {FileFault::kOther, code};
    }
}

// A directory carries EISDIR so systemErrorText has words for it; a device, FIFO or socket carries
// 0 because no system call failed.
FileStatus notRegular(const struct stat& info)
{
    return S_ISDIR(info.st_mode) ? FileStatus{FileFault::kIsDirectory, EISDIR}
                                 : FileStatus{FileFault::kNotRegularFile, 0};
}

// Loops because write may take fewer bytes than asked and may be interrupted (EINTR is retried).
// The first real failure is returned, and the bytes already written stay written.
FileStatus writeAll(int fd, std::string_view bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return failure(errno);
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

// Reads to the end into `bytes`, which may already be sized to the expected
// length; the file may grow while it is read.
FileStatus readAll(int fd, std::string& bytes)
{
    // `filled` counts the bytes read so far. The string grows by 64 KiB only when it is full. For
    // a 100-byte file sized to 100, the first read fills it, the string grows to 65636, the next
    // read returns 0, and the string is cut back to 100.
    std::size_t filled = 0;
    try {
        for (;;) {
            if (filled == bytes.size())
                bytes.resize(bytes.size() + 65536);
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return failure(errno);
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
    } catch (const std::bad_alloc&) {
        // A failed resize reports ENOMEM instead of letting bad_alloc escape.
        return failure(ENOMEM);
    }
    bytes.resize(filled);
    return {};
}

// The letters mkostemp puts in place of "XXXXXX".
constexpr std::size_t kUniqueLength = 6;

// Gives "." for "deck.txt", "/" for "/deck.txt" and "a/b" for "a/b/c.txt".
std::string directoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// How long the parent waits on the report pipe for a failed exec before it takes the start as a
// success.
constexpr int kStartWaitMilliseconds = 1000;

mode_t defaultFileMode()
{
    // umask can only be read by setting it, so the old mask is put straight back. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileBytes readFileBytes(const std::string& path)
{
    FileBytes result;
    if (path.empty()) {
        result.status = failure(ENOENT);
        return result;
    }
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; fstat then refuses anything
    // that is not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.status = failure(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.status = failure(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.status = notRegular(info);
    } else {
        std::string bytes;
        try {
            // Sizing to st_size lets an unchanged file arrive in one pass. A size too large to
            // allocate becomes ENOMEM.
            bytes.resize(static_cast<std::size_t>(info.st_size));
            result.status = readAll(fd, bytes);
        } catch (const std::bad_alloc&) {
            result.status = failure(ENOMEM);
        }
        // Bytes are handed over only on success, so a read that fails part way yields nothing
        // rather than a truncated file.
        if (result.status.ok())
            result.bytes = std::move(bytes);
    }
    ::close(fd);
    return result;
}

ReplacementFile ReplacementFile::begin(const std::string& path)
{
    ReplacementFile file;
    // Each refusal records its status and moves the still-closed object out, so the caller sees
    // isOpen() false and status() explaining why.
    const auto refuse = [&file](FileStatus status) {
        file.status_ = status;
        return std::move(file);
    };
    if (path.empty())
        return refuse(failure(ENOENT));
    // Write through a symbolic link to the file it names, so the link stays.
    std::string target = path;
    struct stat info {};
    bool exists = false;
    // lstat tells a link from its target. When nothing is at the path, `exists` stays false and a
    // new file is created.
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            char resolved[PATH_MAX];
            // realpath follows the whole chain of links. A dangling link fails here with its
            // errno.
            if (!::realpath(path.c_str(), resolved))
                return refuse(failure(errno));
            target = resolved;
            if (::stat(target.c_str(), &info) != 0)
                return refuse(failure(errno));
        }
        exists = true;
        if (!S_ISREG(info.st_mode))
            return refuse(notRegular(info));
        // A write-protected file stays protected, even for root.
        if ((info.st_mode & 0222) == 0)
            return refuse({FileFault::kReadOnly, EACCES});
        // access checks the real user's rights, after the write-bit test has already refused files
        // that no one may write.
        if (::access(target.c_str(), W_OK) != 0)
            return refuse(failure(errno));
    }
    // The temporary file is created in the target's folder and renamed within it, so the folder
    // must exist and be writable and searchable.
    const std::string directory = directoryOf(target);
    struct stat dirInfo {};
    if (::stat(directory.c_str(), &dirInfo) != 0)
        return refuse(failure(errno));
    if (!S_ISDIR(dirInfo.st_mode))
        return refuse(failure(ENOTDIR));
    if ((dirInfo.st_mode & 0222) == 0)
        return refuse(failure(EACCES));
    if (::access(directory.c_str(), W_OK | X_OK) != 0)
        return refuse(failure(errno));

    const auto slash = target.find_last_of('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Builds a hidden name beside the target, e.g. "/home/u/.deck.txt.saving-XXXXXX". The root
    // folder drops its own slash so the name never starts with "//".
    std::string temporary = (directory == "/" ? std::string() : directory) + "/." + name + ".saving-XXXXXX";
    // mkostemp fills in the six letters and creates the file exclusively, so two saves never share
    // a temporary file.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return refuse(failure(errno));
    file.handle_ = fd;
    file.temporary_ = std::move(temporary);
    file.target_ = std::move(target);
    file.directory_ = directory;
    file.targetExists_ = exists;
    // An existing file keeps its permission bits, including setuid, setgid and sticky (07777). A
    // new file gets what the umask would give a plain create.
    file.mode_ = exists ? (info.st_mode & 07777) : defaultFileMode();
    file.owner_ = info.st_uid;
    file.group_ = info.st_gid;
    return file;
}

// Writing is refused with EBADF when nothing is open. After a failed write, the stored failure is
// returned without writing again.
FileStatus ReplacementFile::write(std::string_view bytes)
{
    if (!isOpen() || !status_.ok())
        return status_.ok() ? failure(EBADF) : status_;
    status_ = writeAll(static_cast<int>(handle_), bytes);
    return status_;
}

FileStatus ReplacementFile::commit()
{
    if (!isOpen())
        return status_.ok() ? failure(EBADF) : status_;
    const int fd = static_cast<int>(handle_);
    // The order matters. Permissions and owner are set on the temporary file first. It is then
    // flushed and closed, and renamed only if all of that succeeded, so the target is never
    // replaced by data that might not be on disk. An error from close also counts.
    FileStatus status = status_;
    if (status.ok()) {
        if (::fchmod(fd, static_cast<mode_t>(mode_)) != 0)
            status = failure(errno);
        else if (targetExists_ && (owner_ != ::geteuid() || group_ != ::getegid()))
            (void)!::fchown(fd, owner_, group_); // best effort: only root can give files away
    }
    if (status.ok() && ::fsync(fd) != 0)
        status = failure(errno);
    if (::close(fd) != 0 && status.ok())
        status = failure(errno);
    // The handle is marked closed before the rename, so abandon and the destructor never close the
    // descriptor a second time.
    handle_ = kClosed;
    if (status.ok() && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        status = failure(errno);
    status_ = status;
    if (!status.ok()) {
        ::unlink(temporary_.c_str());
        return status;
    }
    // Flushing the folder makes the rename itself durable. Its failure is ignored because the
    // target has already been replaced.
    const int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

void ReplacementFile::removeLeftovers(const std::string& path)
{
    const std::string directory = directoryOf(path);
    // The prefix matches the temporary names that begin builds. The length check accepts exactly
    // six letters after it. A path without a slash uses the whole path as the name (npos + 1 is
    // 0).
    const std::string prefix = "." + path.substr(path.find_last_of('/') + 1) + ".saving-";
    DIR* folder = ::opendir(directory.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kUniqueLength || !name.starts_with(prefix))
            continue;
        const std::string leftover = (directory == "/" ? std::string() : directory) + "/" + std::string(name);
        struct stat info {};
        // lstat together with S_ISREG leaves alone a link or folder that happens to match the
        // name.
        if (::lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(leftover.c_str());
    }
    ::closedir(folder);
}

void ReplacementFile::abandon()
{
    // This does nothing once closed, so the destructor after a commit or an earlier abandon
    // touches nothing.
    if (!isOpen())
        return;
    ::close(static_cast<int>(handle_));
    ::unlink(temporary_.c_str());
    handle_ = kClosed;
}

void InputFile::close()
{
    // Standard input is not owned, so it is only forgotten, not closed.
    if (isOpen() && ownsHandle_)
        ::close(static_cast<int>(handle_));
    handle_ = kClosed;
}

InputFile InputFile::open(const std::string& path)
{
    InputFile file;
    if (path.empty()) {
        file.status_ = failure(ENOENT);
        return file;
    }
    // These are the checks readFileBytes makes, but the descriptor is kept open and the size
    // recorded.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.status_ = failure(errno);
        return file;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.status_ = failure(errno);
        ::close(fd);
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.status_ = notRegular(info);
        ::close(fd);
        return file;
    }
    file.handle_ = fd;
    file.size_ = static_cast<std::uint64_t>(info.st_size);
    return file;
}

InputFile InputFile::standardInput()
{
    InputFile file;
    file.handle_ = STDIN_FILENO;
    file.ownsHandle_ = false;
    return file;
}

// Returns 0 once status_ holds a failure. A read may return fewer bytes than asked without
// reaching the end. EINTR is retried.
std::size_t InputFile::read(char* buffer, std::size_t size)
{
    if (!isOpen() || !status_.ok())
        return 0;
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            status_ = failure(errno);
            return 0;
        }
    }
}

// pread leaves the descriptor's offset alone, so these calls never disturb read()'s position, and
// concurrent calls on one descriptor do not race on it.
std::size_t InputFile::readAt(std::uint64_t offset, char* buffer, std::size_t size, FileStatus& status) const
{
    if (!isOpen()) {
        status = failure(EBADF);
        return 0;
    }
    for (;;) {
        const ssize_t got = ::pread(static_cast<int>(handle_), buffer, size, static_cast<off_t>(offset));
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            status = failure(errno);
            return 0;
        }
    }
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// lstat does not follow links, so a dangling link still counts as something at the path.
bool pathExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

std::string absolutePath(const std::string& path)
{
    // Names are bytes here, so the library's paths carry them unchanged.
    std::error_code error;
    // The path is made absolute against the working folder, and lexically_normal removes "." and
    // ".." as text, without resolving links.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string systemErrorText(int systemCode) { return std::strerror(systemCode); }

FileBytes readStandardInput()
{
    FileBytes result;
    std::string bytes;
    result.status = readAll(STDIN_FILENO, bytes);
    if (result.status.ok())
        result.bytes = std::move(bytes);
    return result;
}

FileStatus writeStandardOutput(std::string_view bytes) { return writeAll(STDOUT_FILENO, bytes); }

// On POSIX a console takes UTF-8 bytes as they are.
FileStatus writeStandardText(std::string_view utf8) { return writeStandardOutput(utf8); }

std::string executablePath()
{
    char buffer[PATH_MAX];
    // readlink does not add a terminator, so the returned length bounds the string. Failure gives
    // an empty path.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string executableDirectory()
{
    // An empty or slash-free path gives ".".
    const std::string path = executablePath();
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    std::string joined(directory);
    // A separator is added only when missing, so "/a/" and "b" give "/a/b".
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

std::string userSettingsDirectory()
{
    // XDG's rule for the user's configuration folder: a relative
    // XDG_CONFIG_HOME is ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return joinPath(config, "Galewright");
    // When HOME is unset or relative, the password database's home folder is used instead.
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const struct passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (!home || home[0] != '/')
        return {};
    return joinPath(joinPath(home, ".config"), "Galewright");
}

bool isWritableDirectory(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    // The rule of ReplacementFile::begin: no write bit refuses the superuser too.
    if ((info.st_mode & 0222) == 0)
        return false;
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool makeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    // Starting the search at 1 skips the leading slash. "/a/b" makes "/a", then "/a/b". EEXIST is
    // tolerated, so the final isDirectory check catches a part that exists but is a file.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // Per-user settings are the user's alone: folders made for them are
        // readable by their owner only, as XDG asks.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    return isDirectory(path);
}

std::optional<std::vector<std::string>> programArguments(int argc, char** argv)
{
    // Drops argv[0]. std::min keeps argc 0 from indexing past argv and gives an empty list.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

// POSIX hands over arguments already split, so there is no line to give.
std::optional<std::string> rawCommandLine() { return std::nullopt; }

// Not QProcess::startDetached: it takes the arguments as QString, and a deck
// path is bytes. A GBK file name under a UTF-8 locale (a deck copied from a
// Windows machine) does not survive QFile::decodeName/encodeName: its bytes
// become U+FFFD and the new window would open another name. Here the bytes
// reach execv unchanged. The new process gets its own session and is not our
// child.
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    // Everything the child needs is built before fork: after it, only calls
    // that are safe in a copy of a threaded process may run.
    std::vector<std::string> texts;
    // The arguments are copied so that execv can be given non-const char pointers.
    texts.reserve(arguments.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (close-on-exec).
    int report[2];
    // Close-on-exec means a successful exec closes the grandchild's write end, which the parent
    // sees as end of file.
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    // Double fork: the child starts a new session, forks the program and exits at once (1 if that
    // fork failed), so the parent reaps it quickly and the grandchild is never our child.
    if (child == 0) {
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 1 : 0);
        ::execv(argv[0], argv.data());
        const int error = errno;
        // On a failed exec the grandchild sends its errno up the pipe and leaves with _exit, which
        // skips this process's exit handlers.
        [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    // The wait covers only the short-lived middle process, not the program; EINTR is retried.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    pollfd waiting{report[0], POLLIN, 0};
    // A successful exec closes the pipe, and poll returns with end of file, so the read gets 0
    // bytes and `started` stays true. A full errno means exec failed. A timeout also leaves
    // `started` true.
    if (started && ::poll(&waiting, 1, kStartWaitMilliseconds) > 0) {
        int error = 0;
        if (::read(report[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error))
            started = false;
    }
    ::close(report[0]);
    return started;
}

} // namespace galewright
