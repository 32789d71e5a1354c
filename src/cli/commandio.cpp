#include "commandio.h"

#include "standardstreams.h"

#include <cstdio>

namespace galewright {

DeckLoadResult loadCommandInput(DeckTable& table, const std::string& file)
{
    if (file == "-")
        return loadDeckBytes(table, readStandardInput());
    return loadDeckFile(table, file);
}

std::string describeFileStatus(const FileStatus& status)
{
    switch (status.fault) {
    case FileFault::kNone:
        return {};
    case FileFault::kIsDirectory:
        return "is a directory";
    case FileFault::kNotRegularFile:
        return "not a regular file";
    default:
        return status.systemCode != 0 ? systemErrorText(status.systemCode) : std::string("failed");
    }
}

void printProblem(const std::string& line) { std::fprintf(stderr, "galewright-deck: %s\n", line.c_str()); }

} // namespace galewright
