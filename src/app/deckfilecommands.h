#pragma once

#include "dialogservice.h"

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
public:
    static const QString kDeckFilter;
    static const QString kAllFilesFilter;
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
    void openDeckCommand();
    void closeDeckCommand();
    // Before the deck is replaced or the window closes: with unsaved
    // changes, asks whether to save them; false when the user cancelled or
    // the save failed, and the deck must stay.
    bool settleUnsavedChanges();

    const std::string& currentDeckPath() const { return currentDeckPath_; }
    const std::string& fileDialogName() const { return fileDialogName_; }

private:
    DialogService::FileRequest fileRequest() const;
    void setCaption(const std::string& path, bool loading = false);
    bool confirmReplace(const std::string& path);
    bool confirmPartialSave(const std::string& path);

    QWidget& window_;
    DeckDocument& document_;
    DeckGrid& grid_;
    GridPresenter& presenter_;
    const ColumnConfig& config_;
    DialogService& dialogs_;
    std::string currentDeckPath_;
    std::string fileDialogName_;
    // The file whose load did not hold all of it, until it is saved over.
    std::string partlyLoadedPath_;
};

} // namespace galewright
