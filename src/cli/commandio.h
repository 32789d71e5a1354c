#pragma once

#include "deckloadresult.h"
#include "wholefile.h"

#include <string>
#include <vector>

namespace galewright {

// What the commands share for their input and their messages.

// The reason of a failed read or write for a message, in the system's words
// where the system gave some.
std::string describeFileStatus(const FileStatus& status);

// What a load left out of the table, one sentence each, each ending with
// `consequence` ("would be lost", "were not checked").
std::vector<std::string> describeLosses(const DeckLoadResult& loaded, const std::string& consequence);

// "galewright-deck: " + line on standard error.
void printProblem(const std::string& line);

} // namespace galewright
