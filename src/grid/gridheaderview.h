#pragma once

#include <QHeaderView>

namespace galewright {

// The grid's column header. While its name line is shown, each section
// shows the first line of its text (the column's number) in the section's
// own font, and the second (the column's name, where it has one) under it
// in a smaller one, smaller still or cut with
// an ellipsis where the column is narrow: the widths are the user's
// (Width.set), and a name must not push a column wider or run into its
// neighbour. The whole name is the
// section's tool tip. Without the name line a section is shown as any
// header shows it.
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int kNamePixelSize = 12;
    static constexpr int kSmallestNamePixelSize = 10;

    explicit GridHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The font of the name line, and the height that line takes.
    QFont nameFont() const;
    int nameLineHeight() const;
    // The owner makes the header taller by nameLineHeight() with it.
    void setNameLineShown(bool shown);
    bool nameLineShown() const { return nameLineShown_; }

    // The part of a section's text shown on its name line; empty when the
    // text has one line.
    static QString nameLine(const QString& text);
    static QString numberLine(const QString& text);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool nameLineShown_ = false;
};

} // namespace galewright
