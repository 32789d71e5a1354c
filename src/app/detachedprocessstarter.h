#pragma once

#include "processstarter.h"

namespace galewright {

// Starts the process detached from this one through the platform (fork and
// exec, or CreateProcessW), so it outlives us and is never waited for, with
// the deck path's bytes unchanged; see startDetachedProcess.
class DetachedProcessStarter : public ProcessStarter {
public:
    bool startProcess(const std::string& program, const std::vector<std::string>& arguments) override;
};

} // namespace galewright
