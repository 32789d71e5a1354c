/*
 * Parses a command's arguments in one left-to-right pass into files, flags, option values and a
 * help request. Parsing stops at the first argument it cannot place, with problem_ set and the
 * later arguments unread, so callers check problem() before anything else. Values are kept in the
 * order they appear, so value() can pick the last repeat.
 */
#include "commandoptions.h"

#include <algorithm>

namespace galewright {

CommandOptions CommandOptions::parse(const std::vector<std::string>& arguments,
                                     std::initializer_list<std::string_view> valueOptions,
                                     std::initializer_list<std::string_view> flagOptions)
{
    CommandOptions options;
    const auto takesValue = [&](std::string_view name) {
        return std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end();
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything shorter than two characters, such as "-" or "", is a file, as is every argument
        // after "--", even "-x".
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            options.files_.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options.help_ = true;
            continue;
        }
        if (std::find(flagOptions.begin(), flagOptions.end(), argument) != flagOptions.end()) {
            options.flags_.push_back(argument);
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        const auto equals = argument.find('=');
        // Only long options split at '='; "-o=x" stays whole and is reported as the unknown option
        // "-o=x".
        if (argument.starts_with("--") && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (!takesValue(name)) {
            options.problem_ = "unknown option " + name;
            return options;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                options.problem_ = name + " needs a value";
                return options;
            }
            // The next argument is the value even when it starts with '-': "-o --help" gives -o
            // the value "--help".
            value = arguments[++i];
        }
        options.values_.emplace_back(name, *value);
    }
    return options;
}

bool CommandOptions::flag(std::string_view option) const
{
    return std::find(flags_.begin(), flags_.end(), option) != flags_.end();
}

std::optional<std::string> CommandOptions::value(std::string_view option) const
{
    // Searched from the back: "--format text --format csv" yields "csv".
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (it->first == option)
            return it->second;
    return std::nullopt;
}

} // namespace galewright
