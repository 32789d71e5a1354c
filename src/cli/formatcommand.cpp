#include "formatcommand.h"

#include "commandio.h"
#include "commandoptions.h"
#include "commandsettings.h"
#include "deckstreamreader.h"
#include "deckstreamwriter.h"
#include "replacementfile.h"
#include "standardstreams.h"

#include <cstdio>
#include <optional>
#include <string>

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
    if (writer.tooLarge()) {
        printProblem("the deck is too large to write with these field widths");
        return 2;
    }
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

} // namespace galewright
