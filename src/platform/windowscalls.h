#pragma once

// What the two halves of the Windows platform seam (windows.cpp,
// windowsprogram.cpp) share: texts between GBK and UTF-16, the system's
// faults as the program's, whole reads and writes of a handle.

#include "wholefile.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace galewright {

std::wstring utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::wstring_view wide);
// GBK bytes as UTF-16.
std::wstring widen(std::string_view gbk);
// A GBK path as UTF-16, with the system's separator.
std::wstring widenPath(std::string_view gbk);
// Nothing when a character has no GBK form.
std::optional<std::string> narrow(std::wstring_view wide);

FileStatus failure(DWORD code);
FileStatus lastFailure();

FileStatus writeAll(HANDLE handle, std::string_view bytes);
// Reads to the end into `bytes`; a closed pipe is the end.
FileStatus readAll(HANDLE handle, std::string& bytes);

} // namespace galewright
