// The settings the editor writes back (Width.set, Maps.ini) when the folder
// beside the executable is not the user's to write, as after an install for
// the whole system: they go to the user's own settings folder and are read
// from there at the next start, and nothing changes where that folder is
// writable.
//
// Tests run as root, whom permission bits do not stop. The folder is made
// read-only by taking away every write bit, which the program's own rule
// (a replacement refuses such a folder, the superuser too) treats as not
// writable: without the user's folder the same save fails.

#include "deckgrid.h"
#include "editortestsupport.h"
#include "mainmenu.h"
#include "pickertestsupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

using namespace galewright;
using namespace galewright::test;

namespace {

// Takes every write bit off the folder for as long as it lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder))
    {
        ::chmod(folder_.c_str(), 0555);
    }
    ~ReadOnlyFolder() { ::chmod(folder_.c_str(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
};

std::filesystem::path userFolder(const EditorFixture& fixture) { return fixture.userSettings.path() / "Galewright"; }

} // namespace

class InstalledSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifdef _WIN32
        QSKIP("a folder's permission bits do not stop writes on Windows");
#endif
    }

    void columnWidthsGoToTheUsersFolderAndComeBackFromIt()
    {
        EditorFixture fixture;
        const std::filesystem::path shared = fixture.settings.path() / "Width.set";
        const std::string sharedWidths = readFile(shared);
        const int sharedWidth3 = fixture.create().grid().tableColumnWidth(3);
        QVERIFY(sharedWidth3 != 99);
        {
            ReadOnlyFolder readOnly(fixture.settings.path());
            MainWindow& window = fixture.start();
            window.grid().setTableColumnWidth(3, 99);
            window.action(MenuCommand::SaveColumnWidths)->trigger();
            QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
            QCOMPARE(fixture.dialogs.messages[0].text, QStringLiteral("列宽保存成功。"));
            const std::string written = readFile(userFolder(fixture) / "Width.set");
            QVERIFY2(written.starts_with("35,35,99,"), written.c_str());
            QCOMPARE(readFile(shared), sharedWidths);

            // The next start reads the user's copy before the shared file.
            fixture.window.reset();
            QCOMPARE(fixture.create().grid().tableColumnWidth(3), 99);
        }

        // Once the folder is writable again, the shared file is read and
        // written as before, and the user's copy is left alone.
        QCOMPARE(fixture.create().grid().tableColumnWidth(3), sharedWidth3);
        fixture.dialogs.messages.clear();
        fixture.window->grid().setTableColumnWidth(4, 77);
        fixture.window->saveColumnWidths();
        QCOMPARE(fixture.dialogs.messages[0].text, QStringLiteral("列宽保存成功。"));
        QVERIFY(readFile(shared) != sharedWidths);
        QCOMPARE(fixture.create().grid().tableColumnWidth(4), 77);
        QVERIFY(readFile(userFolder(fixture) / "Width.set").starts_with("35,35,99,"));
    }

    void aWritableFolderBesideTheExecutableNeverMakesTheUsersFolder()
    {
        EditorFixture fixture;
        fixture.start().grid().setTableColumnWidth(3, 99);
        fixture.window->saveColumnWidths();
        QCOMPARE(fixture.create().grid().tableColumnWidth(3), 99);
        QVERIFY(!std::filesystem::exists(fixture.userSettings.path() / "Galewright"));
    }

    void anAddedMapIsKeptInTheUsersMapsIni()
    {
        PickerFixture fixture(deckLine("92N", "1284E"));
        ReadOnlyFolder readOnly(fixture.editor->settings.path());
        fixture.start();
        CoordinatePicker& picker = fixture.openPicker();
        QCOMPARE(picker.mapList()->count(), 1); // Default.png beside the executable
        fixture.dialogs().chosenFiles.push_back(utf8(imagePath("map-720x360.png")));
        picker.addButton()->click();
        QCOMPARE(picker.mapList()->count(), 2);
        fixture.closePicker();
        QVERIFY(!std::filesystem::exists(fixture.mapsIni()));
        const std::string written = readFile(userFolder(*fixture.editor) / "Maps.ini");
        QVERIFY2(written.find(imagePath("map-720x360.png")) != std::string::npos, written.c_str());

        CoordinatePicker& reopened = fixture.openPicker();
        QCOMPARE(reopened.mapList()->count(), 2);
        QCOMPARE(reopened.mapList()->itemText(1), utf8(imagePath("map-720x360.png")));
        QVERIFY(fixture.dialogs().messages.empty());
    }

    void nowhereToWriteStillSaysTheSaveFailed()
    {
        // The user's folder cannot be made: a file stands where it would be.
        EditorFixture fixture;
        writeFile(fixture.userSettings.path() / "Galewright", "");
        ReadOnlyFolder readOnly(fixture.settings.path());
        fixture.start().saveColumnWidths();
        QCOMPARE(fixture.dialogs.messages.size(), std::size_t(1));
        // The reason is the one of the folder the message names.
        QCOMPARE(fixture.dialogs.messages[0].text,
                 QStringLiteral("列宽保存失败！\r\n无法写入“%1”：没有写入权限。")
                     .arg(QString::fromStdString((fixture.settings.path() / "Width.set").string())));
    }
};

QTEST_MAIN(InstalledSettingsTest)
#include "installedsettings_test.moc"
