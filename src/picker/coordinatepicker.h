#pragma once

#include "coordinateentry.h"
#include "imagedecoder.h"
#include "mapgeometry.h"
#include "mapzoom.h"
#include "overlaytrack.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace galewright {

class ColumnConfig;
class ColumnPanel;
class DeckDocument;
class DialogService;
class MapCanvas;
class MapCatalogue;
class MapViewControls;
class OverlayLegend;
class StatusBar;
class TrackLegend;

// The coordinate picker window, "坐标选择器": the tool row with the map
// list, the map canvas in a frame of scroll bars, the column panel with its
// own bar on the right, the status bar at the bottom. Every part is placed
// by hand from the window's client size (layoutPicker); the canvas is the
// viewport between them and shows the part of the map the bars scroll to,
// at the zoom chosen with Ctrl+wheel or the buttons over the map.
//
// A window of its own owned by the main window (a child of it, of the
// window type the window system keeps above its owner, and a transient of
// it): it stays above it and goes with it. It is deleted when closed, and
// writes Maps.ini back as it goes, however it is closed, and its size,
// place, zoom and track choice into the user's settings.
class CoordinatePicker : public QWidget {
    Q_OBJECT
public:
    struct Context {
        DeckDocument* document = nullptr;
        std::function<int()> cursorRow;
        const ColumnConfig* config = nullptr; // Method.set texts and the settings directory
        DialogService* dialogs = nullptr;
        PickState* state = nullptr;
        // Tracks to draw beside the deck's own for a table row; none when null.
        std::function<std::vector<OverlayTrack>(int row)> overlayTracks;
    };

    CoordinatePicker(const Context& context, QWidget* owner);
    ~CoordinatePicker() override;

    // Shows a map that passed the map rule: its size becomes the geometry's,
    // the frame is laid out again and the track drawn on the bare picture.
    void showMap(DecodedImage image);
    void layoutPicker();
    // The first size and place: a client area of 580 x (status + 225), a
    // 360 x 180 viewport, centred on the main window.
    void placePickerWindow();
    // The size and place the user left the picker in, else the first ones.
    void placeOnOpening();
    // Fills the column panel with the row, marks it, and scrolls the map to
    // it when its position is out of view.
    void showTableRow(int row);
    // Scrolls so that the row's position is in the middle of the viewport;
    // a row without a valid position leaves the view where it is.
    void centreOnRow(int row);
    void enterPick(int x, int y) { entry_->enterPick(x, y); }
    void drawTrack() { entry_->drawTrack(); }

    // The zoom, kept so that `anchor` (a position in the canvas, logical
    // pixels) shows the same map point before and after.
    void setZoom(MapZoom zoom, QPointF anchor);
    void setZoom(MapZoom zoom);
    void setTrackShown(bool shown);
    // Asks for the overlay tracks of the row again and draws them.
    void showOverlay(int row);
    OverlayLegend* overlayLegend() const { return overlayLegend_; }

    const MapGeometry& geometry() const { return geometry_; }
    MapCatalogue& catalogue() const { return *catalogue_; }
    QWidget* toolRow() const { return toolRow_; }
    QComboBox* mapList() const { return mapList_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* removeButton() const { return removeButton_; }
    QPushButton* clearButton() const { return clearButton_; }
    MapCanvas* canvas() const { return canvas_; }
    QScrollBar* horizontalBar() const { return horizontalBar_; }
    QScrollBar* verticalBar() const { return verticalBar_; }
    QWidget* cornerFiller() const { return cornerFiller_; }
    ColumnPanel* columnPanel() const { return panel_; }
    QScrollBar* panelBar() const { return panelBar_; }
    StatusBar* statusBar() const { return status_; }
    MapViewControls* mapControls() const { return controls_; }
    TrackLegend* trackLegend() const { return legend_; }
    QString statusText(int part) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildToolRow();
    void retranslate();
    void buildFrame();
    void scrollMapHorizontally();
    void scrollMapVertically();
    void scrollPanel();
    void turnWheelOnMap(QPoint angleDelta, Qt::KeyboardModifiers keys, QPointF position);
    void turnWheelOnPanel(int delta);
    void watchDocument();
    void followReplacedDeck();
    std::optional<QPoint> rowPixel(int row) const;
    bool inView(QPoint mapPixel) const;
    void saveViewSettings() const;
    void placeOverlay();

    Context context_;
    MapGeometry geometry_;
    QWidget* toolRow_ = nullptr;
    QComboBox* mapList_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QLabel* mapCaption_ = nullptr;
    MapCanvas* canvas_ = nullptr;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    QWidget* cornerFiller_ = nullptr;
    ColumnPanel* panel_ = nullptr;
    QScrollBar* panelBar_ = nullptr;
    StatusBar* status_ = nullptr;
    MapViewControls* controls_ = nullptr;
    TrackLegend* legend_ = nullptr;
    OverlayLegend* overlayLegend_ = nullptr;
    std::vector<OverlayTrack> overlayTracks_;
    QByteArray savedGeometry_;
    // The viewport's size in display pixels at the last layout.
    QSize viewportPixels_;
    std::unique_ptr<MapCatalogue> catalogue_;
    CoordinateEntry* entry_ = nullptr;
};

} // namespace galewright
