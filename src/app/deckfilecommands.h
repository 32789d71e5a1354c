#pragma once

#include "dialogservice.h"
#include "diskstate.h"

#include <QCoreApplication>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace galewright {

class ColumnConfig;
class DeckDocument;
class DeckGrid;
class GridPresenter;

// Opening, saving and closing the deck of the main window, and the state
// they share: the path of the open deck and the file dialog's file name
// (the proposal of the next open or save). Paths are local 8-bit bytes.
class DeckFileCommands {
    Q_DECLARE_TR_FUNCTIONS(galewright::DeckFileCommands)

public:
    static QString deckFilter();
    static QString allFilesFilter();
    static const QString kDefaultSuffix;

    DeckFileCommands(QWidget& window, DeckDocument& document, DeckGrid& grid, GridPresenter& presenter,
                     const ColumnConfig& config, DialogService& dialogs);

    // Replaces the table with the records of the file, whose path is made
    // absolute. A file that exists but cannot be read changes nothing and a
    // box says why; a path without a file opens an empty deck there. A box
    // names what of the file the table does not hold.
    void loadDeck(const std::string& path);
    // True when the deck was written.
    bool saveDeck();
    // With a path (a dropped deck, a recent file) the path stands for the
    // dialog's answer; everything else is as from the File menu.
    void openDeckCommand(const std::optional<std::string>& path = std::nullopt);
    void closeDeckCommand();
    // Before the deck is replaced or the window closes: with unsaved
    // changes, asks whether to save them; false when the user cancelled or
    // the save failed, and the deck must stay.
    bool settleUnsavedChanges();

    // Reads the open deck again, after the question about unsaved changes;
    // the cursor keeps its row and column where they still exist.
    void reloadDeck();

    // Shows a deck rebuilt by `rebuild` as read from `path`, whose file
    // held what `disk` says; it stays modified.
    void restoreDeck(const std::string& path, const DiskState& disk, const std::function<void()>& rebuild);

    // Told after the open deck was loaded, saved (with its path) or closed.
    struct Listener {
        std::function<void(const std::string& path)> loaded;
        // Just before the file is written.
        std::function<void()> writing;
        std::function<void(const std::string& path)> saved;
        std::function<void()> closed;
    };
    void setListener(Listener listener) { listener_ = std::move(listener); }
    // What was last read from or written to the open deck's file.
    const DiskState& diskState() const { return disk_; }

    const std::string& currentDeckPath() const { return currentDeckPath_; }
    const std::string& fileDialogName() const { return fileDialogName_; }
    // Called after every load with its path.
    void setLoadedHandler(std::function<void(const std::string&)> handler) { loaded_ = std::move(handler); }

private:
    DialogService::FileRequest fileRequest() const;
    void setCaption(const std::string& path, bool loading = false);
    bool confirmReplace(const std::string& path);
    enum class ChangedFileAnswer { Write, ChooseAgain, Stop };
    ChangedFileAnswer confirmOverwriteChanged(const std::string& path);
    bool confirmPartialSave(const std::string& path);

    QWidget& window_;
    DeckDocument& document_;
    DeckGrid& grid_;
    GridPresenter& presenter_;
    const ColumnConfig& config_;
    DialogService& dialogs_;
    std::string currentDeckPath_;
    std::string fileDialogName_;
    std::function<void(const std::string&)> loaded_;
    DiskState disk_;
    Listener listener_;
    // The file whose load did not hold all of it, until it is saved over.
    std::string partlyLoadedPath_;
};

} // namespace galewright
