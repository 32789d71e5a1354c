/*
 * Entry point of galewright-deck: converts the program's arguments and passes the rest to the
 * format, check or verify command named first. Otherwise it prints the overall usage or the
 * version. A command's return value is the exit status.
 */
#include "checkcommand.h"
#include "commandio.h"
#include "formatcommand.h"
#include "programarguments.h"
#include "verifycommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string usageText()
{
    return std::string("usage: ") + galewright::formatCommandSynopsis() + "\n       " +
           galewright::checkCommandSynopsis() + "\n       " + galewright::verifyCommandSynopsis() +
           "\n       galewright-deck --version\n"
           "FILE \"-\" is standard input, OUT \"-\" standard output; --help after a command shows its usage.\n";
}

} // namespace

int main(int argc, char** argv)
{
    auto all = galewright::programArguments(argc, argv);
    // Nothing is run when an argument cannot be held in GBK; the status is 2, as for wrong
    // arguments.
    if (!all) {
        galewright::printProblem("an argument holds a character that GBK cannot write");
        return 2;
    }
    const std::string command = all->empty() ? std::string() : all->front();
    // With no arguments both stay empty, which falls through to "no command given".
    const std::vector<std::string> arguments(all->begin() + (all->empty() ? 0 : 1), all->end());
    if (command == "format")
        return galewright::runFormatCommand(arguments);
    if (command == "check")
        return galewright::runCheckCommand(arguments);
    if (command == "verify")
        return galewright::runVerifyCommand(arguments);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (command == "--version") {
        // GALEWRIGHT_VERSION must expand to a string literal, joined to its neighbours at compile
        // time.
        std::fputs("galewright-deck " GALEWRIGHT_VERSION "\n", stdout);
        return 0;
    }
    return galewright::wrongArguments(
        command.empty() ? std::string("no command given") : "unknown command \"" + command + "\" (format, check or verify)",
        usageText());
}
