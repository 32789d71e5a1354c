/*
 * Checks the deck reader, the deck writer and the whole-file layer against each other.
 * loadDeckBytes or loadDeckFile parses bytes into a DeckTable and returns a DeckLoadResult that
 * describes anything the table could not keep. formatDeck turns a table back into bytes using a
 * ColumnConfig, and writeWholeFile and replaceFileBytes put those bytes on disk. Reading cases
 * cover line ends, trimming, carriage returns, lead bytes, zero bytes and extra fields. Writing
 * cases cover padding and round trips, including every real deck under the test data. The
 * whole-file cases branch by platform into Windows and POSIX checks.
 */
#include "columnconfig.h"
#include "deckreader.h"
#include "deckwriter.h"
#include "decktestsupport.h"
#include "testsupport.h"
#include "textrules.h"
#include "wholefile.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace galewright;
using namespace galewright::test;

namespace {

// Used by cases that only compare rows, so the DeckLoadResult is dropped.
DeckTable load(std::string_view text)
{
    DeckTable table;
    table.appendRow(std::vector<std::string_view>{"stale"}); // replaced by every load
    loadDeckBytes(table, text);
    return table;
}

// A config holding only the given width entries, taken in column order, so malformed widths reach
// formatDeck directly without any settings file.
ColumnConfig limits(std::vector<std::string> entries)
{
    ColumnConfig config;
    config.setLengthLimits(std::move(entries));
    return config;
}

} // namespace

