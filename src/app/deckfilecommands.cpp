/*
 * Carries the window's deck file commands: open, reload, save and close, each working through the
 * document, the grid and the dialog service. loadDeck is the shared path for open and reload. It
 * records the deck path, the name the file dialogs propose, and a disk state that later tells
 * whether another program changed the file. saveDeck asks for a name through a loop of
 * confirmations, then formats the table and writes it whole. Open, reload and close first call
 * settleUnsavedChanges.
 */
#include "deckfilecommands.h"

#include <QCoreApplication>

#include "bytechecksum.h"
#include "columnconfig.h"
#include "deckdocument.h"
#include "deckgrid.h"
#include "deckloadmessages.h"
#include "deckwriter.h"
#include "gridpresenter.h"
#include "pathtext.h"
#include "replacementfile.h"
#include "savefailuremessages.h"
#include "wholefile.h"

#include <QWidget>

#include <algorithm>

namespace galewright {

namespace {

const QString kCaption = QStringLiteral("Galewright");

} // namespace

QString DeckFileCommands::deckFilter() { return tr("ATCF decks文件（*.dat;*.txt;*.fst;*.com） (*.dat *.txt *.fst *.com)"); }
QString DeckFileCommands::allFilesFilter() { return tr("所有文件 (*)"); }
const QString DeckFileCommands::kDefaultSuffix = QStringLiteral("dat");

DeckFileCommands::DeckFileCommands(QWidget& window, DeckDocument& document, DeckGrid& grid,
                                   GridPresenter& presenter, const ColumnConfig& config, DialogService& dialogs)
    : window_(window), document_(document), grid_(grid), presenter_(presenter), config_(config), dialogs_(dialogs)
{
}

// Qt shows the window's modified marker at "[*]". The loading prefix set here is replaced by the
// second step of loadDeck.
void DeckFileCommands::setCaption(const std::string& path, bool loading)
{
    window_.setWindowTitle((loading ? tr("(正在载入 ..) ") : QString()) + pathText(path) +
                           QStringLiteral("[*] - ") + kCaption);
}

DialogService::FileRequest DeckFileCommands::fileRequest() const
{
    // Proposes the last name loaded or saved, offers the deck filter first, and gives "dat" as the
    // default suffix.
    return {pathText(fileDialogName_), {deckFilter(), allFilesFilter()}, kDefaultSuffix};
}

void DeckFileCommands::loadDeck(const std::string& relativePath)
{
    // The caption, the save proposal and the written file must all name the
    // file that was read, whatever the working folder is by then.
    const std::string path = absolutePath(relativePath);
    const QString oldCaption = window_.windowTitle();
    DeckLoadResult result;
    // The first step reads the file into the document; the second sets paths, cursor and caption
    // from the result.
    presenter_.runBulkChange(
        [&] {
            setCaption(path, true);
            const qint64 before = DiskState::modifiedTime(path);
            result = document_.loadFile(path);
            // A missing file still becomes the deck path, with an empty disk state. Any other
            // failure leaves the earlier disk state as it was.
            if (result.file.ok() || result.file.fault == FileFault::kNotFound)
                disk_ = result.file.ok() ? DiskState::of(path, result.byteCount, result.checksum, before) : DiskState();
        },
        [&] {
            // A file that exists but cannot be read changed nothing.
            if (!result.file.ok() && result.file.fault != FileFault::kNotFound) {
                window_.setWindowTitle(oldCaption);
                return;
            }
            currentDeckPath_ = path;
            fileDialogName_ = path;
            // Remembered so that confirmPartialSave warns before the first save over a file the
            // table does not fully hold.
            partlyLoadedPath_ = result.holdsEverything() ? std::string() : path;
            // Row 0 is the header, so the cursor moves only when at least one data row came in.
            if (grid_.rowCount() > 1) {
                grid_.setCursorCell(1, 1);
                grid_.selectCells(1, 1);
            }
            setCaption(path);
        });
    if (!result.file.ok() && result.file.fault != FileFault::kNotFound)
        dialogs_.showMessage(&window_, DeckLoadMessages::unreadable(path, result.file), QCoreApplication::translate("galewright::DeckFileCommands", "打开文件"),
                             DialogService::Icon::Error, DialogService::Buttons::Ok);
    else if (!result.holdsEverything())
        dialogs_.showMessage(&window_, DeckLoadMessages::notShown(path, result), QCoreApplication::translate("galewright::DeckFileCommands", "打开文件"),
                             DialogService::Icon::Warning, DialogService::Buttons::Ok);
    // Only an unreadable existing file skips the load callbacks; a missing file still counts as
    // opened.
    if (!result.file.ok() && result.file.fault != FileFault::kNotFound)
        return;
    if (loaded_)
        loaded_(path);
    if (listener_.loaded)
        listener_.loaded(path);
}

// Path and disk state are set before rebuild runs. An empty path gives an untitled caption and
// keeps the dialog's last name.
void DeckFileCommands::restoreDeck(const std::string& path, const DiskState& disk,
                                   const std::function<void()>& rebuild)
{
    presenter_.runBulkChange(
        [&] {
            currentDeckPath_ = path;
            if (!path.empty())
                fileDialogName_ = path;
            disk_ = disk;
            rebuild();
        },
        [&] {
            if (grid_.rowCount() > 1) {
                grid_.setCursorCell(1, 1);
                grid_.selectCells(1, 1);
            }
            if (path.empty())
                window_.setWindowTitle(kCaption + QStringLiteral("[*]"));
            else
                setCaption(path);
        });
}

void DeckFileCommands::reloadDeck()
{
    // An untitled deck has nothing to reload. Unsaved edits are settled first because the reload
    // replaces the table.
    if (currentDeckPath_.empty() || !settleUnsavedChanges())
        return;
    const int row = grid_.cursorRow();
    const int column = grid_.cursorColumn();
    loadDeck(currentDeckPath_);
    const int lastRow = grid_.rowCount() - 1;
    // The old row is cut to the new last row: a cursor on row 40, reloaded into 25 data rows,
    // lands on row 25. A cursor that was on the header stays where loadDeck put it.
    if (row >= 1 && lastRow >= 1 && column >= 1) {
        const int kept = std::min(row, lastRow);
        grid_.setCursorCell(kept, column);
        grid_.selectCells(kept, column);
    }
}

bool DeckFileCommands::confirmReplace(const std::string& path)
{
    // The current deck's own path and a path with no file need no question.
    if (path == currentDeckPath_ || !pathExists(path))
        return true;
    const auto answer = dialogs_.showMessage(&window_, tr("“%1”已存在，是否替换？").arg(pathText(path)),
                                             tr("保存"), DialogService::Icon::Question,
                                             DialogService::Buttons::OkCancel);
    return answer == DialogService::Answer::Ok;
}

DeckFileCommands::ChangedFileAnswer DeckFileCommands::confirmOverwriteChanged(const std::string& path)
{
    // A deleted file is simply written anew; a changed one holds lines
    // this table never showed.
    if (path != currentDeckPath_ || disk_.compareWith(path) != DiskState::Comparison::Changed)
        return ChangedFileAnswer::Write;
    // Overwrite writes, Save As asks for another name, and any other answer, cancel included,
    // stops the save.
    switch (dialogs_.showMessage(&window_, QCoreApplication::translate("galewright::DeckFileCommands", "文件已被其他程序修改，是否覆盖？"), QCoreApplication::translate("galewright::DeckFileCommands", "保存"),
                                 DialogService::Icon::Warning, DialogService::Buttons::OverwriteSaveAsCancel)) {
    case DialogService::Answer::Overwrite:
        return ChangedFileAnswer::Write;
    case DialogService::Answer::SaveAs:
        return ChangedFileAnswer::ChooseAgain;
    default:
        return ChangedFileAnswer::Stop;
    }
}

bool DeckFileCommands::confirmPartialSave(const std::string& path)
{
    // The file holds more than the table: writing the table over it cuts
    // what was never shown. Asked once, before the first such save.
    if (path != partlyLoadedPath_)
        return true;
    const auto answer = dialogs_.showMessage(&window_, DeckLoadMessages::saveLosesText(), QCoreApplication::translate("galewright::DeckFileCommands", "保存"),
                                             DialogService::Icon::Warning, DialogService::Buttons::SaveCancel);
    return answer == DialogService::Answer::Save;
}

bool DeckFileCommands::saveDeck()
{
    grid_.finishEditing();
    std::string path;
    // Loops until a name passes every question. An unreachable name or Save As asks again; a
    // refusal or cancel returns false without writing.
    for (;;) {
        const auto chosen = dialogs_.saveFileName(&window_, fileRequest());
        if (!chosen)
            return false;
        const std::optional<std::string> bytes = pathBytes(*chosen);
        if (!bytes) {
            dialogs_.showMessage(&window_, unreachablePathMessage(*chosen), tr("保存"), DialogService::Icon::Warning,
                                 DialogService::Buttons::Ok);
            continue;
        }
        // Made absolute so comparisons with currentDeckPath_ and partlyLoadedPath_ hold whatever
        // the working folder is.
        path = absolutePath(*bytes);
        if (!confirmReplace(path) || !confirmPartialSave(path))
            return false;
        const ChangedFileAnswer answer = confirmOverwriteChanged(path);
        if (answer == ChangedFileAnswer::Stop)
            return false;
        if (answer == ChangedFileAnswer::Write)
            break;
    }
    fileDialogName_ = path;
    if (listener_.writing)
        listener_.writing();
    const std::optional<std::string> bytes = formatDeck(document_.table(), config_);
    // When formatDeck gives no text, this is reported as a too-large failure through the same
    // message as a failed write.
    const FileStatus written = bytes ? writeWholeFile(path, *bytes) : FileStatus{FileFault::kTooLarge, 0};
    if (written.ok()) {
        // Built from the bytes just written, so a later confirmOverwriteChanged compares the file
        // with what this save put there; -1 stands in the time's place.
        disk_ = DiskState::of(path, bytes->size(), byteChecksum(*bytes), -1);
        currentDeckPath_ = path;
        if (path == partlyLoadedPath_)
            partlyLoadedPath_.clear();
        document_.markSaved();
        if (listener_.saved)
            listener_.saved(path);
        // A save that was killed left its temporary file beside the deck.
        ReplacementFile::removeLeftovers(path);
        setCaption(currentDeckPath_);
        return true;
    }
    dialogs_.showMessage(&window_, SaveFailureMessages::deckNotSaved(path, written), tr("保存"),
                         DialogService::Icon::Error, DialogService::Buttons::Ok);
    return false;
}

bool DeckFileCommands::settleUnsavedChanges()
{
    grid_.finishEditing();
    // An unmodified deck needs no question. Save returns saveDeck's result, so cancelling its
    // dialog also cancels the command that asked.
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
    // A path given by the caller is loaded without a dialog or a pathBytes check.
    if (path) {
        chosenPath = *path;
    } else {
        const auto chosen = dialogs_.openFileName(&window_, fileRequest());
        if (!chosen)
            return;
        const std::optional<std::string> bytes = pathBytes(*chosen);
        if (!bytes) {
            dialogs_.showMessage(&window_, unreachablePathMessage(*chosen), kCaption, DialogService::Icon::Warning,
                                 DialogService::Buttons::Ok);
            return;
        }
        chosenPath = *bytes;
    }
    loadDeck(chosenPath);
}

void DeckFileCommands::closeDeckCommand()
{
    if (!settleUnsavedChanges())
        return;
    // The dialog keeps its file name, so the next save proposes the closed
    // file's path.
    document_.closeDeck();
    // With the path cleared, a later save onto the old file asks before replacing it, as for any
    // other existing file.
    currentDeckPath_.clear();
    disk_ = DiskState();
    if (listener_.closed)
        listener_.closed();
    // No partial-save warning is left pending for the closed file.
    partlyLoadedPath_.clear();
    window_.setWindowTitle(kCaption + QStringLiteral("[*]"));
}

} // namespace galewright
