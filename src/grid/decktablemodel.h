#pragma once

#include "cellrange.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QStringList>

namespace galewright {

class CellMarks;
class DeckDocument;
class GridPresentation;

// The DeckTable as Qt sees it: model row i is table row i + 1 and model
// column j is table column j + 1; table row 0 and column 0 are the header
// data, shown by the view's fixed headers. Texts are decoded from GBK for
// display; edited text goes back through the document, encoded to GBK.
class DeckTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DeckTableModel(DeckDocument& document, const GridPresentation& presentation, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The font the presentation builds on.
    void setBaseFont(const QFont& font) { baseFont_ = font; }
    // Marks that win over the presentation's text colour; null for none.
    // The owner repaints (presentationChanged) after changing them.
    void setCellMarks(const CellMarks* marks);
    // The presentation of a range changed: repaint it.
    void presentationChanged(const CellRange& range);
    // Short names shown under the column numbers, the first for column 1;
    // none shown while the list is empty. A column's header text is then
    // its number, a line end and its name, and the name is its tool tip.
    void setColumnNames(QStringList names);
    const QStringList& columnNames() const { return columnNames_; }

signals:
    // Typed text the cell cannot hold (see encodeTypedCell); the cell keeps
    // its text and `message` says why.
    void editRefused(int row, int column, const QString& message);

private:
    QVariant cellData(int row, int column, int role) const;
    void announceCells(const CellRange& range);

    DeckDocument& document_;
    const GridPresentation& presentation_;
    QFont baseFont_;
    const CellMarks* marks_ = nullptr;
    QStringList columnNames_;
};

} // namespace galewright
