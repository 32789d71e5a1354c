/*
 * Runs the cell check or the track check over the grid's document, fills the error-list model with
 * what it reports, and shows the dock under the window. The model is also given to the grid's
 * table model as its source of cell marks. Those marks are taken back when rows are inserted,
 * deleted or replaced. The controller listens to the document's cell and structure signals so the
 * dock can say the list is out of date.
 */
#include "errorlistcontroller.h"

#include "ruleprofile.h"

#include "checkreporter.h"
#include "checkrun.h"
#include "columnconfig.h"
#include "columndescriptions.h"
#include "deckgrid.h"
#include "decktablemodel.h"
#include "dialogservice.h"
#include "errorlistdock.h"
#include "errorlistmodel.h"
#include "gbktext.h"
#include "trackcheck.h"
#include "tracklimits.h"

#include <QMainWindow>

#include <vector>

namespace galewright {

namespace {

// The check run with nobody to ask: every violation is kept and answered OK.
class ViolationCollector : public CheckReporter {
public:
    explicit ViolationCollector(std::deque<ViolationRecord>& records) : records_(records) {}
    CheckAnswer report(const CheckViolation& violation) override
    {
        ViolationRecord record;
        record.row = violation.row;
        // The column and length are narrowed to the widths of the record's fields.
        record.column = static_cast<std::uint8_t>(violation.column);
        record.length = static_cast<std::uint32_t>(violation.length);
        record.pass = violation.pass == CheckPass::kLength ? ViolationRecord::kLength : ViolationRecord::kRule;
        records_.push_back(record);
        return CheckAnswer::kContinue;
    }

private:
    std::deque<ViolationRecord>& records_;
};

class FindingCollector : public TrackReporter {
public:
    // Keeps every finding in the order reported, for the model to take over in one move.
    void report(const TrackFinding& finding) override { findings.push_back(finding); }
    std::vector<TrackFinding> findings;
};

} // namespace

ErrorListController::ErrorListController(QMainWindow& window, DeckGrid& grid, const ColumnConfig& config,
                                         DialogService& dialogs, std::string settingsDirectory)
    : window_(window), grid_(grid), gridAlive_(&grid), config_(config), dialogs_(dialogs),
      settingsDirectory_(std::move(settingsDirectory)),
      model_(new ErrorListModel(grid.document().table(), config, this)), dock_(new ErrorListDock(*model_, &window))
{
    // The dock is hidden until a list is first presented.
    window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    connect(dock_, &ErrorListDock::cellRequested, this, &ErrorListController::goToCell);
    const DeckDocument& document = grid.document();
    connect(&document, &DeckDocument::cellsChanged, this, &ErrorListController::tableEdited);
    connect(&document, &DeckDocument::structureChanged, this, &ErrorListController::rowsChanged);
}

ErrorListController::~ErrorListController()
{
    // QPointer clears gridAlive_ when the grid is destroyed first; in that case grid_ would
    // dangle, so it is not touched.
    if (gridAlive_)
        grid_.tableModel().setCellMarks(nullptr);
}

std::deque<ViolationRecord> ErrorListController::collectViolations(const DeckGrid& grid, const ColumnConfig& config,
                                                                   const RuleProfile& profile, CheckOutcome* outcome)
{
    std::deque<ViolationRecord> records;
    ViolationCollector collector(records);
    CheckRun run(grid.document().table(), config);
    run.setRuleProfile(profile);
    // Only a run for the first profile in RuleProfile::all() that asks for an outcome also counts
    // what the ATCF profile would report.
    if (outcome && &profile == RuleProfile::all().front())
        run.setComparedProfile(RuleProfile::atcf());
    const CheckOutcome result = run.checkErrors(collector);
    if (outcome)
        *outcome = result;
    return records;
}

void ErrorListController::showErrorList()
{
    grid_.finishEditing();
    // Without a profile source, the bestTrack profile is used.
    const RuleProfile& profile = profileSource_ ? profileSource_() : RuleProfile::bestTrack();
    CheckOutcome outcome;
    model_->showViolations(collectViolations(grid_, config_, profile, &outcome), profile);
    // The ATCF hint appears only when the compared profile would report fewer errors, and it
    // carries that profile's error count.
    dock_->setProfileHint(outcome.comparedProfileReportsFewer() ? std::optional(outcome.compared->errorCount)
                                                                : std::nullopt);
    present();
}

void ErrorListController::runTrackChecks()
{
    grid_.finishEditing();
    std::vector<TrackLimitProblem> problems;
    const TrackLimits limits = TrackLimits::loadFrom(settingsDirectory_, &problems);
    // Bad values in the limits file do not stop the check. Each one is listed as [section]
    // key=value, converted from GBK, and the check runs with default limits.
    if (!problems.empty()) {
        QStringList lines;
        for (const TrackLimitProblem& problem : problems)
            lines << QStringLiteral("[%1] %2=%3").arg(fromGbk(problem.section), fromGbk(problem.key),
                                                      fromGbk(problem.value));
        dialogs_.showMessage(&window_,
                             tr("%1 中的这些值不是可用的数，按默认值检查：\n%2")
                                 .arg(QString::fromLatin1(TrackLimits::kFileName), lines.join(QLatin1Char('\n'))),
                             tr("航迹检查"), DialogService::Icon::Warning, DialogService::Buttons::Ok);
    }
    FindingCollector collector;
    TrackCheck(grid_.document().table(), limits).run(collector);
    model_->showTrackFindings(std::move(collector.findings));
    // Track findings belong to no rule profile, so any ATCF hint is removed.
    dock_->setProfileHint(std::nullopt);
    present();
}

void ErrorListController::present()
{
    // Earlier marks go as a check run clears them, header cells included.
    grid_.setRangeTextColour({0, 0, grid_.rowCount() - 1, grid_.columnCount() - 1}, QColor(0, 0, 0));
    // Installing the model as the mark source colours the new list's cells. The edited flag resets
    // because the list now matches the table.
    grid_.tableModel().setCellMarks(model_);
    editedSinceListed_ = false;
    showStaleness();
    dock_->show();
    dock_->raise();
}

void ErrorListController::dropMarks()
{
    // Once the marks are hidden, further calls do nothing.
    if (!model_->marksShown())
        return;
    model_->setMarksShown(false);
    grid_.tableModel().setCellMarks(nullptr);
}

void ErrorListController::goToCell(int row, int column)
{
    grid_.setCursorCell(row, column);
    grid_.selectCells(row, column);
    grid_.setFocus();
}

void ErrorListController::tableEdited(const CellRange& range)
{
    // Numbering the header row and column is no edit of the deck.
    if (model_->content() != ErrorListModel::Content::kNone && range.lastRow >= 1 && range.lastColumn >= 1) {
        editedSinceListed_ = true;
        showStaleness();
    }
}

void ErrorListController::rowsChanged(const DeckDocument::RowChange& change)
{
    if (model_->content() == ErrorListModel::Content::kNone)
        return;
    // Any row insertion, deletion or replacement first takes the marks off.
    dropMarks();
    if (change.kind == DeckDocument::ChangeKind::RowsReplaced) {
        // Another deck, or none: the lines spoke of rows that are gone.
        model_->clear();
        dock_->setProfileHint(std::nullopt);
        editedSinceListed_ = false;
        showStaleness();
        dock_->hide();
        return;
    }
    // The lines keep their row numbers, which no longer name the same
    // records: marks on them would mark the wrong cells.
    editedSinceListed_ = true;
    showStaleness();
}

void ErrorListController::profileChosen()
{
    // Only a list of cell violations depends on the rule profile; a track list stays as it is.
    if (model_->content() == ErrorListModel::Content::kCells)
        showStaleness();
}

void ErrorListController::showStaleness()
{
    const RuleProfile* listedWith = model_->profile();
    const RuleProfile& chosen = profileSource_ ? profileSource_() : RuleProfile::bestTrack();
    // A profile mismatch comes before an edit: a list made with another profile says so even when
    // the table was also edited.
    if (model_->content() == ErrorListModel::Content::kCells && listedWith && listedWith != &chosen)
        dock_->setStaleness(ErrorListDock::Staleness::kOtherProfile, listedWith);
    else if (editedSinceListed_)
        dock_->setStaleness(ErrorListDock::Staleness::kEdited);
    else
        dock_->setStaleness(ErrorListDock::Staleness::kCurrent);
}

} // namespace galewright
