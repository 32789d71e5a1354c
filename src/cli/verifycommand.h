#pragma once

#include <string>
#include <vector>

namespace galewright {

// `galewright-deck verify ADECK BDECK`: every aid of the a-deck against the
// best track of the b-deck. Returns the exit status.
int runVerifyCommand(const std::vector<std::string>& arguments);

// "galewright-deck verify [--aids A,B,...] ...": the command's synopsis, for
// its own usage and the program's.
const char* verifyCommandSynopsis();

} // namespace galewright
