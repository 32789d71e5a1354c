#pragma once

#include <QAbstractScrollArea>

class QAbstractItemModel;
class QHeaderView;

namespace galewright {

// The lines of the error list, painted straight from the model. An item
// view would keep a record for every line in its row header (8 bytes each:
// 200 MB for the 26 million lines of a deck that breaks every rule); this
// keeps nothing per line, only the current one.
class ErrorListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kLineHeight = 22;

    explicit ErrorListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return model_; }
    QHeaderView& header() const { return *header_; }

    int currentLine() const { return current_; }
    void setCurrentLine(int line);
    // Where a line is in the viewport (empty when it is scrolled out).
    QRect lineRect(int line) const;
    int lineAt(const QPoint& point) const;

signals:
    // A click on a line, or Enter on the current one.
    void lineChosen(int line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int lineCount() const;
    int visibleLines() const;
    void updateScrollBars();
    void modelReset();

    QAbstractItemModel* model_ = nullptr;
    QHeaderView* header_;
    int current_ = -1;
};

} // namespace galewright
