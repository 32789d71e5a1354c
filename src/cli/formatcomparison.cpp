/*
 * Compares formatted output with the deck's lines. The output arrives in chunks of any size
 * through take(), and the deck's lines are pulled one at a time, either from a file in 1 MiB
 * blocks or from bytes already in memory. take() gathers complete lines and hands each to
 * compareLine(), which reads one deck line and keeps the first mismatch; after that, input is
 * ignored. finish() comes after the last chunk: it reports a deck line left over and returns any
 * read failure.
 */
#include "formatcomparison.h"

namespace galewright {

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

} // namespace

FormatComparison FormatComparison::ofFile(const std::string& path)
{
    FormatComparison comparison;
    comparison.file_ = InputFile::open(path);
    comparison.fromFile_ = true;
    // An unopened file makes the deck look empty to nextDeckLine, and finish() returns this
    // status.
    if (!comparison.file_.isOpen())
        comparison.readStatus_ = comparison.file_.status();
    return comparison;
}

FormatComparison FormatComparison::ofBytes(std::string_view bytes)
{
    FormatComparison comparison;
    // Only a view is kept: the bytes must outlive the comparison.
    comparison.bytes_ = bytes;
    return comparison;
}

bool FormatComparison::nextDeckLine(std::string& line, bool& ended)
{
    line.clear();
    ended = false;
    if (!fromFile_) {
        if (bytes_.empty())
            return false;
        const auto feed = bytes_.find('\n');
        ended = feed != std::string_view::npos;
        line.assign(bytes_.substr(0, ended ? feed : bytes_.size()));
        bytes_.remove_prefix(ended ? feed + 1 : bytes_.size());
        return true;
    }
    bool any = false;
    while (true) {
        // A line may span blocks: its pieces gather in `line` until a line feed or the end of the
        // file.
        if (blockPos_ == block_.size()) {
            if (deckEnded_ || !file_.isOpen())
                return any;
            block_.resize(kBlockBytes);
            const std::size_t got = file_.read(block_.data(), block_.size());
            block_.resize(got);
            blockPos_ = 0;
            if (got == 0) {
                deckEnded_ = true;
                if (!file_.status().ok())
                    readStatus_ = file_.status();
                return any;
            }
        }
        // Set on any byte, so a last line without a line feed is still returned at the end of the
        // file.
        any = true;
        const auto feed = block_.find('\n', blockPos_);
        if (feed != std::string::npos) {
            line.append(block_, blockPos_, feed - blockPos_);
            blockPos_ = feed + 1;
            ended = true;
            return true;
        }
        line.append(block_, blockPos_, std::string::npos);
        blockPos_ = block_.size();
    }
}

void FormatComparison::compareLine(std::string_view formatted)
{
    ++line_;
    std::string deckLine;
    bool ended = false;
    const bool exists = nextDeckLine(deckLine, ended);
    // A match also needs the deck's line feed, since the writer ends every line; a deck line
    // without one, or no deck line at all, is a difference.
    if (exists && ended && deckLine == formatted)
        return;
    Difference difference;
    difference.line = line_;
    difference.deckLine = std::move(deckLine);
    difference.deckLineEnded = ended;
    difference.formattedLine = formatted;
    difference_ = std::move(difference);
}

FileStatus FormatComparison::take(std::string_view formatted)
{
    if (difference_)
        return {};
    while (!formatted.empty() && !difference_) {
        const auto feed = formatted.find('\n');
        if (feed == std::string_view::npos) {
            pending_.append(formatted);
            break;
        }
        if (pending_.empty()) {
            compareLine(formatted.substr(0, feed));
        } else {
            pending_.append(formatted.substr(0, feed));
            compareLine(pending_);
            pending_.clear();
        }
        formatted.remove_prefix(feed + 1);
    }
    return {};
}

FileStatus FormatComparison::finish()
{
    // The writer ends every line it writes; what it did not write is a line
    // of the deck that formatting drops (an empty line, say).
    if (!difference_) {
        std::string deckLine;
        bool ended = false;
        if (nextDeckLine(deckLine, ended)) {
            Difference difference;
            // line_ counts the formatted lines compared, so the leftover deck line is the next
            // one.
            difference.line = line_ + 1;
            difference.deckLine = std::move(deckLine);
            difference.deckLineEnded = ended;
            difference.formattedLineExists = false;
            difference_ = std::move(difference);
        }
    }
    return readStatus_;
}

} // namespace galewright
