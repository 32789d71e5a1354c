// The picker on a display scaled to 150 %, as Windows laptops often are:
// the window keeps its logical sizes, while the map is drawn one map pixel
// to one display pixel, so that single-pixel marks stay single pixels, and
// its scroll ranges, wheel step and blank size count those pixels.

#include "deckgrid.h"
#include "graticulelabels.h"
#include "mapviewcontrols.h"
#include "pickertestsupport.h"
#include "statusbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <QToolButton>

using namespace galewright;
using namespace galewright::test;

namespace {

const std::string kDeck = deckLine("120N", "1514E") + deckLine("125N", "1500E");

void send(QWidget* target, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The canvas as drawn, in display pixels, without the controls over it.
QImage shownMap(const CoordinatePicker& picker)
{
    const double ratio = picker.canvas()->pixelRatio();
    QImage shown(picker.canvas()->size() * ratio, QImage::Format_ARGB32);
    shown.setDevicePixelRatio(ratio);
    picker.canvas()->render(&shown, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return shown;
}

// Every display pixel the canvas shows against the map pixel the scroll
// position and the zoom put there, but for those under the labels of the
// 10-degree lines; the first difference, or an empty text.
QString differenceFromMap(CoordinatePicker& picker)
{
    const QImage shown = shownMap(picker);
    const QImage& map = picker.canvas()->image();
    const MapZoom zoom = picker.canvas()->zoom();
    const QPoint offset = picker.canvas()->scrollOffset();
    const double ratio = picker.canvas()->pixelRatio();
    QRegion labelled;
    for (const GraticuleLabels::Label& label : picker.canvas()->graticuleLabels()) {
        const QRectF box(label.box.topLeft() * ratio, label.box.size() * ratio);
        labelled += box.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (labelled.contains(QPoint(x, y)))
                continue;
            const QPoint source(zoom.mapPixelAt(x + offset.x()), zoom.mapPixelAt(y + offset.y()));
            if (shown.pixel(x, y) != map.pixel(source))
                return QStringLiteral("display pixel %1,%2 is not map pixel %3,%4").arg(x).arg(y).arg(source.x()).arg(
                    source.y());
        }
    return {};
}

} // namespace

class PickerHighDpiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PickerFixture> fixture;

    std::string cell(int row, int column) { return fixture->window().document().table().cellText(row, column); }

private slots:
    void init()
    {
        fixture = std::make_unique<PickerFixture>(kDeck);
        fixture->start();
        fixture->window().grid().setCursorCell(1, 2);
    }
    void cleanup() { fixture.reset(); }

    void mapDrawnPixelForPixel()
    {
        fixture->writeMapsIni({fixture->defaultMap()}, "0");
        CoordinatePicker& picker = fixture->openPicker();
        QCOMPARE(picker.devicePixelRatioF(), 1.5);
        // Logical sizes as at 100 %...
        QCOMPARE(picker.size(), QSize(580, picker.statusBar()->height() + 225));
        QCOMPARE(picker.canvas()->geometry(), QRect(0, 25, 360, 180));
        // ...and the map in display pixels: the viewport shows 540 x 270
        // of a 1440 x 720 map.
        QCOMPARE(picker.horizontalBar()->maximum(), 1440 - 540);
        QCOMPARE(picker.verticalBar()->maximum(), 720 - 270);
        picker.mapControls()->trackBox()->setChecked(false);

        const QPoint pick(605, 312);
        send(picker.canvas(), QEvent::MouseButtonDblClick, picker.canvas()->positionOf(pick));
        QCOMPARE(cell(1, 7), std::string("120N"));
        QCOMPARE(cell(1, 8), std::string("1513E"));
        QCOMPARE(picker.canvas()->image().pixel(pick), kEnteredMark);
        QCOMPARE(differenceFromMap(picker), QString());
        // The red mark is one display pixel.
        const QImage shown = shownMap(picker);
        QCOMPARE(shown.size(), QSize(540, 270));
        const QPoint at = pick - picker.canvas()->scrollOffset();
        QCOMPARE(shown.pixel(at), kEnteredMark);
        for (const QPoint& side : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            QVERIFY(shown.pixel(at + side) != kEnteredMark);

        // A wheel notch is 10 display pixels.
        const int top = picker.verticalBar()->value();
        QWheelEvent wheel(QPointF(5, 5), picker.canvas()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picker.canvas(), &wheel);
        QCOMPARE(picker.verticalBar()->value(), top + 10);

        // At 200 % each map pixel is 2 x 2 display pixels, still unblended.
        picker.mapControls()->zoomInButton()->click();
        QCOMPARE(picker.horizontalBar()->maximum(), 2 * 1440 - 540);
        QCOMPARE(differenceFromMap(picker), QString());

        // The labels of the lines keep their logical size and sit on their
        // lines in logical pixels, whatever the display pixels.
        const std::vector<GraticuleLabels::Label> labels = picker.canvas()->graticuleLabels();
        QVERIFY(!labels.empty());
        for (const GraticuleLabels::Label& label : labels) {
            const QPointF line = picker.canvas()->positionOf(label.meridian ? QPoint(label.mapPixel, 0)
                                                                            : QPoint(0, label.mapPixel));
            const double centre = label.meridian ? label.box.center().x() : label.box.center().y();
            QVERIFY2(std::abs(centre - (label.meridian ? line.x() : line.y())) < 0.01, qPrintable(label.text));
            QVERIFY(QRectF(picker.canvas()->rect()).contains(label.box));
        }
    }

    void blankMapCountsDisplayPixels()
    {
        // Blank only where not even the default map can be shown.
        std::filesystem::remove(fixture->defaultMap());
        CoordinatePicker& picker = fixture->openPicker();
        QVERIFY(!picker.canvas()->hasPicture());
        QCOMPARE(picker.canvas()->viewSize(), QSize(360, 180));
        QVERIFY(!picker.horizontalBar()->isEnabled());
        // Logical (80, 44) is display pixel (120, 66).
        send(picker.canvas(), QEvent::MouseButtonDblClick, QPointF(80, 44));
        QCOMPARE(cell(1, 7), std::string("240N"));
        QCOMPARE(cell(1, 8), std::string("1200E"));
        // Beyond the blank map's 240 logical pixels nothing is picked.
        send(picker.canvas(), QEvent::MouseButtonDblClick, QPointF(300, 44));
        QCOMPARE(cell(1, 8), std::string("1200E"));
    }
};

int main(int argc, char** argv)
{
    // Before the application reads it.
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication application(argc, argv);
    PickerHighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "picker_highdpi_test.moc"
