#pragma once

#include <string>
#include <vector>

namespace galewright {

// Starts `program` with `arguments` (GBK bytes) detached from this process,
// so that it outlives us and is never waited for. Waits at most about one
// second to learn whether the program could be started at all.
[[nodiscard]] bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);

} // namespace galewright
