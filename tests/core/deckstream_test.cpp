// The streaming reader against the table: every record and every byte the
// same whatever the block size and wherever a file is cut in two, on the
// decks of tests/data and on generated decks whose lines, fields and
// double-byte characters fall across the blocks' ends.

#include "bytechecksum.h"
#include "deckreader.h"
#include "deckstreamreader.h"
#include "deckstreamwriter.h"
#include "deckwriter.h"
#include "decktestsupport.h"
#include "testsupport.h"
#include "textrules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace galewright;
using namespace galewright::test;

namespace {

// The reading rules spelled out with the text rules, one line at a time: the
// reference the fast reader must agree with.
Rows referenceRows(std::string_view bytes)
{
    const std::string text = bytesToText(std::string(bytes));
    Rows rows;
    // splitText walks characters, so a line feed after a lead byte stays in
    // its line, as the reading rules say.
    for (std::string_view line : splitTextViews(text, "\n")) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto fields = splitTextViews(line, ",", 46);
        if (fields.empty())
            continue;
        std::vector<std::string> row;
        for (std::size_t k = 0; k < fields.size() && k < 45; ++k)
            row.push_back(trimBlanks(fields[k]));
        while (!row.empty() && row.back().empty())
            row.pop_back();
        rows.push_back(row);
    }
    return rows;
}

class RowCollector : public DeckRecordConsumer {
public:
    bool takeRecord(std::span<const std::string_view> fields) override
    {
        std::vector<std::string> row(fields.begin(), fields.end());
        while (!row.empty() && row.back().empty())
            row.pop_back();
        rows.push_back(row);
        return true;
    }
    Rows rows;
};

void expectSameLoss(const DeckLoadResult& a, const DeckLoadResult& b, const std::string& where)
{
    EXPECT_EQ(a.file.ok(), b.file.ok()) << where;
    EXPECT_EQ(a.zeroByteOffset, b.zeroByteOffset) << where;
    EXPECT_EQ(a.bytesAfterZeroByte, b.bytesAfterZeroByte) << where;
    EXPECT_EQ(a.linesWithExtraFields, b.linesWithExtraFields) << where;
    EXPECT_EQ(a.firstLineWithExtraFields, b.firstLineWithExtraFields) << where;
}

std::string streamFormat(const DeckStreamReader& reader, const std::string& path, const ColumnConfig& config)
{
    std::string out;
    DeckStreamWriter writer(config, [&out](std::string_view bytes) {
        out += bytes;
        return FileStatus{};
    });
    EXPECT_TRUE(reader.readFile(path, writer).file.ok()) << path;
    EXPECT_TRUE(writer.finish().ok());
    return out;
}

// Every path over one deck's bytes: the reference, the table loaded from
// memory, and the file streamed in blocks of each size given, whole and in
// halves, to a collector, to the table and to the formatter.
void expectAllPathsAgree(const std::string& bytes, const std::string& name, std::initializer_list<std::size_t> blocks)
{
    ScratchDir dir;
    const std::string path = dir.file("deck.dat");
    writeFile(path, bytes);
    const ColumnConfig config = shippedSettings();

    DeckTable fromMemory;
    const DeckLoadResult memoryResult = loadDeckBytes(fromMemory, bytes);
    const Rows expected = referenceRows(bytes);
    ASSERT_EQ(rowsOf(fromMemory), expected) << name;
    const std::string formatted = formatDeck(fromMemory, config).value();

    for (const std::size_t block : blocks) {
        for (const bool halves : {false, true}) {
            const std::string where = name + ", blocks of " + std::to_string(block) + (halves ? ", halves" : "");
            DeckStreamReader reader;
            reader.setBlockBytes(block);
            reader.setSplitBytes(halves ? 0 : UINT64_MAX);

            RowCollector collected;
            expectSameLoss(reader.readFile(path, collected), memoryResult, where);
            EXPECT_EQ(collected.rows, expected) << where;

            // The window keeps the length and checksum of what it read, each
            // half's checksum joined to the other's.
            DeckTable table;
            const DeckLoadResult loaded = loadDeckFile(table, path, reader);
            expectSameLoss(loaded, memoryResult, where);
            EXPECT_EQ(loaded.byteCount, bytes.size()) << where;
            EXPECT_EQ(loaded.checksum, byteChecksum(bytes)) << where;
            EXPECT_EQ(rowsOf(table), expected) << where;
            EXPECT_EQ(formatDeck(table, config).value(), formatted) << where;
            EXPECT_EQ(streamFormat(reader, path, config), formatted) << where;
        }
    }
}

