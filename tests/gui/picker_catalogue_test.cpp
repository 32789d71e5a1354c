// The coordinate picker's window and its list of maps: opening from the
// main window (once), Maps.ini read at opening and written byte for byte at
// closing, the default map, the map rule's messages, adding and removing
// maps, the first layout, the scroll bars and the wheel.

#include "columnpanel.h"
#include "deckgrid.h"
#include "mapcatalogue.h"
#include "pickerlayout.h"
#include "statusbar.h"
#include "pickertestsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace galewright;
using namespace galewright::test;

namespace {

// The two-line deck that init hands to every fixture, so each test opens the picker over the same
// grid contents.
const std::string kDeck = deckLine("120N", "1514E") + deckLine("125N", "1500E");

// Copies the PixelRect fields in the order left, top, width, height, so that rectangles from
// computePickerLayout can be compared with widget geometry by QCOMPARE.
QRect rectOf(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

} // namespace

// Qt Test runs init before and cleanup after every slot, so each test starts from a new fixture
// and no Maps.ini written by one test reaches the next.
class PickerCatalogueTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PickerFixture> fixture;

    // The fake service stands in for every box and file dialog: the tests fill chosenFiles and
    // answers beforehand and read back messages and fileDialogs afterwards.
    FakeDialogService& dialogs() { return fixture->dialogs(); }

private slots:
    void init()
    {
        // Built and started anew for each slot; openPicker in the test then reads whatever
        // Maps.ini the test has written by that point.
        fixture = std::make_unique<PickerFixture>(kDeck);
        fixture->start();
    }
    void cleanup() { fixture.reset(); }

    // A selection that names no entry shows the default map, added to
    // the list and selected there; a stored selection stays as it was.
    void storedSelection_data()
    {
        // select is the raw Select value written to Maps.ini; selected is the index expected in
        // both the combo box and the catalogue; mapWidth is the expected window width; listed is
        // the expected number of entries.
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("mapWidth");
        QTest::addColumn<int>("listed");
        // Index 1 is the 360x180 map, so the window opens 360 wide.
        QTest::newRow("second of two") << "1" << 1 << 360 << 2;
        QTest::newRow("first of two") << "0" << 0 << 720 << 2;
        // Five lies past the two entries, so the default map is appended as entry 2, selected and
        // shown, and the window is 1440 wide.
        QTest::newRow("beyond the list") << "5" << 2 << 1440 << 3;
        QTest::newRow("none") << "-1" << 2 << 1440 << 3;
        // An unparsable value is expected to behave exactly like "0": the first entry, 720 wide,
        // nothing appended.
        QTest::newRow("not a number") << "x" << 0 << 720 << 2;
    }
    void storedSelection()
    {
        QFETCH(QString, select);
        QFETCH(int, selected);
        QFETCH(int, mapWidth);
        QFETCH(int, listed);
        fixture->writeMapsIni({imagePath("map-720x360.png"), imagePath("map-360x180.png")}, select.toStdString());
        CoordinatePicker& picker = fixture->openPicker();
        QCOMPARE(picker.mapList()->count(), listed);
        // Entry 1 is the same in every row, so appending the default map only ever adds at the end
        // and never reorders the stored entries.
        QCOMPARE(picker.mapList()->itemText(1), utf8(imagePath("map-360x180.png")));
        if (listed > 2)
            QCOMPARE(picker.mapList()->itemText(2), utf8(fixture->defaultMap()));
        QCOMPARE(picker.mapList()->currentIndex(), selected);
        QCOMPARE(picker.catalogue().shownIndex(), selected);
        QVERIFY(picker.canvas()->hasPicture());
        // The window width follows the shown map's width, and the map's height is half of it, e.g.
        // 1440 gives 720.
        QCOMPARE(picker.geometry().width(), mapWidth);
        QCOMPARE(picker.canvas()->mapSize(), QSize(mapWidth, mapWidth / 2));
        // No row raises a box, so a selection that names no entry is replaced without telling the
        // user.
        QVERIFY(dialogs().messages.empty());
    }

