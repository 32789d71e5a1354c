#pragma once

#include "columnconfig.h"

#include <optional>
#include <string>
#include <vector>

namespace galewright {

// The column settings of a galewright-deck command, loaded one way for every
// command: from the folder given with --settings, else from beside the
// executable, as the editor reads them.
class CommandSettings {
public:
    static CommandSettings load(const std::optional<std::string>& directory);

    // Why the settings could not be loaded at all (a given folder that does
    // not exist); empty when they were.
    const std::string& problem() const { return problem_; }
    const ColumnConfig& config() const { return config_; }

    // Why a deck written with these settings would lose its fixed widths
    // (Byte.set missing, empty or without a width for every padded column);
    // empty when it would not.
    std::string paddingProblem() const;
    // What makes a check weaker than it could be: columns without a Byte.set
    // entry, a missing Method.set.
    std::vector<std::string> checkWarnings() const;

private:
    std::string problem_;
    ColumnConfig config_;
};

} // namespace galewright
