#pragma once

#include "deckloadresult.h"
#include "language.h"
#include "wholefile.h"

#include <string>
#include <vector>

namespace galewright {

// The words of what can go wrong with a deck's file, the same for the
// window and the command line, in Chinese and English (UTF-8). Each program
// puts them into its own sentence: what it tried ("cannot read FILE: ")
// and what came of it.
class FileFaultWording {
public:
    // Why a file could not be read or written. A folder or a device is named
    // as such (the system's words for them are poor: Windows says "The
    // directory name is invalid"); any other fault in the system's own words
    // (which are in the system's language), or ours where it gave none.
    static std::string reason(const FileStatus& status, Language language);

    // What a load could not put into the table: a zero byte and the bytes
    // after it, lines with fields past the 45th. Each is the singular
    // subject of a sentence that the caller ends with what became of it
    // ("would be lost", "was not checked"); none when the table holds
    // everything.
    static std::vector<std::string> losses(const DeckLoadResult& loaded, Language language);
};

} // namespace galewright
