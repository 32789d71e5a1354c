/*
 * Turns file statuses and load losses into English messages through the shared wording library,
 * and writes problems and usage to standard error for all commands.
 */
#include "commandio.h"

#include "filefaultwording.h"

#include <cstdio>

namespace galewright {

std::string describeFileStatus(const FileStatus& status)
{
    return FileFaultWording::reason(status, Language::English);
}

std::vector<std::string> describeLosses(const DeckLoadResult& loaded, const std::string& consequence)
{
    std::vector<std::string> losses = FileFaultWording::losses(loaded, Language::English);
    // Example: a loss "x" with the consequence "were not read" becomes "x were not read".
    for (std::string& loss : losses)
        loss += ' ' + consequence;
    return losses;
}

void printProblem(const std::string& line) { std::fprintf(stderr, "galewright-deck: %s\n", line.c_str()); }

int wrongArguments(const std::string& problem, const std::string& usage)
{
    printProblem(problem);
    std::fputs(usage.c_str(), stderr);
    return 2;
}

} // namespace galewright
