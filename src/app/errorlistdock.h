#pragma once

#include <QDockWidget>

#include <optional>

class QLabel;

namespace galewright {

class ErrorListModel;
class RuleProfile;
class ErrorListView;

// The error list under the grid: a count in its title, a note when the
// list no longer tells of the table as it is (edited since, or checked with
// another rule profile than the one chosen now), a line that points at the
// ATCF profile when a deck of forecast aids was checked under the default
// rules, and a line per finding. A click on a line asks for its cell.
class ErrorListDock : public QDockWidget {
    Q_OBJECT
public:
    ErrorListDock(ErrorListModel& model, QWidget* parent = nullptr);

    ErrorListView& view() const { return *view_; }
    QString note() const;
    bool noteShown() const;
    // The title and the note follow the model and the table.
    void refreshTitle();
    enum class Staleness { kCurrent, kEdited, kOtherProfile };
    // With kOtherProfile, the profile the list was made with.
    void setStaleness(Staleness staleness, const RuleProfile* listedWith = nullptr);
    Staleness staleness() const { return staleness_; }
    // How many of the list's violations the ATCF profile would leave, when
    // the list should point at it; shown while the list's profile is the
    // one chosen.
    void setProfileHint(std::optional<qint64> remaining);
    QString profileHint() const;
    bool profileHintShown() const;

signals:
    void cellRequested(int row, int column);

protected:
    void changeEvent(QEvent* event) override;

private:
    void requestLine(int line);

    ErrorListModel& model_;
    Staleness staleness_ = Staleness::kCurrent;
    const RuleProfile* listedWith_ = nullptr;
    std::optional<qint64> hintRemaining_;
    QLabel* note_;
    QLabel* hint_;
    ErrorListView* view_;
};

} // namespace galewright
