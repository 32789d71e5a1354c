#include "checkcommand.h"
#include "formatcommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kUsage = "usage: galewright-deck format [--settings DIR] FILE [-o OUT]\n"
                           "       galewright-deck check [--settings DIR] [--format text|jsonl] FILE...\n"
                           "FILE \"-\" is standard input, OUT \"-\" standard output; --help after a command "
                           "shows its usage.\n";

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 1 ? 2 : argc), argv + argc);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "format")
        return galewright::runFormatCommand(arguments);
    if (command == "check")
        return galewright::runCheckCommand(arguments);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
