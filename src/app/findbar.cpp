/*
 * Builds a bar of find and go-to-row controls under the deck grid and drives the grid from them.
 * Searches run a CellFinder over the document's table starting at the grid cursor, and a hit moves
 * both cursor and selection there. Every outcome, including bad input, is reported in the note
 * label rather than a dialog, in red for problems. Captions, mode texts and column names are all
 * set by retranslate, which the constructor calls once its widgets exist and which runs again on
 * each language change. The bar starts hidden; showBar makes room for it and then keeps the grid's
 * cursor row in view.
 */
#include "findbar.h"

#include "columnconfig.h"
#include "deckgrid.h"
#include "decktable.h"
#include "gbktext.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace galewright {

FindBar::FindBar(DeckGrid& grid, const ColumnConfig& config, QWidget* parent)
    : QWidget(parent), grid_(grid), config_(config), text_(new QLineEdit), column_(new QComboBox),
      mode_(new QComboBox), row_(new QLineEdit), note_(new QLabel),
      findCaption_(new QLabel), rowCaption_(new QLabel)
{
    setObjectName(QStringLiteral("findBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // Each button is a flat tool button wired to its slot. Its text may be empty here, to be
    // filled in by retranslate.
    auto addButton = [&](const QString& text, void (FindBar::*slot)()) {
        auto* button = new QToolButton;
        button->setText(text);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, slot);
        layout->addWidget(button);
        return button;
    };
    layout->addWidget(findCaption_);
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(120);
    layout->addWidget(text_, 2);
    column_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(column_);
    // Index 0 is "contains" and index 1 is "whole cell"; find reads index 1 as wholeCell.
    mode_->addItem(QString());
    mode_->addItem(QString());
    layout->addWidget(mode_);
    previousButton_ = addButton(QString(), &FindBar::findPrevious);
    nextButton_ = addButton(QString(), &FindBar::findNext);
    layout->addSpacing(8);
    layout->addWidget(rowCaption_);
    // The validator only bounds typing; goToRow still checks the number against the grid's real
    // rows.
    row_->setValidator(new QIntValidator(1, 99999999, row_));
    row_->setMaximumWidth(80);
    layout->addWidget(row_);
    layout->addWidget(note_, 3);
    addButton(QStringLiteral("✕"), &FindBar::closeBar);
    connect(text_, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(row_, &QLineEdit::returnPressed, this, &FindBar::goToRow);
    // retranslate touches previousButton_ and nextButton_, so it must run after they are created.
    retranslate();
    hide();
}

void FindBar::retranslate()
{
    findCaption_->setText(tr("查找："));
    mode_->setItemText(0, tr("包含"));
    mode_->setItemText(1, tr("整格匹配"));
    previousButton_->setText(tr("上一个"));
    nextButton_->setText(tr("下一个"));
    rowCaption_->setText(tr("转到行："));
    refreshColumnNames();
    // A note speaks of the last search, in the language it was made in.
    setNote(QString());
}

void FindBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void FindBar::refreshColumnNames()
{
    // The chosen entry is kept by index across the rebuild; an empty box (-1) falls back to 0, all
    // columns.
    const int chosen = std::max(column_->currentIndex(), 0);
    column_->clear();
    // Item data 0 means every column, and 1 to kLastColumn means that one column; find copies it
    // into request.column.
    column_->addItem(tr("所有列"), 0);
    for (int k = 1; k <= DeckTable::kLastColumn; ++k) {
        const QString type = fromGbk(config_.columnDescription(k, ColumnConfig::kType));
        column_->addItem(type.isEmpty() ? tr("第 %1 列").arg(k) : tr("第 %1 列 %2").arg(QString::number(k), type), k);
    }
    column_->setCurrentIndex(chosen);
}

QString FindBar::note() const { return note_->text(); }

void FindBar::setNote(const QString& text, bool problem)
{
    note_->setText(text);
    // Problem notes are red; other notes use the default colour.
    note_->setStyleSheet(problem ? QStringLiteral("color: #c00000;") : QString());
}

void FindBar::showBar()
{
    // An already visible bar does nothing, so repeated finds do not re-scroll the grid.
    if (!isHidden())
        return;
    show();
    // The bar takes its room from the grid's bottom edge, where the cursor
    // row may stand: once the grid has its new height, the row is brought
    // back wholly into view rather than left half under the bar.
    if (QWidget* holder = parentWidget(); holder && holder->layout())
        holder->layout()->activate();
    grid_.scrollToCursor();
}

void FindBar::openFind()
{
    showBar();
    text_->setFocus();
    text_->selectAll();
}

void FindBar::openGoToRow()
{
    showBar();
    row_->setFocus();
    row_->selectAll();
}

void FindBar::closeBar()
{
    hide();
    grid_.setFocus();
}

void FindBar::find(bool forward)
{
    showBar();
    // Any cell edit in progress is ended before the table is searched.
    grid_.finishEditing();
    const auto text = toGbk(text_->text());
    // toGbk gives nothing when the text has a character GBK cannot hold.
    if (!text) {
        setNote(tr("查找内容含有 GBK 无法表示的字符。"), true);
        return;
    }
    FindRequest request;
    request.text = *text;
    request.column = column_->currentData().toInt();
    request.wholeCell = mode_->currentIndex() == 1;
    // Blankness is tested on the trimmed text, but the request keeps the text as typed.
    if (text_->text().trimmed().isEmpty()) {
        setNote(tr("请输入要查找的内容。"), true);
        return;
    }
    const CellFinder finder(grid_.document().table());
    const int row = grid_.cursorRow();
    const int column = grid_.cursorColumn();
    const FindResult result = forward ? finder.next(request, row, column) : finder.previous(request, row, column);
    if (!result.found()) {
        setNote(tr("找不到“%1”。").arg(text_->text().trimmed()), true);
        return;
    }
    grid_.setCursorCell(result.row, result.column);
    grid_.selectCells(result.row, result.column);
    // wrapped means the match was reached by going round the end of the table.
    if (!result.wrapped)
        setNote(QString());
    else
        setNote(forward ? tr("已到表格末尾，从开头继续查找。") : tr("已到表格开头，从末尾继续查找。"));
}

void FindBar::goToRow()
{
    showBar();
    grid_.finishEditing();
    bool ok = false;
    const int row = row_->text().trimmed().toInt(&ok);
    // Row 0 is the header, so data rows run from 1 to rowCount() - 1. A grid of 501 rows accepts 1
    // to 500, and fewer than two rows means no data.
    const int last = grid_.rowCount() - 1;
    if (last < 1) {
        setNote(tr("表格中没有数据行。"), true);
        return;
    }
    if (!ok || row < 1 || row > last) {
        setNote(tr("行号应在 1 到 %1 之间。").arg(last), true);
        return;
    }
    // The cursor's column is kept; column 0, the row-header column, is replaced by column 1.
    const int column = grid_.cursorColumn() > 0 ? grid_.cursorColumn() : 1;
    grid_.setCursorCell(row, column);
    grid_.selectCells(row, column);
    setNote(QString());
    grid_.setFocus();
}

void FindBar::keyPressEvent(QKeyEvent* event)
{
    // An Escape that reaches the bar closes it and gives focus back to the grid.
    if (event->key() == Qt::Key_Escape) {
        closeBar();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace galewright
