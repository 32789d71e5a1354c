#include "checkcommand.h"

#include "checkprinter.h"
#include "columndescriptions.h"
#include "commandio.h"
#include "commandoptions.h"
#include "commandsettings.h"
#include "deckrecordconsumer.h"
#include "deckstreamreader.h"
#include "decktable.h"
#include "ruleprofile.h"
#include "standardstreams.h"
#include "streamingcheckrun.h"
#include "trackcheck.h"
#include "tracklimits.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace galewright {

namespace {

// Hands each record to the check and appends it to the table too.
class TableTee : public DeckRecordConsumer {
public:
    TableTee(DeckRecordConsumer& check, DeckTable& table) : check_(check), table_(table) {}
    bool takeRecord(std::span<const std::string_view> fields) override
    {
        table_.appendRow(fields);
        return check_.takeRecord(fields);
    }

private:
    DeckRecordConsumer& check_;
    DeckTable& table_;
};

const char* const kSynopsis = "galewright-deck check [--settings DIR] [--format text|jsonl] "
                              "[--profile besttrack|atcf] [--lang zh|en] [--track] FILE...";

std::string usageText() { return std::string("usage: ") + kSynopsis + "   (FILE \"-\": standard input)\n"; }

int usage(const std::string& problem) { return wrongArguments(problem, usageText()); }

// 6286 as "6,286": the counts of a hint are read, not parsed.
std::string withThousands(std::int64_t count)
{
    std::string digits = std::to_string(count < 0 ? -count : count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return count < 0 ? "-" + digits : digits;
}

// A first check of an a-deck under the default rules reports mostly the
// conventions that the ATCF profile accepts; someone who has not met the
// profile yet learns of it here. Standard error, so that no output format
// carries it into a script's data.
void hintAtTheAtcfProfile(std::size_t reports, std::int64_t remaining, int decksWithAids)
{
    printProblem(std::string("hint: ") + (decksWithAids > 1 ? "the decks hold" : "the deck holds") +
                 " forecast aids (techniques other than BEST); of these " +
                 withThousands(static_cast<std::int64_t>(reports)) + " reports, " + withThousands(remaining) +
                 " would remain with --profile atcf (the rules of a-decks)");
}

} // namespace

int runCheckCommand(const std::vector<std::string>& arguments)
{
    const CommandOptions options = CommandOptions::parse(arguments, {"--settings", "--format", "--profile", "--lang"},
                                                         {"--track"});
    if (!options.problem().empty())
        return usage(options.problem());
    if (options.helpAsked()) {
        std::fputs(usageText().c_str(), stdout);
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
    const bool profileGiven = options.value("--profile").has_value();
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
    // What the ATCF profile would change over every deck checked whole,
    // counted beside the default rules.
    std::int64_t atcfDifference = 0;
    int decksWithAids = 0;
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
        // The track checks need the whole table; it is built in the first
        // reading only, beside the cell checks.
        DeckTable table;
        bool buildTable = trackChecks;
        const auto readDeck = [&](DeckRecordConsumer& consumer) {
            TableTee tee(consumer, table);
            DeckRecordConsumer& target = buildTable ? static_cast<DeckRecordConsumer&>(tee) : consumer;
            DeckLoadResult result =
                standardInput ? reader.readBytes(*standardInput, target) : reader.readFile(file, target);
            buildTable = false;
            return result;
        };
        printer.startFile(file, &table);
        DeckLoadResult loaded;
        StreamingCheckRun run(settings.config());
        run.setRuleProfile(*profile);
        if (!profileGiven)
            run.setComparedProfile(RuleProfile::atcf());
        const CheckOutcome outcome = run.checkErrors(readDeck, printer, loaded);
        if (outcome.compared) {
            atcfDifference += outcome.compared->errorCount - outcome.errorCount;
            decksWithAids += outcome.compared->forecastAids ? 1 : 0;
        }
        if (!loaded.file.ok()) {
            printProblem("cannot read " + file + ": " + describeFileStatus(loaded.file));
            status = 2;
            continue;
        }
        if (trackChecks)
            TrackCheck(table, limits).run(printer);
        if (printer.violationCount() > 0 && status == 0)
            status = 1;
        if (!loaded.holdsEverything()) {
            for (const auto& loss : describeLosses(loaded, "was not checked"))
                printProblem(file + ": " + loss);
            status = 2;
        }
    }
    if (const FileStatus written = printer.finish(); !written.ok()) {
        printProblem("cannot write to standard output: " + describeFileStatus(written));
        return 2;
    }
    const std::size_t reports = printer.violationCount();
    if (decksWithAids > 0 && atcfDifference < 0)
        hintAtTheAtcfProfile(reports, static_cast<std::int64_t>(reports) + atcfDifference, decksWithAids);
    return status;
}

const char* checkCommandSynopsis() { return kSynopsis; }

} // namespace galewright
