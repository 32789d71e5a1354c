#pragma once

#include "cellfinder.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;
class QLineEdit;

namespace galewright {

class ColumnConfig;
class DeckGrid;

// The find bar under the grid (Ctrl+F): the text, the column to look in
// (or all), whole cell or contains; Enter and F3 find the next match after
// the cursor, Shift+F3 the one before, round the end of the table with a
// note. Its row field (Ctrl+G) puts the cursor on a row. Nothing here is
// modal: what happened is said in the bar.
class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(DeckGrid& grid, const ColumnConfig& config, QWidget* parent = nullptr);

    // Shows the bar with the find text selected (Ctrl+F).
    void openFind();
    // Shows the bar with the row field selected (Ctrl+G).
    void openGoToRow();
    void findNext() { find(true); }
    void findPrevious() { find(false); }
    void goToRow();
    void closeBar();

    QLineEdit& textField() const { return *text_; }
    QComboBox& columnChoice() const { return *column_; }
    QComboBox& modeChoice() const { return *mode_; }
    QLineEdit& rowField() const { return *row_; }
    QString note() const;

    // The column names follow Method.set ("Type" of each column).
    void refreshColumnNames();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showBar();
    void retranslate();
    void find(bool forward);
    void setNote(const QString& text, bool problem = false);

    DeckGrid& grid_;
    const ColumnConfig& config_;
    QLineEdit* text_;
    QComboBox* column_;
    QComboBox* mode_;
    QLineEdit* row_;
    QLabel* note_;
    QLabel* findCaption_;
    QLabel* rowCaption_;
    QToolButton* previousButton_ = nullptr;
    QToolButton* nextButton_ = nullptr;
};

} // namespace galewright
