#include "checkcommand.h"
#include "formatcommand.h"
#include "programarguments.h"
#include "verifycommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kUsage = "usage: galewright-deck format [--settings DIR] FILE [-o OUT]\n"
                           "       galewright-deck check [--settings DIR] [--format text|jsonl] FILE...\n"
                           "       galewright-deck verify [--aids A,B,...] [--homogeneous] [--skill-against AID] "
                           "[--all-stages] [--pairs] [--format text|jsonl|csv] [--lang zh|en] ADECK BDECK\n"
                           "FILE \"-\" is standard input, OUT \"-\" standard output; --help after a command "
                           "shows its usage.\n";

} // namespace

int main(int argc, char** argv)
{
    auto all = galewright::programArguments(argc, argv);
    if (!all) {
        std::fputs("galewright-deck: an argument holds a character that GBK cannot write\n", stderr);
        return 2;
    }
    const std::string command = all->empty() ? std::string() : all->front();
    const std::vector<std::string> arguments(all->begin() + (all->empty() ? 0 : 1), all->end());
    if (command == "format")
        return galewright::runFormatCommand(arguments);
    if (command == "check")
        return galewright::runCheckCommand(arguments);
    if (command == "verify")
        return galewright::runVerifyCommand(arguments);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
