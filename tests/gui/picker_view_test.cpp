// The picker as a forecaster uses it on a real map: it stays above the
// main window, opens on the storm and follows the cursor row, zooms with
// picks exact to the map pixel, draws the track in intensity colours and
// remembers its size, place, zoom and track choice.

#include "columnpanel.h"
#include "deckgrid.h"
#include "graticulelabels.h"
#include "mapviewcontrols.h"
#include "pickertestsupport.h"
#include "tracklegend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace galewright;
using namespace galewright::test;

namespace {

std::string line(const std::string& technique, const std::string& latitude, const std::string& longitude,
                 const std::string& wind)
{
    return "WP, 11, 2014072712, , " + technique + ", 0, " + latitude + ", " + longitude + ", " + wind + "\n";
}

// On Default.png (1440 x 720, four pixels a degree) rows 1 to 3 lie near
// (600, 310), row 4 far to the south east, row 5 has no position.
const std::string kDeck = line("BEST", "120N", "1514E", "30") + line("BEST", "125N", "1500E", "65") +
                          line("BEST", "130N", "1490E", "100") + line("JTWC", "300S", "300W", "50") +
                          line("BEST", "", "", "70");
const QPoint kRow1(605, 312);
const QPoint kRow2(600, 310);
const QPoint kRow4(1320, 480);

void sendMouse(QWidget* target, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void ctrlWheel(QWidget* target, QPointF at, int delta)
{
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// The scroll positions that put a map pixel in the middle of the 360 x 180
// viewport at zoom 1.
QPoint centredOn(QPoint pixel) { return {int(std::round(pixel.x() + 0.5 - 180)), int(std::round(pixel.y() + 0.5 - 90))}; }

} // namespace

class PickerViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PickerFixture> fixture;

    MainWindow& window() { return fixture->window(); }
    std::string cell(int row, int column) { return window().document().table().cellText(row, column); }
    static QPoint scroll(const CoordinatePicker& picker)
    {
        return {picker.horizontalBar()->value(), picker.verticalBar()->value()};
    }
    // What the canvas shows at a map pixel's centre.
    static QRgb shown(CoordinatePicker& picker, QPoint pixel)
    {
        const QPointF at = picker.canvas()->positionOf(pixel);
        return picker.canvas()->grab().toImage().pixel(int(std::floor(at.x())), int(std::floor(at.y())));
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PickerFixture>(kDeck);
        fixture->writeMapsIni({fixture->defaultMap()}, "0");
        fixture->start();
        window().grid().setCursorCell(1, 2);
    }
    void cleanup() { fixture.reset(); }

    void staysAboveTheMainWindow()
    {
        CoordinatePicker& picker = fixture->openPicker();
        QVERIFY(picker.windowHandle());
        QCOMPARE(picker.windowHandle()->transientParent(), window().windowHandle());
    }

    void opensOnTheStormAndFollowsTheCursor()
    {
        CoordinatePicker& picker = fixture->openPicker();
        QCOMPARE(picker.geometry().width(), 1440);
        QCOMPARE(scroll(picker), centredOn(kRow1));
        // Row 3 is in view already: the map stays.
        window().grid().setCursorCell(3, 2);
        QCOMPARE(scroll(picker), centredOn(kRow1));
        window().grid().setCursorCell(4, 2);
        QCOMPARE(scroll(picker), QPoint(1440 - 360, centredOn(kRow4).y())); // held at the right edge
        // No position: the view stays where it is.
        window().grid().setCursorCell(5, 2);
        QCOMPARE(scroll(picker), QPoint(1440 - 360, centredOn(kRow4).y()));
    }

    // Zoomed in or out, a double click on the same point of the earth
    // writes the same cells; Ctrl+wheel keeps the point under the pointer.
    void samePointSameCellsAtEveryZoom()
    {
        CoordinatePicker& picker = fixture->openPicker();
        MapViewControls* controls = picker.mapControls();
        controls->zoomOutButton()->click();
        QCOMPARE(picker.canvas()->zoom().percent(), 50);
        QVERIFY(!controls->zoomOutButton()->isEnabled());
        const std::vector<QPoint> points{kRow2, {1000, 500}, {0, 0}, {1439, 719}, {720, 360}};
        for (int percent : {50, 100, 200, 400}) {
            QCOMPARE(picker.canvas()->zoom().percent(), percent);
            for (const QPoint& point : points) {
                const MapZoom zoom = picker.canvas()->zoom();
                picker.horizontalBar()->setValue(int(zoom.viewCentreOf(point.x())) - 100);
                picker.verticalBar()->setValue(int(zoom.viewCentreOf(point.y())) - 50);
                sendMouse(picker.canvas(), QEvent::MouseButtonDblClick, picker.canvas()->positionOf(point));
                const QString where = QStringLiteral("%1% at %2,%3").arg(percent).arg(point.x()).arg(point.y());
                QVERIFY2(cell(1, 7) == picker.geometry().yToLatitude(point.y()).entryText(), qPrintable(where));
                QVERIFY2(cell(1, 8) == picker.geometry().xToLongitude(point.x()).entryText(), qPrintable(where));
            }
            controls->zoomInButton()->click();
        }
        QVERIFY(!controls->zoomInButton()->isEnabled());
        QCOMPARE(cell(1, 7), std::string("0N"));
        QCOMPARE(cell(1, 8), std::string("1800E"));
        QCOMPARE(picker.horizontalBar()->maximum(), 4 * 1440 - 360);

        // Two notches towards the user from 400 %: 100 %, the pixel under
        // the pointer staying under it.
        const QPointF pointer(123, 45);
        const QPoint under = picker.canvas()->mapPixelAt(pointer);
        ctrlWheel(picker.canvas(), pointer, -240);
        QCOMPARE(picker.canvas()->zoom().percent(), 100);
        QCOMPARE(picker.canvas()->mapPixelAt(pointer), under);
        ctrlWheel(picker.canvas(), pointer, 119); // less than a notch
        QCOMPARE(picker.canvas()->zoom().percent(), 100);
        QCOMPARE(picker.verticalBar()->singleStep(), 10);
    }

    void trackInIntensityColours()
    {
        CoordinatePicker& picker = fixture->openPicker();
        QVERIFY(picker.mapControls()->trackBox()->isChecked());
        QCOMPARE(picker.mapControls()->trackBox()->text(), QStringLiteral("航迹"));
        QVERIFY(picker.trackLegend()->isVisible());
        const std::vector<TrackPoint>& best = picker.canvas()->track();
        QCOMPARE(best.size(), std::size_t(3)); // rows 1 to 3; row 5 has no position
        QCOMPARE(shown(picker, kRow2), intensityColour(IntensityClass::From64To82).rgb());
        // The marks are underneath, unchanged.
        QCOMPARE(picker.canvas()->image().pixel(kRow2), kTrackMark);

        picker.mapControls()->trackBox()->click();
        QVERIFY(!picker.trackLegend()->isVisible());
        QCOMPARE(shown(picker, kRow2), kTrackMark);

        // The cursor row's technique is the one drawn.
        picker.mapControls()->trackBox()->click();
        window().grid().setCursorCell(4, 2);
        QCOMPARE(picker.canvas()->track().size(), std::size_t(1));
        QCOMPARE(shown(picker, kRow4), intensityColour(IntensityClass::From34To63).rgb());
        // A pick moves the track with the row.
        sendMouse(picker.canvas(), QEvent::MouseButtonDblClick, picker.canvas()->positionOf(kRow4 + QPoint(-40, 0)));
        QCOMPARE(picker.canvas()->track().at(0).x, kRow4.x() - 40);
    }

    // What the picker shows follows the deck: closing it empties the boxes
    // and leaves the bare map; opening another shows its rows only.
    void followsTheDeckThroughCloseAndOpen()
    {
        CoordinatePicker& picker = fixture->openPicker();
        ColumnPanel& panel = *picker.columnPanel();
        QCOMPARE(panel.boxText(7), QStringLiteral("120N"));
        QCOMPARE(picker.canvas()->image().pixel(kRow2), kTrackMark);
        QCOMPARE(picker.canvas()->image().pixel(kRow1), kRowMark);

        window().closeDeckCommand();
        for (int column = 1; column <= 45; ++column)
            QVERIFY2(panel.boxText(column).isEmpty(), qPrintable(QString::number(column)));
        QVERIFY(picker.canvas()->track().empty());
        const QImage& closed = picker.canvas()->image();
        for (const QPoint& pixel : {kRow1, kRow2, kRow4, QPoint(0, 360)})
            QVERIFY2(closed.pixel(pixel) != kTrackMark && closed.pixel(pixel) != kRowMark,
                     qPrintable(QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y())));

        // Another deck: its own row in the boxes, its own marks only.
        const std::string other = fixture->decks.file("other.dat");
        writeFile(other, line("BEST", "300S", "300W", "50"));
        window().loadDeck(other);
        QCOMPARE(panel.boxText(7), QStringLiteral("300S"));
        QCOMPARE(picker.canvas()->image().pixel(kRow4), kRowMark);
        QVERIFY(picker.canvas()->image().pixel(kRow2) != kTrackMark);
        QCOMPARE(picker.canvas()->track().size(), std::size_t(1));
    }

