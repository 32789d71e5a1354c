#pragma once

#include <QObject>

#include <functional>

namespace galewright {

class ColumnConfig;
class RuleProfile;
class DeckDocument;
class DeckGrid;
class StatusBar;

// What the grid and the status bar show: numbering, alignment and fonts
// (applyGridPresentation), the three status parts (refreshStatusBar), and
// the frame every wholesale row change runs in (runBulkChange).
class GridPresenter : public QObject {
    Q_OBJECT
public:
    GridPresenter(DeckDocument& document, DeckGrid& grid, StatusBar& status, const ColumnConfig& config,
                  QObject* parent = nullptr);

    void applyGridPresentation();
    // Also the handler of the grid's cursor-changed event.
    void refreshStatusBar();
    // Hide the grid, make the change, place cursor and selection, present,
    // show, refresh the status bar, focus the grid.
    void runBulkChange(const std::function<void()>& change, const std::function<void()>& placeCursor);
    // The profile whose column texts the status bar shows (its "Type" and
    // "Text" descriptions); the default profile's without one.
    void setProfileSource(std::function<const RuleProfile&()> source) { profileSource_ = std::move(source); }
    // The columns' short names under their numbers (the "Type" texts of the
    // descriptions file of the interface's language), or the numbers alone.
    void setColumnNamesShown(bool shown);
    bool columnNamesShown() const { return namesShown_; }
    // Reads the names again, as after a change of language.
    void refreshColumnNames();

signals:
    // Raised by every status refresh with the cursor row (-1 for none); the
    // coordinate picker follows it while it is open.
    void cursorRowShown(int row);

private:
    DeckDocument& document_;
    DeckGrid& grid_;
    StatusBar& status_;
    const ColumnConfig& config_;
    std::function<const RuleProfile&()> profileSource_;
    bool namesShown_ = false;
};

} // namespace galewright
