/*
 * Builds the menu bar from source captions and gives out each item by its command. The two lambdas
 * create every menu and item with empty text, file the item under its command in actions_, and
 * record its untranslated caption in captions_. retranslate() then words them all: once at the end
 * of construction, and again on each language change. The hot keys are separate QShortcuts on the
 * window that trigger the same actions. ruleProfileMenuPath rebuilds a menu path from the same
 * translated captions.
 */
#include "mainmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace galewright {

namespace {

// Named by ruleProfileMenuPath as well as shown.
const char* const kToolsCaption = QT_TRANSLATE_NOOP("galewright::MainMenu", "&T.工具");
// These two carry the class's qualified name as their context, the one tr() looks them up under.
// At namespace scope, QT_TR_NOOP would have no class to take a context from.
const char* const kRuleProfilesCaption = QT_TRANSLATE_NOOP("galewright::MainMenu", "&R.检查规则");

// "&T.工具" as a sentence names it: "工具".
QString withoutAccessKey(const QString& caption)
{
    // The "&X." form drops its first three characters: "&T.工具" gives "工具". Any other caption only
    // loses its ampersands: "&Tools" gives "Tools". A caption of exactly three characters, such as
    // "&T.", falls to the second rule and gives "T.".
    if (caption.size() > 3 && caption.startsWith(QLatin1Char('&')) && caption.at(2) == QLatin1Char('.'))
        return caption.mid(3);
    return QString(caption).remove(QLatin1Char('&'));
}

} // namespace

