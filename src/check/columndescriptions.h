#pragma once

#include "columnconfig.h"

#include <array>
#include <string>
#include <vector>

namespace galewright {

// Every column's "Type", "Error" and "Text" read from Method.set once, for
// a reporter that words many violations (the command line: a deck with a
// violation in every row would otherwise read the file a million times).
// The editor reads the file afresh for each message through ColumnConfig,
// so that an edit to it shows at once.
class ColumnDescriptions {
public:
    // Reads sections 1 to 45 of the config's descriptions file (or of another
    // file of its form in the settings directory) now and answers from memory.
    static ColumnDescriptions snapshot(const ColumnConfig& config, const std::string& fileName = {});

    // The text of `kind` (ColumnConfig::kType, kError, kText) for `column`;
    // empty when missing.
    std::string description(int column, int kind) const;

private:
    ColumnDescriptions() = default;

    std::vector<std::array<std::string, 3>> texts_; // index column - 1
};

} // namespace galewright
