#pragma once

#include "deckreader.h"

#include <QString>

#include <string>

namespace galewright {

// The words of the boxes that loading and saving a deck show when a file
// could not be read or the table does not hold all of it.
class DeckLoadMessages {
public:
    // Why the file could not be read, with the system's own reason.
    static QString unreadable(const std::string& path, const FileStatus& status);
    // What of the file the table does not hold (a zero byte and the bytes
    // after it, lines with fields past the 45th); empty when it holds all.
    static QString notShown(const std::string& path, const DeckLoadResult& result);
    // The question before a save over such a file.
    static QString saveLosesText();
};

} // namespace galewright
