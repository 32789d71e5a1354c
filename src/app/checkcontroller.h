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

// The window's side of the check run ("&C.检查错误"): before the run it
// puts the cursor on the first cell and turns every text black; at each
// violation the run reports it moves the cursor there (the status bar
// follows), turns the cell red and asks in a box whether to go on; after a
// complete run it shows the summary. The boxes go through the dialog
// service, owned by the main window.
class CheckController : private CheckReporter {
    Q_DECLARE_TR_FUNCTIONS(galewright::CheckController)

public:
    CheckController(QWidget& window, DeckGrid& grid, GridPresenter& presenter, const ColumnConfig& config,
                    DialogService& dialogs);

    // With the rules, and the box texts, of `profile`.
    void checkErrors(const RuleProfile& profile);

private:
    CheckAnswer report(const CheckViolation& violation) override;
    void lengthPassOver();

    QWidget& window_;
    DeckGrid& grid_;
    GridPresenter& presenter_;
    const ColumnConfig& config_;
    DialogService& dialogs_;
    // Of the run going on.
    const RuleProfile* profile_ = nullptr;
    bool lengthPassOver_ = false;
};

} // namespace galewright
