#include "deckstreamreader.h"

#include "bytechecksum.h"
#include "inputfile.h"
#include "textrules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace galewright {

namespace {

constexpr int kMaxFields = 46;
constexpr int kLastColumn = 45;

// The first comma or line feed in [p, end), or end.
inline const char* findSeparator(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, lineFeed))));
        if (mask != 0)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    while (p < end && *p != ',' && *p != '\n')
        ++p;
    return p;
}

// Whether the byte walk, which takes a byte of 0x80 or above together with
// the byte after it, reaches `at` as the start of a character. `known` is a
// character start at or before `at`. Below any byte under 0x80 the walk is
// at a character start whatever came before, and a run of bytes of 0x80 or
// above from a character start pairs off, so the parity of the run just
// before `at` decides.
inline bool startsCharacter(const char* at, const char* known)
{
    const char* run = at;
    while (run > known && static_cast<unsigned char>(run[-1]) >= 0x80)
        --run;
    return ((at - run) & 1) == 0;
}

// Whether the fields of `rest` (the part of a line after its 45th comma)
// hold anything but blanks. The blank after our own writer's last ", " is
// no loss.
bool holdsMoreThanBlanks(std::string_view rest)
{
    for (const auto field : splitTextViews(rest, ","))
        if (!trimBlanksView(field).empty())
            return true;
    return false;
}

// What one stretch of a file gave besides its records.
struct StretchOutcome {
    FileStatus status;
    std::optional<std::uint64_t> zeroByte; // offset in the file
    std::uint64_t bytes = 0;               // all bytes of the stretch, after a zero byte too
    std::size_t lines = 0;
    std::size_t extraLines = 0;
    std::size_t firstExtraLine = 0; // counted from the stretch's first line
    bool stopped = false;
    std::uint32_t checksum = 0; // of all bytes of the stretch, when asked for
};

// Splits lines into fields and hands the records on; the same for every
// source of bytes.
class LineSplitter {
public:
    LineSplitter(DeckRecordConsumer& consumer, StretchOutcome& outcome) : consumer_(consumer), outcome_(outcome) {}

    // Hands on every line of [begin, end) that ends with a line feed, and
    // the last one too when `final`; returns where the unfinished line
    // starts (end when none). False in `go` when the consumer stopped.
    const char* splitLines(const char* begin, const char* end, bool final, bool& go)
    {
        const char* line = begin;
        go = true;
        while (line < end) {
            const char* lineEnd = splitLine(line, end);
            const bool complete = lineEnd < end;
            if (!complete && !final)
                return line;
            if (!finishLine(line, lineEnd)) {
                go = false;
                return end;
            }
            line = complete ? lineEnd + 1 : end;
        }
        return end;
    }

private:
    // Finds the fields of the line starting at `line` (a character start)
    // and its line feed; returns the line feed, or `end` without one.
    const char* splitLine(const char* line, const char* end)
    {
        count_ = 0;
        full_ = false;
        extraStart_ = nullptr;
        fieldStart_ = line;
        const char* known = line;
        const char* p = line;
        for (;;) {
            const char* at = findSeparator(p, end);
            if (at == end)
                return end;
            p = at + 1;
            const bool separates = startsCharacter(at, known);
            // Either way the byte after it starts a character: after a
            // separator, or after the second byte of a pair.
            known = p;
            if (!separates)
                continue;
            if (*at == '\n')
                return at;
            if (!full_) {
                fields_[static_cast<std::size_t>(count_++)] = std::string_view(fieldStart_, static_cast<std::size_t>(at - fieldStart_));
                full_ = count_ == kMaxFields;
                fieldStart_ = p;
                if (count_ == kLastColumn)
                    extraStart_ = p;
            }
        }
    }

    bool finishLine(const char* line, const char* lineEnd)
    {
        ++outcome_.lines;
        // A carriage return before the line feed or the end of the text
        // belongs to the line end (a deck saved on Windows).
        const char* contentEnd = lineEnd;
        if (contentEnd > line && contentEnd[-1] == '\r')
            --contentEnd;
        if (!full_ && fieldStart_ < contentEnd)
            fields_[static_cast<std::size_t>(count_++)] =
                std::string_view(fieldStart_, static_cast<std::size_t>(contentEnd - fieldStart_));
        if (extraStart_ && extraStart_ < contentEnd &&
            holdsMoreThanBlanks(std::string_view(extraStart_, static_cast<std::size_t>(contentEnd - extraStart_)))) {
            if (outcome_.extraLines++ == 0)
                outcome_.firstExtraLine = outcome_.lines;
        }
        if (count_ == 0) {
            consumer_.takeEmptyLine();
            return true;
        }
        const int kept = std::min(count_, kLastColumn);
        for (int k = 0; k < kept; ++k)
            fields_[static_cast<std::size_t>(k)] = trimBlanksView(fields_[static_cast<std::size_t>(k)]);
        return consumer_.takeRecord(std::span<const std::string_view>(fields_.data(), static_cast<std::size_t>(kept)));
    }

