#include "commandio.h"

#include "textrules.h"

#include <cstdio>

namespace galewright {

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

std::vector<std::string> describeLosses(const DeckLoadResult& loaded, const std::string& consequence)
{
    std::vector<std::string> losses;
    if (loaded.zeroByteOffset)
        losses.push_back("a zero byte at offset " + numberToText(*loaded.zeroByteOffset) + " ends the text: the " +
                         numberToText(loaded.bytesAfterZeroByte) + " bytes after it " + consequence);
    if (loaded.linesWithExtraFields > 0)
        losses.push_back(numberToText(loaded.linesWithExtraFields) +
                         (loaded.linesWithExtraFields == 1 ? " line holds" : " lines hold") +
                         " text after field 45 (the first is line " + numberToText(loaded.firstLineWithExtraFields) +
                         "): those fields have no column and " + consequence);
    return losses;
}

void printProblem(const std::string& line) { std::fprintf(stderr, "galewright-deck: %s\n", line.c_str()); }

} // namespace galewright
