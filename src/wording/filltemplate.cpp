/*
 * Copies the pattern one character at a time and splices in an argument for each %1 to %9 that has
 * one. It makes a single pass, so inserted text is never scanned again.
 */
#include "filltemplate.h"

namespace galewright {

std::string fillTemplate(std::string_view pattern, std::span<const std::string> arguments)
{
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // "%1" gives index 0; "%3" with two arguments fails the check below and is copied as
            // written.
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < arguments.size()) {
                text += arguments[index];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

} // namespace galewright
