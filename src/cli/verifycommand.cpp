/*
 * Runs the verify command. Option values become printer and verification settings, the b-deck is
 * read into a best track, the a-deck is then read into forecast points measured against it, and
 * the aid verification prints its results. Standard input is read whole at most once and serves
 * whichever deck is "-". Failures before the run exit with 2. Losses and skipped records are
 * warned about on standard error after the results, and a failed write to standard output exits
 * with 2 at the very end.
 */
#include "verifycommand.h"

#include "aidverification.h"
#include "besttrack.h"
#include "commandio.h"
#include "commandoptions.h"
#include "deckstreamreader.h"
#include "forecastpoints.h"
#include "gbkcodec.h"
#include "standardstreams.h"
#include "textrules.h"
#include "verifyprinter.h"

#include <cstdio>
#include <optional>

namespace galewright {

namespace {

const char* const kSynopsis = "galewright-deck verify [--aids A,B,...] [--homogeneous] [--skill-against AID] "
                              "[--all-stages] [--pairs] [--format text|jsonl|csv] [--lang zh|en] ADECK BDECK";

std::string usageText() { return std::string("usage: ") + kSynopsis + "   (one of them \"-\": standard input)\n"; }

int usage(const std::string& problem) { return wrongArguments(problem, usageText()); }

std::vector<std::string> splitAids(const std::string& list)
{
    std::vector<std::string> aids;
    std::size_t start = 0;
    // The loop runs once with start at the end, so a last item after the final comma is taken;
    // blank items are dropped. Example: "A, ,B," gives "A" and "B", and "" gives nothing.
    while (start <= list.size()) {
        // find gives npos when no comma is left; min turns that into the end of the list.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view aid = trimBlanksView(std::string_view(list).substr(start, comma - start));
        if (!aid.empty())
            aids.emplace_back(aid);
        start = comma + 1;
    }
    return aids;
}

// What each reason of a skipped record is called on standard error.
const char* skipWords(SkipReason reason)
{
    switch (reason) {
    case SkipReason::kNoTechnique:
        return "without a technique";
    case SkipReason::kUnreadableStorm:
        return "without a readable basin and cyclone number";
    case SkipReason::kOtherStorm:
        return "of a storm the best track does not hold";
    case SkipReason::kUnreadableTime:
        return "without a readable date-time";
    case SkipReason::kUnreadableHour:
        return "without a readable forecast hour";
    case SkipReason::kNegativeHour:
        return "with a negative forecast hour (no forecast)";
    case SkipReason::kNoPosition:
        return "without a position";
    }
    return "";
}

void printSkips(const std::string& file, const char* what, const RecordSkips& skips)
{
    // Reasons are walked by index, so the enum must be numbered 0 to kSkipReasonCount - 1.
    for (std::size_t r = 0; r < kSkipReasonCount; ++r) {
        const auto reason = static_cast<SkipReason>(r);
        const RecordSkips::Count& count = skips.count(reason);
        if (count.records == 0)
            continue;
        printProblem(file + ": skipped " + numberToText(count.records) + " " + what +
                     (count.records == 1 ? " record " : " records ") + skipWords(reason) + " (the first on line " +
                     numberToText(count.firstLine) + ")");
    }
}

// A file or standard input, read once into the consumer.
DeckLoadResult readDeck(const std::string& file, const std::optional<std::string>& standardInput,
                        DeckRecordConsumer& consumer)
{
    const DeckStreamReader reader;
    // For "-", standardInput must already hold the bytes of standard input.
    return file == "-" ? reader.readBytes(*standardInput, consumer) : reader.readFile(file, consumer);
}

} // namespace

int runVerifyCommand(const std::vector<std::string>& arguments)
{
    const CommandOptions options = CommandOptions::parse(
        arguments, {"--aids", "--skill-against", "--format", "--lang"}, {"--homogeneous", "--all-stages", "--pairs"});
    if (!options.problem().empty())
        return usage(options.problem());
    if (options.helpAsked()) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    VerifyPrinter::Setup setup;
    // Without --format, or with "text", setup.format stays as Setup starts it; --lang "zh"
    // likewise leaves setup.english as it is.
    if (const auto value = options.value("--format")) {
        if (*value == "jsonl")
            setup.format = VerifyPrinter::Format::kJsonLines;
        else if (*value == "csv")
            setup.format = VerifyPrinter::Format::kCsv;
        else if (*value != "text")
            return usage("unknown format \"" + *value + "\" (text, jsonl or csv)");
    }
    if (const auto value = options.value("--lang")) {
        if (*value == "en")
            setup.english = true;
        else if (*value != "zh")
            return usage("unknown language \"" + *value + "\" (zh or en)");
    }
    const auto& files = options.files();
    if (files.size() != 2)
        return usage("verify takes two decks, the a-deck and the b-deck");
    // Only one copy of standard input is held, so it can stand for only one of the decks.
    if (files[0] == "-" && files[1] == "-")
        return usage("standard input (\"-\") can be read only once");
    setup.pairs = options.flag("--pairs");
    setup.homogeneous = options.flag("--homogeneous");
    setup.allStages = options.flag("--all-stages");

    // Arguments come as GBK bytes, which is what the deck's aids are.
    VerificationOptions verification;
    verification.homogeneous = setup.homogeneous;
    verification.allStages = setup.allStages;
    // Aids stay in GBK bytes to match the deck; only the reference aid is also converted to UTF-8,
    // for the printer and its warnings.
    if (const auto value = options.value("--aids")) {
        verification.aids = splitAids(*value);
        if (verification.aids.empty())
            return usage("--aids names no aid");
    }
    if (const auto value = options.value("--skill-against")) {
        // Blanks are trimmed first, so an argument of blanks alone is refused as naming no aid.
        const std::string_view reference = trimBlanksView(*value);
        if (reference.empty())
            return usage("--skill-against names no aid");
        verification.reference = std::string(reference);
        setup.reference = GbkCodec::toUtf8(reference);
    }

    const std::string& aDeck = files[0];
    const std::string& bDeck = files[1];
    std::optional<std::string> standardInput;
    // Read before either deck, so whichever deck is "-" finds the bytes ready.
    if (aDeck == "-" || bDeck == "-") {
        FileBytes read = readStandardInput();
        if (!read.bytes) {
            printProblem("cannot read -: " + describeFileStatus(read.status));
            return 2;
        }
        standardInput = std::move(read.bytes);
    }

    // The best track first, so that the a-deck's records of other storms
    // are never held.
    BestTrack best;
    const DeckLoadResult bestLoaded = readDeck(bDeck, standardInput, best);
    // Only a failed read stops the run; what the load left out of the table is warned about after
    // the results.
    if (!bestLoaded.file.ok()) {
        printProblem("cannot read " + bDeck + ": " + describeFileStatus(bestLoaded.file));
        return 2;
    }
    // The best track is finished before it is tested for emptiness and handed to ForecastPoints.
    best.finish();
    if (best.empty()) {
        printProblem(bDeck + " holds no best track (no readable record with the technique BEST)");
        return 2;
    }
    ForecastPoints forecasts(best);
    const DeckLoadResult forecastsLoaded = readDeck(aDeck, standardInput, forecasts);
    if (!forecastsLoaded.file.ok()) {
        printProblem("cannot read " + aDeck + ": " + describeFileStatus(forecastsLoaded.file));
        return 2;
    }
    forecasts.finish();
    // Only when no point was kept does a record of another storm mean the decks are of different
    // storms; otherwise the run goes on.
    if (forecasts.points().empty() && forecasts.firstOtherStorm()) {
        printProblem(aDeck + " and " + bDeck + " are of different storms: " +
                     GbkCodec::toUtf8(forecasts.firstOtherStorm()->name()) + " and " +
                     GbkCodec::toUtf8(best.storms().front().storm.name()));
        return 2;
    }
    for (const auto& aid : verification.aids)
        if (!forecasts.findAid(aid))
            printProblem("warning: " + aDeck + " holds no record of the aid " + GbkCodec::toUtf8(aid));
    // setup.reference is set together with verification.reference from --skill-against, so the
    // dereference holds.
    if (verification.reference && !forecasts.findAid(*verification.reference))
        printProblem("warning: " + aDeck + " holds no record of the aid " + *setup.reference +
                     ": no skill is given");

    VerifyPrinter printer(setup);
    AidVerification(best, forecasts).run(verification, printer);
    // The write status waits until the warnings are out, so they reach standard error even when
    // standard output failed.
    const FileStatus written = printer.finish();

    // Unlike format, which refuses a deck it cannot hold whole, verify only warns and works with
    // what was read.
    for (const auto& loss : describeLosses(bestLoaded, "were not read"))
        printProblem("warning: " + bDeck + ": " + loss);
    for (const auto& loss : describeLosses(forecastsLoaded, "were not read"))
        printProblem("warning: " + aDeck + ": " + loss);
    printSkips(bDeck, "best-track", best.skips());
    printSkips(aDeck, "forecast", forecasts.skips());
    if (!written.ok()) {
        printProblem("cannot write to standard output: " + describeFileStatus(written));
        return 2;
    }
    return 0;
}

const char* verifyCommandSynopsis() { return kSynopsis; }

} // namespace galewright
