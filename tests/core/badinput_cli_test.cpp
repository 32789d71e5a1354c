// galewright-deck on inputs that are not deck files: each ends with a
// one-line message and exit status 2, never a hang, and never touches a
// file it was not asked to write.

#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

using namespace galewright::test;

namespace {

// Holds what one run of the tool gave back; status stays -1 when popen fails or when the child
// does not exit normally, for example when it is killed by a signal.
struct Outcome {
    int status = -1;
    std::string output; // standard output and standard error together
};

// Wraps a path or argument in single quotes so the shell that popen starts neither splits it at
// blanks nor expands any of its characters.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs the tool under `timeout`, so a hang fails the test (status 124)
// instead of stalling the run.
Outcome run(const std::string& arguments, const std::string& redirect = "2>&1", const std::string& input = "/dev/null")
{
    const std::string tool = (binDir() / "galewright-deck").string();
    // The redirect comes after the arguments and before the input, and the shell applies
    // redirections left to right. With "2>&1" both streams reach the pipe; with "2>/dev/null" only
    // standard output does. timeout passes the tool's own exit status through, and exits 124 only
    // when it has to stop the tool.
    const std::string command = "timeout 60 " + quoted(tool) + " " + arguments + " " + redirect + " <" + quoted(input);
    Outcome outcome;
    // popen runs the command through /bin/sh and gives a stream over that shell's standard output,
    // so only what the redirects send there is captured.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 4096> buffer;
    std::size_t got = 0;
    // Reads in chunks of 4096 bytes until end of file, which comes when every process holding the
    // write end has closed it, normally when the tool exits.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.output.append(buffer.data(), got);
    // pclose waits for the shell and returns its wait status. WEXITSTATUS turns that into the exit
    // code, such as 2 from the tool or 124 from timeout.
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A plain substring test, so messages are matched by a part of their text rather than in full.
bool mentions(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(CommandLineInput, NonFilesEndWithAMessage)
{
    ScratchDir dir;
    const std::string fifo = dir.file("pipe.dat");
    // A FIFO with no writer has no end of file for a reader, so a tool that tried to read it would
    // block; the 60-second timeout would turn that into status 124, which fails the expectation of
    // 2.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::string path;
        const char* reason; // as the check command words it
    };
    // Each path goes through both commands. format must name the path after "cannot read", and
    // check must give the reason in the words shown. /dev/zero never ends, so reading it whole
    // would also end in the timeout.
    const Case cases[] = {
        {"a directory", dir.path().string(), "is a directory"},
        {"a FIFO nobody writes to", fifo, "not a regular file"},
        {"a missing file", dir.file("missing.dat"), "No such file"},
        {"a character device", "/dev/zero", "not a regular file"},
    };
    for (const auto& c : cases) {
        const Outcome format = run("format " + quoted(c.path));
        EXPECT_EQ(format.status, 2) << c.name << ": " << format.output;
        EXPECT_TRUE(mentions(format.output, "cannot read " + c.path)) << c.name << ": " << format.output;

        const Outcome check = run("check " + quoted(c.path));
        EXPECT_EQ(check.status, 2) << c.name << ": " << check.output;
        EXPECT_TRUE(mentions(check.output, c.reason)) << c.name << ": " << check.output;
    }
    // A bad file among good ones: the others are still checked.
    const std::string bad = dir.file("bad-basin.dat");
    // "XX" is not in the basin code list, so check has a finding to report for this file.
    writeFile(bad, "XX, 01, 2014010100, , BEST, 0, 92N, 1284E\n");
    // The directory comes first and cannot be read, which sets status 2. The bad file's name still
    // has to appear in the output, which shows that checking went on past the failed argument.
    const Outcome mixed = run("check " + quoted(dir.path().string()) + " " + quoted(bad));
    EXPECT_EQ(mixed.status, 2);
    EXPECT_TRUE(mentions(mixed.output, "bad-basin.dat")) << mixed.output;
}

TEST(CommandLineInput, UnreadableFile)
{
    ScratchDir dir;
    const std::string path = dir.file("locked.dat");
    writeFile(path, "WP, 01, 2014010100\n");
    ::chmod(path.c_str(), 0);
    const Outcome format = run("format " + quoted(path));
    if (::geteuid() == 0) {
        // Permission bits do not stop root from reading; the tool reads it
        // like any other deck. The refusal is tested when not run as root.
        EXPECT_EQ(format.status, 0) << format.output;
        // The whole output is the one record, formatted, with a trailing separator and blank after
        // the last field.
        EXPECT_EQ(format.output, "WP, 01, 2014010100, \n");
    } else {
        EXPECT_EQ(format.status, 2) << format.output;
        EXPECT_TRUE(mentions(format.output, "cannot read")) << format.output;
    }
}

TEST(CommandLineInput, FailedWritesKeepTheOldOutput)
{
    ScratchDir dir;
    const std::string input = dir.file("in.dat");
    writeFile(input, "WP, 01, 2014010100\n");
    const std::string old = "old output\n";

    const std::string readOnly = dir.file("read-only.dat");
    writeFile(readOnly, old);
    ::chmod(readOnly.c_str(), 0444);
    const Outcome toReadOnly = run("format " + quoted(input) + " -o " + quoted(readOnly));
    EXPECT_EQ(toReadOnly.status, 2);
    EXPECT_TRUE(mentions(toReadOnly.output, "cannot write " + readOnly)) << toReadOnly.output;
    EXPECT_EQ(readFile(readOnly), old);

    // The directory "no" does not exist, so the output file cannot be created.
    const Outcome toMissingDirectory = run("format " + quoted(input) + " -o " + quoted(dir.file("no/out.dat")));
    EXPECT_EQ(toMissingDirectory.status, 2);
    EXPECT_TRUE(mentions(toMissingDirectory.output, "cannot write")) << toMissingDirectory.output;

    // Every write to /dev/full fails because the device reports no space, so opening succeeds but
    // writing does not.
    const Outcome toDevFull = run("format " + quoted(input) + " -o /dev/full");
    EXPECT_EQ(toDevFull.status, 2);

    // Standard output on a full disk: said, not silently cut short.
    const Outcome formatToFull = run("format " + quoted(input), ">/dev/full 2>&1");
    // ">/dev/full 2>&1" sends both streams to /dev/full, so nothing is captured and only the exit
    // status can be checked.
    EXPECT_EQ(formatToFull.status, 2);
    // Here the order is reversed. Standard error is duplicated onto the pipe first, and only then
    // does standard output move to /dev/full, so the failure message reaches the test.
    const Outcome checkToFull = run("check " + quoted(input), "2>&1 >/dev/full");
    EXPECT_EQ(checkToFull.status, 2) << checkToFull.output;
    EXPECT_TRUE(mentions(checkToFull.output, "cannot write to standard output")) << checkToFull.output;

    EXPECT_EQ(readFile(input), "WP, 01, 2014010100\n");
}

// One option parser and one settings loader for both commands; format never
// writes a deck whose fixed-width fields would lose their padding.
TEST(CommandLineInput, SettingsAndStandardInput)
{
    ScratchDir dir;
    // The cyclone number "1" and the other fields are unpadded, so formatting has to change this
    // record.
    const std::string deck = "WP, 1, 2014010100, , BEST, 0, 92N, 1284E\n";
    const std::string input = dir.file("in.dat");
    writeFile(input, deck);
    // The expected output pads each field to its width from Byte.set, for example " 1" to "  1",
    // and adds a trailing separator and blank.
    const std::string padded = "WP,  1, 2014010100,   , BEST,   0,  92N, 1284E, \n";
    std::filesystem::create_directories(dir.path() / "good");
    // A settings folder made from copies of the real files, so the options are tested against a
    // folder other than the default data directory.
    for (const char* name : {"Byte.set", "Method.set"})
        writeFile(dir.path() / "good" / name, readFile(dataDir() / name));
    std::filesystem::create_directories(dir.path() / "none");
    std::filesystem::create_directories(dir.path() / "empty");
    writeFile(dir.path() / "empty" / "Byte.set", "");
    std::filesystem::create_directories(dir.path() / "short");
    // 33 copies of "3," followed by one "3" make 34 entries, and the expected message names column
    // 35 as the one left without a width.
    writeFile(dir.path() / "short" / "Byte.set", repeated("3,", 33) + "3"); // 34 entries
    const std::string good = quoted(dir.file("good"));
    const std::string out = dir.file("out.dat");

    struct Case {
        const char* name;
        std::string arguments;
        int status;
        std::string message; // part of standard error, or the whole output when the status is 0
        // A command that reads standard input without being asked to sees end of file at once
        // instead of waiting.
        std::string stdinFile = "/dev/null";
    };
    const Case cases[] = {
        {"a missing folder", "format --settings " + quoted(dir.file("typo")) + " " + quoted(input), 2,
         "settings directory " + dir.file("typo") + " not found"},
        {"a missing folder, = form", "format --settings=" + quoted(dir.file("typo")) + " " + quoted(input), 2,
         "not found"},
        {"no Byte.set", "format --settings " + quoted(dir.file("none")) + " " + quoted(input), 2,
         "cannot format: cannot read Byte.set"},
        {"an empty Byte.set", "format --settings " + quoted(dir.file("empty")) + " " + quoted(input), 2,
         "Byte.set in " + dir.file("empty") + " is empty"},
        {"a Byte.set of 34 entries", "format --settings " + quoted(dir.file("short")) + " " + quoted(input), 2,
         "has 34 entries: columns 35 to 35"},
        {"--settings DIR", "format --settings " + good + " " + quoted(input), 0, padded},
        {"--settings=DIR", "format --settings=" + good + " " + quoted(input), 0, padded},
        {"- as FILE", "format --settings=" + good + " -", 0, padded, input},
        {"-o - is standard output", "format --settings " + good + " - -o -", 0, padded, input},
        {"check, --settings=DIR", "check --settings=" + good + " " + quoted(input), 0, ""},
        {"check, a missing folder", "check --settings " + quoted(dir.file("typo")) + " " + quoted(input), 2,
         "not found"},
        {"check reads - as standard input", "check --settings=" + good + " -", 1, "-:1:1: ", dir.file("bad.dat")},
        {"check reads standard input once", "check --settings=" + good + " - -", 2, "only once"},
    };
    // Written before the loop because the case "check reads - as standard input" feeds this file
    // as standard input. Its bad basin gives status 1 and a location prefixed "-:1:1: ", with "-"
    // as the file name.
    writeFile(dir.file("bad.dat"), "XX, 01, 2014010100, , BEST, 0, 92N, 1284E\n");
    for (const auto& c : cases) {
        const Outcome result = run(c.arguments, "2>&1", c.stdinFile);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.output;
        // On success the whole output must equal the expected text; on failure the message only
        // has to be part of the output.
        if (c.status == 0)
            EXPECT_EQ(result.output, c.message) << c.name;
        else
            EXPECT_TRUE(mentions(result.output, c.message)) << c.name << ": " << result.output;

        // The same through -o: a refusal leaves the old file as it was.
        if (c.arguments.starts_with("format") && !mentions(c.arguments, "-o")) {
            // Each format case without -o is run again, writing into a file whose old contents are
            // known beforehand.
            writeFile(out, "old\n");
            const Outcome written = run(c.arguments + " -o " + quoted(out), "2>&1", c.stdinFile);
            EXPECT_EQ(written.status, c.status) << c.name << ": " << written.output;
            // A run that succeeded must have written the padded deck, and a refused run must have
            // left "old\n" as it was.
            EXPECT_EQ(readFile(out), c.status == 0 ? padded : "old\n") << c.name;
        }
    }
}

// The usage of each command names every option it takes, and the program's
// usage gives each command's synopsis as the command's own usage does.
TEST(CommandLineInput, HelpGoesToStandardOutput)
{
    struct Case {
        const char* arguments;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"format --help", {"--settings DIR", "--check", "-o OUT"}},
        {"check -h", {"--settings DIR", "--format text|jsonl", "--profile besttrack|atcf", "--lang zh|en", "--track"}},
        {"verify --help",
         {"--aids A,B,...", "--homogeneous", "--skill-against AID", "--all-stages", "--pairs", "--format text|jsonl|csv",
          "--lang zh|en"}},
    };
    // Standard error is discarded, so the usage counts only if it goes to standard output.
    const Outcome program = run("--help", "2>/dev/null");
    EXPECT_EQ(program.status, 0);
    EXPECT_TRUE(mentions(program.output, "galewright-deck --version")) << program.output;
    for (const auto& c : cases) {
        const Outcome help = run(c.arguments, "2>/dev/null");
        EXPECT_EQ(help.status, 0) << c.arguments;
        ASSERT_TRUE(help.output.starts_with("usage: galewright-deck ")) << c.arguments << ": " << help.output;
        // An option counts as named only where it stands just inside a bracket, as "[option" or
        // "option]".
        for (const auto& option : c.options)
            EXPECT_TRUE(mentions(help.output, "[" + option) || mentions(help.output, option + "]"))
                << c.arguments << " lacks " << option << ": " << help.output;
        // Skips the 7 bytes of "usage: " and cuts before the three blanks and "(" that follow the
        // synopsis, so "usage: galewright-deck format [...]   (..." yields "galewright-deck format
        // [...]".
        const std::string synopsis = help.output.substr(7, help.output.find("   (") - 7);
        // The program's own usage must hold that synopsis as a whole line.
        EXPECT_TRUE(mentions(program.output, synopsis + "\n")) << synopsis << "\n" << program.output;
    }
}

// Scripts call the program wrongly too: the first line says what was wrong,
// then the usage follows; nothing goes to standard output.
TEST(CommandLineInput, WrongCommandsSayWhatWasWrong)
{
    struct Case {
        const char* arguments;
        const char* said;
    };
    for (const auto& c : {Case{"frobnicate deck.dat", "galewright-deck: unknown command \"frobnicate\" (format, check or verify)\n"},
                          Case{"", "galewright-deck: no command given\n"},
                          Case{"--verbose", "galewright-deck: unknown command \"--verbose\" (format, check or verify)\n"}}) {
        // With standard error discarded nothing may remain, so the whole complaint goes to
        // standard error.
        EXPECT_EQ(run(c.arguments, "2>/dev/null").output, "") << c.arguments;
        const Outcome wrong = run(c.arguments);
        EXPECT_EQ(wrong.status, 2) << c.arguments;
        // The first line says what was wrong, and the usage follows it, starting with the format
        // command.
        EXPECT_TRUE(wrong.output.starts_with(std::string(c.said) + "usage: galewright-deck format")) << wrong.output;
    }
    const Outcome version = run("--version", "2>&1");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("galewright-deck ")) << version.output;
    // "galewright-deck " is 16 bytes long, so index 16 is the first byte of the version and must
    // be a digit; the size test keeps that index inside the string.
    EXPECT_TRUE(version.output.size() > 17 && std::isdigit(static_cast<unsigned char>(version.output[16])))
        << version.output;
    // Exactly one line, ended by its only line feed.
    EXPECT_TRUE(version.output.ends_with("\n") && std::count(version.output.begin(), version.output.end(), '\n') == 1)
        << version.output;
}