TEST(DeckReading, LinesAndFields)
{
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    // An empty line adds no row, but a line holding only blanks adds an empty row. Spaces and
    // full-width blanks are trimmed and tabs are not. Trailing empty fields are dropped. A CR goes
    // only when it comes right before the LF or ends the text. \x81 takes the next byte with it,
    // even a comma or a line feed.
    const Case cases[] = {
        {"trailing line feed adds no row", "a\nb\n", {{"a"}, {"b"}}},
        {"no final line feed", "a\nb", {{"a"}, {"b"}}},
        {"fields trimmed", "WP, 01, 2014011618", {{"WP", "01", "2014011618"}}},
        {"writer's line", "WP, 01,   , BEST, \n", {{"WP", "01", "", "BEST"}}},
        {"adjacent commas", "a,,b", {{"a", "", "b"}}},
        {"leading comma", ",a", {{"", "a"}}},
        {"empty lines add no row", "\n\na\n\n\nb", {{"a"}, {"b"}}},
        {"blank line gives an empty row", "a\n   \nb", {{"a"}, {}, {"b"}}},
        {"tab stays", "\ta\t,b", {{"\ta\t", "b"}}},
        {"CR before LF ends the line", "a,b\r\n\r\nc,\r\n", {{"a", "b"}, {"c"}}},
        {"CR at the end of the text", "a,b\r", {{"a", "b"}}},
        {"writer's line with CR LF", "WP, 01,   , BEST, \r\n", {{"WP", "01", "", "BEST"}}},
        {"other CRs stay", "a\rb,\rc,\r\r\n", {{"a\rb", "\rc", "\r"}}},
        {"one field per line", "x\ny", {{"x"}, {"y"}}},
        {"double-byte comma is no separator", "\x81,b,c", {{"\x81,b", "c"}}},
        {"lead byte keeps the line feed", "a\x81\nb", {{"a\x81\nb"}}},
        {"full-width blanks trimmed", "\xA1\xA1" "AL\xA1\xA1,x", {{"AL", "x"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(load(c.text)), c.rows) << c.name;
}

TEST(DeckReading, ReportsWhatTheTableDoesNotHold)
{
    // fields(45, "f") gives 45 filled fields, each followed by ", ", which is the shape the writer
    // produces. Any further non-blank text on the line counts as an extra field.
    const auto fields = [](int count, const std::string& field) { return repeated(field + ", ", count); };
    struct Case {
        const char* name;
        std::string bytes;
        // Offset of the first zero byte, or empty when there is none.
        std::optional<std::size_t> zeroOffset;
        // Bytes after the zero byte. For "a,b\nc\0d\ne" the zero is at offset 5 of 9 bytes, so 9 -
        // 5 - 1 = 3. Text past it is never parsed: after "a\0" the 47 copies of "f, " count as 47
        // * 3 bytes and as no extra-field lines.
        std::size_t bytesAfterZero;
        std::size_t extraLines;
        std::size_t firstExtraLine;
    };
    const Case cases[] = {
        {"a plain deck", "a\nb", {}, 0, 0, 0},
        {"a zero byte inside", std::string("a,b\nc\0d\ne", 9), 5, 3, 0, 0},
        {"a zero byte last", std::string("a\n\0", 3), 2, 0, 0, 0},
        {"a zero byte first", std::string("\0ab", 3), 0, 2, 0, 0},
        {"field 46 holds text", fields(45, "f") + "g\n", {}, 0, 1, 1},
        {"text after the 46th comma", fields(46, "f") + "g\n", {}, 0, 1, 1},
        {"a tab in field 47", fields(46, "f") + "\t\n", {}, 0, 1, 1},
        {"our writer's full line", fields(45, "f") + "\n" + fields(45, "f") + "\r\n", {}, 0, 0, 0},
        {"blank fields after the 45th", fields(45, "f") + " ,\xA1\xA1, ,\n", {}, 0, 0, 0},
        {"lines counted from 1 with empty lines", "a\n\n\n" + fields(47, "f") + "\nb\n" + fields(46, "f") + "x",
         {}, 0, 2, 4},
        {"text past a zero byte is not counted", std::string("a\0", 2) + fields(47, "f"), 1, 47 * 3, 0, 0},
    };
    for (const auto& c : cases) {
        DeckTable table;
        const DeckLoadResult result = loadDeckBytes(table, c.bytes);
        EXPECT_EQ(result.zeroByteOffset, c.zeroOffset) << c.name;
        EXPECT_EQ(result.bytesAfterZeroByte, c.bytesAfterZero) << c.name;
        EXPECT_EQ(result.linesWithExtraFields, c.extraLines) << c.name;
        EXPECT_EQ(result.firstLineWithExtraFields, c.firstExtraLine) << c.name;
        // holdsEverything is expected to be true exactly when there is no zero byte and no line
        // with extra fields.
        EXPECT_EQ(result.holdsEverything(), !c.zeroOffset && c.extraLines == 0) << c.name;
    }
}

TEST(DeckReading, CarriageReturnLineEndsReadAsLineFeeds)
{
    // A real deck with LF endings is turned into a CRLF copy. Both copies must give the same rows
    // and the same written bytes, so the original line ends never reach the output.
    const std::string lf = readFile(testData("realdata/wp2014/bwp112014.dat"));
    ASSERT_FALSE(lf.empty());
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    DeckTable fromLf;
    DeckTable fromCrlf;
    loadDeckBytes(fromLf, lf);
    loadDeckBytes(fromCrlf, crlf);
    EXPECT_EQ(rowsOf(fromCrlf), rowsOf(fromLf));
    // Widths come from the column settings read from the data directory, not from the shipped
    // defaults.
    ColumnConfig config(dataDir().string());
    config.readColumnSettings();
    EXPECT_EQ(formatDeck(fromCrlf, config), formatDeck(fromLf, config));
}

TEST(DeckReading, KeepsFortyFiveFieldsOfAtMostFortySix)
{
    std::string line;
    for (int k = 1; k <= 50; ++k)
        line += "f" + std::to_string(k) + ",";
    // Fifty comma-ended fields, "f1," through "f50,".
    const DeckTable table = load(line);
    // rowCount includes header row 0, so 2 means one data row. Fields past column 45 are dropped,
    // and column 45 is the last filled one.
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cellText(1, 45), "f45");
    EXPECT_EQ(table.lastFilledColumn(1), 45);
}

TEST(DeckReading, FileStopsAtTheFirstZeroByteAndMissingFilesReadEmpty)
{
    ScratchDir dir;
    writeFile(dir.file("zero.dat"), std::string("a,b\nc\0d\ne", 9));
    DeckTable table;
    ASSERT_TRUE(loadDeckFile(table, dir.file("zero.dat")).file.ok());
    // The file is read only up to the zero byte, so "d" and the line "e" never appear.
    EXPECT_EQ(rowsOf(table), (Rows{{"a", "b"}, {"c"}}));
    EXPECT_EQ(loadDeckFile(table, dir.file("missing.dat")).file.fault, FileFault::kNotFound);
    // A failed load still empties the table down to its header row instead of keeping the rows
    // from zero.dat.
    EXPECT_EQ(table.rowCount(), 1);
    // Passing a directory as the deck path reports kIsDirectory rather than kNotFound.
    EXPECT_EQ(loadDeckFile(table, dir.path().string()).file.fault, FileFault::kIsDirectory);
    EXPECT_EQ(table.rowCount(), 1);
}

// What a save later compares the disk with: every byte read counts, the
// ones after a zero byte too.
TEST(DeckReading, KeepsTheLengthAndChecksumOfTheBytesRead)
{
    ScratchDir dir;
    writeFile(dir.file("check.dat"), "123456789");
    DeckTable table;
    DeckLoadResult result = loadDeckFile(table, dir.file("check.dat"));
    EXPECT_EQ(result.byteCount, 9u);
    EXPECT_EQ(result.checksum, 0xCBF43926u); // the CRC-32 check value
    writeFile(dir.file("zero.dat"), std::string("a\0b", 3));
    // The two files differ only in the byte after the zero, so different checksums show that byte
    // was read.
    const std::uint32_t withB = loadDeckFile(table, dir.file("zero.dat")).checksum;
    writeFile(dir.file("zero.dat"), std::string("a\0c", 3));
    EXPECT_NE(loadDeckFile(table, dir.file("zero.dat")).checksum, withB);
    // A missing file reports zero bytes and a checksum of 0.
    result = loadDeckFile(table, dir.file("missing.dat"));
    EXPECT_EQ(result.byteCount, 0u);
    EXPECT_EQ(result.checksum, 0u);
}

TEST(DeckWriting, PadsFixedFieldsAndEndsEveryField)
{
    const ColumnConfig config = shippedSettings();
    struct Case {
        const char* name;
        Rows rows;
        std::string bytes;
    };
    // Every field, the last one included, is followed by ", ", and lines end in a bare LF. Short
    // fields are padded on the left to their column's width, and long ones are written whole.
    // Cells of blanks and empty cells before a filled cell are written like any other. A row with
    // no cells writes no line, and commas are not escaped.
    const Case cases[] = {
        {"three fields", {{"WP", "1", "2014011618"}}, "WP,  1, 2014011618, \n"},
        {"empty cell between filled ones", {{"WP", "01", "2014011618", "", "BEST"}},
         "WP, 01, 2014011618,   , BEST, \n"},
        {"too long is written whole", {{"WPX", "12345"}}, "WPX, 12345, \n"},
        {"blanks count as filled", {{"WP", "", "", "  "}}, "WP,   ,           ,     , \n"},
        {"all-empty rows write nothing", {{}, {"a"}, {}}, " a, \n"},
        {"comma written unchanged", {{"a,b"}}, "a,b, \n"},
    };
    for (const auto& c : cases) {
        DeckTable table;
        for (const auto& row : c.rows) {
            std::vector<std::string_view> fields(row.begin(), row.end());
            table.appendRow(fields);
        }
        EXPECT_EQ(formatDeck(table, config).value(), c.bytes) << c.name;
    }
    DeckTable free;
    // Thirty-six cells fill the row through column 36. The last seven bytes show columns 35 and 36
    // written bare.
    std::vector<std::string_view> fields(36, "x");
    free.appendRow(fields);
    const std::string line = formatDeck(free, config).value();
    EXPECT_EQ(line.substr(line.size() - 7), "x, x, \n"); // column 36: no padding

    // A table holding only its header row formats to an empty string, not to a failure.
    EXPECT_EQ(formatDeck(DeckTable(), config).value(), "");
}

TEST(DeckWriting, MissingOrOddWidthsPadNothing)
{
    DeckTable table;
    table.appendRow(std::vector<std::string_view>{"a", "b", "c"});
    // Without width entries, no field is padded.
    EXPECT_EQ(formatDeck(table, limits({})).value(), "a, b, c, \n");
    // Only the first entry is a usable width, so "a" becomes "  a" (width 3). The negative entry
    // and the non-numeric entry pad nothing.
    EXPECT_EQ(formatDeck(table, limits({"3", "-4", "x"})).value(), "  a, b, c, \n");
    // Blanks around a number are accepted, so " 2 " pads "a" to width 2.
    EXPECT_EQ(formatDeck(table, limits({" 2 "})).value(), " a, b, c, \n");
    // Widths no deck could fill are refused rather than exhausting memory.
    EXPECT_FALSE(formatDeck(table, limits({"2147483647", "2147483647", "2147483647", "2147483647", "2147483647"})));
}

TEST(DeckWriting, WritingThenReadingGivesTheSameCells)
{
    const Rows rows = {{"WP", "01", "2014011618", "", "BEST", "0", "92N", "1284E"},
                       {"a", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "z"},
                       {gbk("台风"), "x"}};
    DeckTable table;
    for (const auto& row : rows)
        table.appendRow(std::vector<std::string_view>(row.begin(), row.end()));
    table.insertRow(2); // an empty row disappears on the way
    // The text is written with the shipped widths and then read back. Reading trims the padding
    // and drops the empty row, so the cells match the originals, GBK text included.
    const DeckTable back = load(formatDeck(table, shippedSettings()).value());
    EXPECT_EQ(rowsOf(back), rows);
}

TEST(DeckWriting, RealDecksRoundTrip)
{
    const ColumnConfig config = shippedSettings();
    int sameBytes = 0;
    int decks = 0;
    // Each real deck is read, written, read and written again. The rows and bytes must be stable
    // after the first write.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testData("realdata"))) {
        if (entry.path().extension() != ".dat")
            continue;
        ++decks;
        const std::string original = readFile(entry.path());
        DeckTable table;
        loadDeckBytes(table, original);
        const std::string once = formatDeck(table, config).value();
        DeckTable again;
        loadDeckBytes(again, once);
        EXPECT_EQ(rowsOf(again), rowsOf(table)) << entry.path();
        EXPECT_EQ(formatDeck(again, config).value(), once) << entry.path();
        // Counts decks whose original bytes already match the writer's layout exactly.
        if (once == original)
            ++sameBytes;
        // JTWC decks come back byte for byte except the one line where the
        // agency pads field 36 and leaves off the final ", ".
        if (entry.path().parent_path().filename() == "wp2014") {
            // The two texts are compared line by line, so their line counts must match first.
            const auto lines = splitText(original, "\n");
            const auto written = splitText(once, "\n");
            ASSERT_EQ(lines.size(), written.size()) << entry.path();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].find("TRANSITIONED") == std::string::npos) {
                    EXPECT_EQ(written[i], lines[i]) << entry.path() << " line " << i + 1;
                }
            }
        }
    }
    // Exactly 32 .dat files are expected under realdata. At least 7 of them must survive the round
    // trip byte for byte.
    EXPECT_EQ(decks, 32);
    EXPECT_GE(sameBytes, 7);
}

