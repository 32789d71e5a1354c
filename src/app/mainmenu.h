#pragma once

#include <QObject>

#include <array>
#include <utility>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace galewright {

// Every item of the main window's menu bar. The commands connect to
// action(...)->triggered; an item whose command is not there yet does
// nothing when chosen.
enum class MenuCommand {
    OpenDeck,
    SaveDeck,
    NewWindow,
    CloseDeck,
    Undo,
    Redo,
    InsertRowAbove,
    InsertRowBelow,
    AppendRow,
    DeleteSelectedRows,
    ClearSelectedCells,
    Copy,
    Paste,
    PasteAsNewRows,
    SelectAll,
    CoordinatePicker,
    CheckErrors,
    SaveColumnWidths,
    FreezeColumns,
    ColumnNames,
    Find,
    FindNext,
    FindPrevious,
    GoToRow,
    ErrorList,
    TrackChecks,
    VerifyAids,
    LanguageChinese,
    LanguageEnglish,
};
inline constexpr int kMenuCommandCount = static_cast<int>(MenuCommand::LanguageEnglish) + 1;

// Builds the menu bar with its captions and access keys, and binds the hot
// keys to the window (not to the menu items, whose captions already name
// their keys): Ctrl+O, Ctrl+S, Ctrl+N, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z,
// Ctrl+Shift+V, Ins (without modifiers, so Ctrl+Ins and Shift+Ins still reach
// the grid), F1, and the find keys Ctrl+F, F3, Shift+F3 and Ctrl+G. An open
// cell editor keeps Ctrl+Z and Ctrl+Y for its own text.
//
// Captions are kept as their source texts and worded again by
// retranslate() when the language changes; access keys and hot keys are
// the same in every language.
class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QMainWindow& window);

    QAction* action(MenuCommand command) const { return actions_[static_cast<std::size_t>(command)]; }
    // The File menu's "&R.最近打开的文件", filled by RecentFiles.
    QMenu& recentFilesMenu() const { return *recentFiles_; }
    // The Tools submenu of the check's rule profiles, filled by its owner.
    QMenu& ruleProfileMenu() const { return *ruleProfiles_; }

    void retranslate();

    // How a user goes through the menu bar to the rule profiles' items, in
    // the current language and without access keys: "工具 → 检查规则".
    static QString ruleProfileMenuPath();

private:
    std::array<QAction*, kMenuCommandCount> actions_{};
    std::vector<std::pair<QAction*, const char*>> captions_;
    QMenu* recentFiles_ = nullptr;
    QMenu* ruleProfiles_ = nullptr;
};

} // namespace galewright
