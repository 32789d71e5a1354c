#pragma once

#include <string>
#include <vector>

namespace galewright {

// galewright-deck check (options of checkCommandSynopsis) FILE...: reads each FILE as the editor opens a deck, runs the editor's check
// without stopping and prints one record per violation, in the order the
// editor would report them, as UTF-8. Returns 0 when no file has a
// violation, 1 when some file has, 2 when a file cannot be read or is not wholly loaded (a zero byte before its
// end, text after field 45: named on standard error after checking the rest), or the
// arguments are wrong (the other files are still checked).
int runCheckCommand(const std::vector<std::string>& arguments);

// "galewright-deck check [--settings DIR] ...": the command's synopsis, for
// its own usage and the program's.
const char* checkCommandSynopsis();

} // namespace galewright
