/*
 * Serves the error list as a six-column table over one of two line sources: the cell-check
 * violations, kept in a deque with the length pass ahead of the rule pass, or the track findings,
 * kept in a vector. showViolations, showTrackFindings and clear each replace the whole content
 * inside a model reset, and content_ decides which container every other method reads. Texts are
 * worded only when asked for, from the column descriptions snapshot, the config's length limits
 * and the deck table's current cell. markColour answers the grid's per-cell colour question by
 * binary search, so each stored pass must stay sorted by row then column.
 */
#include "errorlistmodel.h"

#include "ruleprofile.h"

#include "columnconfig.h"
#include "decktable.h"
#include "gbktext.h"
#include "textrules.h"
#include "interfacelanguage.h"
#include "trackfindingwording.h"

#include <algorithm>

namespace galewright {

namespace {

// Rule-pass violations in this column get no mark, while length-pass ones in the same column still
// do.
constexpr int kUnmarkedRuleColumn = 19; // the check run leaves its colour too

// Binary search of a range sorted by (row, column). With records (3,5),(3,7),(4,1), asking for
// (3,7) lands on the second record and matches; asking for (3,6) lands on (3,7) and fails.
template <typename It>
bool holdsCell(It first, It last, int row, int column)
{
    const auto found = std::lower_bound(first, last, std::pair{row, column}, [](const auto& record, const auto& cell) {
        return std::pair{static_cast<int>(record.row), static_cast<int>(record.column)} < cell;
    });
    return found != last && found->row == row && found->column == column;
}

} // namespace

const QColor ErrorListModel::kCellMark = QColor(255, 0, 0);
const QColor ErrorListModel::kTrackMark = QColor(255, 128, 0);

ErrorListModel::ErrorListModel(const DeckTable& table, const ColumnConfig& config, QObject* parent)
    : QAbstractTableModel(parent), table_(table), config_(config)
{
}

void ErrorListModel::showViolations(std::deque<ViolationRecord> records, const RuleProfile& profile)
{
    beginResetModel();
    profile_ = &profile;
    // The descriptions come from the profile's own file, so rule messages use the texts of the
    // rules the violations were found with.
    descriptions_ = ColumnDescriptions::snapshot(config_, profile.descriptionsFileFor(config_));
    violations_ = std::move(records);
    // The length pass ends at the first rule-pass record. With four length records before it,
    // lengthCount_ is 4; with no rule record at all, it is the deque's size.
    lengthCount_ = static_cast<std::size_t>(
        std::find_if(violations_.begin(), violations_.end(),
                     [](const ViolationRecord& r) { return r.pass == ViolationRecord::kRule; }) -
        violations_.begin());
    findings_ = {};
    content_ = Content::kCells;
    marksShown_ = true;
    endResetModel();
}

void ErrorListModel::showTrackFindings(std::vector<TrackFinding> findings)
{
    beginResetModel();
    profile_ = nullptr;
    // No profile file is used, and profile_ is null, so retranslate later takes the same
    // no-profile path.
    descriptions_ = ColumnDescriptions::snapshot(config_);
    violations_ = {};
    lengthCount_ = 0;
    findings_ = std::move(findings);
    content_ = Content::kTracks;
    marksShown_ = true;
    endResetModel();
}

void ErrorListModel::clear()
{
    beginResetModel();
    profile_ = nullptr;
    // With no snapshot, retranslate skips re-reading and the type column shows nothing.
    descriptions_.reset();
    violations_ = {};
    lengthCount_ = 0;
    findings_ = {};
    content_ = Content::kNone;
    marksShown_ = false;
    endResetModel();
}

int ErrorListModel::lineCount() const
{
    return static_cast<int>(content_ == Content::kCells ? violations_.size() : findings_.size());
}

int ErrorListModel::lineRow(int line) const
{
    const auto i = static_cast<std::size_t>(line);
    // There is no bounds check: line must be below lineCount() for the current content.
    return content_ == Content::kCells ? violations_[i].row : findings_[i].row;
}

int ErrorListModel::lineColumn(int line) const
{
    const auto i = static_cast<std::size_t>(line);
    return content_ == Content::kCells ? violations_[i].column : findings_[i].column;
}

QColor ErrorListModel::markColour(int row, int column) const
{
    if (!marksShown_)
        return {};
    if (content_ == Content::kCells) {
        // Each pass is sorted on its own, but the deque as a whole is not, so the two halves are
        // searched separately.
        const auto split = violations_.begin() + static_cast<std::ptrdiff_t>(lengthCount_);
        if (holdsCell(violations_.begin(), split, row, column))
            return kCellMark;
        if (column != kUnmarkedRuleColumn && holdsCell(split, violations_.end(), row, column))
            return kCellMark;
        return {};
    }
    if (content_ == Content::kTracks && holdsCell(findings_.begin(), findings_.end(), row, column))
        return kTrackMark;
    return {};
}

int ErrorListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : lineCount(); }

int ErrorListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QString ErrorListModel::kindText(int line) const
{
    if (content_ == Content::kTracks)
        return QString::fromStdString(
            TrackFindingWording::kindName(findings_[static_cast<std::size_t>(line)].kind(), InterfaceLanguage::current()));
    return violations_[static_cast<std::size_t>(line)].pass == ViolationRecord::kLength ? tr("长度") : tr("规则");
}

QString ErrorListModel::messageText(int line) const
{
    const auto i = static_cast<std::size_t>(line);
    if (content_ == Content::kTracks)
        return QString::fromStdString(TrackFindingWording::text(findings_[i], InterfaceLanguage::current()));
    const ViolationRecord& record = violations_[i];
    if (record.pass == ViolationRecord::kLength) {
        const auto& limits = config_.lengthLimits();
        const std::size_t k = record.column;
        // Column k reads limits[k - 1], so column 3 shows the third limit. Column 0, or a column
        // past the list, gets an empty limit.
        const QString limit = k >= 1 && k <= limits.size() ? fromGbk(limits[k - 1]) : QString();
        return tr("内容长度超过限制：长度 %1，限制 %2").arg(QString::number(record.length), limit);
    }
    // A rule message is the column's type text followed by its error text.
    return fromGbk(descriptions_->description(record.column, ColumnConfig::kType) +
                   descriptions_->description(record.column, ColumnConfig::kError));
}

QVariant ErrorListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lineCount())
        return {};
    const int line = index.row();
    // Only the row and column numbers are right-aligned; the other columns return no alignment,
    // and the view falls back to its own.
    if (role == Qt::TextAlignmentRole)
        return index.column() <= kColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const int row = lineRow(line);
    const int column = lineColumn(line);
    switch (index.column()) {
    case kRow:
        return row;
    case kColumn:
        return column;
    case kType:
        return descriptions_ ? fromGbk(descriptions_->description(column, ColumnConfig::kType)) : QString();
    case kKind:
        return kindText(line);
    case kMessage:
        return messageText(line);
    // The text is read from the table when asked for, so edits made since the run show here;
    // blanks are trimmed before the cut.
    case kText: {
        // As the cell holds it now; a long text is cut like the grid cuts it.
        const std::string_view text = trimBlanksView(table_.dataCell(row, column));
        return fromGbk(text.substr(0, std::min<std::size_t>(text.size(), 256)));
    }
    default:
        return {};
    }
}

void ErrorListModel::retranslate()
{
    // A cleared list keeps no snapshot. Track findings are re-read without a profile file.
    if (descriptions_)
        descriptions_ = ColumnDescriptions::snapshot(config_, profile_ ? profile_->descriptionsFileFor(config_) : std::string());
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    if (lineCount() > 0)
        emit dataChanged(index(0, 0), index(lineCount() - 1, kColumnCount - 1));
}

QVariant ErrorListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case kRow: return tr("行");
    case kColumn: return tr("列");
    case kType: return tr("类型");
    case kKind: return tr("种类");
    case kMessage: return tr("信息");
    case kText: return tr("单元格内容");
    default: return {};
    }
}

} // namespace galewright
