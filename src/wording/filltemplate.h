#pragma once

#include <span>
#include <string>
#include <string_view>

namespace galewright {

// `pattern` with each "%1" to "%9" replaced by that argument (counted from
// 1); a "%" followed by anything else, or by a number past the arguments,
// stays as it is. The languages put the arguments in their own order.
std::string fillTemplate(std::string_view pattern, std::span<const std::string> arguments);

} // namespace galewright
