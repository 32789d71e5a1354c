/*
 * Keeps the deck grid's look and the status bar in step with the grid. applyGridPresentation
 * renumbers the headers and sets alignment and fonts over the grid's current size, and
 * refreshStatusBar, run on each cursor change, fills three status parts from the cursor, the
 * selection and the column texts. runBulkChange wraps a wholesale change so presentation and
 * status are redone once it ends. Row 0 and column 0 are treated as headers throughout, with data
 * starting at cell 1,1.
 */
#include "gridpresenter.h"

#include "columnconfig.h"
#include "deckdocument.h"
#include "deckgrid.h"
#include "gbktext.h"
#include "ruleprofile.h"
#include "statusbar.h"

namespace galewright {

namespace {

// Data columns 1 to this one are right-aligned; later columns are left-aligned.
constexpr int kLastPaddedColumn = 35;
constexpr int kHeaderFontHeight = 16;
constexpr int kDataFontHeight = 14;
const QString kFontFace = QStringLiteral("Verdana");

} // namespace

GridPresenter::GridPresenter(DeckDocument& document, DeckGrid& grid, StatusBar& status, const ColumnConfig& config,
                             QObject* parent)
    : QObject(parent), document_(document), grid_(grid), status_(status), config_(config)
{
    connect(&grid_, &DeckGrid::cursorChanged, this, &GridPresenter::refreshStatusBar);
}

void GridPresenter::applyGridPresentation()
{
    const int lastRow = grid_.rowCount() - 1;
    const int lastColumn = grid_.columnCount() - 1;
    document_.numberHeaders();
    grid_.setRangeAlignment({1, 1, lastRow, kLastPaddedColumn}, CellAlignment::Right);
    grid_.setRangeAlignment({1, kLastPaddedColumn + 1, lastRow, lastColumn}, CellAlignment::Left);
    // The header row and the header column are centred; both ranges include the corner cell 0,0.
    grid_.setRangeAlignment({0, 0, 0, lastColumn}, CellAlignment::Centre);
    grid_.setRangeAlignment({0, 0, lastRow, 0}, CellAlignment::Centre);
    grid_.setRangeFontFace({0, 0, lastRow, lastColumn}, kFontFace);
    grid_.setRangeFontHeight({0, 0, 0, lastColumn}, kHeaderFontHeight);
    grid_.setRangeFontHeight({0, 0, lastRow, 0}, kHeaderFontHeight);
    // Header cells use height 16 and data cells height 14.
    grid_.setRangeFontHeight({1, 1, lastRow, lastColumn}, kDataFontHeight);
}

void GridPresenter::refreshStatusBar()
{
    const int row = grid_.cursorRow();
    const int column = grid_.cursorColumn();
    emit cursorRowShown(row);

    // The cell part shows only when the cursor is in the data area; a cursor on a header clears
    // it.
    status_.setPartText(1, row > 0 && column > 0 ? tr("单元格：%1,%2").arg(row).arg(column) : QString());

    const CellRange s = grid_.selectedRange();
    // The region part needs more than one selected cell with every bound inside the data area; a
    // single cell leaves it empty.
    const bool several = s.firstRow != s.lastRow || s.firstColumn != s.lastColumn;
    const bool inside = s.firstRow > 0 && s.firstColumn > 0 && s.lastRow > 0 && s.lastColumn > 0;
    status_.setPartText(2, several && inside ? tr("区域：%1-%2,%3-%4")
                                                   .arg(s.firstRow)
                                                   .arg(s.firstColumn)
                                                   .arg(s.lastRow)
                                                   .arg(s.lastColumn)
                                             : QString());

    // The texts of the profile the check tests the column with: its range
    // may differ from the default's (forecast hours to 240 in ATCF).
    const RuleProfile& profile = profileSource_ ? profileSource_() : RuleProfile::bestTrack();
    status_.setPartText(3, tr("%1：%2").arg(fromGbk(profile.columnDescription(config_, column, ColumnConfig::kType)),
                                            fromGbk(profile.columnDescription(config_, column, ColumnConfig::kText))));
}

void GridPresenter::setColumnNamesShown(bool shown)
{
    namesShown_ = shown;
    refreshColumnNames();
}

void GridPresenter::refreshColumnNames()
{
    // The descriptions file rather than the rule profile's: a column's
    // name is the same whichever profile checks it.
    QStringList names;
    // When names are off, an empty list is passed and the grid shows numbers alone. Names start at
    // column 1, since column 0 holds the row headers.
    if (namesShown_)
        for (int column = 1; column < grid_.columnCount(); ++column)
            names << fromGbk(config_.columnDescription(column, ColumnConfig::kType));
    grid_.setColumnNames(std::move(names));
}

void GridPresenter::runBulkChange(const std::function<void()>& change, const std::function<void()>& placeCursor)
{
    grid_.finishEditing();
    // The grid stays hidden while the change and the cursor placement run, and is shown only after
    // presentation is applied to its new rows.
    grid_.hide();
    change();
    // placeCursor is optional; an empty function is skipped.
    if (placeCursor)
        placeCursor();
    applyGridPresentation();
    grid_.show();
    refreshStatusBar();
    grid_.setFocus();
}

} // namespace galewright
