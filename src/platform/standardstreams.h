#pragma once

#include "wholefile.h"

#include <string_view>

namespace galewright {

// Standard input and output as byte streams: no line-end translation on any
// system, so a deck written to standard output is the deck a file gets.

// Everything on standard input until its end.
FileBytes readStandardInput();
// All of `bytes`, or the fault that stopped it.
FileStatus writeStandardOutput(std::string_view bytes);
// Text for people, in UTF-8: its bytes as they are where standard output is
// a file or a pipe, as writeStandardOutput writes them; its characters
// where it is a Windows console, which would otherwise show the bytes in
// the console's own code page.
FileStatus writeStandardText(std::string_view utf8);

} // namespace galewright