// format --check, as a check over a deck archive uses it: 0 and silence when
// formatting changes nothing, 1 and the first line it would change
// otherwise, and in neither case a byte written.
TEST(CommandLineInput, FormatCheckWritesNothing)
{
    ScratchDir dir;
    const std::string settings = " --settings " + quoted(dataDir().string()) + " ";
    // Formatting a real deck gives text that is already formatted, which the cases below alter in
    // known ways.
    const std::string formatted =
        run("format" + settings + quoted(testData("realdata/wp2014/bwp112014.dat").string()), "2>/dev/null").output;
    // Guards against a failed run leaving an empty or cut-short reference that would make the
    // cases meaningless.
    ASSERT_GT(formatted.size(), 1000u);
    std::string crlf;
    for (char c : formatted)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string firstLine = formatted.substr(0, formatted.find('\n'));
    std::string squeezed = formatted;
    const std::size_t line3 = squeezed.find('\n', squeezed.find('\n') + 1) + 1;
    squeezed.erase(squeezed.find(", ", line3) + 1, 1); // one blank less in line 3
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        std::string said; // the start of standard output
    };
    const Case cases[] = {
        {"formatted", formatted, 0, ""},
        {"empty", "", 0, ""},
        {"a field without its blank", squeezed, 1, ":3: formatting would change this line\n-"},
        {"CR LF line ends", crlf, 1, ":1: formatting would change this line\n-" + firstLine + "\\r\n+" + firstLine + "\n"},
        {"an empty line at the end", formatted + "\n", 1,
         ":" + std::to_string(std::count(formatted.begin(), formatted.end(), '\n') + 1) +
             ": formatting would change this line\n-\n(formatting drops this line)\n"},
        {"no line feed at the end", formatted.substr(0, formatted.size() - 1), 1, ":"},
    };
    for (const auto& c : cases) {
        const std::string deck = dir.file("deck.dat");
        writeFile(deck, c.bytes);
        // Each case runs once with a path and once from standard input, where the report names the
        // file "-".
        for (const bool fromInput : {false, true}) {
            const Outcome outcome =
                fromInput ? run("format" + settings + "--check -", "2>&1", deck) : run("format" + settings + "--check " + quoted(deck));
            const std::string name = std::string(c.name) + (fromInput ? " (standard input)" : "");
            EXPECT_EQ(outcome.status, c.status) << name << ": " << outcome.output.substr(0, 300);
            if (c.status == 0)
                EXPECT_EQ(outcome.output, "") << name;
            else
                EXPECT_TRUE(outcome.output.starts_with((fromInput ? "-" : deck) + c.said))
                    << name << ": " << outcome.output.substr(0, 300);
            // --check must leave the deck byte for byte as it was, whatever the outcome.
            EXPECT_EQ(readFile(deck), c.bytes) << name;
        }
    }
    // The same refusals as formatting, and no output file to go with it.
    writeFile(dir.file("zero.dat"), firstLine + "\n" + std::string(1, '\0'));
    const Outcome refused = run("format" + settings + "--check " + quoted(dir.file("zero.dat")));
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(mentions(refused.output, "would be lost")) << refused.output;
    const Outcome withOutput = run("format" + settings + "--check " + quoted(dir.file("zero.dat")) + " -o " + quoted(dir.file("out.dat")));
    EXPECT_EQ(withOutput.status, 2);
    EXPECT_TRUE(mentions(withOutput.output, "--check writes nothing")) << withOutput.output;
    // Combining --check with -o is refused before any output file is created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.dat")));
}

