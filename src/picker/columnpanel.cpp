/*
 * Builds the picker's column rows: 45 label-and-box pairs stacked 24 pixels apart, labels worded
 * from each column's "Type" description and boxes reporting their column number on every change.
 * The label column is as wide as the widest wording plus a margin, never below 80, and placeRows
 * resizes the panel to fit. An event filter on every label and box, plus the panel's own wheel
 * handler, turn wheel turns and box focus into signals. readLabels runs again on a language
 * change, so the width and layout can change while the panel is shown.
 */
#include "columnpanel.h"

#include "columnconfig.h"
#include "gbktext.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>

namespace galewright {

namespace {

// Set only on boxes, so a focus event on a label finds no valid property and raises no boxFocused.
constexpr char kColumnProperty[] = "deckColumn";
// Room after the widest name, before its box.
constexpr int kLabelMargin = 6;

} // namespace

ColumnPanel::ColumnPanel(const ColumnConfig& config, QWidget* parent) : QWidget(parent), config_(config)
{
    // The map canvas lies beneath the panel.
    setAutoFillBackground(true);
    // Column numbers run from 1, while array slots run from 0, hence column - 1 throughout.
    for (int column = 1; column <= kColumns; ++column) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->installEventFilter(this);
        auto* box = new QLineEdit(this);
        box->setProperty(kColumnProperty, column);
        box->installEventFilter(this);
        // The column is captured by value, so each box reports its own number.
        connect(box, &QLineEdit::textChanged, this, [this, column] { emit boxTextChanged(column); });
        labels_[static_cast<std::size_t>(column - 1)] = label;
        boxes_[static_cast<std::size_t>(column - 1)] = box;
    }
    readLabels();
}

void ColumnPanel::readLabels()
{
    int widest = 0;
    for (int column = 1; column <= kColumns; ++column) {
        QLabel* label = labels_[static_cast<std::size_t>(column - 1)];
        label->setText(fromGbk(config_.columnDescription(column, ColumnConfig::kType)));
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(label->text()));
    }
    // English names ("Forecast period") are longer than the Chinese ones
    // the 80 pixels were made for.
    labelWidth_ = std::max(kLabelWidth, widest + kLabelMargin);
    placeRows();
    emit labelsChanged();
}

void ColumnPanel::placeRows()
{
    // At the least width this is 180 by 45 × 24 = 1080; a wider label column only widens the
    // panel.
    resize(labelWidth_ + kBoxWidth, kColumns * kRowHeight);
    for (int column = 1; column <= kColumns; ++column) {
        const int top = (column - 1) * kRowHeight;
        labels_[static_cast<std::size_t>(column - 1)]->setGeometry(0, top, labelWidth_, kRowHeight);
        boxes_[static_cast<std::size_t>(column - 1)]->setGeometry(labelWidth_, top, kBoxWidth, kRowHeight);
    }
}

void ColumnPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        readLabels();
    QWidget::changeEvent(event);
}

QLineEdit* ColumnPanel::box(int column) const
{
    return column >= 1 && column <= kColumns ? boxes_[static_cast<std::size_t>(column - 1)] : nullptr;
}

QLabel* ColumnPanel::label(int column) const
{
    return column >= 1 && column <= kColumns ? labels_[static_cast<std::size_t>(column - 1)] : nullptr;
}

QString ColumnPanel::boxText(int column) const
{
    const QLineEdit* found = box(column);
    return found ? found->text() : QString();
}

void ColumnPanel::setBoxText(int column, const QString& text)
{
    if (QLineEdit* found = box(column))
        found->setText(text);
}

bool ColumnPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Taken here rather than left to reach the panel: a wheel event that
    // the program sends on does not travel to the parent.
    if (event->type() == QEvent::Wheel) {
        // Returning true keeps the label or box from handling the wheel itself.
        emit wheelTurned(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        const QVariant column = watched->property(kColumnProperty);
        if (column.isValid())
            emit boxFocused(column.toInt());
    }
    // Focus events are only observed here, never consumed.
    return QWidget::eventFilter(watched, event);
}

void ColumnPanel::wheelEvent(QWheelEvent* event)
{
    // Covers a wheel over the panel's own background, outside any child.
    emit wheelTurned(event->angleDelta().y());
    event->accept();
}

} // namespace galewright