TEST(WholeFile, WriteReplacesAtomicallyAndRefusesBadTargets)
{
    ScratchDir dir;
    const std::string path = dir.file("deck.dat");
    // An empty path reports kNotFound.
    EXPECT_EQ(writeWholeFile("", "x").fault, FileFault::kNotFound);
    ASSERT_TRUE(writeWholeFile(path, "first").ok());
    // Read and replaced again at once: reading holds nothing open, or
    // Windows could not replace the file.
    EXPECT_EQ(readWholeFile(path), "first");
    // The second write goes down the replace path, because the target now exists.
    ASSERT_TRUE(writeWholeFile(path, "second").ok());
    EXPECT_EQ(readFile(path), "second");

    // A directory target reports kIsDirectory, and a path through missing folders reports
    // kNotFound.
    EXPECT_EQ(writeWholeFile(dir.path().string(), "x").fault, FileFault::kIsDirectory);
    EXPECT_EQ(writeWholeFile(dir.file("no/such/dir/deck.dat"), "x").fault, FileFault::kNotFound);
    // No write permission (Windows: the read-only attribute) refuses a save.
    const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                          std::filesystem::perms::others_write;
    // Write permission is removed for owner, group and others. replaceFileBytes must then refuse
    // with kReadOnly and leave "second" in place.
    std::filesystem::permissions(path, writable, std::filesystem::perm_options::remove);
    const FileStatus refused = replaceFileBytes(path, "third");
    EXPECT_EQ(refused.fault, FileFault::kReadOnly);
    EXPECT_EQ(readFile(path), "second");
    // Owner write is given back once the refusal has been checked.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

    // No temporary file is left behind.
    int files = 0;
    // Only deck.dat may remain after the two saves and the three refused ones.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(WholeFile, GbkPathsReachTheSystemAsTheirCharacters)
{
    ScratchDir dir;
    // The name's bytes joined as they are: a std::filesystem::path would read
    // them in the system's ANSI code page on Windows.
    const std::string path = dir.path().string() + "/" + galewright::test::gbk("台风.dat");
    ASSERT_TRUE(writeWholeFile(path, "WP, 01\n").ok());
    // Writing a second time makes the replace step also work on the GBK name, not only the first
    // create.
    ASSERT_TRUE(writeWholeFile(path, "WP, 02\n").ok());
    EXPECT_EQ(readWholeFile(path), "WP, 02\n");
#ifdef _WIN32
    // Widened from GBK, whatever the system's ANSI code page is.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / std::filesystem::path(u8"台风.dat")));
#endif
}

// What the system keeps about a file that a save replaces, and targets that
// are not files.
#ifdef _WIN32
TEST(WholeFile, SaveKeepsTheFileAttributesAndRefusesDevices)
{
    ScratchDir dir;
    const std::string path = dir.file("deck.dat");
    ASSERT_TRUE(writeWholeFile(path, "first").ok());
    const std::wstring wide = std::filesystem::path(path).wstring();
    // Hidden and archive are set on the existing deck. After the save replaces it, the hidden bit
    // must still be there.
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(writeWholeFile(path, "second").ok());
    EXPECT_EQ(readFile(path), "second");
    EXPECT_TRUE(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    // The NUL device name must be refused as a save target.
    EXPECT_FALSE(writeWholeFile("NUL", "x").ok());
}

// A deck that another program (a viewer, a virus scanner) holds open without
// sharing it: the save tries again for a moment and succeeds once the file
// is let go, or gives up saying why. Either way no temporary file is left.
TEST(WholeFile, DeckHeldOpenByAnotherProgram)
{
    ScratchDir dir;
    const std::string path = dir.file("deck.dat");
    ASSERT_TRUE(writeWholeFile(path, "first").ok());
    const std::wstring wide = std::filesystem::path(path).wstring();
    // Opens the deck for reading with the given share mode. Neither share mode lets another handle
    // write to the file or delete it.
    const auto holdWith = [&](DWORD sharing) {
        return ::CreateFileW(wide.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    };
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            found.push_back(entry.path().filename().string());
        return found;
    };
    // The expected listing: the deck alone, with no temporary file beside it.
    const std::vector<std::string> onlyTheDeck{"deck.dat"};

    // Held to the end: shared for nothing, or for reading only (as an
    // office program holds what it shows).
    for (const DWORD sharing : {DWORD(0), DWORD(FILE_SHARE_READ)}) {
        const HANDLE held = holdWith(sharing);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const FileStatus refused = writeWholeFile(path, "second");
        ::CloseHandle(held);
        // The refusal must name kInUse. The system error code is printed to help when the check
        // fails.
        EXPECT_EQ(refused.fault, FileFault::kInUse) << "sharing " << sharing << ", error " << refused.systemCode;
        EXPECT_EQ(readFile(path), "first");
        EXPECT_EQ(names(), onlyTheDeck);
    }

    // Let go while the save waits: from the moment its temporary file
    // exists.
    const HANDLE held = holdWith(0);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Polls once a millisecond, for at most 5000 polls, until a second directory entry (the save's
    // temporary file) appears, then lets the deck go. The save must therefore retry after it has
    // already started, not just before.
    std::thread releaser([&] {
        for (int i = 0; i < 5000 && names() == onlyTheDeck; ++i)
            ::Sleep(1);
        ::CloseHandle(held);
    });
    const FileStatus saved = writeWholeFile(path, "second");
    // The save either succeeded or gave up by now. The join only waits for the handle to be
    // closed.
    releaser.join();
    EXPECT_TRUE(saved.ok()) << "error " << saved.systemCode;
    EXPECT_EQ(readFile(path), "second");
    EXPECT_EQ(names(), onlyTheDeck);
}
#else
TEST(WholeFile, SaveKeepsTheFileModeAndLinkAndRefusesDevices)
{
    ScratchDir dir;
    const std::string path = dir.file("deck.dat");
    ASSERT_TRUE(writeWholeFile(path, "first").ok());
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeWholeFile(path, "second").ok());
    // The 0640 mode set before the save must survive the replacement.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
    // /dev/full is refused as kNotRegularFile before any write is tried.
    EXPECT_EQ(writeWholeFile("/dev/full", "x").fault, FileFault::kNotRegularFile);

    // A link keeps pointing at the file it names.
    std::filesystem::create_symlink(path, dir.file("link.dat"));
    // Writing through the link must change the file it names and leave link.dat a link.
    ASSERT_TRUE(writeWholeFile(dir.file("link.dat"), "via link").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dat")));
    EXPECT_EQ(readFile(path), "via link");
}
#endif