    void gapEndsTheListAndListedFilesAreNotCheckedAtOpening()
    {
        // Written raw with CRLF line ends: entry 1 is empty, so the list stops there and entry 2
        // is never read. Entry 0 does not exist, and Select -1 names nothing.
        writeFile(fixture->mapsIni(), "[List]\r\n0=\"/no/such/map.png\"\r\n1=\r\n2=\"" + imagePath("map-360x180.png") +
                                          "\"\r\n[Select]\r\n0=-1\r\n");
        CoordinatePicker& picker = fixture->openPicker();
        // The missing file is listed without complaint, and the default map follows it as entry 1.
        QCOMPARE(picker.catalogue().entries(),
                 (std::vector<std::string>{"/no/such/map.png", fixture->defaultMap()}));
        QVERIFY(dialogs().messages.empty());
        // Chosen, it fails; the default map stays, and stays selected.
        picker.mapList()->setCurrentIndex(0);
        // The test sets the index and then calls selectMap itself, so selection handling runs
        // whether or not the combo box signals.
        picker.catalogue().selectMap();
        QCOMPARE(dialogs().messages.size(), std::size_t(1));
        QCOMPARE(dialogs().messages[0].text, QStringLiteral("文件“/no/such/map.png”不存在！"));
        // Both the index and the 1440 width show that the default map is still selected and shown
        // after the refusal.
        QCOMPARE(picker.mapList()->currentIndex(), 1);
        QCOMPARE(picker.geometry().width(), 1440);
    }

    // Paths are GBK in the file and in the file system's own encoding
    // on disk; a Chinese file name goes both ways.
    void writtenOnCloseByteForByte()
    {
        // Named by characters, not bytes, so that it is the same name on Windows.
        const std::filesystem::path chinesePath = fixture->decks.path() / utf8Named("地图.png");
        // The copy gives a real file under the Chinese name, so that loading by the stored path
        // can succeed.
        std::filesystem::copy_file(imagePath("map-720x360.png"), chinesePath);
        const std::u8string chineseText = chinesePath.u8string();
        // u8string yields the path as UTF-8 bytes, which are copied into a plain std::string for
        // the helpers.
        const std::string chinese(chineseText.begin(), chineseText.end());
        const std::string second = imagePath("map-360x180.png");
        // The entry is stored in its GBK form, as Maps.ini holds paths. The width of 720 checked
        // below shows that the file was found on disk from that form.
        fixture->writeMapsIni({gbk(chinese), second}, "0");
        CoordinatePicker& picker = fixture->openPicker();
        QCOMPARE(picker.mapList()->itemText(0), utf8(chinese));
        QCOMPARE(picker.geometry().width(), 720);
        // Nothing is written while the window is open.
        std::filesystem::remove(fixture->mapsIni());
        picker.mapList()->setCurrentIndex(1);
        picker.catalogue().selectMap();
        QVERIFY(!std::filesystem::exists(fixture->mapsIni()));

        // Closing destroys the picker, so the controller no longer holds one, and the file is
        // written with the GBK bytes of the path and the new selection 1.
        fixture->closePicker();
        QVERIFY(!fixture->controller().picker());
        QCOMPARE(readFile(fixture->mapsIni()), "[List]\r\n0=\"" + gbk(chinese) + "\"\r\n1=\"" + second +
                                                   "\"\r\n[Select]\r\n0=1\r\n");
    }

    void closingTheMainWindowClosesAndWritesThePicker()
    {
        fixture->writeMapsIni({imagePath("map-360x180.png")}, "0");
        // A QPointer becomes null when the picker is deleted, which lets the test see that
        // destroying the main window also destroys the picker.
        QPointer<CoordinatePicker> picker = &fixture->openPicker();
        // Closing the main window only hides the picker; it is deleted once the editor's window
        // object is reset below.
        fixture->window().close();
        QVERIFY(picker->isHidden());
        fixture->editor->window.reset();
        QVERIFY(!picker);
        QCOMPARE(readFile(fixture->mapsIni()),
                 "[List]\r\n0=\"" + imagePath("map-360x180.png") + "\"\r\n[Select]\r\n0=0\r\n");
    }

