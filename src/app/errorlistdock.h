#pragma once

#include <QDockWidget>

class QLabel;

namespace galewright {

class ErrorListModel;
class ErrorListView;

// The error list under the grid: a count in its title, a note when the
// table changed after the list was made, and a line per finding. A click on
// a line asks for its cell.
class ErrorListDock : public QDockWidget {
    Q_OBJECT
public:
    ErrorListDock(ErrorListModel& model, QWidget* parent = nullptr);

    ErrorListView& view() const { return *view_; }
    QString note() const;
    bool noteShown() const;
    // The title and the note follow the model and the table.
    void refreshTitle();
    void setOutOfDate(bool outOfDate);

signals:
    void cellRequested(int row, int column);

protected:
    void changeEvent(QEvent* event) override;

private:
    void requestLine(int line);

    ErrorListModel& model_;
    QLabel* note_;
    ErrorListView* view_;
};

} // namespace galewright
