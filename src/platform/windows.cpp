// The platform seam on Windows, its files: every file-system call of the
// Qt-free layers is here (the program's streams, arguments and processes
// are in windowsprogram.cpp). Paths are the deck's GBK bytes; they are
// widened through the codec's table (GBK -> UTF-8 -> UTF-16) and the
// wide-character functions are called, never the ANSI ones, whose code page
// may not be 936.

#include "inputfile.h"
#include "replacementfile.h"
#include "wholefile.h"

#include "gbkcodec.h"
#include "windowscalls.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <random>
#include <utility>

namespace galewright {

// ---- Text: GBK bytes <-> UTF-16 ----------------------------------------

std::wstring utf8ToWide(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string wideToUtf8(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                             nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr,
                          nullptr);
    return utf8;
}

std::wstring widen(std::string_view gbk) { return utf8ToWide(GbkCodec::toUtf8(gbk)); }

// Windows takes "/" for "\\" in most calls but not in all of them
// (ReplaceFileW under Wine refuses it): paths get the system's separator.
std::wstring widenPath(std::string_view gbk)
{
    std::wstring path = widen(gbk);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

// Nothing when a character has no GBK form.
std::optional<std::string> narrow(std::wstring_view wide) { return GbkCodec::fromUtf8(wideToUtf8(wide)); }

// ---- Faults ------------------------------------------------------------

FileStatus failure(DWORD code)
{
    const int systemCode = static_cast<int>(code);
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return {FileFault::kNotFound, systemCode};
    case ERROR_ACCESS_DENIED:
        return {FileFault::kPermissionDenied, systemCode};
    case ERROR_WRITE_PROTECT:
        return {FileFault::kReadOnly, systemCode};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_USER_MAPPED_FILE:
        return {FileFault::kInUse, systemCode};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {FileFault::kDiskFull, systemCode};
    case ERROR_FILE_TOO_LARGE:
        return {FileFault::kTooLarge, systemCode};
    default:
        return {FileFault::kOther, systemCode};
    }
}

FileStatus lastFailure() { return failure(::GetLastError()); }

// Another program holds the file open without sharing it.
static bool heldByAnother(DWORD error) { return failure(error).fault == FileFault::kInUse; }

// A viewer, a virus scanner or an indexer that has the file open usually
// lets go within moments: a call refused for that is tried again for about
// a second. Returns ERROR_SUCCESS or the last error.
constexpr int kInUseRetries = 10;
constexpr DWORD kInUseWaitMilliseconds = 100;

template <typename Call>
DWORD retryWhileHeld(Call call)
{
    for (int attempt = 0;; ++attempt) {
        if (call())
            return ERROR_SUCCESS;
        const DWORD error = ::GetLastError();
        if (!heldByAnother(error) || attempt == kInUseRetries)
            return error;
        ::Sleep(kInUseWaitMilliseconds);
    }
}

// The temporary file of a save that failed goes, whatever the failure did
// to it: ReplaceFileW may have given it the target's attributes (read-only
// among them), and a scanner may hold it for a moment.
static void removeTemporary(const std::wstring& path)
{
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    retryWhileHeld([&] { return ::DeleteFileW(path.c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND; });
}

// Closes the handle when it goes out of scope, so that no file stays open
// after a read or a save: Windows cannot replace a file that is open.
struct HandleCloser {
    void operator()(HANDLE handle) const
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

static FileHandle ownHandle(HANDLE handle) { return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle); }

// ---- Reading and writing handles ---------------------------------------

constexpr DWORD kChunk = 1 << 20;

FileStatus writeAll(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD size = bytes.size() < kChunk ? static_cast<DWORD>(bytes.size()) : kChunk;
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data(), size, &written, nullptr))
            return lastFailure();
        bytes.remove_prefix(written);
    }
    return {};
}

