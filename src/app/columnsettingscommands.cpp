/*
 * Links the column settings to the grid. readColumnSettings has the config reread its settings and
 * then sizes grid columns from the widths it holds. saveColumnWidths gathers the widths of the
 * table columns and has the config save them, then shows a box with the outcome.
 */
#include "columnsettingscommands.h"

#include "columnconfig.h"
#include "deckgrid.h"
#include "dialogservice.h"
#include "savefailuremessages.h"

#include <QCoreApplication>

#include <algorithm>

namespace galewright {

ColumnSettingsCommands::ColumnSettingsCommands(DeckGrid& grid, ColumnConfig& config, DialogService& dialogs)
    : grid_(grid), config_(config), dialogs_(dialogs)
{
}

void ColumnSettingsCommands::readColumnSettings()
{
    config_.readColumnSettings();
    const std::vector<int>& widths = config_.columnWidths();
    // An entry past the grid's last column has no column to size.
    const int count = std::min(static_cast<int>(widths.size()), grid_.columnCount() - 1);
    // Width entry k-1 goes to grid column k, and column 0 is never sized here: 3 widths on a
    // 46-column grid change columns 1 to 3 only.
    for (int k = 1; k <= count; ++k)
        grid_.setTableColumnWidth(k, widths[static_cast<std::size_t>(k - 1)]);
}

void ColumnSettingsCommands::saveColumnWidths()
{
    std::vector<int> widths;
    // This is the range readColumnSettings writes, columns 1 to columnCount()-1, so a saved list
    // reads back onto the same columns.
    for (int k = 1; k < grid_.columnCount(); ++k)
        widths.push_back(grid_.tableColumnWidth(k));
    const QString title = QCoreApplication::translate("galewright::ColumnSettingsCommands", "保存列宽");
    const FileStatus saved = config_.saveColumnWidths(widths);
    // On failure the box names the config's Width.set path and shows the returned status.
    if (saved.ok())
        dialogs_.showMessage(nullptr, QCoreApplication::translate("galewright::ColumnSettingsCommands", "列宽保存成功。"), title, DialogService::Icon::Information,
                             DialogService::Buttons::Ok);
    else
        dialogs_.showMessage(nullptr, SaveFailureMessages::columnWidthsNotSaved(config_.settingsPath("Width.set"), saved),
                             title, DialogService::Icon::Warning, DialogService::Buttons::Ok);
}

} // namespace galewright
