#pragma once

#include "deckloadresult.h"
#include "wholefile.h"

#include <string>
#include <vector>

namespace galewright {

// What the commands share for their input and their messages. The command
// line speaks English: the words it shares with the window come from the
// wording library in that language.

// The reason of a failed read or write for a message.
std::string describeFileStatus(const FileStatus& status);

// What a load left out of the table, one sentence each, each ending with
// `consequence` ("would be lost", "was not checked").
std::vector<std::string> describeLosses(const DeckLoadResult& loaded, const std::string& consequence);

// "galewright-deck: " + line on standard error.
void printProblem(const std::string& line);

// What was wrong with the arguments, then the usage, on standard error;
// returns the exit status that says so (2).
int wrongArguments(const std::string& problem, const std::string& usage);

} // namespace galewright
