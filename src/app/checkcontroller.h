#pragma once

#include "checkreporter.h"

#include <QCoreApplication>

class QWidget;

namespace galewright {

class ColumnConfig;
class DeckGrid;
class DialogService;
class GridPresenter;
class RuleProfile;

// The window's side of the check run ("&C.检查错误"): cursor moves through
// the grid (the status bar follows), red text through the grid's colour
// ranges, and the run's boxes through the dialog service, owned by the
// main window.
class CheckController : public CheckReporter {
    Q_DECLARE_TR_FUNCTIONS(galewright::CheckController)

public:
    CheckController(QWidget& window, DeckGrid& grid, GridPresenter& presenter, const ColumnConfig& config,
                    DialogService& dialogs);

    // With the rules, and the box texts, of `profile`.
    void checkErrors(const RuleProfile& profile);

    void moveCursor(int row, int column) override;
    void setTextColour(int firstRow, int firstColumn, int lastRow, int lastColumn, std::uint32_t colour) override;
    CheckAnswer showWarning(const CheckViolation& violation) override;
    void showSummary(std::int32_t errorCount) override;
    void refreshStatusBar() override;

private:
    QWidget& window_;
    DeckGrid& grid_;
    GridPresenter& presenter_;
    const ColumnConfig& config_;
    DialogService& dialogs_;
    const RuleProfile* profile_ = nullptr; // of the run going on
};

} // namespace galewright