    // A map chosen in the list shows the track and the cursor row's ring at
    // once, on the new map's pixels, with no move of the cursor.
    void aChosenMapShowsTheTrackAtOnce()
    {
        fixture.reset();
        fixture = std::make_unique<PickerFixture>(kDeck);
        fixture->writeMapsIni({imagePath("map-360x180.png"), fixture->defaultMap()}, "0");
        fixture->start();
        window().grid().setCursorCell(2, 2);
        CoordinatePicker& picker = fixture->openPicker();
        QCOMPARE(picker.geometry().width(), 360);

        picker.mapList()->setCurrentIndex(1);
        emit picker.mapList()->activated(1);
        QCOMPARE(picker.geometry().width(), 1440);
        const std::vector<TrackPoint>& track = picker.canvas()->track();
        QCOMPARE(track.size(), std::size_t(3));
        QCOMPARE(QPoint(track.at(1).x, track.at(1).y), kRow2);
        QCOMPARE(picker.canvas()->image().pixel(kRow2), kRowMark);
        picker.horizontalBar()->setValue(centredOn(kRow2).x());
        picker.verticalBar()->setValue(centredOn(kRow2).y());
        QCOMPARE(shown(picker, kRow2 + QPoint(40, 0)), picker.canvas()->image().pixel(kRow2 + QPoint(40, 0)));
        QVERIFY(shown(picker, kRow2) != picker.canvas()->image().pixel(kRow2)); // the track is drawn over it
    }

