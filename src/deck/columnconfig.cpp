/*
 * Reads and writes the column settings. Width.set goes through folders_, Byte.set is read from the
 * shared folder directly, and each column's texts are looked up in an ini-form descriptions file
 * on every call. readColumnSettings must run before the widths or length limits report anything
 * read from the files.
 */
#include "columnconfig.h"

#include "inifile.h"
#include "textrules.h"
#include "wholefile.h"

namespace galewright {

namespace {

constexpr int kMaxEntries = 46;
// A DescriptionKind indexes this array: kType reads "Type", kError "Error" and kText "Text".
const char* const kKindKeys[] = {"Type", "Error", "Text"};

} // namespace

ColumnConfig::ColumnConfig(std::string settingsDirectory, std::string userSettingsDirectory)
    : folders_(std::move(settingsDirectory), std::move(userSettingsDirectory))
{
}

std::string ColumnConfig::settingsPath(const std::string& fileName) const { return folders_.sharedPath(fileName); }

void ColumnConfig::readColumnSettings()
{
    widths_.clear();
    const std::string widths = bytesToText(folders_.read("Width.set"));
    for (auto entry : splitTextViews(widths, ",", kMaxEntries))
        widths_.push_back(textToInt(entry));
    lengthLimits_ = splitText(bytesToText(readWholeFile(settingsPath("Byte.set"))), ",", kMaxEntries);
}

// Columns count from 1, and column k uses entry k-1. Column 0, or any column past the last entry,
// has no limit.
bool ColumnConfig::hasLengthLimit(int column) const
{
    return column >= 1 && column <= static_cast<int>(lengthLimits_.size());
}

int ColumnConfig::lengthLimit(int column) const
{
    return hasLengthLimit(column) ? textToInt(lengthLimits_[static_cast<std::size_t>(column - 1)]) : 0;
}

std::string ColumnConfig::lengthLimitText(int column) const
{
    return hasLengthLimit(column) ? lengthLimits_[static_cast<std::size_t>(column - 1)] : std::string();
}

// A kind outside 0..2 gives empty text. Otherwise the section is the column number and the key is
// the kind's name.
std::string ColumnConfig::columnDescription(int column, int kind) const
{
    if (kind < 0 || kind > 2)
        return {};
    return IniFile::readValue(settingsPath(descriptionsFile_), numberToText(column), kKindKeys[kind]);
}

// rfind places the language before the last extension: "a.b.set" gives "a.b.en.set". A name
// without a dot gets the language appended, so "Notes" gives "Notes.en".
std::string ColumnConfig::languageTwin(const std::string& fileName, const std::string& language)
{
    if (language.empty())
        return fileName;
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName + "." + language
                                    : fileName.substr(0, dot) + "." + language + fileName.substr(dot);
}

// {80, 60} gives "80,60"; an empty list gives an empty text.
std::string ColumnConfig::columnWidthsText(const std::vector<int>& widths)
{
    std::string text;
    for (int width : widths) {
        text += numberToText(width);
        text += ',';
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

FileStatus ColumnConfig::saveColumnWidths(const std::vector<int>& widths) const
{
    return folders_.write("Width.set", columnWidthsText(widths));
}

} // namespace galewright
