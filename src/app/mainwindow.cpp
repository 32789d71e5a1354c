#include "mainwindow.h"

#include "deckdrophandler.h"
#include "deckfilewatcher.h"
#include "deckgrid.h"
#include "deckrecovery.h"
#include "diskchangebar.h"
#include "decktablemodel.h"
#include "dialogservice.h"
#include "errorlistcontroller.h"
#include "errorlistdock.h"
#include "findbar.h"
#include "gbktext.h"
#include "gridpresenter.h"
#include "pathtext.h"
#include "pickercontroller.h"
#include "processstarter.h"
#include "recentfiles.h"
#include "statusbar.h"
#include "verificationcontroller.h"
#include "wholefile.h"
#include "windowstatekeeper.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QVBoxLayout>

namespace galewright {

namespace {

constexpr int kDesignX = 50;
constexpr int kDesignY = 50;
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;

} // namespace

MainWindow::MainWindow(const Setup& setup, QWidget* parent)
    : QMainWindow(parent), dialogs_(*setup.dialogs), processes_(*setup.processes),
      clipboard_(setup.clipboard ? *setup.clipboard : systemClipboard_), executablePath_(setup.executablePath),
      arguments_(setup.arguments), config_(setup.settingsDirectory, setup.userSettingsDirectory),
      grid_(new DeckGrid(document_, this)),
      status_(new StatusBar(StatusBar::Parts{.fixedWidths = {100, 150}, .minimumHeight = 26}, this)),
      presenter_(std::make_unique<GridPresenter>(document_, *grid_, *status_, config_)), menu_(new MainMenu(*this)),
      files_(std::make_unique<DeckFileCommands>(*this, document_, *grid_, *presenter_, config_, dialogs_)),
      columns_(std::make_unique<ColumnSettingsCommands>(*grid_, config_, dialogs_)),
      check_(std::make_unique<CheckController>(*this, *grid_, *presenter_, config_, dialogs_)),
      edit_(std::make_unique<EditCommands>(*this, document_, *grid_, *presenter_, dialogs_, clipboard_)),
      profiles_(new RuleProfileChoice(menu_->ruleProfileMenu(), *status_, this))
{
    setWindowTitle(QStringLiteral("Galewright[*]"));
    // The grid fills the client area above the status bar at every size,
    // below the bar that tells of changes on disk while that shows, with the
    // find bar under it while that is open.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    diskBar_ = new DiskChangeBar(central);
    column->addWidget(diskBar_);
    column->addWidget(grid_, 1);
    findBar_ = new FindBar(*grid_, config_);
    column->addWidget(findBar_);
    setCentralWidget(central);
    setStatusBar(status_);
    status_->setPartText(3, tr("请先打开或新建一个文件。"));
    resize(kDesignWidth, kDesignHeight);
    move(kDesignX, kDesignY);
    setUpDeckTools();
    connectCommands();
    connectCoordinatePicker();
    connectDiskFollowing();
    connect(&document_, &DeckDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&document_, &DeckDocument::historyChanged, this, &MainWindow::enableHistoryItems);
    enableHistoryItems();
    config_.setDescriptionsFile(InterfaceLanguage::descriptionsFile("Method.set", InterfaceLanguage::current()));
    action(InterfaceLanguage::current() == Language::English ? MenuCommand::LanguageEnglish
                                                            : MenuCommand::LanguageChinese)
        ->setChecked(true);
    connect(action(MenuCommand::LanguageChinese), &QAction::triggered, this, [this] { setLanguage(Language::Chinese); });
    connect(action(MenuCommand::LanguageEnglish), &QAction::triggered, this, [this] { setLanguage(Language::English); });
    presenter_->setProfileSource([this]() -> const RuleProfile& { return profiles_->profile(); });
    connect(profiles_, &RuleProfileChoice::profileChosen, this, &MainWindow::followRuleProfile);
    // As soon as the controls exist, before any command can run.
    readColumnSettings();
    findBar_->refreshColumnNames();
    const bool namesShown = WindowStateKeeper::columnNamesChoice();
    action(MenuCommand::ColumnNames)->setChecked(namesShown);
    presenter_->setColumnNamesShown(namesShown);
    connect(action(MenuCommand::ColumnNames), &QAction::toggled, this, &MainWindow::setColumnNamesShown);
}

void MainWindow::setUpDeckTools()
{
    errorList_ = std::make_unique<ErrorListController>(*this, *grid_, config_, dialogs_, config_.settingsDirectory());
    errorList_->setProfileSource([this]() -> const RuleProfile& { return profiles_->profile(); });
    // Before the check command's own connection: its run colours the cells
    // its own way, and the list's marks must not show through.
    connect(action(MenuCommand::CheckErrors), &QAction::triggered, errorList_.get(), &ErrorListController::dropMarks);
    connect(action(MenuCommand::ErrorList), &QAction::triggered, errorList_.get(),
            &ErrorListController::showErrorList);
    connect(action(MenuCommand::TrackChecks), &QAction::triggered, errorList_.get(),
            &ErrorListController::runTrackChecks);

    connect(action(MenuCommand::Find), &QAction::triggered, findBar_, &FindBar::openFind);
    connect(action(MenuCommand::FindNext), &QAction::triggered, findBar_, &FindBar::findNext);
    connect(action(MenuCommand::FindPrevious), &QAction::triggered, findBar_, &FindBar::findPrevious);
    connect(action(MenuCommand::GoToRow), &QAction::triggered, findBar_, &FindBar::openGoToRow);

    recentFiles_ = std::make_unique<RecentFiles>(menu_->recentFilesMenu());
    connect(recentFiles_.get(), &RecentFiles::openRequested, this, &MainWindow::openRecentFile);
    files_->setLoadedHandler([this](const std::string& path) {
        // A path that names no file loads an empty table; it is no deck to
        // offer again. Asked of the bytes: a GBK name is not the locale's.
        if (isRegularFile(path))
            recentFiles_->add(path);
    });
    dropHandler_ = new DeckDropHandler(*this);
    connect(dropHandler_, &DeckDropHandler::openRequested, this, &MainWindow::openDeckFile);
    connect(dropHandler_, &DeckDropHandler::unreachableDropped, this, [this](const QString& path) {
        dialogs_.showMessage(this, unreachablePathMessage(path), QStringLiteral("Galewright"), DialogService::Icon::Warning,
                             DialogService::Buttons::Ok);
    });

    stateKeeper_ = std::make_unique<WindowStateKeeper>(*this, *grid_);
    stateKeeper_->restore();
    // The list starts empty, wherever its place is.
    errorList_->dock().hide();
    action(MenuCommand::FreezeColumns)->setChecked(grid_->frozenColumnsShown());
    connect(action(MenuCommand::FreezeColumns), &QAction::toggled, this, &MainWindow::setFrozenColumnsShown);
}

void MainWindow::setFrozenColumnsShown(bool shown)
{
    grid_->setFrozenColumnsShown(shown);
    action(MenuCommand::FreezeColumns)->setChecked(shown);
    WindowStateKeeper::saveFrozenColumnsChoice(shown);
}

void MainWindow::setColumnNamesShown(bool shown)
{
    presenter_->setColumnNamesShown(shown);
    action(MenuCommand::ColumnNames)->setChecked(shown);
    WindowStateKeeper::saveColumnNamesChoice(shown);
}

void MainWindow::openRecentFile(const std::string& path)
{
    if (!isRegularFile(path)) {
        const QString name = pathText(path);
        dialogs_.showMessage(this, tr("找不到文件：\n%1").arg(name), tr("最近打开的文件"),
                             DialogService::Icon::Warning, DialogService::Buttons::Ok);
        return;
    }
    openDeckFile(path);
}

MainWindow::~MainWindow()
{
    // Qt deletes the child widgets only after every member has gone, and
    // the grid's model reads the document while the grid is taken down:
    // the part of the window that shows the deck goes first. The other
    // widgets read nothing of the members as they go.
    delete takeCentralWidget();
    grid_ = nullptr;
}

void MainWindow::connectCommands()
{
    auto bind = [this](MenuCommand command, void (MainWindow::*handler)()) {
        connect(action(command), &QAction::triggered, this, handler);
    };
    bind(MenuCommand::OpenDeck, &MainWindow::openDeckCommand);
    connect(action(MenuCommand::SaveDeck), &QAction::triggered, this, [this] { saveDeck(); });
    bind(MenuCommand::NewWindow, &MainWindow::newWindowCommand);
    bind(MenuCommand::CloseDeck, &MainWindow::closeDeckCommand);
    bind(MenuCommand::CheckErrors, &MainWindow::checkErrors);
    bind(MenuCommand::SaveColumnWidths, &MainWindow::saveColumnWidths);
    const std::pair<MenuCommand, void (EditCommands::*)()> editItems[] = {
        {MenuCommand::Undo, &EditCommands::undo},
        {MenuCommand::Redo, &EditCommands::redo},
        {MenuCommand::InsertRowAbove, &EditCommands::insertRowAbove},
        {MenuCommand::InsertRowBelow, &EditCommands::insertRowBelow},
        {MenuCommand::AppendRow, &EditCommands::appendRow},
        {MenuCommand::DeleteSelectedRows, &EditCommands::deleteSelectedRows},
        {MenuCommand::ClearSelectedCells, &EditCommands::clearSelectedCells},
        {MenuCommand::Copy, &EditCommands::copyCells},
        {MenuCommand::Paste, &EditCommands::pasteCells},
        {MenuCommand::PasteAsNewRows, &EditCommands::pasteAsNewRows},
        {MenuCommand::SelectAll, &EditCommands::selectAllCells},
    };
    for (const auto& [command, handler] : editItems)
        connect(action(command), &QAction::triggered, edit_.get(), handler);
    // The box is shown after the editor has closed, not from inside it.
    connect(&grid_->tableModel(), &DeckTableModel::editRefused, this, &MainWindow::refuseTypedText,
            Qt::QueuedConnection);
}

QString MainWindow::statusText(int part) const { return status_->partText(part); }

void MainWindow::applyGridPresentation() { presenter_->applyGridPresentation(); }

void MainWindow::refreshStatusBar() { presenter_->refreshStatusBar(); }

void MainWindow::runBulkChange(const std::function<void()>& change, const std::function<void()>& placeCursor)
{
    presenter_->runBulkChange(change, placeCursor);
}

void MainWindow::newWindowCommand() { processes_.startProcess(executablePath_, {}); }

bool MainWindow::event(QEvent* event)
{
    // The command line runs once the window is up: on its first activation,
    // or after its first showing where nothing activates it (an X server
    // without a window manager). Queued, so it runs as a command of its own
    // and not inside the event handler.
    const bool up = event->type() == QEvent::WindowActivate || event->type() == QEvent::Show;
    if (up && !activated_) {
        activated_ = true;
        QMetaObject::invokeMethod(this, &MainWindow::handleCommandLine, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

void MainWindow::handleCommandLine()
{
    if (commandLineHandled_)
        return;
    commandLineHandled_ = true;
    if (!arguments_.empty())
        loadDeck(arguments_.front());
    for (std::size_t i = 1; i < arguments_.size(); ++i)
        processes_.startProcess(executablePath_, {arguments_[i]});
    applyGridPresentation();
    recovery_->offerLeftovers();
}

void MainWindow::setLanguage(Language language)
{
    InterfaceLanguage::store(language);
    if (language == InterfaceLanguage::current())
        return;
    // Before the translations change: every window that words a column
    // reads its texts again when it learns of the change.
    config_.setDescriptionsFile(InterfaceLanguage::descriptionsFile("Method.set", language));
    InterfaceLanguage::apply(language);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    menu_->retranslate();
    action(InterfaceLanguage::current() == Language::English ? MenuCommand::LanguageEnglish
                                                            : MenuCommand::LanguageChinese)
        ->setChecked(true);
    recentFiles_->retranslate();
    profiles_->retranslate();
    // setLanguage chose the names' file before the change arrived here.
    presenter_->refreshColumnNames();
    // Only a table with a current cell has its texts in the status bar;
    // before that, the bar asks for a deck.
    if (grid_->cursorRow() > 0 && grid_->cursorColumn() > 0)
        refreshStatusBar();
    else if (!status_->partText(3).isEmpty())
        status_->setPartText(3, tr("请先打开或新建一个文件。"));
}

void MainWindow::followRuleProfile()
{
    // The status bar words the cursor's column with the profile's texts.
    if (grid_->cursorRow() > 0 && grid_->cursorColumn() > 0)
        refreshStatusBar();
    errorList_->profileChosen();
}

void MainWindow::refuseTypedText(int, int, const QString& message)
{
    dialogs_.showMessage(this, message, tr("编辑"),
                         DialogService::Icon::Warning, DialogService::Buttons::Ok);
}

void MainWindow::connectCoordinatePicker()
{
    PickerController::Setup setup;
    setup.owner = this;
    setup.document = &document_;
    setup.cursorRow = [this] { return grid_ ? grid_->cursorRow() : -1; };
    setup.config = &config_;
    setup.dialogs = &dialogs_;
    picker_ = std::make_unique<PickerController>(std::move(setup));
    connect(action(MenuCommand::CoordinatePicker), &QAction::triggered, this, &MainWindow::openCoordinatePicker);
    // Every status refresh names the cursor row first; the open picker
    // shows it.
    connect(presenter_.get(), &GridPresenter::cursorRowShown, picker_.get(), &PickerController::showTableRow);

    VerificationController::Setup verification;
    verification.owner = this;
    verification.document = &document_;
    verification.grid = grid_;
    verification.dialogs = &dialogs_;
    verification.picker = picker_.get();
    verification.deckPath = [this] { return files_->currentDeckPath(); };
    verification_ = std::make_unique<VerificationController>(std::move(verification));
    connect(action(MenuCommand::VerifyAids), &QAction::triggered, verification_.get(),
            &VerificationController::openVerification);
}

void MainWindow::connectDiskFollowing()
{
    watcher_ = std::make_unique<DeckFileWatcher>(
        [this](const std::string& path) { return files_->diskState().compareWith(path); });
    connect(watcher_.get(), &DeckFileWatcher::changedOnDisk, diskBar_, &DiskChangeBar::showChanged);
    connect(watcher_.get(), &DeckFileWatcher::removedFromDisk, diskBar_, &DiskChangeBar::showRemoved);
    connect(diskBar_, &DiskChangeBar::reloadRequested, this, &MainWindow::reloadDeck);
    recovery_ = std::make_unique<DeckRecovery>(
        *this, document_, dialogs_,
        [this](const std::string& path, const DiskState& disk, const std::function<void()>& rebuild) {
            files_->restoreDeck(path, disk, rebuild);
            diskBar_->hide();
            if (path.empty())
                watcher_->stop();
            else
                watcher_->follow(path);
        });
    DeckFileCommands::Listener listener;
    listener.loaded = [this](const std::string& path) {
        diskBar_->hide();
        watcher_->follow(path);
        recovery_->deckLoaded(path, files_->diskState());
    };
    listener.writing = [this] { recovery_->finishCopying(); };
    listener.saved = [this](const std::string& path) {
        diskBar_->hide();
        watcher_->follow(path);
        recovery_->deckSaved(path, files_->diskState());
    };
    listener.closed = [this] {
        diskBar_->hide();
        watcher_->stop();
        recovery_->deckClosed();
    };
    files_->setListener(std::move(listener));
}

void MainWindow::openCoordinatePicker() { picker_->openCoordinatePicker(); }

void MainWindow::enableHistoryItems()
{
    action(MenuCommand::Undo)->setEnabled(document_.canUndo());
    action(MenuCommand::Redo)->setEnabled(document_.canRedo());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!files_->settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The picker is a window of its own, which hiding this one would leave
    // on the screen.
    if (event->isAccepted()) {
        picker_->closeCoordinatePicker();
        verification_->closeVerification();
        stateKeeper_->save();
    }
}

} // namespace galewright
