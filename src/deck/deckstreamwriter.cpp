/*
 * Turns records into deck lines with appendDeckLine and gathers them in pending_ until a block of
 * kBlockBytes is reached, then hands the block to the sink, either on this thread or through
 * std::async from writing_ while pending_ fills again. written_ keeps the first failed status;
 * after it, takeRecord returns false and blocks are dropped. A running total of padding is capped
 * against what absurd widths could add, and without a sink lines are formatted only to count that
 * padding. finish hands on the last block; the destructor only waits for one in flight.
 */
#include "deckstreamwriter.h"

namespace galewright {

namespace {

constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
// Padding beyond any real deck: a Byte.set with absurd widths would fill the
// disk with blanks.
constexpr std::size_t kMaxPaddingBytes = std::size_t(1) << 30;

} // namespace

DeckStreamWriter::DeckStreamWriter(const ColumnConfig& config, Sink sink)
    : widths_(paddingWidths(config)), sink_(std::move(sink))
{
    // The extra room lets a block pass kBlockBytes by its last line without reallocating.
    pending_.reserve(kBlockBytes + 4096);
    writing_.reserve(kBlockBytes + 4096);
}

bool DeckStreamWriter::takeRecord(std::span<const std::string_view> fields)
{
    // The table keeps no trailing empty cells, so neither does the line.
    std::size_t last = fields.size();
    while (last > 0 && fields[last - 1].empty())
        --last;
    if (last == 0)
        return true;
    const std::size_t before = pending_.size();
    std::size_t maxPadding = 0;
    // When this estimate for the kept fields stays under the cap, the line goes straight into
    // pending_; otherwise it is first formatted apart to learn its real padding.
    for (std::size_t i = 0; i < last && i + 1 < widths_.size(); ++i)
        maxPadding += widths_[i + 1];
    if (padding_ + maxPadding > kMaxPaddingBytes) {
        // Only the padding this line really gets counts.
        std::string line;
        const std::size_t padding = appendDeckLine(line, fields.first(last), widths_);
        if (padding_ + padding > kMaxPaddingBytes) {
            tooLarge_ = true;
            return false;
        }
        padding_ += padding;
        if (sink_)
            pending_ += line;
    } else {
        padding_ += appendDeckLine(pending_, fields.first(last), widths_);
        // Without a sink the line was formatted only for its padding and is cut off again.
        if (!sink_)
            pending_.resize(before);
    }
    if (pending_.size() >= kBlockBytes)
        flush();
    return written_.ok();
}

DeckStreamWriter::~DeckStreamWriter() { waitForWrite(); }

void DeckStreamWriter::waitForWrite()
{
    if (!inFlight_.valid())
        return;
    const FileStatus status = inFlight_.get();
    // Only the first failure is kept, whether it came from this thread or the background one.
    if (written_.ok())
        written_ = status;
}

void DeckStreamWriter::flush()
{
    if (!sink_ || pending_.empty()) {
        pending_.clear();
        return;
    }
    waitForWrite();
    if (!written_.ok()) {
        pending_.clear();
        return;
    }
    if (!background_) {
        written_ = sink_(pending_);
        pending_.clear();
        return;
    }
    // waitForWrite above has finished any earlier task, so writing_ is free to take the new block,
    // and pending_ reuses the old buffer.
    std::swap(pending_, writing_);
    pending_.clear();
    inFlight_ = std::async(std::launch::async, [this] { return sink_(writing_); });
}

FileStatus DeckStreamWriter::finish()
{
    flush();
    waitForWrite();
    return written_;
}

} // namespace galewright
