#pragma once

#include "processstarter.h"

namespace galewright {

// Starts the process detached from this one (its own session, not our
// child), so it outlives us and is never waited for. Waits at most one
// second to learn whether the program could be started at all.
//
// Not QProcess::startDetached: it takes the arguments as QString, and a
// deck path is bytes. A GBK file name under a UTF-8 locale (a deck copied
// from a Windows machine) does not survive QFile::decodeName/encodeName:
// its bytes become U+FFFD and the new window would open another name. Here
// the bytes reach execv unchanged.
class DetachedProcessStarter : public ProcessStarter {
public:
    bool startProcess(const std::string& program, const std::vector<std::string>& arguments) override;
};

} // namespace galewright
