// The English interface: chosen from the View menu, kept per user, applied
// at once to the menus, the status bar, the docks, the find bar, the picker
// and every box a command raises; a first start is Chinese whatever the
// locale, and going back gives today's Chinese texts exactly.

#include "columnconfig.h"
#include "columnpanel.h"
#include "coordinatepicker.h"
#include "deckgrid.h"
#include "decktablemodel.h"
#include "errorlistcontroller.h"
#include "errorlistdock.h"
#include "errorlistview.h"
#include "findbar.h"
#include "frozencolumnview.h"
#include "interfacelanguage.h"
#include "pickertestsupport.h"
#include "recentfiles.h"
#include "ruleprofilewords.h"
#include "statusbar.h"
#include "usersettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <map>

using namespace galewright;
using namespace galewright::test;

namespace {

// Row 1 breaks the basin rule, row 3 jumps ten degrees in six hours.
const std::string kDeck = "WPX, 11, 2014072712, , BEST, 0, 120N, 1514E, 35\n"
                          "WP, 11, 2014072718, , BEST, 0, 125N, 1500E, 35\n"
                          "WP, 11, 2014072800, , BEST, 0, 225N, 1500E, 35\n";

bool isCjk(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool hasCjk(const QString& text) { return std::any_of(text.begin(), text.end(), isCjk); }

void settle()
{
    // The language change reaches the widgets as posted events.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void addMenuTexts(const QMenu& menu, const QString& path, QStringList& texts)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        texts << path + action->text();
        if (!action->toolTip().isEmpty() && action->toolTip() != action->text())
            texts << path + action->toolTip();
        if (action->menu())
            addMenuTexts(*action->menu(), path + action->text() + QStringLiteral(" > "), texts);
    }
}

// The access key of a caption: the character after its single "&".
QChar accessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i; // "&&" is a plain ampersand
    }
    return {};
}

// Each menu's captions that share an access key with another of the same
// menu (the menu bar counts as one), as "menu: caption".
QStringList sharedAccessKeys(const QString& menuName, const QList<QAction*>& actions)
{
    QStringList shared;
    std::map<QChar, QString> taken;
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QChar key = accessKey(action->text());
        if (!key.isNull() && !taken.emplace(key, action->text()).second)
            shared << menuName + QStringLiteral(": ") + taken[key] + QStringLiteral(" / ") + action->text();
        if (action->menu())
            shared << sharedAccessKeys(action->text(), action->menu()->actions());
    }
    return shared;
}

// Every caption of the menu bar, in order, with its path.
QStringList menuTexts(const MainWindow& window)
{
    QStringList texts;
    for (QAction* action : window.menuBar()->actions()) {
        texts << action->text();
        if (action->menu())
            addMenuTexts(*action->menu(), action->text() + QStringLiteral(" > "), texts);
    }
    return texts;
}

// What a window shows in words: its title, labels, buttons, choices, tool
// tips and dock titles. Line edits hold the user's (deck) texts.
QStringList widgetTexts(const QWidget& top)
{
    QStringList texts{top.windowTitle()};
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (!widget->toolTip().isEmpty())
            texts << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* choice = qobject_cast<const QComboBox*>(widget)) {
            if (choice->objectName() != QLatin1String("mapList"))
                for (int i = 0; i < choice->count(); ++i)
                    texts << choice->itemText(i);
        } else if (const auto* dock = qobject_cast<const QDockWidget*>(widget))
            texts << dock->windowTitle();
    }
    texts.removeAll(QString());
    return texts;
}

QStringList statusTexts(const StatusBar& bar)
{
    QStringList texts;
    for (int part = 1; part <= bar.partCount(); ++part)
        texts << bar.partText(part);
    return texts;
}

// The grid's column headers with their tool tips: numbers and names.
QStringList headerTexts(const MainWindow& window)
{
    const QAbstractItemModel& model = window.grid().tableModel();
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString()
              << model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
    return texts;
}

