// The platform seam on Windows, the program itself: its standard streams,
// where it lives, its arguments, the user's settings folder and the
// processes it starts. Texts are GBK bytes, widened as in windows.cpp.

#include "detachedprocess.h"
#include "programarguments.h"
#include "settingsdirectory.h"
#include "standardstreams.h"
#include "wholefile.h"

#include "gbkcodec.h"
#include "windowscalls.h"

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace galewright {

// ---- Standard streams --------------------------------------------------

FileBytes readStandardInput()
{
    FileBytes result;
    std::string bytes;
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        result.bytes = std::string(); // no standard input reads as empty
        return result;
    }
    result.status = readAll(input, bytes);
    if (result.status.ok())
        result.bytes = std::move(bytes);
    return result;
}

// WriteFile on the handle: the C library's text mode, which would turn LF
// into CR LF, is not in the way.
FileStatus writeStandardOutput(std::string_view bytes)
{
    std::fflush(stdout);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return failure(ERROR_INVALID_HANDLE);
    return writeAll(output, bytes);
}

namespace {

// How many of the bytes end on a character's boundary: all but a last
// character cut short, which the next piece of text completes.
std::size_t completeUtf8Length(std::string_view utf8)
{
    std::size_t lead = utf8.size();
    // A sequence is at most four bytes: its lead is among the last four.
    for (std::size_t back = 1; back <= 4 && back <= utf8.size(); ++back) {
        const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            lead = utf8.size() - back;
            break;
        }
    }
    if (lead == utf8.size())
        return utf8.size();
    const auto byte = static_cast<unsigned char>(utf8[lead]);
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return lead + length > utf8.size() ? lead : utf8.size();
}

FileStatus writeConsole(HANDLE console, std::string_view utf8)
{
    static std::string carried;
    carried.append(utf8);
    const std::size_t complete = completeUtf8Length(carried);
    const std::wstring wide = utf8ToWide(std::string_view(carried).substr(0, complete));
    carried.erase(0, complete);
    constexpr std::size_t kConsoleChunk = 8192;
    for (std::size_t done = 0; done < wide.size();) {
        const DWORD size = static_cast<DWORD>(std::min(wide.size() - done, kConsoleChunk));
        DWORD written = 0;
        if (!::WriteConsoleW(console, wide.data() + done, size, &written, nullptr) || written == 0)
            return lastFailure();
        done += written;
    }
    return {};
}

} // namespace

FileStatus writeStandardText(std::string_view utf8)
{
    std::fflush(stdout);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return failure(ERROR_INVALID_HANDLE);
    DWORD mode = 0;
    if (::GetConsoleMode(output, &mode))
        return writeConsole(output, utf8);
    return writeAll(output, utf8);
}

// ---- The executable ----------------------------------------------------

std::string executablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // A folder whose name GBK cannot write cannot be reached through GBK
    // bytes either: the settings files then read as missing.
    return narrow(path).value_or(std::string());
}

std::string executableDirectory()
{
    const std::string path = executablePath();
    const auto slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return ".";
    return slash == 0 || (slash == 2 && path[1] == ':') ? path.substr(0, slash + 1) : path.substr(0, slash);
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    // The second byte of a GBK character may be 0x5C, the backslash: look at
    // whole characters for the trailing separator.
    std::string joined(directory);
    bool endsInSeparator = false;
    for (std::size_t i = 0; i < joined.size();) {
        const auto byte = static_cast<unsigned char>(joined[i]);
        endsInSeparator = byte == '\\' || byte == '/';
        i += byte >= 0x81 && byte <= 0xFE && i + 1 < joined.size() ? 2 : 1;
    }
    if (!endsInSeparator)
        joined += '\\';
    joined += name;
    return joined;
}

// ---- Arguments and processes -------------------------------------------

std::optional<std::vector<std::string>> programArguments(int, char**)
{
    // Deck bytes go out as they are: no LF becomes CR LF on any stream,
    // the messages on standard error included (a script reads them too).
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                               &::LocalFree);
    std::vector<std::string> arguments;
    if (!wide)
        return arguments;
    for (int i = 1; i < count; ++i) {
        auto argument = narrow(wide.get()[i]);
        if (!argument)
            return std::nullopt;
        arguments.push_back(std::move(*argument));
    }
    return arguments;
}

std::string userSettingsDirectory()
{
    DWORD size = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0)
        return {};
    std::wstring folder(size, L'\0');
    size = ::GetEnvironmentVariableW(L"APPDATA", folder.data(), size);
    if (size == 0 || size >= folder.size())
        return {};
    folder.resize(size);
    const std::optional<std::string> gbk = narrow(folder);
    return gbk ? joinPath(*gbk, "Galewright") : std::string();
}

bool isWritableDirectory(const std::string& path)
{
    const std::wstring folder = widenPath(path);
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (path.empty() || attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Access lists, not attributes, decide here (a folder's read-only
    // attribute does not stop writes): a file made and dropped at once asks
    // the system itself.
    std::wstring probe = folder;
    if (!probe.empty() && probe.back() != L'\\' && probe.back() != L'/')
        probe += L'\\';
    probe += L".galewright-probe-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE handle = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}

bool makeDirectories(const std::string& path)
{
    // Split the wide path: a GBK character's second byte may be a backslash.
    const std::wstring folder = widenPath(path);
    if (folder.empty())
        return false;
    for (std::size_t at = folder.find_first_of(L"\\/", 1); ; at = folder.find_first_of(L"\\/", at + 1)) {
        const std::wstring part = folder.substr(0, at);
        // "C:" and "\\server\share" are no folders to make.
        if (!part.empty() && part.back() != L':' && part.find_first_not_of(L"\\/") != std::wstring::npos &&
            !::CreateDirectoryW(part.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS &&
            ::GetLastError() != ERROR_ACCESS_DENIED)
            return false;
        if (at == std::wstring::npos)
            break;
    }
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::string> rawCommandLine() { return GbkCodec::fromUtf8Lossy(wideToUtf8(::GetCommandLineW())); }

bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    // Each argument in double quotes, as the editor's own splitting rule
    // reads them (a file name holds no double quote).
    std::string line = "\"" + program + "\"";
    for (const std::string& argument : arguments)
        line += " \"" + argument + "\"";
    const std::wstring application = widenPath(program);
    std::wstring commandLine = widen(line);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup,
                          &process))
        return false;
    ::WaitForInputIdle(process.hProcess, 1000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return true;
}

} // namespace galewright
