#include "formatcommand.h"

#include "commandio.h"
#include "commandoptions.h"
#include "commandsettings.h"
#include "deckwriter.h"
#include "standardstreams.h"

#include <cstdio>

namespace galewright {

namespace {

const char* const kUsage = "usage: galewright-deck format [--settings DIR] FILE [-o OUT]   (FILE or OUT \"-\": "
                           "standard input or output)\n";

int usage(const std::string& problem)
{
    printProblem(problem);
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int runFormatCommand(const std::vector<std::string>& arguments)
{
    const CommandOptions options = CommandOptions::parse(arguments, {"--settings", "-o"});
    if (!options.problem().empty())
        return usage(options.problem());
    if (options.helpAsked()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.files().size() != 1)
        return usage(options.files().empty() ? "no deck file given" : "one deck file at a time");
    const std::string& input = options.files().front();
    const CommandSettings settings = CommandSettings::load(options.value("--settings"));
    if (!settings.problem().empty())
        return usage(settings.problem());
    // Without a width for every padded column the output would not be a deck
    // other tools can read; refuse before anything is written.
    if (const std::string problem = settings.paddingProblem(); !problem.empty()) {
        printProblem("cannot format: " + problem);
        return 2;
    }

    DeckTable table;
    const DeckLoadResult loaded = loadCommandInput(table, input);
    if (!loaded.file.ok()) {
        printProblem("cannot read " + input + ": " + describeFileStatus(loaded.file));
        return 2;
    }
    // Writing what the table holds would cut the deck, over itself too when
    // OUT is FILE.
    if (!loaded.holdsEverything()) {
        for (const auto& loss : describeLosses(loaded, "would be lost"))
            printProblem("cannot format " + input + ": " + loss);
        return 2;
    }
    const auto formatted = formatDeck(table, settings.config());
    if (!formatted) {
        printProblem("the deck is too large to write with these field widths");
        return 2;
    }
    const auto output = options.value("-o");
    if (!output || *output == "-") {
        if (const FileStatus written = writeStandardOutput(*formatted); !written.ok()) {
            printProblem("cannot write to standard output: " + describeFileStatus(written));
            return 2;
        }
    } else if (const FileStatus written = replaceFileBytes(*output, *formatted); !written.ok()) {
        printProblem("cannot write " + *output + ": " + describeFileStatus(written));
        return 2;
    }
    return 0;
}

} // namespace galewright
