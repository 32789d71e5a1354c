#include "checkcommand.h"

#include "checkprinter.h"
#include "checkrun.h"
#include "columndescriptions.h"
#include "commandio.h"
#include "commandoptions.h"
#include "commandsettings.h"
#include "decktable.h"
#include "ruleprofile.h"
#include "trackcheck.h"
#include "tracklimits.h"

#include <algorithm>
#include <cstdio>

namespace galewright {

namespace {

const char* const kUsage = "usage: galewright-deck check [--settings DIR] [--format text|jsonl] "
                           "[--profile besttrack|atcf] [--lang zh|en] [--track] FILE...   (FILE \"-\": standard input)\n";

int usage(const std::string& problem)
{
    printProblem(problem);
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int runCheckCommand(const std::vector<std::string>& arguments)
{
    const CommandOptions options = CommandOptions::parse(arguments, {"--settings", "--format", "--profile", "--lang"},
                                                         {"--track"});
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
    const RuleProfile* profile = &RuleProfile::bestTrack();
    if (const auto value = options.value("--profile")) {
        profile = RuleProfile::byName(*value);
        if (!profile)
            return usage("unknown profile \"" + *value + "\" (besttrack or atcf)");
    }
    // The column texts of the records: the profile's file or its English twin.
    std::string language;
    if (const auto value = options.value("--lang")) {
        if (*value == "en")
            language = *value;
        else if (*value != "zh")
            return usage("unknown language \"" + *value + "\" (zh or en)");
    }
    const bool trackChecks = options.flag("--track");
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
    const std::string descriptionsFile =
        ColumnConfig::languageTwin(std::string(profile->descriptionsFile()), language);
    if (descriptionsFile != "Method.set" && !tryReadWholeFile(settings.config().settingsPath(descriptionsFile)))
        printProblem("warning: cannot read " + descriptionsFile + " in " + settings.config().settingsDirectory() +
                     ": messages lack column texts");
    TrackLimits limits;
    if (trackChecks) {
        std::vector<TrackLimitProblem> problems;
        limits = TrackLimits::loadFrom(settings.config().settingsDirectory(), &problems);
        for (const auto& problem : problems)
            printProblem("warning: " + std::string(TrackLimits::kFileName) + " [" + problem.section + "] " +
                         problem.key + "=" + problem.value + " is not a usable limit: the default stays");
    }

    // Method.set once: a deck with a violation in every row would otherwise
    // read it a million times.
    const ColumnDescriptions descriptions = ColumnDescriptions::snapshot(settings.config(), descriptionsFile);
    CheckPrinter printer(format, descriptions);
    int status = 0;
    for (const auto& file : files) {
        DeckTable table;
        const DeckLoadResult loaded = loadCommandInput(table, file);
        if (!loaded.file.ok()) {
            printProblem("cannot read " + file + ": " + describeFileStatus(loaded.file));
            status = 2;
            continue;
        }
        printer.startFile(file);
        CheckRun run(table, settings.config());
        run.setRuleProfile(*profile);
        run.checkErrors(printer);
        if (trackChecks)
            TrackCheck(table, limits).run(printer);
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
