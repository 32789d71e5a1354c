/*
 * Builds and runs the coordinate picker window. The constructor creates the frame, the tool row,
 * the map catalogue, the column panel and the entry object in that order, restores the saved zoom
 * and track choice, and ties document changes to the canvas's track. layoutPicker places every
 * part from computePickerLayout, then pushes the bar states and scrolls the canvas and the panel
 * to the bars' values. Zoom buttons, Ctrl+wheel and the bars all go through setZoom or the bars'
 * values, so the canvas offset always comes from the bars. The destructor writes the map list and
 * the view settings back.
 */
#include "coordinatepicker.h"

#include "atcfcolumns.h"
#include "columnconfig.h"
#include "columnpanel.h"
#include "deckdocument.h"
#include "mapcanvas.h"
#include "mapcatalogue.h"
#include "mapviewcontrols.h"
#include "overlaylegend.h"
#include "ownedwindow.h"
#include "pickerlayout.h"
#include "pickersettings.h"
#include "statusbar.h"
#include "stormtrack.h"
#include "tracklegend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <cmath>

namespace galewright {

namespace {

constexpr int kMapListWidth = 200;
// Room between the map's edge and what is drawn over it.
constexpr int kOverlayMargin = 4;


// Copies a computed rectangle onto the widget, in its parent's coordinates.
void place(QWidget* widget, const PixelRect& rect) { widget->setGeometry(rect.left, rect.top, rect.width, rect.height); }

// The maximum is set before the value because QScrollBar clamps a value to its current range; the
// other order would cut a new position down to the old maximum.
void applyBar(QScrollBar* bar, const ScrollBarState& state)
{
    bar->setMaximum(state.maximum);
    bar->setValue(state.position);
    bar->setEnabled(state.enabled);
}

// The range stays 0 to 0 until the first layout gives the bar its real maximum.
QScrollBar* makeBar(Qt::Orientation orientation, int lineStep, int pageStep, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, 0);
    bar->setSingleStep(lineStep);
    bar->setPageStep(pageStep);
    // The map and the panel follow the thumb while it is dragged.
    bar->setTracking(true);
    return bar;
}

} // namespace

