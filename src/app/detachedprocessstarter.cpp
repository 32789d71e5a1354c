/*
 * Implements ProcessStarter by passing the program and arguments straight to startDetachedProcess
 * and returning its result.
 */
#include "detachedprocessstarter.h"

#include "detachedprocess.h"

namespace galewright {

bool DetachedProcessStarter::startProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    return startDetachedProcess(program, arguments);
}

} // namespace galewright
