/*
 * Adapts the document's table to Qt's model interface, shifting every coordinate by one so the
 * header row and column 0 become header data instead of cells. The document's row signals are
 * forwarded as Qt's begin/end insert, remove and reset calls, which keeps views and their
 * selections consistent. Display text is read as a view of the table, decoded from GBK and cut at
 * 4096 bytes. Text colour comes from the cell marks before the presentation. Edits are encoded
 * through encodeTypedCell and written to the document; an encoding that yields no bytes is
 * reported through editRefused instead.
 */
#include "decktablemodel.h"

#include "cellmarks.h"
#include "deckdocument.h"
#include "gbktext.h"
#include "gridpresentation.h"
#include "textrules.h"

#include <algorithm>
#include <utility>

namespace galewright {

namespace {

// A cell shows at most this many bytes. Laying out one cell of many
// megabytes (a file without line feeds) froze the window for a minute at
// every paint; no column is wide enough to show more anyway. Editing still
// gets the whole text.
constexpr std::size_t kMostShownBytes = 4096;

// The cut is moved to whole character boundaries, so a multibyte character is never split. If a
// two-byte character starts at byte 4095, end becomes 4097. The std::min keeps the substring
// inside the text.
std::string_view shownPart(std::string_view text, bool& cut)
{
    cut = text.size() > kMostShownBytes;
    if (!cut)
        return text;
    std::size_t end = 0;
    while (end < kMostShownBytes)
        end += characterLength(static_cast<unsigned char>(text[end]));
    return text.substr(0, std::min(end, text.size()));
}

} // namespace

DeckTableModel::DeckTableModel(DeckDocument& document, const GridPresentation& presentation, QObject* parent)
    : QAbstractTableModel(parent), document_(document), presentation_(presentation)
{
    connect(&document_, &DeckDocument::rowsAboutToBeInserted, this,
            [this](int first, int count) { beginInsertRows({}, first - 1, first + count - 2); });
    connect(&document_, &DeckDocument::rowsInserted, this, [this] { endInsertRows(); });
    connect(&document_, &DeckDocument::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first - 1, last - 1); });
    connect(&document_, &DeckDocument::rowsRemoved, this, [this] { endRemoveRows(); });
    // A replace of all rows is a full reset, which also drops the views' selections and current
    // index.
    connect(&document_, &DeckDocument::aboutToReplaceRows, this, [this] { beginResetModel(); });
    connect(&document_, &DeckDocument::rowsReplaced, this, [this] { endResetModel(); });
    connect(&document_, &DeckDocument::cellsChanged, this, &DeckTableModel::announceCells);
}

int DeckTableModel::rowCount(const QModelIndex& parent) const
{
    // The header row is not a model row. A valid parent gets 0 rows, so the table stays flat.
    return parent.isValid() ? 0 : document_.rowCount() - 1;
}

int DeckTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : document_.columnCount() - 1;
}

QVariant DeckTableModel::cellData(int row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // Data cells are read as views, so a paint copies no more than the
        // part it shows; the headers are short numbers.
        const DeckTable& table = document_.table();
        const bool header = row == 0 || column == 0;
        // Header text is copied into a string that lives to the end of this block, so the view
        // made from it stays valid.
        const std::string headerText = header ? table.cellText(row, column) : std::string();
        const std::string_view text = header ? std::string_view(headerText) : table.dataCell(row, column);
        if (role == Qt::EditRole)
            return fromGbk(text);
        bool cut = false;
        QString shown = fromGbk(shownPart(text, cut));
        if (cut)
            shown += QChar(0x2026); // …
        return shown;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(toQtAlignment(presentation_.alignment(row, column)));
    case Qt::FontRole:
        return presentation_.font(row, column, baseFont_);
    case Qt::ForegroundRole: {
        if (marks_) {
            const QColor mark = marks_->markColour(row, column);
            if (mark.isValid())
                return mark;
        }
        const QColor& colour = presentation_.textColour(row, column);
        // An empty QVariant, rather than an invalid colour, leaves the colour to the view's style.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

QVariant DeckTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    return cellData(index.row() + 1, index.column() + 1, role);
}

QVariant DeckTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        // Section s is table column s + 1, and only columns below columnCount() exist.
        if (section + 1 >= document_.columnCount())
            return {};
        const QString name = section < columnNames_.size() ? columnNames_[section] : QString();
        if (name.isEmpty())
            return cellData(0, section + 1, role);
        if (role == Qt::DisplayRole)
            return cellData(0, section + 1, role).toString() + QLatin1Char('\n') + name;
        if (role == Qt::ToolTipRole)
            return name;
        return cellData(0, section + 1, role);
    }
    // Vertical section s is the number in column 0 of table row s + 1.
    return section + 1 < document_.rowCount() ? cellData(section + 1, 0, role) : QVariant();
}

bool DeckTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    // Cells outside the table are passed an empty text as the held text.
    const std::string_view held = row < document_.rowCount() && column < document_.columnCount()
                                      ? document_.table().dataCell(row, column)
                                      : std::string_view();
    const TypedCellText typed = encodeTypedCell(row, column, value.toString(), held);
    if (!typed.bytes) {
        emit editRefused(row, column, typed.refusal);
        return false;
    }
    // Whether the edit succeeded is decided by the document's result.
    return document_.setCellText(row, column, *typed.bytes);
}

Qt::ItemFlags DeckTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void DeckTableModel::announceCells(const CellRange& range)
{
    // The model's counts equal the last data row and column, so the range is cut to the table.
    const int lastRow = std::min(range.lastRow, rowCount());
    const int lastColumn = std::min(range.lastColumn, columnCount());
    // For range {0, 0, 10, 3} with 5 data rows, this marks vertical sections 0..4, the next check
    // marks horizontal sections 0..2, and the data change covers model cells (0, 0) to (4, 2).
    if (range.firstColumn == 0 && lastRow >= 1)
        emit headerDataChanged(Qt::Vertical, std::max(range.firstRow, 1) - 1, lastRow - 1);
    if (range.firstRow == 0 && lastColumn >= 1)
        emit headerDataChanged(Qt::Horizontal, std::max(range.firstColumn, 1) - 1, lastColumn - 1);
    const int firstRow = std::max(range.firstRow, 1);
    const int firstColumn = std::max(range.firstColumn, 1);
    if (firstRow <= lastRow && firstColumn <= lastColumn)
        emit dataChanged(index(firstRow - 1, firstColumn - 1), index(lastRow - 1, lastColumn - 1));
}

void DeckTableModel::setCellMarks(const CellMarks* marks)
{
    marks_ = marks;
    // Every data cell is announced; the headers are not, because the range starts at 1.
    announceCells({1, 1, rowCount(), columnCount()});
}

void DeckTableModel::presentationChanged(const CellRange& range) { announceCells(range); }

void DeckTableModel::setColumnNames(QStringList names)
{
    // An equal list changes nothing and emits no header update.
    if (names == columnNames_)
        return;
    columnNames_ = std::move(names);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace galewright
