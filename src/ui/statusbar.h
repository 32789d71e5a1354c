#pragma once

#include <QStatusBar>

#include <vector>

class QLabel;

namespace galewright {

// A status bar of text parts addressed 1, 2, ... from the left: each part
// but the last has a fixed width, the last takes the rest of the bar (and is
// cut rather than widening the window). A double click anywhere on the bar
// is reported, whichever part it lands on.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    struct Parts {
        std::vector<int> fixedWidths; // the parts before the last, in pixels
        int height = 0;               // a fixed height; 0 leaves it free
        int minimumHeight = 0;
        bool sizeGrip = true;
    };

    explicit StatusBar(const Parts& parts, QWidget* parent = nullptr);

    int partCount() const { return static_cast<int>(parts_.size()); }
    void setPartText(int part, const QString& text);
    QString partText(int part) const;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::vector<QLabel*> parts_;
};

} // namespace galewright