    // A map refused when chosen leaves the selection, and so Maps.ini, on
    // the map that is shown. A stored map that is gone is told of, and the
    // default map shown in its place.
    void refusedMapIsTakenOffTheSelection()
    {
        const std::string shown = imagePath("map-720x360.png");
        const std::string misshapen = imagePath("map-360x181.png");
        // The middle entry does not exist and the last is one row too tall for the map rule;
        // Select 1 points at the missing one.
        fixture->writeMapsIni({shown, "/no/such/map.png", misshapen}, "1");
        CoordinatePicker& picker = fixture->openPicker();
        // The missing stored map is reported once at opening, and the default map is appended as
        // entry 3 and shown in its place.
        QCOMPARE(dialogs().messages.size(), std::size_t(1));
        QCOMPARE(dialogs().messages[0].text, QStringLiteral("文件“/no/such/map.png”不存在！"));
        QCOMPARE(picker.mapList()->currentIndex(), 3);
        QCOMPARE(picker.mapList()->itemText(3), utf8(fixture->defaultMap()));
        QCOMPARE(picker.geometry().width(), 1440);

        picker.mapList()->setCurrentIndex(0);
        picker.catalogue().selectMap();
        // Entry 2 breaks the proportion rule, so this choice raises the second message and the
        // selection falls back to entry 0, the map still on screen.
        picker.mapList()->setCurrentIndex(2);
        picker.catalogue().selectMap();
        QCOMPARE(dialogs().messages.size(), std::size_t(2));
        QCOMPARE(picker.mapList()->currentIndex(), 0);
        QCOMPARE(picker.geometry().width(), 720);

        fixture->closePicker();
        // Refusing a map never removes it: all four entries are written, and only the selection
        // moves to the map actually shown.
        QCOMPARE(readFile(fixture->mapsIni()), "[List]\r\n0=\"" + shown + "\"\r\n1=\"/no/such/map.png\"\r\n2=\"" +
                                                   misshapen + "\"\r\n3=\"" + fixture->defaultMap() +
                                                   "\"\r\n[Select]\r\n0=0\r\n");
        // The next opening shows the map, without a box.
        CoordinatePicker& again = fixture->openPicker();
        // The count stays at 2, because the stored selection now names a map that loads.
        QCOMPARE(dialogs().messages.size(), std::size_t(2));
        QCOMPARE(again.geometry().width(), 720);
    }

    // The very first opening shows the default map, selected, so that
    // the window does not open on an empty canvas; the next opening finds
    // it in Maps.ini.
    void defaultMapWhenNothingIsListed()
    {
        // No Maps.ini is written by this test, so the catalogue starts empty and holds only the
        // default map.
        CoordinatePicker& picker = fixture->openPicker();
        QCOMPARE(picker.catalogue().entries(), std::vector<std::string>{fixture->defaultMap()});
        QCOMPARE(picker.mapList()->currentIndex(), 0);
        QCOMPARE(picker.catalogue().shownIndex(), 0);
        QVERIFY(picker.canvas()->hasPicture());
        QCOMPARE(picker.geometry().width(), 1440);
        // Comparing one pixel with the default file loaded by QImage shows that the canvas holds
        // that file's image.
        QCOMPARE(picker.canvas()->image().pixel(0, 0), QImage(utf8(fixture->defaultMap())).pixel(0, 0));
        QVERIFY(dialogs().messages.empty());
        fixture->closePicker();
        // The default map written at closing is what lets the next opening find it as a listed
        // entry.
        QCOMPARE(readFile(fixture->mapsIni()), "[List]\r\n0=\"" + fixture->defaultMap() + "\"\r\n[Select]\r\n0=0\r\n");

        // Listed already and not selected: selected where it is, not added.
        fixture->writeMapsIni({imagePath("map-720x360.png"), fixture->defaultMap()}, "-1");
        CoordinatePicker& again = fixture->openPicker();
        // The default map is already entry 1, so it is selected there and the count stays at 2.
        QCOMPARE(again.mapList()->count(), 2);
        QCOMPARE(again.mapList()->currentIndex(), 1);
        QCOMPARE(again.geometry().width(), 1440);
    }