// Reads to the end into `bytes`, which may already be sized to the expected
// length; the file may grow while it is read. A closed pipe is the end.
FileStatus readAll(HANDLE handle, std::string& bytes)
{
    std::size_t filled = 0;
    try {
        for (;;) {
            if (filled == bytes.size())
                bytes.resize(bytes.size() + 65536);
            const std::size_t room = bytes.size() - filled;
            DWORD got = 0;
            if (!::ReadFile(handle, bytes.data() + filled, room < kChunk ? static_cast<DWORD>(room) : kChunk, &got,
                            nullptr)) {
                const DWORD error = ::GetLastError();
                if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                    break;
                return failure(error);
            }
            if (got == 0)
                break;
            filled += got;
        }
    } catch (const std::bad_alloc&) {
        return failure(ERROR_NOT_ENOUGH_MEMORY);
    }
    bytes.resize(filled);
    return {};
}

namespace {

// ---- Paths -------------------------------------------------------------

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring directoryOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        // "C:name" is relative to the drive's current folder.
        if (path.size() >= 2 && path[1] == L':')
            return path.substr(0, 2);
        return L".";
    }
    if (slash == 0 || (slash == 2 && path[1] == L':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::wstring nameOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The file that a symbolic link names, so that a save writes through the
// link and the link stays.
std::optional<std::wstring> finalPath(const std::wstring& path)
{
    const FileHandle file = ownHandle(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return std::nullopt;
    std::wstring resolved(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.get(), resolved.data(),
                                                         static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return std::nullopt;
        if (length < resolved.size()) {
            resolved.resize(length);
            return resolved;
        }
        resolved.resize(length + 1);
    }
}

std::wstring joinWide(const std::wstring& directory, const std::wstring& name)
{
    std::wstring joined = directory;
    if (!joined.empty() && !isSeparator(joined.back()) && joined.back() != L':')
        joined += L'\\';
    return joined + name;
}

constexpr std::size_t kUniqueLength = 6;

std::wstring temporaryBeside(const std::wstring& directory, const std::wstring& name)
{
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring suffix;
    for (std::size_t i = 0; i < kUniqueLength; ++i)
        suffix += kLetters[generator() % (sizeof kLetters / sizeof kLetters[0] - 1)];
    return joinWide(directory, L"." + name + L".saving-" + suffix);
}

} // namespace

// ---- Whole files -------------------------------------------------------

FileBytes readFileBytes(const std::string& path)
{
    FileBytes result;
    if (path.empty()) {
        result.status = failure(ERROR_FILE_NOT_FOUND);
        return result;
    }
    const std::wstring wide = widenPath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        result.status = {FileFault::kIsDirectory, static_cast<int>(ERROR_DIRECTORY)};
        return result;
    }
    // Others may go on reading, writing or replacing the file meanwhile, as
    // they may on Linux; the handle is closed before this returns.
    const FileHandle file = ownHandle(::CreateFileW(wide.c_str(), GENERIC_READ,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) {
        result.status = lastFailure();
        return result;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        result.status = {FileFault::kNotRegularFile, 0};
        return result;
    }
    LARGE_INTEGER size{};
    std::string bytes;
    try {
        if (::GetFileSizeEx(file.get(), &size))
            bytes.resize(static_cast<std::size_t>(size.QuadPart));
        result.status = readAll(file.get(), bytes);
    } catch (const std::bad_alloc&) {
        result.status = failure(ERROR_NOT_ENOUGH_MEMORY);
    }
    if (result.status.ok())
        result.bytes = std::move(bytes);
    return result;
}

// ---- Files written piece by piece --------------------------------------
// The header keeps byte strings: the wide paths are held as UTF-8, which
// carries every UTF-16 path there and back.

ReplacementFile ReplacementFile::begin(const std::string& path)
{
    ReplacementFile result;
    const auto refuse = [&result](FileStatus status) {
        result.status_ = status;
        return std::move(result);
    };
    if (path.empty())
        return refuse(failure(ERROR_FILE_NOT_FOUND));
    std::wstring target = widenPath(path);
    DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            const auto resolved = finalPath(target);
            if (!resolved)
                return refuse(lastFailure());
            target = *resolved;
            attributes = ::GetFileAttributesW(target.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES)
                return refuse(lastFailure());
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return refuse({FileFault::kIsDirectory, static_cast<int>(ERROR_DIRECTORY)});
        if (attributes & FILE_ATTRIBUTE_DEVICE)
            return refuse({FileFault::kNotRegularFile, 0});
        // The read-only attribute refuses a save, as a file without write
        // permission does on Linux; ReplaceFileW would carry it over anyway.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return refuse({FileFault::kReadOnly, static_cast<int>(ERROR_ACCESS_DENIED)});
    } else {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return refuse(failure(error));
    }
    const std::wstring directory = directoryOf(target);
    const DWORD directoryAttributes = ::GetFileAttributesW(directory.c_str());
    if (directoryAttributes == INVALID_FILE_ATTRIBUTES)
        return refuse(lastFailure());
    if (!(directoryAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return refuse(failure(ERROR_PATH_NOT_FOUND));

    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryBeside(directory, nameOf(target));
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (file == INVALID_HANDLE_VALUE)
        return refuse(lastFailure());
    result.handle_ = reinterpret_cast<std::intptr_t>(file);
    result.temporary_ = wideToUtf8(temporary);
    result.target_ = wideToUtf8(target);
    result.directory_ = wideToUtf8(directory);
    result.targetExists_ = exists;
    result.mode_ = exists ? attributes : 0;
    return result;
}

FileStatus ReplacementFile::write(std::string_view bytes)
{
    if (!isOpen() || !status_.ok())
        return status_.ok() ? failure(ERROR_INVALID_HANDLE) : status_;
    status_ = writeAll(reinterpret_cast<HANDLE>(handle_), bytes);
    return status_;
}

FileStatus ReplacementFile::commit()
{
    if (!isOpen())
        return status_.ok() ? failure(ERROR_INVALID_HANDLE) : status_;
    const HANDLE file = reinterpret_cast<HANDLE>(std::exchange(handle_, kClosed));
    FileStatus status = status_;
    if (status.ok() && !::FlushFileBuffers(file))
        status = lastFailure();
    if (!::CloseHandle(file) && status.ok())
        status = lastFailure();
    const std::wstring temporary = utf8ToWide(temporary_);
    const std::wstring target = utf8ToWide(target_);
    if (status.ok()) {
        const auto moveIntoPlace = [&] {
            return ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        };
        const auto exists = [](const std::wstring& path) {
            return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        };
        DWORD error = ERROR_SUCCESS;
        if (targetExists_) {
            // ReplaceFileW keeps the old file's attributes, security and
            // creation time. The old file goes aside under a name of ours
            // while it is replaced: without one, ReplaceFileW may make its
            // own temporary file beside it (Wine's "rfXXXX.tmp") and leave it
            // there when it fails.
            const std::wstring aside = temporaryBeside(directoryOf(target), nameOf(target));
            error = retryWhileHeld([&] {
                return ::ReplaceFileW(target.c_str(), temporary.c_str(), aside.c_str(),
                                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
            });
            // The old file moved aside but the new one not into its place:
            // finish the move, or else put the old file back.
            if (error != ERROR_SUCCESS && !exists(target) && exists(aside)) {
                if (retryWhileHeld(moveIntoPlace) == ERROR_SUCCESS)
                    error = ERROR_SUCCESS;
                else
                    ::MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
            }
            // Never the only copy of the old file.
            if (exists(target))
                removeTemporary(aside);
        } else {
            error = retryWhileHeld(moveIntoPlace);
        }
        const bool moved = error == ERROR_SUCCESS;
        if (!moved)
            status = failure(error);
        // Wine's ReplaceFileW does not carry the attributes over: set them
        // again (on Windows they are already there).
        constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        const DWORD attributes = mode_;
        if (moved && targetExists_ && (attributes & kKept) != (::GetFileAttributesW(target.c_str()) & kKept))
            ::SetFileAttributesW(target.c_str(), attributes & (kKept | FILE_ATTRIBUTE_NORMAL));
    }
    status_ = status;
    if (!status.ok())
        removeTemporary(temporary);
    return status;
}

void ReplacementFile::removeLeftovers(const std::string& path)
{
    const std::wstring target = widenPath(path);
    const std::wstring directory = directoryOf(target);
    const std::wstring prefix = L"." + nameOf(target) + L".saving-";
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(joinWide(directory, prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring_view name = found.cFileName;
        if (name.size() == prefix.size() + kUniqueLength && name.starts_with(prefix) &&
            !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
            removeTemporary(joinWide(directory, std::wstring(name)));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

void ReplacementFile::abandon()
{
    if (!isOpen())
        return;
    ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, kClosed)));
    removeTemporary(utf8ToWide(temporary_));
}

// ---- Files read piece by piece -----------------------------------------

void InputFile::close()
{
    if (isOpen() && ownsHandle_)
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kClosed;
}

InputFile InputFile::open(const std::string& path)
{
    InputFile file;
    if (path.empty()) {
        file.status_ = failure(ERROR_FILE_NOT_FOUND);
        return file;
    }
    const std::wstring wide = widenPath(path);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        file.status_ = {FileFault::kIsDirectory, static_cast<int>(ERROR_DIRECTORY)};
        return file;
    }
    // Others may go on reading, writing or replacing the file meanwhile, as
    // they may on Linux; the handle goes with the object, once read.
    FileHandle handle = ownHandle(::CreateFileW(wide.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle) {
        file.status_ = lastFailure();
        return file;
    }
    if (::GetFileType(handle.get()) != FILE_TYPE_DISK) {
        file.status_ = {FileFault::kNotRegularFile, 0};
        return file;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle.get(), &size)) {
        file.status_ = lastFailure();
        return file;
    }
    file.size_ = static_cast<std::uint64_t>(size.QuadPart);
    file.handle_ = reinterpret_cast<std::intptr_t>(handle.release());
    return file;
}

InputFile InputFile::standardInput()
{
    InputFile file;
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    // No standard input reads as empty, as readStandardInput has it.
    if (input != nullptr && input != INVALID_HANDLE_VALUE)
        file.handle_ = reinterpret_cast<std::intptr_t>(input);
    file.ownsHandle_ = false;
    return file;
}

namespace {

// ReadFile from `offset` on a file, from where it stands on a pipe; the end,
// a closed pipe included, is 0 bytes.
std::size_t readHandle(HANDLE handle, const std::uint64_t* offset, char* buffer, std::size_t size, FileStatus& status)
{
    OVERLAPPED at{};
    if (offset) {
        at.Offset = static_cast<DWORD>(*offset & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(*offset >> 32);
    }
    DWORD got = 0;
    if (!::ReadFile(handle, buffer, size < kChunk * 16 ? static_cast<DWORD>(size) : kChunk * 16, &got,
                    offset ? &at : nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF)
            status = failure(error);
        return 0;
    }
    return got;
}

} // namespace

std::size_t InputFile::read(char* buffer, std::size_t size)
{
    if (!status_.ok())
        return 0;
    if (!isOpen())
        return 0; // standard input that is not there
    // A file keeps its own position: positioned reads move the handle's.
    const std::size_t got = readHandle(reinterpret_cast<HANDLE>(handle_), ownsHandle_ ? &position_ : nullptr,
                                       buffer, size, status_);
    position_ += got;
    return got;
}

std::size_t InputFile::readAt(std::uint64_t offset, char* buffer, std::size_t size, FileStatus& status) const
{
    if (!isOpen()) {
        status = failure(ERROR_INVALID_HANDLE);
        return 0;
    }
    return readHandle(reinterpret_cast<HANDLE>(handle_), &offset, buffer, size, status);
}

bool isDirectory(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(widenPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isRegularFile(const std::string& path)
{
    if (path.empty())
        return false;
    const DWORD attributes = ::GetFileAttributesW(widenPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool pathExists(const std::string& path)
{
    return !path.empty() && ::GetFileAttributesW(widenPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string absolutePath(const std::string& path)
{
    const std::wstring wide = widenPath(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return path;
        if (length < full.size()) {
            full.resize(length);
            return narrow(full).value_or(path);
        }
        full.resize(length);
    }
}

// UTF-8, as the command line's other texts; no line end, no final stop.
std::string systemErrorText(int systemCode)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(systemCode), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&buffer),
        0, nullptr);
    if (length == 0 || !buffer)
        return "system error " + std::to_string(systemCode);
    std::wstring text(buffer, length);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return wideToUtf8(text);
}

} // namespace galewright
