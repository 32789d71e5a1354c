/*
 * Copies each column's three texts from the ini file into memory in one read, so later lookups by
 * column and kind touch no file.
 */
#include "columndescriptions.h"

#include "inifile.h"
#include "textrules.h"

namespace galewright {

namespace {

constexpr int kColumns = 45;
const char* const kKeys[] = {"Type", "Error", "Text"};

} // namespace

ColumnDescriptions ColumnDescriptions::snapshot(const ColumnConfig& config, const std::string& fileName)
{
    ColumnDescriptions descriptions;
    // An empty name means the config's descriptions file.
    const IniFile ini = IniFile::load(config.settingsPath(fileName.empty() ? config.descriptionsFile() : fileName));
    descriptions.texts_.resize(kColumns);
    for (int column = 1; column <= kColumns; ++column)
        for (int kind = 0; kind < 3; ++kind)
            descriptions.texts_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(kind)] =
                ini.value(numberToText(column), kKeys[kind]);
    return descriptions;
}

std::string ColumnDescriptions::description(int column, int kind) const
{
    // An out-of-range column or kind answers empty rather than indexing past the table.
    if (column < 1 || column > kColumns || kind < 0 || kind > 2)
        return {};
    return texts_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(kind)];
}

} // namespace galewright