// The error list's headers and its worded columns (type, kind, message);
// the cell column holds deck texts.
QStringList listTexts(const MainWindow& window)
{
    const QAbstractItemModel& model = *window.errorList().dock().view().model();
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column : {2, 3, 4})
            texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PickerFixture> fixture;
    std::string deckPath;

    MainWindow& window() const { return fixture->window(); }
    FakeDialogService& dialogs() const { return fixture->dialogs(); }

    void chooseLanguage(MenuCommand command)
    {
        window().action(command)->trigger();
        settle();
    }

    // The same state before every look: the deck as loaded, its error
    // list, the cursor on the first cell, no recent files, no picker.
    void reset()
    {
        fixture->closePicker();
        window().loadDeck(deckPath);
        window().recentFiles().clear();
        window().action(MenuCommand::ErrorList)->trigger();
        window().grid().setCursorCell(1, 1);
        settle();
    }

    // Everything on screen: the menus, the main window with its docks and
    // find bar, both status bars, the error list, the picker.
    QStringList shownTexts()
    {
        reset();
        window().findBar().openFind();
        QStringList texts = menuTexts(window());
        texts << widgetTexts(window()) << statusTexts(window().statusPanel()) << listTexts(window())
              << headerTexts(window());
        CoordinatePicker& picker = fixture->openPicker();
        texts << widgetTexts(picker) << statusTexts(*picker.findChild<StatusBar*>());
        return texts;
    }

    // Runs every command that answers with a box or a file dialog, each
    // answered through the fake service, and gives their words.
    QStringList boxTexts()
    {
        reset();
        dialogs().messages.clear();
        dialogs().fileDialogs.clear();
        MainWindow& w = window();
        const std::filesystem::path folder = fixture->editor->files.path();

        // The check run: a violation (go on), then the summary.
        w.action(MenuCommand::CheckErrors)->trigger();
        // Saving: over another file (replace?), then where nothing can be written.
        writeFile(folder / "other.dat", "x\n");
        dialogs().chosenFiles = {utf8((folder / "other.dat").string()), utf8((folder / "no/such/x.dat").string())};
        w.saveDeck();
        dialogs().answers = {DialogService::Answer::Ok};
        w.saveDeck();
        // Unsaved changes before closing (cancelled).
        w.document().setCellText(2, 2, "12");
        dialogs().answers = {DialogService::Answer::Cancel};
        w.closeDeckCommand();
        w.openDeckCommand();
        // Column widths saved.
        w.action(MenuCommand::SaveColumnWidths)->trigger();
        // A recent file that is gone.
        w.recentFiles().add((folder / "gone.dat").string());
        w.recentFiles().retranslate();
        for (QAction* item : w.findChild<MainMenu*>()->recentFilesMenu().actions())
            if (item->text().endsWith(QStringLiteral("gone.dat")))
                item->trigger();
        // Pasting a character that GBK lacks, and typing one.
        QGuiApplication::clipboard()->setText(QStringLiteral("\U0001F600"));
        w.grid().setCursorCell(2, 2);
        w.action(MenuCommand::Paste)->trigger();
        w.grid().tableModel().setData(w.grid().tableModel().index(1, 2), QStringLiteral("\U0001F600"), Qt::EditRole);
        settle();
        // Track checks with a limit that is no number.
        writeFile(fixture->editor->settings.path() / "Track.set", "[motion]\nSpeed=fast\n");
        w.action(MenuCommand::TrackChecks)->trigger();
        // The picker's boxes: a map that is no image, a map listed twice,
        // removing one, a typed character that GBK lacks.
        CoordinatePicker& picker = fixture->openPicker();
        dialogs().chosenFiles = {utf8(imagePath("text-named.png")), utf8(fixture->defaultMap())};
        picker.addButton()->click();
        picker.addButton()->click();
        dialogs().answers = {DialogService::Answer::Cancel};
        picker.removeButton()->click();
        picker.findChild<ColumnPanel*>()->box(7)->setText(QStringLiteral("\U0001F600"));
        settle();
        // A paste that does not fit, and a typed comma.
        QGuiApplication::clipboard()->setText(QStringLiteral("WP\nWP\nWP"));
        w.grid().setCursorCell(w.grid().rowCount() - 1, 1);
        w.action(MenuCommand::Paste)->trigger();
        w.grid().tableModel().setData(w.grid().tableModel().index(1, 2), QStringLiteral("a,b"), Qt::EditRole);
        settle();
        // The open deck changed by another program before a save (cancelled).
        w.loadDeck(deckPath);
        const std::string original = readFile(deckPath);
        writeFile(deckPath, original + "WP, 11, 2014080100\n");
        dialogs().chosenFiles = {utf8(deckPath)};
        dialogs().answers = {DialogService::Answer::Cancel};
        w.saveDeck();
        writeFile(deckPath, original);
        // A deck cut at a zero byte: the warning, then the question before a
        // save over it (cancelled); a folder that cannot be read as a deck.
        const std::filesystem::path zero = folder / "zero.dat";
        writeFile(zero, std::string("WP, 11, 2014072718\n\0rest\n", 26));
        w.loadDeck(zero.string());
        dialogs().chosenFiles = {utf8(zero.string())};
        dialogs().answers = {DialogService::Answer::Cancel};
        w.saveDeck();
        std::filesystem::create_directories(folder / "folder.dat");
        w.loadDeck((folder / "folder.dat").string());
        settle();

        QStringList texts;
        for (const auto& message : dialogs().messages)
            texts << message.title << message.text;
        for (const auto& dialog : dialogs().fileDialogs)
            texts << dialog.request.title << dialog.request.nameFilters;
        texts.removeAll(QString());
        return texts;
    }

