/*
 * Loads the column settings for a command and words, as messages, how far they fall short for
 * writing or checking a deck. load() returns early with problem_ set when a given folder is
 * missing. Otherwise config_ holds the column settings it read, which paddingProblem() and
 * checkWarnings() measure against the table's column constants.
 */
#include "commandsettings.h"

#include "commandio.h"
#include "decktable.h"
#include "settingsdirectory.h"
#include "textrules.h"
#include "wholefile.h"

namespace galewright {

CommandSettings CommandSettings::load(const std::optional<std::string>& directory)
{
    CommandSettings settings;
    if (directory && !isDirectory(*directory)) {
        settings.problem_ = "settings directory " + *directory + " not found";
        return settings;
    }
    settings.config_ = ColumnConfig(directory ? *directory : executableDirectory());
    settings.config_.readColumnSettings();
    return settings;
}

std::string CommandSettings::paddingProblem() const
{
    const std::string where = " in " + config_.settingsDirectory();
    const FileBytes byteSet = readFileBytes(config_.settingsPath("Byte.set"));
    // Byte.set is read only to tell an unreadable file apart; the entry count itself comes from
    // the config's length limits.
    if (!byteSet.bytes)
        return "cannot read Byte.set" + where + ": " + describeFileStatus(byteSet.status);
    const std::size_t entries = config_.lengthLimits().size();
    if (entries == 0)
        return "Byte.set" + where + " is empty";
    // Example: with 5 entries and kLastPaddedColumn at 8, columns 6 to 8 are named; entries past
    // the last padded column are not needed.
    if (entries < static_cast<std::size_t>(DeckTable::kLastPaddedColumn))
        return "Byte.set" + where + " has " + numberToText(entries) + " entries: columns " +
               numberToText(entries + 1) + " to " + numberToText(DeckTable::kLastPaddedColumn) +
               " would be written without their fixed widths";
    return {};
}

std::vector<std::string> CommandSettings::checkWarnings() const
{
    std::vector<std::string> warnings;
    const std::string where = " in " + config_.settingsDirectory();
    const std::size_t entries = config_.lengthLimits().size();
    const auto columns = static_cast<std::size_t>(DeckTable::kLastColumn);
    // Here the bound is kLastColumn, and a shortfall only weakens the check instead of refusing
    // it.
    if (entries == 0)
        warnings.push_back("no Byte.set entries" + where + ": lengths are not checked");
    else if (entries < columns)
        warnings.push_back("Byte.set" + where + " has " + numberToText(entries) + " entries: columns " +
                           numberToText(entries + 1) + " to " + numberToText(columns) + " are not length-checked");
    // Only whether Method.set can be read matters; its contents are dropped.
    if (!tryReadWholeFile(config_.settingsPath("Method.set")))
        warnings.push_back("cannot read Method.set" + where + ": messages lack column texts");
    return warnings;
}

} // namespace galewright
