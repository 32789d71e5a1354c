#pragma once

#include "checkcontroller.h"
#include "columnconfig.h"
#include "columnsettingscommands.h"
#include "deckdocument.h"
#include "deckfilecommands.h"
#include "editcommands.h"
#include "interfacelanguage.h"
#include "mainmenu.h"
#include "qtclipboard.h"
#include "ruleprofilechoice.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace galewright {

class Clipboard;
class DeckFileWatcher;
class DeckGrid;
class DeckDropHandler;
class DeckRecovery;
class DiskChangeBar;
class DialogService;
class ErrorListController;
class FindBar;
class RecentFiles;
class WindowStateKeeper;
class GridPresenter;
class PickerController;
class ProcessStarter;
class StatusBar;
class VerificationController;

// The editor's one window: the grid over the open deck, the status bar,
// the menu bar and the file commands. A further window is a further
// process, started through the ProcessStarter.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Setup {
        std::string settingsDirectory;      // Width.set, Byte.set, Method.set
        // Width.set and Maps.ini when settingsDirectory cannot be written;
        // empty: always beside the executable.
        std::string userSettingsDirectory;
        std::string executablePath;         // started again for new windows
        std::vector<std::string> arguments; // deck paths from the command line
        DialogService* dialogs = nullptr;
        ProcessStarter* processes = nullptr;
        Clipboard* clipboard = nullptr; // the system clipboard when null
    };

    explicit MainWindow(const Setup& setup, QWidget* parent = nullptr);
    ~MainWindow() override;

    DeckDocument& document() { return document_; }
    DeckGrid& grid() const { return *grid_; }
    StatusBar& statusPanel() const { return *status_; }
    GridPresenter& presenter() const { return *presenter_; }
    ColumnConfig& columnConfig() { return config_; }
    DialogService& dialogs() const { return dialogs_; }
    EditCommands& editCommands() const { return *edit_; }
    QAction* action(MenuCommand command) const { return menu_->action(command); }
    QString statusText(int part) const;

    void loadDeck(const std::string& path) { files_->loadDeck(path); }
    bool saveDeck() { return files_->saveDeck(); }
    void openDeckCommand() { files_->openDeckCommand(); }
    // Opens the deck as "打开文件" would, the path standing for the dialog's.
    void openDeckFile(const std::string& path) { files_->openDeckCommand(path); }
    void closeDeckCommand() { files_->closeDeckCommand(); }
    void newWindowCommand();
    void readColumnSettings() { columns_->readColumnSettings(); }
    void saveColumnWidths() { columns_->saveColumnWidths(); }
    void checkErrors() { check_->checkErrors(profiles_->profile()); }
    RuleProfileChoice& ruleProfiles() const { return *profiles_; }
    void openCoordinatePicker();
    PickerController& pickerController() const { return *picker_; }
    VerificationController& verification() const { return *verification_; }
    DiskChangeBar& diskChangeBar() const { return *diskBar_; }
    DeckFileWatcher& fileWatcher() const { return *watcher_; }
    DeckRecovery& recovery() const { return *recovery_; }
    void reloadDeck() { files_->reloadDeck(); }
    void applyGridPresentation();
    void refreshStatusBar();
    void runBulkChange(const std::function<void()>& change, const std::function<void()>& placeCursor);
    const std::string& currentDeckPath() const { return files_->currentDeckPath(); }
    const std::string& fileDialogName() const { return files_->fileDialogName(); }

    // The command line's files: the first here, each further one in a new
    // process; then the presentation. Runs once, on first activation.
    void handleCommandLine();
    bool commandLineHandled() const { return commandLineHandled_; }

    FindBar& findBar() const { return *findBar_; }
    ErrorListController& errorList() const { return *errorList_; }
    RecentFiles& recentFiles() const { return *recentFiles_; }
    WindowStateKeeper& stateKeeper() const { return *stateKeeper_; }
    void setFrozenColumnsShown(bool shown);
    // The columns' names under their numbers, kept for the user.
    void setColumnNamesShown(bool shown);
    // Kept for the user and applied at once: every window is worded anew.
    void setLanguage(Language language);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectCommands();
    void enableHistoryItems();
    void refuseTypedText(int row, int column, const QString& message);
    void connectCoordinatePicker();
    void setUpDeckTools();
    void openRecentFile(const std::string& path);
    void connectDiskFollowing();
    void retranslate();
    void followRuleProfile();

    DialogService& dialogs_;
    ProcessStarter& processes_;
    QtClipboard systemClipboard_;
    Clipboard& clipboard_;
    std::string executablePath_;
    std::vector<std::string> arguments_;
    bool activated_ = false;
    bool commandLineHandled_ = false;
    // Widgets belong to their Qt parent; the helpers below are members.
    // Members go in the reverse of this order: everything that shows or
    // changes the document is declared after it, and goes first.
    ColumnConfig config_;
    DeckDocument document_;
    DeckGrid* grid_;
    StatusBar* status_;
    std::unique_ptr<GridPresenter> presenter_;
    MainMenu* menu_;
    std::unique_ptr<DeckFileCommands> files_;
    std::unique_ptr<ColumnSettingsCommands> columns_;
    std::unique_ptr<CheckController> check_;
    std::unique_ptr<EditCommands> edit_;
    std::unique_ptr<PickerController> picker_;
    std::unique_ptr<VerificationController> verification_;
    FindBar* findBar_ = nullptr;
    std::unique_ptr<ErrorListController> errorList_;
    std::unique_ptr<RecentFiles> recentFiles_;
    std::unique_ptr<WindowStateKeeper> stateKeeper_;
    DeckDropHandler* dropHandler_ = nullptr;
    DiskChangeBar* diskBar_ = nullptr;
    std::unique_ptr<DeckFileWatcher> watcher_;
    std::unique_ptr<DeckRecovery> recovery_;
    RuleProfileChoice* profiles_;
};

} // namespace galewright