private slots:
    void init()
    {
        userSettings()->clear();
        InterfaceLanguage::apply(Language::Chinese);
        fixture = std::make_unique<PickerFixture>(kDeck);
        for (const char* name : {"Method.en.set", "Atcf.set", "Atcf.en.set"})
            std::filesystem::copy_file(dataDir() / name, fixture->editor->settings.path() / name,
                                       std::filesystem::copy_options::skip_existing);
        fixture->start();
        deckPath = fixture->editor->window->currentDeckPath();
    }
    void cleanup()
    {
        fixture.reset();
        InterfaceLanguage::apply(Language::Chinese);
    }

    void firstStartIsChineseWhateverTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(InterfaceLanguage::stored(), Language::Chinese);
        QVERIFY(window().action(MenuCommand::LanguageChinese)->isChecked());
        QCOMPARE(window().menuBar()->actions().first()->text(), QStringLiteral("&F.文件"));
        QCOMPARE(window().action(MenuCommand::CheckErrors)->text(), QStringLiteral("&C.检查错误"));
    }

    void englishEverywhereThenTheChineseOfToday()
    {
        const QStringList chinese = shownTexts();
        const QStringList chineseMenus = menuTexts(window());
        const QStringList chineseBoxes = boxTexts();
        QVERIFY(chineseMenus.contains(QStringLiteral("&V.视图 > &L.语言 / Language > &C.中文")));
        QVERIFY(chinese.contains(QStringLiteral("错误列表（2）")));
        // Every kind of box was raised: the titles of all of them.
        for (const char* title : {"检查错误", "保存", "Galewright", "保存列宽", "最近打开的文件", "粘贴", "编辑",
                                  "航迹检查", "坐标选择器", "请选择地图文件："})
            QVERIFY2(chineseBoxes.contains(QString::fromUtf8(title)), title);
        QVERIFY(chineseBoxes.contains(QStringLiteral("保存失败！\r\n无法写入“%1”：文件夹不存在。\r\n磁盘上的文件保持原样。")
                                          .arg(QDir::toNativeSeparators(
                                              utf8((fixture->editor->files.path() / "no/such/x.dat").string())))));
        for (const char* text : {"文件已被其他程序修改，是否覆盖？", "保存将丢失载入时未显示的内容，是否继续？"})
            QVERIFY2(chineseBoxes.contains(QString::fromUtf8(text)), text);

        chooseLanguage(MenuCommand::LanguageEnglish);
        QCOMPARE(InterfaceLanguage::stored(), Language::English);
        QVERIFY(window().action(MenuCommand::LanguageEnglish)->isChecked());
        QStringList english = shownTexts();
        const QStringList englishMenus = menuTexts(window());
        english << boxTexts();
        english << QCoreApplication::translate("galewright::QtDialogService", "取消")
                << RuleProfileWords::caption(RuleProfile::atcf());
        for (const QString& text : english)
            if (!text.endsWith(QStringLiteral("C.中文"))) // the language's own name, and its tool tip
                QVERIFY2(!hasCjk(text), qPrintable(text));
        QVERIFY(englishMenus.contains(QStringLiteral("&T.Tools > &C.Check errors")));
        QVERIFY(englishMenus.contains(QStringLiteral("&F.File")));
        QVERIFY(english.contains(QStringLiteral("Error list (2)")));
        // The column texts come from Method.en.set.
        QVERIFY(english.contains(QStringLiteral("Basin: One of AL, CP, EP, IO, LS, SH, SL, WP (capitals), not empty, e.g. WP")));
        // Access keys stay: "&C.检查错误" is "&C.Check errors".
        QCOMPARE(englishMenus.size(), chineseMenus.size());
        for (int i = 0; i < englishMenus.size(); ++i) {
            const QStringList ours = englishMenus[i].split(QStringLiteral(" > "));
            const QStringList theirs = chineseMenus[i].split(QStringLiteral(" > "));
            QCOMPARE(ours.size(), theirs.size());
            for (int level = 0; level < ours.size(); ++level)
                if (theirs[level].contains(QLatin1Char('.')))
                    QCOMPARE(ours[level].section(QLatin1Char('.'), 0, 0), theirs[level].section(QLatin1Char('.'), 0, 0));
        }

        chooseLanguage(MenuCommand::LanguageChinese);
        QCOMPARE(InterfaceLanguage::stored(), Language::Chinese);
        QCOMPARE(shownTexts(), chinese);
        QCOMPARE(menuTexts(window()), chineseMenus);
        QCOMPARE(boxTexts(), chineseBoxes);
    }

    // Within a menu one key picks one item: a key two items share only
    // cycles between them. In both languages, with a recent file listed.
    void accessKeysAreUniqueWithinEachMenu()
    {
        reset();
        window().openDeckFile(deckPath);
        QVERIFY(!window().recentFiles().paths().isEmpty());
        for (const MenuCommand language : {MenuCommand::LanguageChinese, MenuCommand::LanguageEnglish}) {
            chooseLanguage(language);
            const QStringList shared = sharedAccessKeys(QStringLiteral("menu bar"), window().menuBar()->actions());
            QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QLatin1Char('\n'))));
            // The captions name their hot keys; there is no second shortcut
            // column that could say otherwise.
            for (const QAction* action : window().findChildren<QAction*>())
                QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
        }
        chooseLanguage(MenuCommand::LanguageChinese);
    }

    // Each column's header shows its number over its short name in the
    // interface's language, turned off and on from the View menu and kept
    // for the next start. The names take a second line in the header, in
    // the frozen columns' too; the widths stay as Width.set gives them.
    void columnNamesUnderTheNumbers()
    {
        DeckGrid& grid = window().grid();
        const QAbstractItemModel& model = grid.tableModel();
        auto header = [&](int column) { return model.headerData(column - 1, Qt::Horizontal).toString(); };
        auto widthsAsSet = [&] {
            const std::vector<int>& widths = window().columnConfig().columnWidths();
            for (int column = 1; column <= 45; ++column)
                if (grid.tableColumnWidth(column) != widths[std::size_t(column - 1)])
                    return false;
            return true;
        };
        QAction* names = window().action(MenuCommand::ColumnNames);
        QCOMPARE(names->text(), QStringLiteral("&H.列名"));
        QVERIFY(names->isCheckable());
        QVERIFY(names->isChecked());
        QCOMPARE(header(7), QStringLiteral("7\n纬度"));
        QCOMPARE(model.headerData(6, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("纬度"));
        const int twoLines = grid.horizontalHeader()->height();
        QVERIFY(twoLines > DeckGrid::kDefaultRowHeight);
        QCOMPARE(grid.frozenView().horizontalHeader()->height(), twoLines);
        QVERIFY(widthsAsSet());

        chooseLanguage(MenuCommand::LanguageEnglish);
        QCOMPARE(header(7), QStringLiteral("7\nLatitude"));
        QCOMPARE(names->text(), QStringLiteral("&H.Column names"));

        names->trigger();
        QVERIFY(!names->isChecked());
        QCOMPARE(header(7), QStringLiteral("7"));
        QVERIFY(model.headerData(6, Qt::Horizontal, Qt::ToolTipRole).isNull());
        QCOMPARE(grid.horizontalHeader()->height(), DeckGrid::kDefaultRowHeight);
        QCOMPARE(grid.frozenView().horizontalHeader()->height(), DeckGrid::kDefaultRowHeight);
        QVERIFY(widthsAsSet());
        chooseLanguage(MenuCommand::LanguageChinese);
        QCOMPARE(header(7), QStringLiteral("7"));

        // Off at the next start, and on again from there.
        fixture.reset();
        EditorFixture again;
        MainWindow& next = again.start();
        QVERIFY(!next.action(MenuCommand::ColumnNames)->isChecked());
        QCOMPARE(next.grid().tableModel().headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("7"));
        next.action(MenuCommand::ColumnNames)->trigger();
        QCOMPARE(next.grid().tableModel().headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("7\n纬度"));
        QCOMPARE(next.grid().frozenView().horizontalHeader()->height(), next.grid().horizontalHeader()->height());
        QVERIFY(userSettings()->value(QStringLiteral("view/columnNames")).toBool());
    }

    // The English column names are longer than the Chinese ones: each is
    // shown whole, its box beside it, and the first window still gives the
    // map its 360 x 180 pixels.
    void pickerNamesFitInEnglish()
    {
        chooseLanguage(MenuCommand::LanguageEnglish);
        CoordinatePicker& picker = fixture->openPicker();
        const ColumnPanel& panel = *picker.columnPanel();
        int widest = 0;
        for (int column = 1; column <= ColumnPanel::kColumns; ++column) {
            const QLabel& label = *panel.label(column);
            const int needed = label.fontMetrics().horizontalAdvance(label.text());
            widest = std::max(widest, needed);
            QVERIFY2(label.width() >= needed, qPrintable(label.text()));
            QCOMPARE(panel.box(column)->x(), label.width());
        }
        QVERIFY2(widest > ColumnPanel::kLabelWidth, "no English name needs more than 80 pixels");
        QCOMPARE(panel.width(), panel.labelWidth() + ColumnPanel::kBoxWidth);
        QCOMPARE(picker.canvas()->size(), QSize(360, 180));
        QCOMPARE(picker.panelBar()->x(), panel.x() + panel.width());

        // Back in Chinese the column is as narrow as it was.
        chooseLanguage(MenuCommand::LanguageChinese);
        QCOMPARE(panel.labelWidth(), ColumnPanel::kLabelWidth);
        QCOMPARE(picker.panelBar()->x(), panel.x() + panel.width());
    }

    void englishIsKeptForTheNextStart()
    {
        chooseLanguage(MenuCommand::LanguageEnglish);
        fixture.reset();
        InterfaceLanguage::apply(Language::Chinese);
        QCOMPARE(InterfaceLanguage::stored(), Language::English);
        InterfaceLanguage::apply(InterfaceLanguage::stored());
        fixture = std::make_unique<PickerFixture>(kDeck);
        fixture->start();
        QCOMPARE(window().menuBar()->actions().first()->text(), QStringLiteral("&F.File"));
        QVERIFY(window().action(MenuCommand::LanguageEnglish)->isChecked());
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