// The order matters: the catalogue's callbacks and selectStoredMap need the canvas, and
// placePickerWindow needs the panel's width, so those come last.
CoordinatePicker::CoordinatePicker(const Context& context, QWidget* owner)
    : QWidget(owner, OwnedWindow::flags()), context_(context)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner) {
        // Stays above the main window on every window system, not only
        // where Qt infers the transient from the parent on its own.
        owner->window()->winId();
        // winId() makes the native windows of both owner and picker, so that windowHandle() is not
        // null when the transient parent is set.
        winId();
        windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    buildFrame();
    buildToolRow();

    // The saved zoom goes to both the canvas and the zoom controls; setTrackShown also shows or
    // hides the legends to match the check box.
    const PickerSettings settings = PickerSettings::load();
    savedGeometry_ = settings.windowGeometry;
    canvas_->setZoom(settings.zoom);
    controls_->showZoom(settings.zoom);
    controls_->trackBox()->setChecked(settings.trackShown);
    setTrackShown(settings.trackShown);

    geometry_.reset();
    // Before a map is shown, a blank one of the size the geometry assumes:
    // positions can be picked on it all the same.
    canvas_->setBlank(geometry_.width(), geometry_.height());

    MapCatalogue::Setup catalogue;
    catalogue.list = mapList_;
    catalogue.owner = this;
    catalogue.dialogs = context_.dialogs;
    catalogue.settingsFolders = context_.config->settingsFolders();
    // The catalogue hands a decoded map over here; the picker owns the geometry and the layout
    // that depend on it.
    catalogue.showMap = [this](DecodedImage image) { showMap(std::move(image)); };
    catalogue.focusMap = [this] { canvas_->setFocus(); };
    catalogue_ = std::make_unique<MapCatalogue>(std::move(catalogue));
    catalogue_->loadMapCatalogue();

    // The panel exists only from here on; resizeEvent and the screen-change handling skip layout
    // until then.
    panel_ = new ColumnPanel(*context_.config, this);
    connect(panel_, &ColumnPanel::wheelTurned, this, &CoordinatePicker::turnWheelOnPanel);
    // New labels may change the panel's width, and with it the viewport, so the whole frame is
    // laid out again.
    connect(panel_, &ColumnPanel::labelsChanged, this, &CoordinatePicker::layoutPicker);
    CoordinateEntry::Setup entry;
    entry.canvas = canvas_;
    entry.panel = panel_;
    entry.status = status_;
    entry.geometry = &geometry_;
    entry.document = context_.document;
    entry.cursorRow = context_.cursorRow;
    entry.config = context_.config;
    entry.dialogs = context_.dialogs;
    entry.owner = this;
    entry.state = context_.state;
    entry_ = new CoordinateEntry(std::move(entry), this);
    // The track is computed only when the canvas asks, from the current table and the technique of
    // the cursor row, so invalidateTrack is enough to refresh it.
    canvas_->setTrackSource([this] {
        const DeckTable& table = context_.document->table();
        return stormTrack(table, geometry_, shownTechnique(table, context_.cursorRow()));
    });
    watchDocument();

    connect(mapList_, &QComboBox::activated, this, [this] { catalogue_->selectMap(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { catalogue_->addMapCommand(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { catalogue_->removeMapCommand(); });
    connect(clearButton_, &QPushButton::clicked, this, [this] { entry_->clearMarks(); });

    // Chosen after entry_ exists, so showMap can mark the cursor row on the stored map.
    catalogue_->selectStoredMap();
    placePickerWindow();
}

CoordinatePicker::~CoordinatePicker()
{
    // The list is a convenience: a failed rewrite of Maps.ini keeps the
    // old one and is not worth a box while the window closes.
    [[maybe_unused]] const FileStatus saved = catalogue_->saveMapCatalogue();
    saveViewSettings();
}

void CoordinatePicker::saveViewSettings() const
{
    PickerSettings settings;
    settings.windowGeometry = saveGeometry();
    settings.zoom = canvas_->zoom();
    settings.trackShown = canvas_->trackShown();
    settings.save();
}

void CoordinatePicker::watchDocument()
{
    DeckDocument* document = context_.document;
    connect(document, &DeckDocument::structureChanged, this, [this](const DeckDocument::RowChange& change) {
        canvas_->invalidateTrack();
        if (change.kind == DeckDocument::ChangeKind::RowsReplaced)
            followReplacedDeck();
    });
    // Only edits that touch one of the six columns the track is built from invalidate it; the
    // return stops after the first match, so a wide edit invalidates once. The canvas is the
    // context object, so the connection ends with it.
    connect(document, &DeckDocument::cellsChanged, canvas_, [this](const CellRange& range) {
        for (const int column : {AtcfColumns::kDateTime, AtcfColumns::kTechnique, AtcfColumns::kForecastHour,
                                 AtcfColumns::kLatitude, AtcfColumns::kLongitude, AtcfColumns::kMaxWind})
            if (column >= range.firstColumn && column <= range.lastColumn) {
                canvas_->invalidateTrack();
                return;
            }
    });
}

void CoordinatePicker::followReplacedDeck()
{
    // Another deck was opened, or this one closed: the marks and the boxes
    // told of rows that are gone. The map keeps the new deck's track, the
    // boxes show its cursor row, or nothing after a close.
    entry_->clearMarks();
    const int row = context_.cursorRow();
    // Only rows from 1 up to the last one are shown; any other cursor value empties the boxes and
    // removes the ring.
    if (row >= 1 && row < context_.document->rowCount()) {
        showTableRow(row);
    } else {
        entry_->emptyBoxes();
        canvas_->setHighlight(std::nullopt);
    }
}

void CoordinatePicker::buildFrame()
{
    canvas_ = new MapCanvas(this);
    connect(canvas_, &MapCanvas::wheelTurned, this, &CoordinatePicker::turnWheelOnMap);
    legend_ = new TrackLegend(canvas_);
    overlayLegend_ = new OverlayLegend(canvas_);
    overlayLegend_->move(kOverlayMargin, kOverlayMargin);
    controls_ = new MapViewControls(canvas_);
    connect(controls_->trackBox(), &QCheckBox::toggled, this, &CoordinatePicker::setTrackShown);
    // One button press is one zoom step, anchored at the canvas's centre by the one-argument
    // setZoom.
    connect(controls_, &MapViewControls::zoomInClicked, this, [this] { setZoom(MapZoom(canvas_->zoom().step() + 1)); });
    connect(controls_, &MapViewControls::zoomOutClicked, this,
            [this] { setZoom(MapZoom(canvas_->zoom().step() - 1)); });
    verticalBar_ = makeBar(Qt::Vertical, kMapLineStep, kMapPageStep, this);
    horizontalBar_ = makeBar(Qt::Horizontal, kMapLineStep, kMapPageStep, this);
    panelBar_ = makeBar(Qt::Vertical, kPanelLineStep, kPanelPageStep, this);
    connect(horizontalBar_, &QScrollBar::valueChanged, this, &CoordinatePicker::scrollMapHorizontally);
    connect(verticalBar_, &QScrollBar::valueChanged, this, &CoordinatePicker::scrollMapVertically);
    connect(panelBar_, &QScrollBar::valueChanged, this, &CoordinatePicker::scrollPanel);
    cornerFiller_ = new QWidget(this);
    cornerFiller_->setAutoFillBackground(true);
    // The pointer's readout, then the messages.
    status_ = new StatusBar({.fixedWidths = {100}, .height = 22, .sizeGrip = false}, this);
    status_->setPartText(1, QStringLiteral("90.0N, 100.0E"));
}

void CoordinatePicker::buildToolRow()
{
    toolRow_ = new QWidget(this);
    toolRow_->setAutoFillBackground(true);
    mapCaption_ = new QLabel(toolRow_);
    // Fixed positions along the row: caption 0 to 40, list 40 to 240, the two 25-pixel buttons up
    // to 290, then a small gap before the clear button.
    mapCaption_->setGeometry(0, 0, 40, kPickerToolRowHeight);
    mapList_ = new QComboBox(toolRow_);
    mapList_->setGeometry(40, 0, kMapListWidth, kPickerToolRowHeight);
    addButton_ = new QPushButton(toolRow_);
    addButton_->setGeometry(240, 0, 25, 25);
    removeButton_ = new QPushButton(toolRow_);
    removeButton_->setGeometry(265, 0, 25, 25);
    clearButton_ = new QPushButton(toolRow_);
    clearButton_->setGeometry(296, 0, 48, 24);
    // Texts are set only once the widgets exist; the same call refreshes them on a language
    // change.
    retranslate();
}

void CoordinatePicker::retranslate()
{
    setWindowTitle(tr("坐标选择器"));
    mapCaption_->setText(tr("地图："));
    addButton_->setText(tr("＋"));
    removeButton_->setText(tr("－"));
    clearButton_->setText(tr("清除"));
}

QString CoordinatePicker::statusText(int part) const { return status_->partText(part); }

void CoordinatePicker::showMap(DecodedImage image)
{
    // The size is read before the image is moved into the canvas.
    const int width = image.width;
    const int height = image.height;
    canvas_->setPicture(std::move(image));
    // The geometry takes the new size before layout, track drawing and marking, which all turn
    // positions into pixels of this map.
    geometry_.setMapSize(width, height);
    layoutPicker();
    drawTrack();
    // The cursor row's mark and ring, on the new map's pixels: the old
    // ones went with the old picture.
    const int row = context_.cursorRow();
    if (entry_ && row >= 1 && row < context_.document->rowCount()) {
        entry_->markRow(row);
        canvas_->setHighlight(rowPixel(row));
    }
    placeOverlay();
}

void CoordinatePicker::showTableRow(int row)
{
    entry_->showTableRow(row);
    showOverlay(row);
    // The cursor row may be of another technique, and its position is ringed.
    canvas_->invalidateTrack();
    const std::optional<QPoint> pixel = rowPixel(row);
    canvas_->setHighlight(pixel);
    // The view scrolls only when the ring would fall outside the viewport, or not at all for a row
    // without a valid position.
    if (pixel && !inView(*pixel))
        centreOnRow(row);
}

std::optional<QPoint> CoordinatePicker::rowPixel(int row) const
{
    const DeckTable& table = context_.document->table();
    // A row whose position is not strictly valid has no pixel, so it gets no ring and no centring.
    if (!hasStrictPosition(table, row))
        return std::nullopt;
    return QPoint(geometry_.lonTextToX(table.dataCell(row, AtcfColumns::kLongitude)),
                  geometry_.latTextToY(table.dataCell(row, AtcfColumns::kLatitude)));
}

bool CoordinatePicker::inView(QPoint mapPixel) const
{
    const MapZoom zoom = canvas_->zoom();
    // The map pixel's centre in display pixels at this zoom, minus the scroll offset, gives its
    // place in the viewport; with the bar at 100 and the centre at 150 this is 50, in view for any
    // width above 50.
    const double x = zoom.viewCentreOf(mapPixel.x()) - horizontalBar_->value();
    const double y = zoom.viewCentreOf(mapPixel.y()) - verticalBar_->value();
    return x >= 0 && y >= 0 && x < viewportPixels_.width() && y < viewportPixels_.height();
}

void CoordinatePicker::centreOnRow(int row)
{
    const std::optional<QPoint> pixel = rowPixel(row);
    if (!pixel)
        return;
    const MapZoom zoom = canvas_->zoom();
    // The row's pixel is anchored at half the viewport's width and height; the bar's maximum is
    // passed on, so the result stays within the bar's range.
    horizontalBar_->setValue(anchoredScrollPosition(zoom.viewCentreOf(pixel->x()), viewportPixels_.width() / 2.0,
                                                    horizontalBar_->maximum()));
    verticalBar_->setValue(anchoredScrollPosition(zoom.viewCentreOf(pixel->y()), viewportPixels_.height() / 2.0,
                                                  verticalBar_->maximum()));
}

// The anchor is the canvas's centre in logical pixels.
void CoordinatePicker::setZoom(MapZoom zoom) { setZoom(zoom, QRectF(canvas_->rect()).center()); }

void CoordinatePicker::setZoom(MapZoom zoom, QPointF anchor)
{
    const MapZoom old = canvas_->zoom();
    // Nothing is done for an unchanged zoom, so layout and scroll positions stay as they are.
    if (zoom == old)
        return;
    const double ratio = canvas_->pixelRatio();
    const QPointF anchorPixels = anchor * ratio;
    // The map point under the anchor, in map pixels (with their fraction).
    const double mapX = (anchorPixels.x() + horizontalBar_->value()) / old.factor();
    const double mapY = (anchorPixels.y() + verticalBar_->value()) / old.factor();
    canvas_->setZoom(zoom);
    controls_->showZoom(zoom);
    // The layout runs before the bars are set, so their maximums already belong to the new zoom.
    layoutPicker();
    horizontalBar_->setValue(
        anchoredScrollPosition(mapX * zoom.factor(), anchorPixels.x(), horizontalBar_->maximum()));
    verticalBar_->setValue(anchoredScrollPosition(mapY * zoom.factor(), anchorPixels.y(), verticalBar_->maximum()));
}

void CoordinatePicker::showOverlay(int row)
{
    // With no overlay function every row gets an empty list; the legend shows only when the track
    // is shown and there is something to list.
    overlayTracks_ = context_.overlayTracks ? context_.overlayTracks(row) : std::vector<OverlayTrack>();
    overlayLegend_->setTracks(overlayTracks_);
    overlayLegend_->setVisible(canvas_->trackShown() && !overlayTracks_.empty());
    placeOverlay();
}

void CoordinatePicker::placeOverlay()
{
    // The map runs from 0 to 360 degrees east; a track crossing its edge
    // goes on from the other side without a stroke across the whole map.
    std::vector<OverlayLine> lines;
    for (const OverlayTrack& track : overlayTracks_) {
        OverlayLine line{track.colour, track.bestTrack, {}, {}};
        for (const QPointF& position : track.positions) {
            // Western longitudes are turned into degrees east: -170 becomes 190.
            const double east = position.x() < 0 ? position.x() + 360 : position.x();
            const QPoint pixel(static_cast<int>(east * static_cast<double>(geometry_.scaleX())),
                               static_cast<int>((90 - position.y()) * static_cast<double>(geometry_.scaleY())));
            // A point starts a new line when it is the first one or jumps more than half the map's
            // width: at one pixel per degree on a 360-pixel map, 359 to 1 is 358 and breaks the
            // line, while 179 to 181 does not.
            line.startsLine.push_back(line.pixels.empty() ||
                                      std::abs(pixel.x() - line.pixels.back().x()) > geometry_.width() / 2);
            line.pixels.push_back(pixel);
        }
        lines.push_back(std::move(line));
    }
    canvas_->setOverlay(std::move(lines));
}

void CoordinatePicker::setTrackShown(bool shown)
{
    canvas_->setTrackShown(shown);
    legend_->setVisible(shown);
    overlayLegend_->setVisible(shown && !overlayTracks_.empty());
    // The guard stops the loop through the box's toggled signal, which calls this method again.
    if (controls_->trackBox()->isChecked() != shown)
        controls_->trackBox()->setChecked(shown);
}

void CoordinatePicker::layoutPicker()
{
    const int hs = status_->height();
    const QSize view = canvas_->viewSize();
    // The bars' current values go in, so the layout can keep the scroll positions that still fit.
    const PickerLayout layout =
        computePickerLayout(width(), height(), hs, view.width(), view.height(),
                            {horizontalBar_->value(), verticalBar_->value(), panelBar_->value()}, canvas_->pixelRatio(),
                            panel_->width());
    viewportPixels_ = QSize(layout.viewportWidthPixels, layout.viewportHeightPixels);
    place(canvas_, layout.mapViewport);
    // Controls and legend are children of the canvas, so they are placed in its coordinates: zoom
    // controls top right, track legend bottom left.
    controls_->move(layout.mapViewport.width - controls_->width() - kOverlayMargin, kOverlayMargin);
    legend_->move(kOverlayMargin, layout.mapViewport.height - legend_->height() - kOverlayMargin);
    place(toolRow_, layout.toolRow);
    place(verticalBar_, layout.verticalBar);
    place(horizontalBar_, layout.horizontalBar);
    place(panelBar_, layout.panelBar);
    place(cornerFiller_, layout.cornerFiller);
    place(panel_, layout.columnPanel);
    status_->setGeometry(0, height() - hs, width(), hs);
    applyBar(verticalBar_, layout.vertical);
    applyBar(horizontalBar_, layout.horizontal);
    applyBar(panelBar_, layout.panel);
    // Called directly because applyBar emits no valueChanged when a value stays the same, yet the
    // canvas and panel must still follow the new layout.
    scrollMapHorizontally();
    scrollMapVertically();
    scrollPanel();
}

void CoordinatePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The column panel is made after the frame; until then there is
    // nothing to lay out.
    if (panel_)
        layoutPicker();
}

bool CoordinatePicker::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Events may arrive while the window is still being built, before the button and the status
    // bar exist.
    if (event->type() == QEvent::LanguageChange && clearButton_ && status_) {
        retranslate();
        // The message part spoke the other language; the next move or
        // pick words it anew.
        status_->setPartText(2, QString());
    }
    // On another screen the display scale may differ: the viewport holds
    // another number of display pixels.
    if (event->type() == QEvent::ScreenChangeInternal && panel_)
        layoutPicker();
    return handled;
}

void CoordinatePicker::placeOnOpening()
{
    // An empty or unusable saved geometry falls back to the first size and place.
    if (savedGeometry_.isEmpty() || !restoreGeometry(savedGeometry_))
        placePickerWindow();
}

void CoordinatePicker::placePickerWindow()
{
    PixelRect centre;
    if (QWidget* main = parentWidget()) {
        const QRect frame = main->frameGeometry();
        // Centred on the main window's outer frame; without an owner on the screen's size, and
        // with neither on a default rectangle.
        centre = {frame.left(), frame.top(), frame.width(), frame.height()};
    } else if (const QScreen* shown = screen()) {
        centre = {0, 0, shown->geometry().width(), shown->geometry().height()};
    }
    // Before the window is first shown its frame is not known yet and
    // counts as none.
    const QRect outer = frameGeometry();
    const PixelRect placed =
        pickerPlacement(outer.width(), outer.height(), width(), height(), status_->height(), centre, panel_->width());
    // The decoration (outer minus client size) is taken off so the client area gets the computed
    // size: outer 600 x 300 around a 580 x 270 client and a placement of 620 x 330 give a client
    // of 600 x 300.
    resize(placed.width - (outer.width() - width()), placed.height - (outer.height() - height()));
    move(placed.left, placed.top);
    layoutPicker();
}

void CoordinatePicker::scrollMapHorizontally()
{
    // Each bar changes only its own axis of the offset.
    canvas_->setScrollOffset(QPoint(horizontalBar_->value(), canvas_->scrollOffset().y()));
}

void CoordinatePicker::scrollMapVertically()
{
    canvas_->setScrollOffset(QPoint(canvas_->scrollOffset().x(), verticalBar_->value()));
}

// The panel moves up by the bar's value: at 40 its top is at -40.
void CoordinatePicker::scrollPanel() { panel_->move(panel_->x(), -panelBar_->value()); }

void CoordinatePicker::turnWheelOnMap(QPoint angleDelta, Qt::KeyboardModifiers keys, QPointF position)
{
    // Some systems turn a wheel with Shift or Alt into a sideways one.
    const int delta = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    if (keys.testFlag(Qt::ControlModifier)) {
        // Only whole 120-unit notches zoom: 240 gives two steps, while a touchpad's 60 does
        // nothing.
        const int notches = delta / 120;
        if (notches != 0)
            setZoom(MapZoom(canvas_->zoom().step() + notches), position);
        return;
    }
    // A Shift wheel, or one with only a sideways part, scrolls the horizontal bar.
    const bool sideways = keys.testFlag(Qt::ShiftModifier) || angleDelta.y() == 0;
    QScrollBar* bar = sideways ? horizontalBar_ : verticalBar_;
    bar->setValue(wheelScrollPosition(bar->value(), bar->maximum(), delta, kMapLineStep));
}

void CoordinatePicker::turnWheelOnPanel(int delta)
{
    // The panel's bar scrolls by its own line step and is kept within its maximum.
    panelBar_->setValue(wheelScrollPosition(panelBar_->value(), panelBar_->maximum(), delta, kPanelLineStep));
}

} // namespace galewright
