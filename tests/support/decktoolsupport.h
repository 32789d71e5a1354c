#pragma once

// Runs the built galewright-deck through a POSIX shell, its standard output
// and error caught in files of a scratch folder (the command tests, which do
// not run on Windows).

#include "testsupport.h"

#include <string>
#include <sys/wait.h>
#include <vector>

namespace galewright::test {

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string shellQuoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// `galewright-deck COMMAND ARGUMENTS...`, standard input empty.
inline CommandResult runDeckTool(const ScratchDir& scratch, const std::string& command,
                                 const std::vector<std::string>& arguments)
{
    std::string line = shellQuoted((binDir() / "galewright-deck").string()) + " " + command;
    for (const auto& argument : arguments)
        line += " " + shellQuoted(argument);
    line += " >" + shellQuoted(scratch.file("out")) + " 2>" + shellQuoted(scratch.file("err")) + " </dev/null";
    CommandResult result;
    const int raw = std::system(line.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(scratch.file("out"));
    result.err = readFile(scratch.file("err"));
    return result;
}

} // namespace galewright::test
