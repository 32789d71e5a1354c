#pragma once

#include "overlaytrack.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace galewright {

class DeckDocument;
class DeckGrid;
class DialogService;
class PickerController;
class TableVerification;
class VerificationWindow;
struct FileStatus;

// "&V.检验预报": finds the best track for the open deck (its own BEST
// records, else the b-deck beside it by its ATCF name, else one the user
// picks), verifies the deck's aids against it and shows the outcome in the
// verification window; runs again when the window's choice changes, selects
// a summary's records in the grid, writes the csv, and hands the chosen
// aids' forecasts of the cursor row's initial time to the picker.
class VerificationController : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QWidget* owner = nullptr; // the main window
        DeckDocument* document = nullptr;
        DeckGrid* grid = nullptr;
        DialogService* dialogs = nullptr;
        PickerController* picker = nullptr;
        std::function<std::string()> deckPath; // the open deck's, empty for none
    };

    explicit VerificationController(Setup setup, QObject* parent = nullptr);
    ~VerificationController() override;

    void openVerification();
    // Asks where and writes the summary csv there.
    void exportSummaries();
    void closeVerification();
    // Null while the window is closed.
    VerificationWindow* window() const;

    // The b-deck that goes with an a-deck by the ATCF name (aal102018.dat
    // beside bal102018.dat, either case), when it exists.
    static std::optional<std::string> besideBestTrack(const std::string& aDeckPath);

private:
    static QString readFault(const FileStatus& status);
    bool readBestTrack(QString& source);
    void showWindow(const QString& source);
    void runAgain();
    // Verifies the table again after it changed, keeping the chosen aids
    // and the reference by name.
    void refreshIfChanged();
    void selectCases(int aid, int hour);
    std::vector<OverlayTrack> overlayTracks(int row);
    std::vector<int> firstChoice() const;

    Setup setup_;
    std::unique_ptr<TableVerification> verification_;
    QPointer<VerificationWindow> window_;
    std::vector<int> chosen_;
    bool bestFromTable_ = false;
    // The table changed since it was verified.
    bool stale_ = false;
};

} // namespace galewright