    // The 10-degree lines are labelled where they run: each label is
    // centred on the map column or row that the picker reads as the
    // position it names, a line of Default.png's graticule, and lies wholly
    // on the part of the map in view, clear of the others and of the zoom
    // buttons and the legend, at every zoom and wherever the map is
    // scrolled.
    void gridLinesAreLabelled()
    {
        CoordinatePicker& picker = fixture->openPicker();
        MapCanvas& canvas = *picker.canvas();
        const QImage bare(utf8(fixture->defaultMap()));
        const QRgb graticule = qRgb(0xb4, 0xbe, 0xc4);
        for (int step = MapZoom::kSmallestStep; step <= MapZoom::kLargestStep; ++step) {
            picker.setZoom(MapZoom(step));
            // Near a corner one kind may find no line wholly in view.
            bool meridianSeen = false;
            bool parallelSeen = false;
            for (const double along : {0.0, 0.5, 1.0}) {
                picker.horizontalBar()->setValue(int(along * picker.horizontalBar()->maximum()));
                picker.verticalBar()->setValue(int(along * picker.verticalBar()->maximum()));
                const QString where = QStringLiteral("%1% scrolled %2").arg(canvas.zoom().percent()).arg(along);
                const double ratio = canvas.pixelRatio();
                const QRectF mapInView = QRectF(QPointF(-canvas.scrollOffset()) / ratio, QSizeF(canvas.viewSize()) / ratio)
                                             .intersected(QRectF(canvas.rect()));
                const std::vector<GraticuleLabels::Label> labels = canvas.graticuleLabels();
                const auto meridians = std::count_if(labels.begin(), labels.end(),
                                                     [](const GraticuleLabels::Label& label) { return label.meridian; });
                meridianSeen = meridianSeen || meridians > 0;
                parallelSeen = parallelSeen || meridians < qsizetype(labels.size());
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    const GraticuleLabels::Label& label = labels[i];
                    const QString which = where + QStringLiteral(": ") + label.text;
                    // "120°E" names the column picked as 1200E, "0°" the row picked as 0N.
                    QString named = label.text;
                    named.remove(QChar(0x00B0));
                    if (!named.back().isLetter())
                        named += QLatin1Char(label.meridian ? 'E' : 'N');
                    named.insert(named.size() - 1, QLatin1Char('0'));
                    if (named == QStringLiteral("00E") || named == QStringLiteral("00N"))
                        named = label.meridian ? QStringLiteral("0E") : QStringLiteral("0N");
                    const QPointF line = canvas.positionOf(label.meridian ? QPoint(label.mapPixel, 0) : QPoint(0, label.mapPixel));
                    if (label.meridian) {
                        QCOMPARE(QString::fromStdString(picker.geometry().xToLongitude(label.mapPixel).entryText()), named);
                        QVERIFY2(std::abs(label.box.center().x() - line.x()) < 0.01, qPrintable(which));
                    } else {
                        QCOMPARE(QString::fromStdString(picker.geometry().yToLatitude(label.mapPixel).entryText()), named);
                        QVERIFY2(std::abs(label.box.center().y() - line.y()) < 0.01, qPrintable(which));
                    }
                    QVERIFY2(mapInView.contains(label.box), qPrintable(which));
                    // Not half hidden under what lies over the map.
                    for (const QWidget* over : {static_cast<QWidget*>(picker.mapControls()),
                                                static_cast<QWidget*>(picker.trackLegend())})
                        QVERIFY2(!label.box.intersects(QRectF(over->geometry())), qPrintable(which));
                    for (std::size_t j = 0; j < i; ++j)
                        QVERIFY2(!labels[j].box.intersects(label.box), qPrintable(which + QStringLiteral(" / ") + labels[j].text));
                }
            }
            QVERIFY(meridianSeen);
            QVERIFY(parallelSeen);
        }

