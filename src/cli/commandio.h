#pragma once

#include "deckreader.h"
#include "decktable.h"
#include "wholefile.h"

#include <string>

namespace galewright {

// What the commands share for their input and their messages.

// "-" is standard input, anything else a file read as the editor reads it.
DeckLoadResult loadCommandInput(DeckTable& table, const std::string& file);

// The reason of a failed read or write for a message, in the system's words
// where the system gave some.
std::string describeFileStatus(const FileStatus& status);

// "galewright-deck: " + line on standard error.
void printProblem(const std::string& line);

} // namespace galewright
