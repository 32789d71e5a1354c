#pragma once

#include "cellmarks.h"
#include "columndescriptions.h"
#include "trackfinding.h"
#include "violationrecord.h"

#include <QAbstractTableModel>

#include <deque>
#include <optional>
#include <vector>

namespace galewright {

class RuleProfile;

class ColumnConfig;
class DeckTable;

// The lines of the error list: either the violations of the cell check
// (both passes, in the order the check reports them) or the findings of the
// track checks. Lines are worded when they are shown. It also marks the
// cells of its lines, red for the cell check (as the check run marks them)
// and orange for the track checks, by looking the cell up in its records.
class ErrorListModel : public QAbstractTableModel, public CellMarks {
    Q_OBJECT
public:
    enum Column { kRow, kColumn, kType, kKind, kMessage, kText, kColumnCount };
    enum class Content { kNone, kCells, kTracks };

    static const QColor kCellMark;  // 255, 0x000000FF
    static const QColor kTrackMark; // 0x0080FF: red 255, green 128, blue 0

    ErrorListModel(const DeckTable& table, const ColumnConfig& config, QObject* parent = nullptr);

    // Violations in check order: every length-pass one, then every rule-pass
    // one, each pass in row then column order.
    // Worded with the texts of the profile the violations were found with.
    void showViolations(std::deque<ViolationRecord> records, const RuleProfile& profile);
    // Findings in row then column order.
    void showTrackFindings(std::vector<TrackFinding> findings);

    // No lines: the list speaks of no deck (another one was opened).
    void clear();
    Content content() const { return content_; }
    // The profile the violations shown were found with; none for track
    // findings and for an empty list.
    const RuleProfile* profile() const { return profile_; }
    int lineCount() const;
    // Table row and column of a line.
    int lineRow(int line) const;
    int lineColumn(int line) const;
    const std::deque<ViolationRecord>& violations() const { return violations_; }

    // Marks are on while the lines still point at the rows they were made
    // for; a change of rows turns them off until the next run.
    void setMarksShown(bool shown) { marksShown_ = shown; }
    bool marksShown() const { return marksShown_; }
    QColor markColour(int row, int column) const override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After a change of language: the column texts are read again from the
    // file of that language, and every text is worded anew.
    void retranslate();

private:
    QString kindText(int line) const;
    QString messageText(int line) const;

    const DeckTable& table_;
    const ColumnConfig& config_;
    std::optional<ColumnDescriptions> descriptions_;
    const RuleProfile* profile_ = nullptr; // of the violations shown, none for track findings
    Content content_ = Content::kNone;
    std::deque<ViolationRecord> violations_;
    std::size_t lengthCount_ = 0; // violations_[0, lengthCount_) are the length pass
    std::vector<TrackFinding> findings_;
    bool marksShown_ = false;
};

} // namespace galewright