    void missingDefaultMapIsReportedAtEachOpening()
    {
        // With the default file gone and nothing listed, there is nothing to show at all.
        std::filesystem::remove(fixture->defaultMap());
        const QString expected = QStringLiteral("文件“%1”不存在！").arg(utf8(fixture->defaultMap()));
        for (int opening = 1; opening <= 2; ++opening) {
            CoordinatePicker& picker = fixture->openPicker();
            QCOMPARE(picker.mapList()->count(), 0);
            // One message per opening, so the missing default map is reported every time, not only
            // the first time.
            QCOMPARE(dialogs().messages.size(), std::size_t(opening));
            QCOMPARE(dialogs().messages.back().text, expected);
            // The box is owned by the picker, not by the main window.
            QCOMPARE(dialogs().messages.back().owner, &picker);
            fixture->closePicker();
            // With no entries, the written file has no [List] section at all, only a selection of
            // -1.
            QCOMPARE(readFile(fixture->mapsIni()), std::string("[Select]\r\n0=-1\r\n"));
        }
    }

    void mapRuleMessages_data()
    {
        // file is an image under the test image folder; ending is the tail of the expected message
        // after the path, and empty means the file is accepted.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("ending");
        QTest::newRow("wrong proportion") << "map-300x100.png" << "”比例不正确。";
        // A single extra row makes 360x181 fail the same rule as 300x100, so the proportion must
        // be exactly 2:1.
        QTest::newRow("one row too many") << "map-360x181.png" << "”比例不正确。";
        // 358x179 is close enough to 2:1 to pass the proportion check but lies below the 360x180
        // minimum named in the message.
        QTest::newRow("too small") << "map-358x179.png" << "”尺寸过小。宽度必须≥360px，高度≥180px。";
        QTest::newRow("text named png") << "text-named.png" << "”不是有效的图片文件，或格式不被支持。";
        QTest::newRow("cut short") << "truncated.png" << "”不是有效的图片文件，或格式不被支持。";
        QTest::newRow("missing") << "no-such-map.png" << "”不存在！";
        // JPEG content under a .png name is accepted, and so is a GIF below, so the file name does
        // not restrict which image formats can be added.
        QTest::newRow("jpeg named png") << "jpeg-named.png" << "";
        QTest::newRow("gif") << "map-720x360.gif" << "";
    }
    void mapRuleMessages()
    {
        QFETCH(QString, file);
        QFETCH(QString, ending);
        // A single 360x180 entry, selected, so the window is 360 wide before anything is added.
        fixture->writeMapsIni({imagePath("map-360x180.png")}, "0");
        CoordinatePicker& picker = fixture->openPicker();
        const QString path = utf8(imagePath(file.toStdString()));
        // Queued as the file dialog's answer; the click below opens the dialog and uses it.
        dialogs().chosenFiles.push_back(path);
        picker.addButton()->click();

        QCOMPARE(dialogs().fileDialogs.size(), std::size_t(1));
        const auto& request = dialogs().fileDialogs[0].request;
        // One open dialog, not a save dialog, with a single filter that matches every file.
        QVERIFY(!dialogs().fileDialogs[0].save);
        QCOMPARE(request.title, QStringLiteral("请选择地图文件："));
        QCOMPARE(request.nameFilters, QStringList{QStringLiteral("所有文件（*.*） (*)")});
        if (ending.isEmpty()) {
            QVERIFY(dialogs().messages.empty());
            // An accepted map is appended after the existing entry.
            QCOMPARE(picker.mapList()->count(), 2);
            QCOMPARE(picker.mapList()->itemText(1), path);
        } else {
            QCOMPARE(dialogs().messages.size(), std::size_t(1));
            const auto& shown = dialogs().messages[0];
            QCOMPARE(shown.text, "文件“" + path + ending);
            QCOMPARE(shown.title, QStringLiteral("坐标选择器"));
            // A refused file is reported as a warning with only an OK button and leaves the list
            // at its one entry.
            QCOMPARE(shown.icon, DialogService::Icon::Warning);
            QCOMPARE(shown.buttons, DialogService::Buttons::Ok);
            QCOMPARE(shown.owner, &picker);
            QCOMPARE(picker.mapList()->count(), 1);
        }
        // Adding neither selects nor shows the new map.
        QCOMPARE(picker.mapList()->currentIndex(), 0);
        QCOMPARE(picker.geometry().width(), 360);
    }

