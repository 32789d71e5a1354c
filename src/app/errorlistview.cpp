/*
 * Draws the error list straight from a QAbstractItemModel, one fixed-height line per model row,
 * with a QHeaderView laid over the top margin to hold the column sizes and horizontal offset. The
 * vertical scroll bar counts lines rather than pixels, so its value is the first line painted; the
 * horizontal bar counts pixels across the header's total width. Model resets, resizes and column
 * drags recompute both ranges. The only per-line state is the current line, which keys, clicks and
 * setCurrentLine move and which lineChosen reports.
 */
#include "errorlistview.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace galewright {

ErrorListView::ErrorListView(QWidget* parent) : QAbstractScrollArea(parent), header_(new QHeaderView(Qt::Horizontal, this))
{
    setFocusPolicy(Qt::StrongFocus);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setStretchLastSection(true);
    header_->setSectionsClickable(false);
    // Dragging a column edge changes the total width, so the horizontal range and the painting
    // follow it.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        updateScrollBars();
        viewport()->update();
    });
    // The scroll value is a line index, so one step moves one line.
    verticalScrollBar()->setSingleStep(1);
}

void ErrorListView::setModel(QAbstractItemModel* model)
{
    model_ = model;
    header_->setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &ErrorListView::modelReset);
    // A data change keeps the row count, so only a repaint is needed; the ranges stay as they are.
    connect(model, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    modelReset();
}

int ErrorListView::lineCount() const { return model_ ? model_->rowCount() : 0; }

// At least one, so a viewport shorter than a line still pages by one line.
int ErrorListView::visibleLines() const { return std::max(1, viewport()->height() / kLineHeight); }

void ErrorListView::modelReset()
{
    // After a reset there is no current line, and the list shows its top.
    current_ = -1;
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void ErrorListView::updateScrollBars()
{
    const int header = header_->sizeHint().height();
    // The header's height becomes the viewport's top margin, and the header is placed inside the
    // frame, above the viewport.
    setViewportMargins(0, header, 0, 0);
    header_->setGeometry(frameWidth(), frameWidth(), viewport()->width(), header);
    verticalScrollBar()->setRange(0, std::max(0, lineCount() - visibleLines()));
    verticalScrollBar()->setPageStep(visibleLines());
    const int width = header_->length();
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ErrorListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void ErrorListView::scrollContentsBy(int, int)
{
    // dx and dy are ignored: paintEvent reads the vertical value itself, and the horizontal value
    // only shifts the header.
    header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

QRect ErrorListView::lineRect(int line) const
{
    const int at = line - verticalScrollBar()->value();
    // at may equal visibleLines(): that is the partly shown bottom line, which paintEvent also
    // draws.
    if (line < 0 || line >= lineCount() || at < 0 || at > visibleLines())
        return {};
    return {0, at * kLineHeight, viewport()->width(), kLineHeight};
}

int ErrorListView::lineAt(const QPoint& point) const
{
    // With scroll value 40 and y at 50, the line is 40 + 50 / 22 = 42.
    const int line = verticalScrollBar()->value() + point.y() / kLineHeight;
    return point.y() >= 0 && line < lineCount() ? line : -1;
}

void ErrorListView::setCurrentLine(int line)
{
    if (lineCount() == 0)
        return;
    current_ = std::clamp(line, 0, lineCount() - 1);
    QScrollBar* bar = verticalScrollBar();
    if (current_ < bar->value())
        bar->setValue(current_);
    else if (current_ >= bar->value() + visibleLines())
        bar->setValue(current_ - visibleLines() + 1);
    viewport()->update();
}

void ErrorListView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!model_)
        return;
    const int first = verticalScrollBar()->value();
    // One line past visibleLines() is included so a partly shown bottom line is filled.
    const int last = std::min(lineCount() - 1, first + visibleLines());
    const QPalette& colours = palette();
    for (int line = first; line <= last; ++line) {
        const QRect row(0, (line - first) * kLineHeight, viewport()->width(), kLineHeight);
        const bool current = line == current_;
        if (current)
            painter.fillRect(row, colours.highlight());
        else if (line % 2)
            painter.fillRect(row, colours.alternateBase());
        painter.setPen(current ? colours.highlightedText().color() : colours.text().color());
        for (int column = 0; column < model_->columnCount(); ++column) {
            // sectionViewportPosition already includes the horizontal offset; 4 pixels of padding
            // are kept on each side of a cell.
            const QRect cell(header_->sectionViewportPosition(column) + 4, row.top(),
                             header_->sectionSize(column) - 8, kLineHeight);
            // Cells lying wholly left or right of the viewport are not drawn.
            if (cell.right() < 0 || cell.left() > viewport()->width())
                continue;
            const QModelIndex index = model_->index(line, column);
            const QVariant alignment = model_->data(index, Qt::TextAlignmentRole);
            const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
            const QString text = painter.fontMetrics().elidedText(model_->data(index, Qt::DisplayRole).toString(),
                                                                   Qt::ElideRight, cell.width());
            painter.drawText(cell, flags, text);
        }
    }
}

void ErrorListView::mousePressEvent(QMouseEvent* event)
{
    const int line = lineAt(event->position().toPoint());
    // Other buttons, and clicks below the last line, go to the base class.
    if (event->button() != Qt::LeftButton || line < 0)
        return QAbstractScrollArea::mousePressEvent(event);
    setCurrentLine(line);
    emit lineChosen(line);
}

void ErrorListView::keyPressEvent(QKeyEvent* event)
{
    const int page = visibleLines();
    switch (event->key()) {
    case Qt::Key_Up: setCurrentLine(current_ - 1); break;
    case Qt::Key_Down: setCurrentLine(current_ + 1); break;
    case Qt::Key_PageUp: setCurrentLine(current_ - page); break;
    case Qt::Key_PageDown: setCurrentLine(current_ + page); break;
    case Qt::Key_Home: setCurrentLine(0); break;
    case Qt::Key_End: setCurrentLine(lineCount() - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current_ >= 0)
            emit lineChosen(current_);
        break;
    // Other keys go to the base class and are not accepted here.
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace galewright
