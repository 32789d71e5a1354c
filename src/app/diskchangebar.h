#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace galewright {

// The strip above the grid that tells of a change of the open deck on
// disk. Not a box: the user may be typing, and carries on.
class DiskChangeBar : public QFrame {
    Q_OBJECT
public:
    explicit DiskChangeBar(QWidget* parent = nullptr);

    void showChanged();
    void showRemoved();
    QString message() const;
    QPushButton* reloadButton() const { return reload_; }
    QPushButton* ignoreButton() const { return ignore_; }

signals:
    void reloadRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool removed_ = false;
    QLabel* text_;
    QPushButton* reload_;
    QPushButton* ignore_;
};

} // namespace galewright
