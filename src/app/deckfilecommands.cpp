#include "deckfilecommands.h"

#include "columnconfig.h"
#include "deckdocument.h"
#include "deckgrid.h"
#include "deckwriter.h"
#include "gridpresenter.h"
#include "wholefile.h"

#include <QFile>
#include <QWidget>

#include <filesystem>
#include <system_error>

namespace galewright {

namespace {

const QString kCaption = QStringLiteral("Galewright");

QString pathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The caption, the save proposal and the written file must all name the
// file that was read, whatever the working folder is by then.
std::string absolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// A save that was killed leaves its temporary file beside the target
// (".NAME.saving-XXXXXX", see writeWholeFile); the next save of that target
// removes it.
void removeLeftoverTemporaries(const std::string& target)
{
    const std::filesystem::path path(target);
    const std::string prefix = "." + path.filename().string() + ".saving-";
    constexpr std::size_t kUniqueLength = 6;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == prefix.size() + kUniqueLength && name.starts_with(prefix) && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

} // namespace

QString DeckFileCommands::deckFilter() { return tr("ATCF decks文件（*.dat;*.txt;*.fst;*.com） (*.dat *.txt *.fst *.com)"); }
QString DeckFileCommands::allFilesFilter() { return tr("所有文件 (*)"); }
const QString DeckFileCommands::kDefaultSuffix = QStringLiteral("dat");

DeckFileCommands::DeckFileCommands(QWidget& window, DeckDocument& document, DeckGrid& grid,
                                   GridPresenter& presenter, const ColumnConfig& config, DialogService& dialogs)
    : window_(window), document_(document), grid_(grid), presenter_(presenter), config_(config), dialogs_(dialogs)
{
}

void DeckFileCommands::setCaption(const std::string& path, bool loading)
{
    window_.setWindowTitle((loading ? tr("(正在载入 ..) ") : QString()) + pathText(path) +
                           QStringLiteral("[*] - ") + kCaption);
}

DialogService::FileRequest DeckFileCommands::fileRequest() const
{
    return {pathText(fileDialogName_), {deckFilter(), allFilesFilter()}, kDefaultSuffix};
}

void DeckFileCommands::loadDeck(const std::string& relativePath)
{
    const std::string path = absolutePath(relativePath);
    presenter_.runBulkChange(
        [&] {
            setCaption(path, true);
            currentDeckPath_ = path;
            fileDialogName_ = path;
            document_.loadFile(path);
        },
        [&] {
            if (grid_.rowCount() > 1) {
                grid_.setCursorCell(1, 1);
                grid_.selectCells(1, 1);
            }
            setCaption(path);
        });
    if (loaded_)
        loaded_(path);
}

bool DeckFileCommands::confirmReplace(const std::string& path)
{
    std::error_code error;
    if (path == currentDeckPath_ || !std::filesystem::exists(path, error))
        return true;
    const auto answer = dialogs_.showMessage(&window_, tr("“%1”已存在，是否替换？").arg(pathText(path)),
                                             tr("保存"), DialogService::Icon::Question,
                                             DialogService::Buttons::OkCancel);
    return answer == DialogService::Answer::Ok;
}

bool DeckFileCommands::saveDeck()
{
    grid_.finishEditing();
    const auto chosen = dialogs_.saveFileName(&window_, fileRequest());
    if (!chosen)
        return false;
    const std::string path = absolutePath(QFile::encodeName(*chosen).toStdString());
    if (!confirmReplace(path))
        return false;
    fileDialogName_ = path;
    if (writeDeck(path, document_.table(), config_)) {
        currentDeckPath_ = path;
        document_.markSaved();
        removeLeftoverTemporaries(path);
        setCaption(currentDeckPath_);
        return true;
    }
    dialogs_.showMessage(&window_, tr("保存失败！"), tr("保存"), DialogService::Icon::Error,
                         DialogService::Buttons::Ok);
    return false;
}

bool DeckFileCommands::settleUnsavedChanges()
{
    grid_.finishEditing();
    if (!document_.isModified())
        return true;
    switch (dialogs_.showMessage(&window_, tr("文件已修改，是否保存？"), kCaption,
                                 DialogService::Icon::Question, DialogService::Buttons::SaveDiscardCancel)) {
    case DialogService::Answer::Save:
        return saveDeck();
    case DialogService::Answer::Discard:
        return true;
    default:
        return false;
    }
}

void DeckFileCommands::openDeckCommand(const std::optional<std::string>& path)
{
    if (!settleUnsavedChanges())
        return;
    std::string chosenPath;
    if (path) {
        chosenPath = *path;
    } else {
        const auto chosen = dialogs_.openFileName(&window_, fileRequest());
        if (!chosen)
            return;
        chosenPath = QFile::encodeName(*chosen).toStdString();
    }
    fileDialogName_ = chosenPath;
    loadDeck(fileDialogName_);
}

void DeckFileCommands::closeDeckCommand()
{
    if (!settleUnsavedChanges())
        return;
    // The dialog keeps its file name, so the next save proposes the closed
    // file's path.
    document_.closeDeck();
    currentDeckPath_.clear();
    window_.setWindowTitle(kCaption + QStringLiteral("[*]"));
}

} // namespace galewright