// A deck the table cannot hold whole: format refuses before writing (so
// "format deck -o deck" never cuts it), check checks what was read and says
// what was not.
TEST(CommandLineInput, DecksThatWouldLoseTextAreNamed)
{
    ScratchDir dir;
    const std::string record = "WP, 01, 2014010100, , BEST, 0, 92N, 1284E";
    struct Case {
        const char* name;
        std::string bytes;
        std::string said; // by both commands
    };
    // The record is 41 bytes long, so with its line feed the zero byte sits at offset 42. What
    // follows it is one more record and a line feed, another 42 bytes.
    const Case cases[] = {
        {"a zero byte", record + "\n" + std::string(1, '\0') + record + "\n",
         "a zero byte at offset 42 (counted from 0) ends the text: what follows it (" +
             std::to_string(record.size() + 1) + " bytes)"},
        {"text after field 45", record + "\n\n" + record + repeated(", x", 40) + "\n" + record + repeated(", x", 40),
         "2 lines hold text after field 45 (the first is line 3 of the file)"},
        // Found only after more than a block of output was formatted.
        {"a zero byte after two megabytes", repeated(record + "\n", 50000) + std::string(1, '\0'),
         "a zero byte at offset " + std::to_string(50000 * (record.size() + 1)) +
             " (counted from 0) ends the text: what follows it (0 bytes)"},
    };
    const std::string settings = " --settings " + quoted(dataDir().string()) + " ";
    for (const auto& c : cases) {
        const std::string deck = dir.file("deck.dat");
        writeFile(deck, c.bytes);
        // Output and input are the same file, so the refusal must come before the output is opened
        // for writing; otherwise the deck would be truncated.
        const Outcome format = run("format" + settings + quoted(deck) + " -o " + quoted(deck));
        EXPECT_EQ(format.status, 2) << c.name;
        EXPECT_TRUE(mentions(format.output, "cannot format " + deck + ": " + c.said)) << c.name << ": " << format.output;
        EXPECT_TRUE(mentions(format.output, "would be lost")) << c.name;
        EXPECT_EQ(readFile(deck), c.bytes) << c.name;
        // Standard output cannot be taken back: nothing goes there either.
        const Outcome toOutput = run("format" + settings + quoted(deck), "2>/dev/null");
        EXPECT_EQ(toOutput.status, 2) << c.name;
        // Output already sent to standard output cannot be taken back, so a refused format must
        // write none at all.
        EXPECT_EQ(toOutput.output.size(), 0u) << c.name;

        // Standard error goes to a file here, since the captured pipe holds only standard output.
        const Outcome check = run("check" + settings + quoted(deck), "2>" + quoted(dir.file("err")));
        EXPECT_EQ(check.status, 2) << c.name;
        EXPECT_TRUE(mentions(readFile(dir.file("err")), deck + ": " + c.said)) << c.name;
    }
    // What was read is still checked.
    const std::string bad = dir.file("bad.dat");
    writeFile(bad, "XX" + record.substr(2) + "\n" + std::string(1, '\0'));
    const Outcome check = run("check" + settings + quoted(bad), "2>/dev/null");
    EXPECT_EQ(check.status, 2);
    EXPECT_TRUE(mentions(check.output, bad + ":1:1: ")) << check.output;
}

