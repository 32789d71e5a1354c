#include "formatcommand.h"

#include "commandio.h"
#include "commandoptions.h"
#include "commandsettings.h"
#include "deckstreamreader.h"
#include "deckstreamwriter.h"
#include "formatcomparison.h"
#include "gbkcodec.h"
#include "replacementfile.h"
#include "standardstreams.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace galewright {

namespace {

const char* const kSynopsis = "galewright-deck format [--settings DIR] [--check] FILE [-o OUT]";

std::string usageText()
{
    return std::string("usage: ") + kSynopsis + "   (FILE or OUT \"-\": standard input or output)\n";
}

int usage(const std::string& problem) { return wrongArguments(problem, usageText()); }

// A deck line for the report of --check, as UTF-8: a carriage return shown
// as "\r", or a line that differs only by one would look unchanged.
std::string shownLine(std::string_view line)
{
    std::string shown;
    for (const char c : GbkCodec::toUtf8(line)) {
        if (c == '\r')
            shown += "\\r";
        else
            shown += c;
    }
    return shown;
}

// "FILE:LINE: ..." and the line as it is ("-") and as formatting writes it
// ("+"), on standard output.
FileStatus reportDifference(const std::string& input, const FormatComparison::Difference& difference)
{
    std::string report = input + ':' + std::to_string(difference.line) + ": formatting would change this line\n";
    report += "-" + shownLine(difference.deckLine) + '\n';
    if (!difference.deckLineEnded)
        report += "\\ no line feed at the end of the file\n";
    if (difference.formattedLineExists)
        report += "+" + shownLine(difference.formattedLine) + '\n';
    else
        report += "(formatting drops this line)\n";
    return writeStandardText(report);
}

// Says why a deck read for formatting cannot be written, if it cannot.
bool refused(const std::string& input, const DeckLoadResult& loaded, const DeckStreamWriter& writer)
{
    if (!loaded.file.ok()) {
        printProblem("cannot read " + input + ": " + describeFileStatus(loaded.file));
        return true;
    }
    // Writing what the table holds would cut the deck, over itself too when
    // OUT is FILE.
    if (!loaded.holdsEverything()) {
        for (const auto& loss : describeLosses(loaded, "would be lost"))
            printProblem("cannot format " + input + ": " + loss);
        return true;
    }
    if (writer.tooLarge()) {
        printProblem("the deck is too large to write with these field widths");
        return true;
    }
    return false;
}

using ReadDeck = std::function<DeckLoadResult(DeckRecordConsumer&)>;

// --check: the formatted deck compared with the deck as it comes, nothing written.
int checkFormatting(const std::string& input, const std::optional<std::string>& standardInput,
                    const CommandSettings& settings, const ReadDeck& readDeck)
{
    FormatComparison comparison =
        standardInput ? FormatComparison::ofBytes(*standardInput) : FormatComparison::ofFile(input);
    DeckStreamWriter writer(settings.config(), [&comparison](std::string_view bytes) { return comparison.take(bytes); });
    writer.setWriteInBackground(true);
    const DeckLoadResult loaded = readDeck(writer);
    const FileStatus compared = writer.finish();
    if (refused(input, loaded, writer))
        return 2;
    FileStatus read = comparison.finish();
    if (read.ok())
        read = compared;
    if (!read.ok()) {
        printProblem("cannot read " + input + ": " + describeFileStatus(read));
        return 2;
    }
    if (!comparison.difference())
        return 0;
    if (const FileStatus written = reportDifference(input, *comparison.difference()); !written.ok()) {
        printProblem("cannot write to standard output: " + describeFileStatus(written));
        return 2;
    }
    return 1;
}

} // namespace

int runFormatCommand(const std::vector<std::string>& arguments)
{
    const CommandOptions options = CommandOptions::parse(arguments, {"--settings", "-o"}, {"--check"});
    if (!options.problem().empty())
        return usage(options.problem());
    if (options.helpAsked()) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.files().size() != 1)
        return usage(options.files().empty() ? "no deck file given" : "one deck file at a time");
    const bool checkOnly = options.flag("--check");
    if (checkOnly && options.value("-o"))
        return usage("--check writes nothing: it takes no -o");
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

    // Standard input can be read only once: it is held whole; a file is
    // streamed and read again where a second pass is needed.
    std::optional<std::string> standardInput;
    if (input == "-") {
        FileBytes read = readStandardInput();
        if (!read.bytes) {
            printProblem("cannot read " + input + ": " + describeFileStatus(read.status));
            return 2;
        }
        standardInput = std::move(read.bytes);
    }
    const DeckStreamReader reader;
    const auto readDeck = [&](DeckRecordConsumer& consumer) {
        return standardInput ? reader.readBytes(*standardInput, consumer) : reader.readFile(input, consumer);
    };

    if (checkOnly)
        return checkFormatting(input, standardInput, settings, readDeck);

    // A refused deck writes nothing: with -o the lines go to a temporary
    // file that replaces OUT only at the end; standard output cannot take
    // back what it was given, so the deck is first read without writing.
    const auto output = options.value("-o");
    const bool toStandardOutput = !output || *output == "-";
    ReplacementFile target;
    if (!toStandardOutput)
        target = ReplacementFile::begin(*output);
    DeckStreamWriter::Sink sink;
    if (target.isOpen())
        sink = [&target](std::string_view bytes) { return target.write(bytes); };
    DeckStreamWriter writer(settings.config(), sink);
    writer.setWriteInBackground(true);
    const DeckLoadResult loaded = readDeck(writer);
    if (refused(input, loaded, writer))
        return 2;
    if (!toStandardOutput) {
        FileStatus written = target.isOpen() ? writer.finish() : target.status();
        if (written.ok())
            written = target.commit();
        if (!written.ok()) {
            printProblem("cannot write " + *output + ": " + describeFileStatus(written));
            return 2;
        }
        return 0;
    }

    DeckStreamWriter toOutput(settings.config(), writeStandardOutput);
    toOutput.setWriteInBackground(true);
    const DeckLoadResult again = readDeck(toOutput);
    const FileStatus written = toOutput.finish();
    if (!written.ok()) {
        printProblem("cannot write to standard output: " + describeFileStatus(written));
        return 2;
    }
    // Only another program writing the file between the two readings gets here.
    if (!again.file.ok() || !again.holdsEverything() || toOutput.tooLarge()) {
        printProblem("cannot format " + input + ": it changed while it was read");
        return 2;
    }
    return 0;
}

const char* formatCommandSynopsis() { return kSynopsis; }

} // namespace galewright
