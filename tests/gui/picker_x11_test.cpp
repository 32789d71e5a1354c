// The picker on a real X server: what a window manager reads to keep the
// picker above the main window is the X property WM_TRANSIENT_FOR of the
// picker's window, naming the main window. ctest runs this program under
// Xvfb; elsewhere it has nothing to look at.

#include "pickertestsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

using namespace galewright;
using namespace galewright::test;

namespace {

// The window named by a window property as xprop prints it, 0 for none.
WId windowProperty(WId window, const QString& property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), property});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0) {
        qWarning("xprop failed: %s", xprop.readAllStandardError().constData());
        return 0;
    }
    const QString output = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x600005"
    const QRegularExpressionMatch found = QRegularExpression(QStringLiteral("# (0x[0-9a-fA-F]+)")).match(output);
    return found.hasMatch() ? found.captured(1).toULongLong(nullptr, 16) : 0;
}

} // namespace

class PickerX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server: ctest runs it under Xvfb");
    }

    void pickerIsTransientForTheMainWindow()
    {
        PickerFixture fixture(deckLine("120N", "1514E"));
        MainWindow& window = fixture.start();
        CoordinatePicker& picker = fixture.openPicker();
        QCOMPARE(windowProperty(picker.winId(), QStringLiteral("WM_TRANSIENT_FOR")), window.winId());

        // Closed and opened again, the new window is owned as well.
        fixture.closePicker();
        CoordinatePicker& again = fixture.openPicker();
        QCOMPARE(windowProperty(again.winId(), QStringLiteral("WM_TRANSIENT_FOR")), window.winId());
    }
};

QTEST_MAIN(PickerX11Test)
#include "picker_x11_test.moc"
