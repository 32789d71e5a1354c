#pragma once

#include <string>
#include <vector>

namespace galewright {

// galewright-deck format [--settings DIR] [--check] FILE [-o OUT]: reads FILE
// as the editor opens a deck and writes the bytes the editor's save writes,
// to OUT (atomically) or to standard output ("-" for either: standard input
// or output). Refuses, writing nothing, settings whose Byte.set does not give
// every padded column its width. With --check it writes nothing and says
// whether formatting would change FILE (exit 1 and the first line it would
// change) or not (exit 0). Returns the exit status.
int runFormatCommand(const std::vector<std::string>& arguments);

// "galewright-deck format [--settings DIR] ...": the command's synopsis, for
// its own usage and the program's.
const char* formatCommandSynopsis();

} // namespace galewright