    void addingToAnEmptyListSelectsNothing()
    {
        // Without the default file, the opening shows an empty list; the message it raises is
        // cleared so that later counts start from zero.
        std::filesystem::remove(fixture->defaultMap());
        CoordinatePicker& picker = fixture->openPicker();
        dialogs().messages.clear();
        dialogs().chosenFiles.push_back(utf8(imagePath("map-720x360.png")));
        picker.addButton()->click();
        QCOMPARE(picker.mapList()->count(), 1);
        // Even a successful add into an empty list leaves nothing selected and the canvas blank.
        QCOMPARE(picker.mapList()->currentIndex(), -1);
        QVERIFY(!picker.canvas()->hasPicture());
    }

    void cancelledOrDuplicateAddChangesNothing()
    {
        // Two names that differ only in letter case are two maps, except
        // on Windows, where they name one file.
#ifdef _WIN32
        const bool oneFile = true;
#else
        // True where the two names below lead to one file on disk.
        const bool oneFile = false;
#endif
        const std::string lower = fixture->decks.file("map.png");
        const std::string upper = fixture->decks.file("Map.png");
        std::filesystem::copy_file(imagePath("map-360x180.png"), lower);
        // On Windows the second copy is skipped, because it would target the file just made.
        if (!oneFile)
            std::filesystem::copy_file(imagePath("map-360x180.png"), upper);
        fixture->writeMapsIni({lower}, "0");
        CoordinatePicker& picker = fixture->openPicker();

        // chosenFiles is empty here, so the dialog returns nothing; it is recorded, but the list
        // is unchanged.
        picker.addButton()->click(); // cancelled
        QCOMPARE(dialogs().fileDialogs.size(), std::size_t(1));
        // Queued for the next two clicks, lower first.
        dialogs().chosenFiles = {utf8(lower), utf8(upper)};
        picker.addButton()->click();
        QCOMPARE(dialogs().messages.size(), std::size_t(1));
        QCOMPARE(dialogs().messages[0].text, "文件“" + utf8(lower) + "”已经存在于列表中。");
        // A duplicate is reported without an icon, unlike the rule warnings, and the list keeps
        // its single entry.
        QCOMPARE(dialogs().messages[0].icon, DialogService::Icon::None);
        QCOMPARE(dialogs().messages[0].title, QStringLiteral("坐标选择器"));
        QCOMPARE(picker.mapList()->count(), 1);
        picker.addButton()->click();
        // Where both names are one file, the second is reported as a duplicate; elsewhere it is a
        // separate map and is appended.
        if (oneFile) {
            QCOMPARE(dialogs().messages.size(), std::size_t(2));
            QCOMPARE(dialogs().messages[1].text, "文件“" + utf8(upper) + "”已经存在于列表中。");
            QCOMPARE(picker.catalogue().entries(), (std::vector<std::string>{lower}));
        } else {
            QCOMPARE(picker.catalogue().entries(), (std::vector<std::string>{lower, upper}));
        }
    }

    // A path that Maps.ini cannot hold is refused rather than written as
    // something else.
    void pathWithoutGbkFormIsRefused()
    {
        fixture->writeMapsIni({imagePath("map-360x180.png")}, "0");
        // The file name includes characters with no GBK form, so Maps.ini could not store the path
        // unchanged.
        const std::string path = fixture->decks.file("карта😀.png");
        std::filesystem::copy_file(imagePath("map-360x180.png"), path);
        CoordinatePicker& picker = fixture->openPicker();
        dialogs().chosenFiles.push_back(utf8(path));
        picker.addButton()->click();
        QCOMPARE(dialogs().messages.size(), std::size_t(1));
        // The test checks only that the message mentions GBK, not its full wording.
        QVERIFY(dialogs().messages[0].text.contains(QStringLiteral("GBK")));
        QCOMPARE(picker.mapList()->count(), 1);
    }

