#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace galewright {

// The arguments of a galewright-deck command, parsed by one rule for every
// command: options that take a value come as "--name VALUE" or
// "--name=VALUE" ("-o VALUE" for the short one), "--help" or "-h" asks for
// the usage, "--" ends the options, and "-" alone is a file (standard input).
// A later repeat of an option replaces the earlier value.
class CommandOptions {
public:
    // `valueOptions`: the options the command takes, each with a value;
    // `flagOptions`: those that stand alone.
    static CommandOptions parse(const std::vector<std::string>& arguments,
                                std::initializer_list<std::string_view> valueOptions,
                                std::initializer_list<std::string_view> flagOptions = {});

    // Why the arguments are wrong; empty when they are not.
    const std::string& problem() const { return problem_; }
    bool helpAsked() const { return help_; }
    std::optional<std::string> value(std::string_view option) const;
    bool flag(std::string_view option) const;
    const std::vector<std::string>& files() const { return files_; }

private:
    std::string problem_;
    bool help_ = false;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> flags_;
    std::vector<std::string> files_;
};

} // namespace galewright