// Lines of fields with blanks, full-width blanks, carriage returns, double-
// byte characters (some whose second byte is a comma or a line feed), lone
// lead bytes before line feeds, empty lines and lines of over 46 fields.
std::string generatedDeck(unsigned seed, std::size_t lines)
{
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const char* const pieces[] = {"WP", "01", "2014010100", " ", "  ", "\xA1\xA1", "\xB5\xE7", "\x81,", "\x81\n",
                                  "\r",  "\t", "x",          "1284E", "\xCC\xA8\xB7\xE7"};
    std::string deck;
    for (std::size_t line = 0; line < lines; ++line) {
        const int shape = pick(0, 9);
        if (shape == 0) {
            deck += '\n';
            continue;
        }
        const int fields = shape == 1 ? pick(44, 60) : pick(1, 12);
        for (int f = 0; f < fields; ++f) {
            for (int p = pick(0, 3); p > 0; --p)
                deck += pieces[pick(0, std::size(pieces) - 1)];
            if (f + 1 < fields)
                deck += ',';
        }
        if (shape == 2)
            deck += ", ";
        if (shape == 3)
            deck += "\x81"; // the line feed after it is no line end
        deck += shape == 4 ? "\r\n" : "\n";
    }
    return deck;
}

} // namespace

TEST(DeckStreaming, DecksOfTheTestDataReadAlikeWhateverTheBlocks)
{
    int decks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testData(""))) {
        if (entry.path().extension() != ".dat")
            continue;
        ++decks;
        expectAllPathsAgree(readFile(entry.path()), entry.path().filename().string(), {1, 61, 4096, 1 << 22});
    }
    EXPECT_GT(decks, 30);
}

TEST(DeckStreaming, RecordsAcrossBlocksAndHalves)
{
    for (unsigned seed = 1; seed <= 6; ++seed)
        expectAllPathsAgree(generatedDeck(seed, 300), "seed " + std::to_string(seed), {1, 2, 3, 5, 16, 17, 100});
    // What the reader reports besides the records, from either half.
    const std::string tail = generatedDeck(7, 200);
    const std::string extra = "a" + repeated(",x", 50) + "\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a zero byte in the first half", "a,b\n" + std::string(1, '\0') + tail},
        {"a zero byte in the second half", tail + std::string(1, '\0') + "c,d\n" + tail},
        {"a zero byte in a double-byte character", "a\x81" + std::string(1, '\0') + "b\n" + tail},
        {"text after field 45 in the second half", tail + extra + tail + extra},
        {"no line feed at all", repeated("\xB5\xE7,", 3000)},
    };
    for (const auto& c : cases)
        expectAllPathsAgree(c.bytes, c.name, {3, 64, 1 << 22});
}

// The halves meet where the sequential walk ends a line: a line feed right
// after a lead byte is part of a double-byte character, not a line end.
TEST(DeckStreaming, HalvesSplitAtARealLineEnd)
{
    const struct {
        const char* name;
        std::string before; // ends with the byte just before the middle line feed
    } cases[] = {
        {"a lead byte", "WP, 01,\xB5"},
        {"a lead byte after a pair", "WP, 01,\xB5\xE7\xB5"},
        {"the second byte of a pair", "WP, 01,\xB5\xE7"},
        {"a long run of pairs and a lead byte", "WP," + repeated("\xB5\xE7", 500) + "\xB5"},
        {"an odd run from the line start", repeated("\xB5\xE7", 40) + "\xB5"},
    };
    for (const auto& c : cases) {
        // The candidate for the split is the middle byte: the line feed.
        const std::string prefix = repeated("a,b\n", 10);
        const std::size_t half = prefix.size() + c.before.size();
        std::string suffix = "x,y\n";
        while (suffix.size() < half - 1)
            suffix += suffix.size() % 4 == 3 ? '\n' : 'c';
        suffix.resize(half - 1);
        const std::string deck = prefix + c.before + "\n" + suffix;
        ASSERT_EQ(deck[deck.size() / 2], '\n') << c.name;
        expectAllPathsAgree(deck, c.name, {5, 1 << 22});
    }
}
