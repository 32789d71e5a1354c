#pragma once

#include <QString>

#include <string>

namespace galewright {

// A path as the program holds it (the bytes it was given) as window text,
// and as the name Qt's file classes take: the system's file-name encoding.
QString pathText(const std::string& path);

} // namespace galewright
