#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace galewright {

// A path as the program holds it (the bytes it was given on its command line
// or read back from settings) as window text, which is also the name Qt's
// file classes take. The bytes are what the platform layer's file calls
// receive: GBK on Windows, which that layer widens; the system's own
// file-name bytes elsewhere.
QString pathText(std::string_view path);

// A path chosen in the window as those bytes. Nothing on Windows when the
// name holds a character that GBK has no code for: no file call of the
// program could reach that file.
std::optional<std::string> pathBytes(const QString& path);

// The box text that refuses such a path, naming its first character that
// GBK lacks.
QString unreachablePathMessage(const QString& path);

} // namespace galewright