    DeckRecordConsumer& consumer_;
    StretchOutcome& outcome_;
    std::array<std::string_view, kMaxFields> fields_;
    int count_ = 0;
    bool full_ = false;
    const char* fieldStart_ = nullptr;
    const char* extraStart_ = nullptr;
};

// Where the bytes of a stretch come from: the next bytes of an input, or
// the bytes at an offset of a file (each half of a file reads its own).
struct StretchSource {
    InputFile& input;
    bool positioned = false; // read at `begin` on, up to `end`
    std::uint64_t begin = 0;
    std::optional<std::uint64_t> end;

    std::size_t read(std::uint64_t done, char* buffer, std::size_t size, FileStatus& status) const
    {
        if (!positioned) {
            const std::size_t got = input.read(buffer, size);
            status = input.status();
            return got;
        }
        if (end) {
            const std::uint64_t left = *end - std::min(*end, begin + done);
            size = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
            if (size == 0)
                return 0;
        }
        return input.readAt(begin + done, buffer, size, status);
    }
};

StretchOutcome readStretch(const StretchSource& source, std::size_t blockBytes, DeckRecordConsumer& consumer,
                           bool checksum)
{
    StretchOutcome outcome;
    LineSplitter splitter(consumer, outcome);
    std::size_t capacity = blockBytes;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::size_t held = 0; // an unfinished line carried from the block before
    for (;;) {
        if (held == capacity) {
            // A line longer than a block: the block grows to hold it.
            std::unique_ptr<char[]> larger(new char[capacity * 2]);
            std::memcpy(larger.get(), buffer.get(), held);
            buffer = std::move(larger);
            capacity *= 2;
        }
        FileStatus status;
        const std::size_t got = source.read(outcome.bytes, buffer.get() + held, capacity - held, status);
        if (!status.ok()) {
            outcome.status = status;
            return outcome;
        }
        char* fresh = buffer.get() + held;
        outcome.bytes += got;
        if (checksum)
            outcome.checksum = byteChecksum(std::string_view(fresh, got), outcome.checksum);
        bool final = got == 0;
        std::size_t text = held + got;
        if (const void* zero = got > 0 ? std::memchr(fresh, 0, got) : nullptr) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(zero) - buffer.get());
            outcome.zeroByte = source.begin + outcome.bytes - (text - at);
            text = at;
            final = true;
        }
        bool go = true;
        const char* rest = splitter.splitLines(buffer.get(), buffer.get() + text, final, go);
        if (!go) {
            outcome.stopped = true;
            return outcome;
        }
        if (final)
            break;
        held = static_cast<std::size_t>(buffer.get() + text - rest);
        std::memmove(buffer.get(), rest, held);
    }
    // After a zero byte the rest is only counted, for the message that names it.
    if (outcome.zeroByte) {
        for (;;) {
            FileStatus status;
            const std::size_t got = source.read(outcome.bytes, buffer.get(), capacity, status);
            if (!status.ok()) {
                outcome.status = status;
                return outcome;
            }
            if (got == 0)
                break;
            outcome.bytes += got;
            if (checksum)
                outcome.checksum = byteChecksum(std::string_view(buffer.get(), got), outcome.checksum);
        }
    }
    return outcome;
}

DeckLoadResult resultOf(const StretchOutcome& outcome, std::uint64_t totalBytes)
{
    DeckLoadResult result;
    result.file = outcome.status;
    result.byteCount = totalBytes;
    result.checksum = outcome.checksum;
    if (outcome.zeroByte) {
        result.zeroByteOffset = static_cast<std::size_t>(*outcome.zeroByte);
        result.bytesAfterZeroByte = static_cast<std::size_t>(totalBytes - *outcome.zeroByte - 1);
    }
    result.linesWithExtraFields = outcome.extraLines;
    result.firstLineWithExtraFields = outcome.firstExtraLine;
    return result;
}