    void removingTheShownMap()
    {
        fixture->writeMapsIni({imagePath("map-720x360.png"), imagePath("map-360x180.png")}, "0");
        CoordinatePicker& picker = fixture->openPicker();
        // Answers are taken in order: the first removal is cancelled, the second confirmed.
        dialogs().answers = {DialogService::Answer::Cancel, DialogService::Answer::Ok};
        picker.removeButton()->click();
        QCOMPARE(picker.mapList()->count(), 2);
        picker.removeButton()->click();
        // Two questions, one per click; the second names the selected map and says the file is not
        // deleted.
        QCOMPARE(dialogs().messages.size(), std::size_t(2));
        const auto& question = dialogs().messages[1];
        QCOMPARE(question.text, "确定从列表去移除“" + utf8(imagePath("map-720x360.png")) +
                                    "”？\r\n此移除操作不会删除文件。");
        QCOMPARE(question.icon, DialogService::Icon::Question);
        QCOMPARE(question.buttons, DialogService::Buttons::OkCancel);
        QCOMPARE(question.title, QStringLiteral("坐标选择器"));
        QCOMPARE(picker.catalogue().entries(), std::vector<std::string>{imagePath("map-360x180.png")});
        // Removing the selected entry leaves no selection rather than moving it to a neighbour.
        QCOMPARE(picker.mapList()->currentIndex(), -1);
        // The map stays on the canvas and the file on disk.
        QVERIFY(picker.canvas()->hasPicture());
        QCOMPARE(picker.geometry().width(), 720);
        QVERIFY(std::filesystem::exists(imagePath("map-720x360.png")));
        // Nothing selected: nothing to remove, nothing asked.
        picker.removeButton()->click();
        QCOMPARE(dialogs().messages.size(), std::size_t(2));

        // The file keeps the remaining entry and stores -1 for the empty selection.
        fixture->closePicker();
        QCOMPARE(readFile(fixture->mapsIni()),
                 "[List]\r\n0=\"" + imagePath("map-360x180.png") + "\"\r\n[Select]\r\n0=-1\r\n");
        // Nothing selected: the next opening shows the default map.
        CoordinatePicker& again = fixture->openPicker();
        QCOMPARE(again.catalogue().entries(),
                 (std::vector<std::string>{imagePath("map-360x180.png"), fixture->defaultMap()}));
        // As with Select -1 at the top of the file, the default map is appended and selected at
        // the next opening.
        QCOMPARE(again.mapList()->currentIndex(), 1);
        QCOMPARE(again.geometry().width(), 1440);
    }