TEST(CommandLineInput, CarriageReturnLineEndsFormatAsLineFeeds)
{
    ScratchDir dir;
    const std::string lf = readFile(testData("realdata/wp2014/bwp112014.dat"));
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    writeFile(dir.file("lf.dat"), lf);
    writeFile(dir.file("crlf.dat"), crlf);
    const std::string settings = " --settings " + quoted(dataDir().string()) + " ";
    const Outcome fromLf = run("format" + settings + quoted(dir.file("lf.dat")));
    const Outcome fromCrlf = run("format" + settings + quoted(dir.file("crlf.dat")));
    EXPECT_EQ(fromCrlf.status, 0) << fromCrlf.output.substr(0, 200);
    // CR LF input must format to exactly the same bytes as the LF form of the same deck.
    EXPECT_EQ(fromCrlf.output, fromLf.output);
    const Outcome check = run("check" + settings + quoted(dir.file("crlf.dat")));
    // check must accept CR LF line ends with no findings and no output at all.
    EXPECT_EQ(check.status, 0) << check.output.substr(0, 400);
    EXPECT_EQ(check.output, "");
}

// Both commands give the system's reason in their one line.
TEST(CommandLineInput, FailuresNameTheSystemsReason)
{
    ScratchDir dir;
    const std::string input = dir.file("in.dat");
    writeFile(input, "WP, 01, 2014010100\n");
    const std::string readOnly = dir.file("read-only.dat");
    writeFile(readOnly, "old\n");
    ::chmod(readOnly.c_str(), 0444);
    const std::string missing = dir.file("missing.dat");
    const std::string folder = dir.path().string();
    struct Case {
        std::string arguments;
        std::string redirect;
        std::string said;
    };
    // Each message must end with the system's own reason text, such as "No such file or directory"
    // or "Permission denied".
    const Case cases[] = {
        {"format " + quoted(missing), "2>&1", "cannot read " + missing + ": No such file or directory"},
        {"check " + quoted(missing), "2>&1", "cannot read " + missing + ": No such file or directory"},
        {"format " + quoted(folder), "2>&1", "cannot read " + folder + ": is a directory"},
        {"check " + quoted(folder), "2>&1", "cannot read " + folder + ": is a directory"},
        {"format " + quoted(input) + " -o " + quoted(readOnly), "2>&1",
         "cannot write " + readOnly + ": Permission denied"},
        {"format " + quoted(input) + " -o " + quoted(dir.file("no/out.dat")), "2>&1",
         "cannot write " + dir.file("no/out.dat") + ": No such file or directory"},
        {"format " + quoted(input), "2>&1 >/dev/full", "cannot write to standard output: No space left on device"},
        {"check " + quoted(dir.file("bad.dat")), "2>&1 >/dev/full",
         "cannot write to standard output: No space left on device"},
    };
    // Written before the loop; with a bad basin, check has findings to print, so its write to
    // /dev/full fails.
    writeFile(dir.file("bad.dat"), "XX\n");
    for (const auto& c : cases) {
        const Outcome result = run(c.arguments, c.redirect);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_TRUE(mentions(result.output, c.said)) << c.arguments << ": " << result.output;
    }
    // Root can read a file with no permission bits, so the refusal is checked only for other
    // users.
    if (::geteuid() != 0) {
        const std::string locked = dir.file("locked.dat");
        writeFile(locked, "WP\n");
        ::chmod(locked.c_str(), 0);
        for (const char* command : {"format ", "check "})
            EXPECT_TRUE(mentions(run(command + quoted(locked)).output, "Permission denied")) << command;
    }
}
