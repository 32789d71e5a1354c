#pragma once

#include <optional>
#include <string>
#include <vector>

namespace galewright {

// The arguments after the program's name as the deck's GBK bytes. On POSIX
// systems they are argv's bytes unchanged; on Windows the wide-character
// arguments converted to GBK, nothing when one holds a character that GBK
// cannot write (such a file name could not be opened through GBK bytes).
// Also puts standard input and output into binary mode where the system
// has a text mode.
std::optional<std::vector<std::string>> programArguments(int argc, char** argv);

// The whole command line as the system handed it over, converted to GBK,
// where the program receives one line and splits it itself (Windows);
// nothing where the system passes the arguments already split (POSIX).
std::optional<std::string> rawCommandLine();

} // namespace galewright
