#pragma once

#include "dialogservice.h"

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
    // absolute; never reports an error (a file that cannot be read leaves
    // an empty table).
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

    const std::string& currentDeckPath() const { return currentDeckPath_; }
    const std::string& fileDialogName() const { return fileDialogName_; }
    // Called after every load with its path.
    void setLoadedHandler(std::function<void(const std::string&)> handler) { loaded_ = std::move(handler); }

private:
    DialogService::FileRequest fileRequest() const;
    void setCaption(const std::string& path, bool loading = false);
    bool confirmReplace(const std::string& path);

    QWidget& window_;
    DeckDocument& document_;
    DeckGrid& grid_;
    GridPresenter& presenter_;
    const ColumnConfig& config_;
    DialogService& dialogs_;
    std::string currentDeckPath_;
    std::string fileDialogName_;
    std::function<void(const std::string&)> loaded_;
};

} // namespace galewright