// The offset just after a line feed near `candidate` that the sequential
// walk also takes for a line end, or nothing when none is found close by.
// A byte below 0x40 can only be followed by a character start, so the walk
// restarts from the last such byte before the candidate line feed.
std::optional<std::uint64_t> findSplit(const InputFile& input, std::uint64_t candidate, std::uint64_t size)
{
    constexpr std::uint64_t kBack = 64 * 1024;
    constexpr std::uint64_t kAhead = 1024 * 1024;
    const std::uint64_t from = candidate > kBack ? candidate - kBack : 0;
    const std::uint64_t to = std::min(size, candidate + kAhead);
    std::string window(static_cast<std::size_t>(to - from), '\0');
    std::size_t filled = 0;
    while (filled < window.size()) {
        FileStatus status;
        const std::size_t got = input.readAt(from + filled, window.data() + filled, window.size() - filled, status);
        if (!status.ok() || got == 0)
            break;
        filled += got;
    }
    window.resize(filled);
    const std::size_t start = static_cast<std::size_t>(candidate - from);
    std::size_t feed = window.find('\n', start);
    if (feed == std::string::npos)
        return std::nullopt;
    std::size_t resync = feed;
    while (resync > 0 && static_cast<unsigned char>(window[resync - 1]) >= 0x40)
        --resync;
    if (resync == 0 && from > 0)
        return std::nullopt; // a long run without a byte below 0x40: read it whole
    std::size_t pos = resync;
    for (;;) {
        while (pos < feed)
            pos += characterLength(static_cast<unsigned char>(window[pos]));
        if (pos == feed)
            return from + feed + 1;
        feed = window.find('\n', pos);
        if (feed == std::string::npos)
            return std::nullopt;
    }
}

DeckLoadResult readWhole(InputFile& input, std::size_t blockBytes, DeckRecordConsumer& consumer, bool checksum)
{
    const StretchOutcome outcome =
        readStretch(StretchSource{input, false, 0, std::nullopt}, blockBytes, consumer, checksum);
    return resultOf(outcome, outcome.bytes);
}

} // namespace

DeckLoadResult DeckStreamReader::readInput(InputFile& input, DeckRecordConsumer& consumer) const
{
    return readWhole(input, blockBytes_, consumer, false);
}

DeckLoadResult DeckStreamReader::readFile(const std::string& path, DeckRecordConsumer& consumer) const
{
    InputFile input = InputFile::open(path);
    if (!input.isOpen()) {
        DeckLoadResult result;
        result.file = input.status();
        return result;
    }
    return readInput(input, consumer);
}

DeckLoadResult DeckStreamReader::readBytes(std::string_view bytes, DeckRecordConsumer& consumer) const
{
    StretchOutcome outcome;
    outcome.bytes = bytes.size();
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string_view::npos)
        outcome.zeroByte = zero;
    const std::string_view text = bytes.substr(0, zero);
    LineSplitter splitter(consumer, outcome);
    bool go = true;
    splitter.splitLines(text.data(), text.data() + text.size(), true, go);
    return resultOf(outcome, outcome.bytes);
}

DeckLoadResult DeckStreamReader::readFileInHalves(const std::string& path, DeckRecordConsumer& first,
                                                  DeckRecordConsumer& second, bool& secondKept) const
{
    secondKept = false;
    InputFile input = InputFile::open(path);
    if (!input.isOpen()) {
        DeckLoadResult result;
        result.file = input.status();
        return result;
    }
    const std::uint64_t size = input.sizeWhenOpened();
    const std::optional<std::uint64_t> split =
        size >= splitBytes_ && size >= 2 ? findSplit(input, size / 2, size) : std::nullopt;
    if (!split)
        return readWhole(input, blockBytes_, first, true);

    StretchOutcome tail;
    std::thread worker(
        [&] { tail = readStretch(StretchSource{input, true, *split, std::nullopt}, blockBytes_, second, true); });
    const StretchOutcome head = readStretch(StretchSource{input, true, 0, *split}, blockBytes_, first, true);
    worker.join();

    const std::uint64_t total = head.bytes + tail.bytes;
    const std::uint32_t checksum = joinByteChecksums(head.checksum, tail.checksum, tail.bytes);
    if (!head.status.ok() || head.zeroByte || head.stopped) {
        DeckLoadResult result = resultOf(head, total);
        result.checksum = checksum;
        return result;
    }
    DeckLoadResult result = resultOf(tail, total);
    result.checksum = checksum;
    if (!tail.status.ok())
        return result;
    secondKept = true;
    result.linesWithExtraFields += head.extraLines;
    if (head.extraLines > 0)
        result.firstLineWithExtraFields = head.firstExtraLine;
    else if (tail.extraLines > 0)
        result.firstLineWithExtraFields = head.lines + tail.firstExtraLine;
    return result;
}

} // namespace galewright
