#pragma once

#include "deckloadresult.h"
#include "deckrecordconsumer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace galewright {

class InputFile;

// The one reader of deck files, for the window and the command line alike.
// It reads a few megabytes at a time, finds the lines and fields of what it
// holds and hands each record to a consumer; nothing of the file outlives
// the read. The text ends at the first zero byte; lines end at line feeds
// (a carriage return right before a line feed or the end of the text is part
// of the line end), at most 46 fields a line at commas, each field trimmed,
// fields 1..45 handed on. A line without bytes is no record. No separator is
// ever taken from the second byte of a double-byte character.
class DeckStreamReader {
public:
    static constexpr std::size_t kDefaultBlockBytes = std::size_t(4) << 20;
    static constexpr std::uint64_t kDefaultSplitBytes = std::uint64_t(16) << 20;

    // Tests make both small so that records fall across blocks and halves.
    void setBlockBytes(std::size_t bytes) { blockBytes_ = bytes > 0 ? bytes : 1; }
    void setSplitBytes(std::uint64_t bytes) { splitBytes_ = bytes; }

    // Reads a file from its start. A file that cannot be read gives its
    // status and no records.
    [[nodiscard]] DeckLoadResult readFile(const std::string& path, DeckRecordConsumer& consumer) const;
    // Reads an open file (standard input too) from where it stands.
    [[nodiscard]] DeckLoadResult readInput(InputFile& input, DeckRecordConsumer& consumer) const;
    // The same for bytes already in memory.
    DeckLoadResult readBytes(std::string_view bytes, DeckRecordConsumer& consumer) const;

    // Both halves of a large file at once: the records of the first half go
    // to `first` on this thread, those of the second to `second` on another,
    // the halves split at a line end that the sequential walk also takes for
    // one. When `secondKept` comes back false the second half's records are
    // not part of the deck (a zero byte ended the text in the first half, or
    // the read failed) and must be dropped. A file below the split size is
    // read on this thread, all of it into `first`. Only this read gives the
    // checksum of the file's bytes, which the window keeps to notice changes
    // on disk; the command line has no use for it.
    [[nodiscard]] DeckLoadResult readFileInHalves(const std::string& path, DeckRecordConsumer& first, DeckRecordConsumer& second,
                                    bool& secondKept) const;

private:
    std::size_t blockBytes_ = kDefaultBlockBytes;
    std::uint64_t splitBytes_ = kDefaultSplitBytes;
};

} // namespace galewright
