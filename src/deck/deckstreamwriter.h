#pragma once

#include "columnconfig.h"
#include "deckrecordconsumer.h"
#include "deckwriter.h"
#include "wholefile.h"

#include <functional>
#include <future>
#include <string>
#include <string_view>

namespace galewright {

// Formats records as they are read, exactly as the window saves the table
// they would load into, and hands the bytes on in blocks of about a
// megabyte: formatting a deck of any size holds one block.
class DeckStreamWriter : public DeckRecordConsumer {
public:
    // Takes the bytes; its first failure stops the formatting.
    using Sink = std::function<FileStatus(std::string_view)>;

    // Without a sink the lines are only measured: a first pass that finds
    // what would be refused before anything is written.
    DeckStreamWriter(const ColumnConfig& config, Sink sink);

    bool takeRecord(std::span<const std::string_view> fields) override;
    ~DeckStreamWriter() override;

    // Hands each block to the sink on a second thread while the next block
    // is formatted: the system's copy of the bytes then costs no time of
    // the formatting thread. The sink must allow being called from there.
    void setWriteInBackground(bool background) { background_ = background; }

    // Hands the rest to the sink; the first failure, if any.
    FileStatus finish();

    // The Byte.set widths would pad the deck beyond any real size.
    bool tooLarge() const { return tooLarge_; }

private:
    void flush();
    void waitForWrite();

    PaddingWidths widths_;
    Sink sink_;
    std::string pending_;
    std::string writing_; // the block on its way in the background
    std::future<FileStatus> inFlight_;
    bool background_ = false;
    FileStatus written_;
    std::size_t padding_ = 0;
    bool tooLarge_ = false;
};

} // namespace galewright
