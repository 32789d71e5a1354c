#pragma once

#include "wholefile.h"

#include <QCoreApplication>
#include <QString>

#include <string>

namespace galewright {

// The words of the boxes that say a file could not be written, and why:
// the fault the system reported (a full disk, a read-only file, a folder
// that is gone, a file another program holds ...), so that the user knows
// what to change before trying again.
class SaveFailureMessages {
    Q_DECLARE_TR_FUNCTIONS(galewright::SaveFailureMessages)

public:
    // Why the file could not be written, as a clause without a final stop.
    static QString reason(const FileStatus& status);
    // A deck's save; the file on disk is as it was.
    static QString deckNotSaved(const std::string& path, const FileStatus& status);
    // Width.set's save.
    static QString columnWidthsNotSaved(const std::string& path, const FileStatus& status);
};

} // namespace galewright