        // The columns and rows labelled are the graticule's lines, and the
        // labels are painted over the map.
        picker.setZoom(MapZoom(0));
        const std::vector<GraticuleLabels::Label> labels = canvas.graticuleLabels();
        for (const GraticuleLabels::Label& label : labels) {
            int onLine = 0;
            const int length = label.meridian ? bare.height() : bare.width();
            for (int i = 0; i < length; ++i)
                onLine += bare.pixel(label.meridian ? QPoint(label.mapPixel, i) : QPoint(i, label.mapPixel)) == graticule;
            QVERIFY2(onLine > length / 3, qPrintable(label.text));
        }
        picker.mapControls()->trackBox()->setChecked(false);
        const QImage painted = canvas.grab().toImage();
        for (const GraticuleLabels::Label& label : labels) {
            const QPointF ground(label.box.left() + 1, label.box.center().y());
            QVERIFY2(painted.pixel(ground.toPoint()) != bare.pixel(canvas.mapPixelAt(ground)), qPrintable(label.text));
        }
    }

    void remembersItselfPerUser()
    {
        CoordinatePicker& picker = fixture->openPicker();
        picker.resize(700, 420);
        picker.move(40, 30);
        picker.mapControls()->zoomInButton()->click();
        picker.mapControls()->trackBox()->click();
        const QRect placed = picker.QWidget::geometry();
        fixture->closePicker();

        CoordinatePicker& again = fixture->openPicker();
        QCOMPARE(again.QWidget::geometry(), placed);
        QCOMPARE(again.canvas()->zoom().percent(), 200);
        QVERIFY(!again.mapControls()->trackBox()->isChecked());
        QVERIFY(!again.canvas()->trackShown());
        QVERIFY(!again.trackLegend()->isVisible());
        // Opened again, it is on the storm at the remembered zoom.
        const QPoint expected(int(std::round(2 * (kRow1.x() + 0.5) - (700 - 220) / 2.0)), 0);
        QCOMPARE(again.horizontalBar()->value(), expected.x());
    }
};

QTEST_MAIN(PickerViewTest)
#include "picker_view_test.moc"
