#pragma once

#include "mapzoom.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QToolButton;

namespace galewright {

// The map's own controls, over its top right corner as map viewers keep
// them: the track check box "航迹" and the zoom buttons with the zoom
// shown between them. The tool row above the map has no room left at the
// window's first size.
class MapViewControls : public QFrame {
    Q_OBJECT
public:
    explicit MapViewControls(QWidget* parent = nullptr);

    QCheckBox* trackBox() const { return trackBox_; }
    QToolButton* zoomOutButton() const { return zoomOut_; }
    QToolButton* zoomInButton() const { return zoomIn_; }
    // The buttons end where the zoom does.
    void showZoom(MapZoom zoom);

signals:
    void zoomOutClicked();
    void zoomInClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QCheckBox* trackBox_ = nullptr;
    QToolButton* zoomOut_ = nullptr;
    QLabel* zoomText_ = nullptr;
    QToolButton* zoomIn_ = nullptr;
};

} // namespace galewright
