#include "checkcommand.h"

#include "checkprinter.h"
#include "columndescriptions.h"
#include "commandio.h"
#include "commandoptions.h"
#include "commandsettings.h"
#include "deckstreamreader.h"
#include "standardstreams.h"
#include "streamingcheckrun.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace galewright {

namespace {

const char* const kUsage = "usage: galewright-deck check [--settings DIR] [--format text|jsonl] FILE...   (FILE "
                           "\"-\": standard input)\n";

int usage(const std::string& problem)
{
    printProblem(problem);
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int runCheckCommand(const std::vector<std::string>& arguments)
{
    const CommandOptions options = CommandOptions::parse(arguments, {"--settings", "--format"});
    if (!options.problem().empty())
        return usage(options.problem());
    if (options.helpAsked()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    CheckPrinter::Format format = CheckPrinter::Format::kText;
    if (const auto value = options.value("--format")) {
        if (*value == "jsonl")
            format = CheckPrinter::Format::kJsonLines;
        else if (*value != "text")
            return usage("unknown format \"" + *value + "\" (text or jsonl)");
    }
    const auto& files = options.files();
    if (files.empty())
        return usage("no deck file given");
    if (std::count(files.begin(), files.end(), "-") > 1)
        return usage("standard input (\"-\") can be read only once");
    const CommandSettings settings = CommandSettings::load(options.value("--settings"));
    if (!settings.problem().empty())
        return usage(settings.problem());
    // A missing or short Byte.set or a missing Method.set makes the check
    // quietly weaker in the editor; on the command line say so.
    for (const auto& warning : settings.checkWarnings())
        printProblem("warning: " + warning);

    // Method.set once: a deck with a violation in every row would otherwise
    // read it a million times.
    const ColumnDescriptions descriptions = ColumnDescriptions::snapshot(settings.config());
    CheckPrinter printer(format, descriptions);
    int status = 0;
    const DeckStreamReader reader;
    for (const auto& file : files) {
        // Standard input can be read only once, so it is held for the two
        // passes; a file is streamed twice.
        std::optional<std::string> standardInput;
        if (file == "-") {
            FileBytes read = readStandardInput();
            if (!read.bytes) {
                printProblem("cannot read " + file + ": " + describeFileStatus(read.status));
                status = 2;
                continue;
            }
            standardInput = std::move(read.bytes);
        }
        const auto readDeck = [&](DeckRecordConsumer& consumer) {
            return standardInput ? reader.readBytes(*standardInput, consumer) : reader.readFile(file, consumer);
        };
        printer.startFile(file);
        DeckLoadResult loaded;
        StreamingCheckRun(settings.config()).checkErrors(readDeck, printer, loaded);
        if (!loaded.file.ok()) {
            printProblem("cannot read " + file + ": " + describeFileStatus(loaded.file));
            status = 2;
            continue;
        }
        if (printer.violationCount() > 0 && status == 0)
            status = 1;
        if (!loaded.holdsEverything()) {
            for (const auto& loss : describeLosses(loaded, "were not checked"))
                printProblem(file + ": " + loss);
            status = 2;
        }
    }
    if (const FileStatus written = printer.finish(); !written.ok()) {
        printProblem("cannot write to standard output: " + describeFileStatus(written));
        return 2;
    }
    return status;
}

} // namespace galewright