    void hotKeyTwiceGivesOneWindow()
    {
        // The main window must be active so that F1 reaches the grid.
        MainWindow& window = fixture->window();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window.grid(), Qt::Key_F1);
        CoordinatePicker* first = fixture->controller().picker();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("坐标选择器"));
        // The picker is a child of the main window but a top-level, non-modal window, so both stay
        // usable.
        QCOMPARE(first->parentWidget(), &fixture->window());
        QVERIFY(first->isWindow());
        QVERIFY(!first->isModal());
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window.grid(), Qt::Key_F1);
        // A second F1 gives the same picker rather than a new one.
        QCOMPARE(fixture->controller().picker(), first);
        first->showMinimized();
        window.action(MenuCommand::CoordinatePicker)->trigger();
        QCOMPARE(fixture->controller().picker(), first);
        // The menu command restores a minimized picker instead of making a second one, and only
        // one picker child exists.
        QVERIFY(!first->isMinimized());
        QCOMPARE(window.findChildren<CoordinatePicker*>().size(), 1);
    }

    void firstLayout()
    {
        fixture->writeMapsIni({imagePath("map-360x180.png")}, "0");
        CoordinatePicker& picker = fixture->openPicker();
        const int hs = picker.statusBar()->height();
        // 580 = 360 canvas + 20 vertical bar + 180 column panel + 20 panel bar; 225 = 25 tool row
        // + 180 canvas + 20 horizontal bar, plus the status bar's own height.
        QCOMPARE(picker.size(), QSize(580, hs + 225));
        const QRect main = fixture->window().frameGeometry();
        const QRect outer = picker.frameGeometry();
        // The picker's frame is centred on the main window's frame, with integer division for odd
        // differences.
        QCOMPARE(outer.left(), main.left() + (main.width() - outer.width()) / 2);
        QCOMPARE(outer.top(), main.top() + (main.height() - outer.height()) / 2);

        // The tool row spans the canvas and its vertical bar, 360 + 20 = 380.
        QCOMPARE(picker.toolRow()->geometry(), QRect(0, 0, 380, 25));
        QCOMPARE(picker.mapList()->geometry(), QRect(40, 0, 200, 25));
        QCOMPARE(picker.addButton()->geometry(), QRect(240, 0, 25, 25));
        QCOMPARE(picker.removeButton()->geometry(), QRect(265, 0, 25, 25));
        QCOMPARE(picker.clearButton()->geometry(), QRect(296, 0, 48, 24));
        QCOMPARE(picker.verticalBar()->geometry(), QRect(360, 25, 20, 180));
        QCOMPARE(picker.horizontalBar()->geometry(), QRect(0, 205, 360, 20));
        QCOMPARE(picker.cornerFiller()->geometry(), QRect(360, 205, 20, 20));
        // The column panel is 1080 tall, far taller than the 225 above the status bar, so it
        // scrolls: 1080 - 225 = 855 is the panel bar's maximum.
        QCOMPARE(picker.columnPanel()->geometry(), QRect(380, 0, 180, 1080));
        QCOMPARE(picker.panelBar()->geometry(), QRect(560, 0, 20, 225));
        QCOMPARE(picker.canvas()->geometry(), QRect(0, 25, 360, 180));
        QCOMPARE(picker.statusBar()->geometry(), QRect(0, 225, 580, hs));
        // A 360x180 map exactly fills the 360x180 canvas, so neither map bar is enabled.
        QVERIFY(!picker.horizontalBar()->isEnabled());
        QVERIFY(!picker.verticalBar()->isEnabled());
        QVERIFY(picker.panelBar()->isEnabled());
        QCOMPARE(picker.panelBar()->maximum(), 855);
        QCOMPARE(picker.panelBar()->singleStep(), 24);
        QCOMPARE(picker.panelBar()->pageStep(), 48);
        QCOMPARE(picker.horizontalBar()->singleStep(), 10);
        QCOMPARE(picker.verticalBar()->pageStep(), 100);
        QCOMPARE(picker.canvas()->cursor().shape(), Qt::CrossCursor);
        // Before any mouse movement, status field 1 already holds a coordinate text and field 2 is
        // empty.
        QCOMPARE(picker.statusText(1), QStringLiteral("90.0N, 100.0E"));
        QCOMPARE(picker.statusText(2), QString());
    }

    // A bigger map scrolls; resizing keeps every part where the layout
    // puts it and the positions within the new maxima.
    void scrollingAndWheel()
    {
        fixture->writeMapsIni({imagePath("map-720x360.png")}, "0");
        CoordinatePicker& picker = fixture->openPicker();
        // Maxima are the map size minus the canvas size: 720 - 360 = 360 and 360 - 180 = 180.
        QCOMPARE(picker.horizontalBar()->maximum(), 360);
        QCOMPARE(picker.verticalBar()->maximum(), 180);
        QVERIFY(picker.horizontalBar()->isEnabled());

        // From the top left corner, not the storm the picker opened on.
        picker.horizontalBar()->setValue(0);
        picker.verticalBar()->setValue(0);
        // Builds a wheel event at local point (5, 5) with only a vertical angle delta, plus the
        // given modifiers, and delivers it synchronously, so values can be checked at once.
        auto wheel = [](QWidget* target, int delta, Qt::KeyboardModifiers keys) {
            QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, keys, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(target, &event);
        };
        wheel(picker.canvas(), -120, Qt::NoModifier);
        // One notch down (-120) moves the view by 10 pixels, and the canvas offset follows the
        // bar.
        QCOMPARE(picker.verticalBar()->value(), 10);
        QCOMPARE(picker.canvas()->scrollOffset(), QPoint(0, 10));
        // Shift turns the wheel sideways (Ctrl zooms).
        wheel(picker.canvas(), -240, Qt::ShiftModifier | Qt::AltModifier);
        // Two notches with Shift move the horizontal bar by 20; Alt held with it does not change
        // that, and the canvas itself does not move.
        QCOMPARE(picker.horizontalBar()->value(), 20);
        QCOMPARE(picker.canvas()->scrollOffset(), QPoint(20, 10));
        QCOMPARE(picker.canvas()->geometry(), QRect(0, 25, 360, 180));
        wheel(picker.canvas(), 119, Qt::NoModifier); // less than a notch
        // A delta below one notch does not move the bar at all.
        QCOMPARE(picker.verticalBar()->value(), 10);
        wheel(picker.canvas(), 360, Qt::NoModifier);
        // Three notches up would go to -20, so the value stops at 0.
        QCOMPARE(picker.verticalBar()->value(), 0);

        wheel(picker.columnPanel()->box(3), -120, Qt::ControlModifier);
        // Over the column panel, even with Ctrl held, one notch scrolls the panel by its single
        // step of 24, and the panel's y is minus the bar value.
        QCOMPARE(picker.panelBar()->value(), 24);
        QCOMPARE(picker.columnPanel()->y(), -24);
        wheel(picker.columnPanel()->label(40), -120 * 100, {});
        // A hundred notches stop at the maximum of 855.
        QCOMPARE(picker.panelBar()->value(), 855);

        picker.horizontalBar()->setValue(300);
        QCOMPARE(picker.canvas()->scrollOffset().x(), 300);
        picker.resize(800, 500);
        const int hs = picker.statusBar()->height();
        // The canvas becomes 800 - 20 - 180 - 20 = 580 wide, so the maximum is 720 - 580 = 140.
        QCOMPARE(picker.horizontalBar()->maximum(), 720 - 800 + 220);
        // The earlier value of 300 exceeds the new maximum and is clamped to 140, and the canvas
        // offset is clamped with it.
        QCOMPARE(picker.horizontalBar()->value(), 140);
        QCOMPARE(picker.canvas()->scrollOffset().x(), 140);
        // 45 is the 25-pixel tool row plus the 20-pixel horizontal bar.
        QCOMPARE(picker.canvas()->geometry(), QRect(0, 25, 580, 500 - 45 - hs));
        // At this height the 360-pixel map is expected to fit, so the vertical bar is disabled.
        QCOMPARE(picker.verticalBar()->isEnabled(), false);
        QCOMPARE(picker.panelBar()->maximum(), 1080 - 500 + hs);
        // The panel had been at 855, above its new maximum, so it is clamped to that maximum and
        // moved up by the same amount; it sits at x = 580 + 20 = 600.
        QCOMPARE(picker.columnPanel()->geometry(), QRect(600, -(1080 - 500 + hs), 180, 1080));
        QCOMPARE(picker.verticalBar()->geometry(), QRect(580, 25, 20, 500 - 25 - hs - 20));
        QCOMPARE(picker.statusBar()->geometry(), QRect(0, 500 - hs, 800, hs));
        // The layout function receives the window size, the status height, the map size and the
        // three scroll values now on the bars, and must agree with the widgets placed by the
        // resize.
        const PickerLayout expected = computePickerLayout(800, 500, hs, 720, 360, {140, 0, 1080 - 500 + hs});
        QCOMPARE(picker.horizontalBar()->geometry(), rectOf(expected.horizontalBar));
        QCOMPARE(picker.cornerFiller()->geometry(), rectOf(expected.cornerFiller));
        QCOMPARE(picker.panelBar()->geometry(), rectOf(expected.panelBar));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PickerCatalogueTest)
#include "picker_catalogue_test.moc"
