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

} // namespace galewright