MainMenu::MainMenu(QMainWindow& window) : QObject(&window)
{
    QMenuBar* bar = window.menuBar();
    // Each command in MenuCommand gets its item below, so action() returns a non-null pointer for
    // every one once construction ends. The stored caption pointers refer to string literals,
    // which live for the whole run.
    auto add = [this](QMenu* menu, MenuCommand command, const char* caption) {
        QAction* item = menu->addAction(QString());
        actions_[static_cast<std::size_t>(command)] = item;
        captions_.push_back({item, caption});
    };
    auto addMenu = [this](auto* parent, const char* caption) {
        QMenu* menu = parent->addMenu(QString());
        captions_.push_back({menu->menuAction(), caption});
        return menu;
    };

    QMenu* file = addMenu(bar, QT_TR_NOOP("&F.文件"));
    add(file, MenuCommand::OpenDeck, QT_TR_NOOP("&O.打开文件（Ctrl+O）"));
    recentFiles_ = addMenu(file, QT_TR_NOOP("&R.最近打开的文件"));
    add(file, MenuCommand::SaveDeck, QT_TR_NOOP("&S.保存文件（Ctrl+S）"));
    add(file, MenuCommand::NewWindow, QT_TR_NOOP("&N.新建窗口（Ctrl+N）"));
    add(file, MenuCommand::CloseDeck, QT_TR_NOOP("&C.关闭当前文件"));

    QMenu* edit = addMenu(bar, QT_TR_NOOP("&R.编辑"));
    add(edit, MenuCommand::Undo, QT_TR_NOOP("&Z.撤销（Ctrl+Z）"));
    add(edit, MenuCommand::Redo, QT_TR_NOOP("&Y.重做（Ctrl+Y）"));
    QMenu* insert = addMenu(edit, QT_TR_NOOP("&I.插入行"));
    add(insert, MenuCommand::InsertRowAbove, QT_TR_NOOP("&U.当前位置向上"));
    add(insert, MenuCommand::InsertRowBelow, QT_TR_NOOP("&D.当前位置向下（Ins）"));
    add(insert, MenuCommand::AppendRow, QT_TR_NOOP("&E.表格底部"));
    QMenu* remove = addMenu(edit, QT_TR_NOOP("&D.删除"));
    add(remove, MenuCommand::DeleteSelectedRows, QT_TR_NOOP("&S.选中行"));
    add(remove, MenuCommand::ClearSelectedCells, QT_TR_NOOP("&A.清除选中区域的数据（Del）"));
    add(edit, MenuCommand::Copy, QT_TR_NOOP("&C.复制（Ctrl+C）"));
    add(edit, MenuCommand::Paste, QT_TR_NOOP("&V.粘贴（Ctrl+V）"));
    add(edit, MenuCommand::PasteAsNewRows, QT_TR_NOOP("&W.粘贴为新行（Ctrl+Shift+V）"));
    add(edit, MenuCommand::SelectAll, QT_TR_NOOP("&A.全选（Ctrl+A）"));

    QMenu* view = addMenu(bar, QT_TR_NOOP("&V.视图"));
    add(view, MenuCommand::FreezeColumns, QT_TR_NOOP("&F.冻结前六列"));
    action(MenuCommand::FreezeColumns)->setCheckable(true);
    action(MenuCommand::FreezeColumns)->setChecked(true);
    add(view, MenuCommand::ColumnNames, QT_TR_NOOP("&H.列名"));
    action(MenuCommand::ColumnNames)->setCheckable(true);
    action(MenuCommand::ColumnNames)->setChecked(true);
    view->addSeparator();
    add(view, MenuCommand::Find, QT_TR_NOOP("&S.查找（Ctrl+F）"));
    add(view, MenuCommand::FindNext, QT_TR_NOOP("&N.查找下一个（F3）"));
    add(view, MenuCommand::FindPrevious, QT_TR_NOOP("&P.查找上一个（Shift+F3）"));
    add(view, MenuCommand::GoToRow, QT_TR_NOOP("&G.转到行（Ctrl+G）"));
    view->addSeparator();
    // Each language names itself, so that a user who cannot read the one
    // shown still finds the other.
    QMenu* language = addMenu(view, QT_TR_NOOP("&L.语言 / Language"));
    add(language, MenuCommand::LanguageChinese, QT_TR_NOOP("&C.中文"));
    add(language, MenuCommand::LanguageEnglish, QT_TR_NOOP("&E.English"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the other. Neither
    // is checked here; the window checks the current one.
    auto* languages = new QActionGroup(this);
    for (MenuCommand command : {MenuCommand::LanguageChinese, MenuCommand::LanguageEnglish}) {
        action(command)->setCheckable(true);
        languages->addAction(action(command));
    }

    QMenu* tools = addMenu(bar, kToolsCaption);
    add(tools, MenuCommand::CoordinatePicker, QT_TR_NOOP("&P.坐标选择器（F1）"));
    add(tools, MenuCommand::CheckErrors, QT_TR_NOOP("&C.检查错误"));
    ruleProfiles_ = addMenu(tools, kRuleProfilesCaption);
    add(tools, MenuCommand::ErrorList, QT_TR_NOOP("&L.错误列表"));
    add(tools, MenuCommand::TrackChecks, QT_TR_NOOP("&T.航迹检查"));
    add(tools, MenuCommand::VerifyAids, QT_TR_NOOP("&V.检验预报"));
    tools->addSeparator();
    add(tools, MenuCommand::SaveColumnWidths, QT_TR_NOOP("&S.保存列宽"));
    // This must come after the last add or addMenu: an item recorded later would keep its empty
    // text until the next language change.
    retranslate();

    const std::pair<QKeySequence, MenuCommand> hotKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), MenuCommand::OpenDeck},
        {QKeySequence(Qt::CTRL | Qt::Key_S), MenuCommand::SaveDeck},
        {QKeySequence(Qt::CTRL | Qt::Key_N), MenuCommand::NewWindow},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), MenuCommand::Undo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), MenuCommand::Redo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), MenuCommand::Redo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), MenuCommand::PasteAsNewRows},
        {QKeySequence(Qt::Key_Insert), MenuCommand::InsertRowBelow},
        {QKeySequence(Qt::Key_F1), MenuCommand::CoordinatePicker},
        {QKeySequence(Qt::CTRL | Qt::Key_F), MenuCommand::Find},
        {QKeySequence(Qt::Key_F3), MenuCommand::FindNext},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), MenuCommand::FindPrevious},
        {QKeySequence(Qt::CTRL | Qt::Key_G), MenuCommand::GoToRow},
    };
    for (const auto& [keys, command] : hotKeys) {
        // Bound to the window, not to the items, so a key works even where the menu has no focus.
        // Ctrl+Y and Ctrl+Shift+Z both reach Redo.
        auto* shortcut = new QShortcut(keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QAction* target = action(command);
        connect(shortcut, &QShortcut::activated, target, &QAction::trigger);
    }
}

QString MainMenu::ruleProfileMenuPath()
{
    // Translated at call time, so the path follows the current language. In Chinese this gives "工具
    // → 检查规则".
    return withoutAccessKey(tr(kToolsCaption)) + QStringLiteral(" → ") + withoutAccessKey(tr(kRuleProfilesCaption));
}

void MainMenu::retranslate()
{
    // When Chinese is applied, no program translator is installed, and tr returns the source
    // caption itself.
    for (const auto& [item, caption] : captions_)
        item->setText(tr(caption));
}

} // namespace galewright
