#pragma once

#include <functional>

#include "checkoutcome.h"
#include "deckdocument.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <string>

class QMainWindow;

namespace galewright {

class RuleProfile;

class ColumnConfig;
class DeckGrid;
class DialogService;
class ErrorListDock;
class ErrorListModel;
struct CellRange;
struct ViolationRecord;

// The error list of the Tools menu: "&L.错误列表" runs both passes of the
// cell check without a box and lists every violation; "&T.航迹检查" runs the
// track checks (limits from Track.set in the settings folder) and lists
// their findings instead. Either marks its cells through the grid's model;
// a click on a line puts the cursor on its cell.
class ErrorListController : public QObject {
    Q_OBJECT
public:
    ErrorListController(QMainWindow& window, DeckGrid& grid, const ColumnConfig& config, DialogService& dialogs,
                        std::string settingsDirectory);
    ~ErrorListController() override;

    void showErrorList();
    // Where the list learns the rule profile the user chose; the default
    // profile without one.
    void setProfileSource(std::function<const RuleProfile&()> source) { profileSource_ = std::move(source); }
    void runTrackChecks();
    // The rule profile was changed: a list of violations found with
    // another one says it is out of date.
    void profileChosen();
    // The check command colours cells its own way; the list's marks go.
    void dropMarks();

    ErrorListModel& model() const { return *model_; }
    ErrorListDock& dock() const { return *dock_; }

    // Both passes of the cell check over the grid's table, without boxes.
    // With `outcome`, the default profile's run also counts what the ATCF
    // profile would report (CheckOutcome::compared).
    static std::deque<ViolationRecord> collectViolations(const DeckGrid& grid, const ColumnConfig& config,
                                                         const RuleProfile& profile,
                                                         CheckOutcome* outcome = nullptr);

private:
    void present();
    void goToCell(int row, int column);
    void tableEdited(const CellRange& range);
    void rowsChanged(const DeckDocument::RowChange& change);
    void showStaleness();

    QMainWindow& window_;
    DeckGrid& grid_;
    // The window takes its grid down before its helpers.
    QPointer<DeckGrid> gridAlive_;
    const ColumnConfig& config_;
    DialogService& dialogs_;
    std::string settingsDirectory_;
    ErrorListModel* model_;
    ErrorListDock* dock_;
    std::function<const RuleProfile&()> profileSource_;
    bool editedSinceListed_ = false;
};

} // namespace galewright
