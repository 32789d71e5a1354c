#include "deckrecovery.h"

#include <QCoreApplication>

#include "bytechecksum.h"
#include "deckdocument.h"
#include "dialogservice.h"
#include "pathtext.h"
#include "recoveryjournal.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <QWidget>

namespace galewright {

namespace {

const QString kTitle = QStringLiteral("Galewright");

std::optional<std::string> readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}


} // namespace

DeckRecovery::DeckRecovery(QWidget& window, DeckDocument& document, DialogService& dialogs, Restore restore,
                           QString folder)
    : window_(window), document_(document), dialogs_(dialogs), restore_(std::move(restore)),
      store_(std::move(folder)), writer_([this] {
          const int now = generation_.load();
          QMetaObject::invokeMethod(this, [this, now] { restartFromSnapshot(now); }, Qt::QueuedConnection);
      })
{
    connect(&document_, &DeckDocument::rowsInserted, this, [this](int first, int count) {
        record([&](std::string& out) {
            // New rows are empty; rows with cells are a deletion undone,
            // the newest one of that place and size still out.
            bool empty = true;
            for (int row = first; empty && row < first + count; ++row)
                empty = document_.table().lastFilledColumn(row) == 0;
            for (std::size_t back = 0; !empty && back < removals_.size(); ++back) {
                const auto at = removals_.end() - 1 - static_cast<std::ptrdiff_t>(back);
                if (*at == std::pair{first, count}) {
                    removals_.erase(at);
                    RecoveryJournal::appendPutBack(out, first, back);
                    return;
                }
            }
            RecoveryJournal::appendInserted(out, document_.table(), first, count);
        });
    });
    // Only rows with cells can come back from an undo (undoing an insert
    // takes out empty rows, which no undo puts back with cells).
    connect(&document_, &DeckDocument::rowsAboutToBeRemoved, this, [this](int first, int last) {
        removingCells_ = false;
        for (int row = first; !removingCells_ && row <= last; ++row)
            removingCells_ = document_.table().lastFilledColumn(row) > 0;
    });
    connect(&document_, &DeckDocument::rowsRemoved, this, [this](int first, int last) {
        record([&](std::string& out) {
            if (removingCells_)
                removals_.emplace_back(first, last - first + 1);
            RecoveryJournal::appendRemoved(out, first, last);
        });
    });
    connect(&document_, &DeckDocument::cellsChanged, this, [this](const CellRange& range) {
        // The header numbers are not the deck's.
        const int first = std::max(range.firstRow, 1);
        const int last = std::min(range.lastRow, document_.rowCount() - 1);
        if (range.lastColumn < 1 || first > last)
            return;
        record([&](std::string& out) { RecoveryJournal::appendRows(out, document_.table(), first, last); });
    });
    connect(&document_, &DeckDocument::modifiedChanged, this, [this](bool modified) {
        // Undone back to what the file holds: nothing to recover.
        if (!modified)
            dropJournal();
    });
}

DeckRecovery::~DeckRecovery()
{
    writer_.waitIdle();
    store_.close();
}

void DeckRecovery::finishCopying() { writer_.waitIdle(); }

void DeckRecovery::dropJournal()
{
    ++generation_;
    journalStarted_ = false;
    removals_.clear();
    writer_.post(RecoveryWriter::Remove{{store_.journalPath(), store_.basePath()}});
}

void DeckRecovery::startFrom(const std::string& path, const DiskState& disk)
{
    dropJournal();
    deckPath_ = path;
    base_ = disk;
    differences_.clear();
    needsSnapshot_ = false;
    store_.setOpenDeck(path);
}

void DeckRecovery::deckLoaded(const std::string& path, const DiskState& disk)
{
    startFrom(path, disk);
    if (store_.openElsewhere(path))
        dialogs_.showMessage(&window_, QCoreApplication::translate("galewright::DeckRecovery", "“%1”已在另一个 Galewright 窗口中打开。").arg(pathText(path)),
                             kTitle, DialogService::Icon::Information, DialogService::Buttons::Ok);
    offer(&path);
}

void DeckRecovery::deckSaved(const std::string& path, const DiskState& disk)
{
    startFrom(path, disk);
    // The file reads back as the table, but for what the writer cannot
    // carry: those records come first in the next journal.
    needsSnapshot_ = !RecoveryJournal::appendWrittenDifferences(differences_, document_.table());
}

void DeckRecovery::deckClosed() { startFrom({}, DiskState()); }

void DeckRecovery::record(const std::function<void(std::string&)>& encode)
{
    if (!recording_)
        return;
    const auto started = std::chrono::steady_clock::now();
    bool snapshotHoldsIt = false;
    if (!journalStarted_) {
        startJournal();
        snapshotHoldsIt = needsSnapshot_;
    }
    if (!snapshotHoldsIt) {
        std::string bytes;
        encode(bytes);
        writer_.post(RecoveryWriter::Append{std::move(bytes)});
    }
    longestPause_ = std::max(longestPause_,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

std::string DeckRecovery::snapshot() const
{
    std::string journal = RecoveryJournal::begin({deckPath_, false, 0, 0});
    if (document_.rowCount() > 1)
        RecoveryJournal::appendInserted(journal, document_.table(), 1, document_.rowCount() - 1);
    return journal;
}

void DeckRecovery::startJournal()
{
    journalStarted_ = true;
    if (needsSnapshot_) {
        writer_.post(RecoveryWriter::Start{store_.journalPath(), snapshot()});
        return;
    }
    // The bytes the table came from are copied now, before the deck on
    // disk moves on (an a-deck grows); the copy is checked against the
    // checksum taken when they were read.
    if (!base_.known()) {
        writer_.post(RecoveryWriter::Start{store_.journalPath(),
                                           RecoveryJournal::begin({deckPath_, false, 0, 0}) + differences_});
        return;
    }
    writer_.post(RecoveryWriter::StartFromCopy{
        deckPath_, base_.size(), base_.checksum(), store_.basePath(), store_.journalPath(),
        RecoveryJournal::begin({deckPath_, true, base_.size(), base_.checksum()}) + differences_});
}

void DeckRecovery::restartFromSnapshot(int generation)
{
    // The file changed before its copy was made: the table itself is what
    // the journal starts from (slower, and only then).
    if (generation != generation_ || !journalStarted_)
        return;
    needsSnapshot_ = true;
    writer_.post(RecoveryWriter::Start{store_.journalPath(), snapshot()});
}

void DeckRecovery::offerLeftovers()
{
    if (!document_.isModified())
        offer(nullptr);
}

bool DeckRecovery::offer(const std::string* path)
{
    for (const auto& leftover : store_.leftovers()) {
        if (path ? leftover.deckPath != *path : postponed_.contains(leftover.session))
            continue;
        if (leftover.damaged) {
            reportDamaged(leftover);
            continue;
        }
        const auto answer =
            dialogs_.showMessage(&window_, QCoreApplication::translate("galewright::DeckRecovery", "发现上次未保存的修改，是否恢复？"), kTitle,
                                 DialogService::Icon::Question, DialogService::Buttons::RecoverDiscard);
        if (answer == DialogService::Answer::Recover)
            return recover(leftover);
        if (answer != DialogService::Answer::Discard) {
            postponed_.insert(leftover.session);
            return false;
        }
        for (const QString& file : store_.sessionFiles(leftover.session))
            QFile::remove(file);
    }
    return false;
}

void DeckRecovery::reportDamaged(const RecoveryStore::Leftover& leftover)
{
    const QString folder = store_.setAside(leftover.session);
    const QString what =
        leftover.deckPath.empty()
            ? QCoreApplication::translate("galewright::DeckRecovery", "上次未保存的修改无法恢复：恢复文件已损坏。")
            : QCoreApplication::translate("galewright::DeckRecovery", "“%1”上次未保存的修改无法恢复：恢复文件已损坏。")
                  .arg(pathText(leftover.deckPath));
    const QString text =
        what + QStringLiteral("\r\n") +
        QCoreApplication::translate("galewright::DeckRecovery",
                                    "它的文件保留在“%1”中（名称以“%2”开头）。\r\n是否删除这些文件？")
            .arg(QDir::toNativeSeparators(folder), leftover.session);
    // Kept (or the box closed without an answer), the files stay where they
    // are now: in the folder for damaged ones, or, where they could not be
    // moved, here to be reported again at the next start.
    if (dialogs_.showMessage(&window_, text, kTitle, DialogService::Icon::Warning,
                             DialogService::Buttons::OkCancel) == DialogService::Answer::Ok)
        store_.removeSession(leftover.session, folder);
    else
        postponed_.insert(leftover.session);
}

bool DeckRecovery::recover(const RecoveryStore::Leftover& leftover)
{
    const QString journalPath = store_.filePath(leftover.session, QStringLiteral("journal"));
    const QString basePath = store_.filePath(leftover.session, QStringLiteral("base"));
    const auto journal = readAll(journalPath);
    const auto header = journal ? RecoveryJournal::readHeader(*journal) : std::nullopt;
    std::optional<std::string> base = std::string();
    if (header && header->hasBase) {
        base = readAll(basePath);
        if (base && (base->size() != header->baseSize || byteChecksum(*base) != header->baseChecksum))
            base.reset();
    }
    if (!header || !base) {
        reportDamaged({leftover.session, header ? header->deckPath : leftover.deckPath, true});
        return false;
    }
    const DiskState disk = header->hasBase ? DiskState::unstamped(header->baseSize, header->baseChecksum) : DiskState();
    recording_ = false;
    restore_(header->deckPath, disk, [&] {
        document_.loadText(*base);
        RecoveryJournal::replay(*journal, document_);
    });
    recording_ = true;
    // The left files become this window's: its journal goes on from them.
    startFrom(header->deckPath, disk);
    // Without a base the table itself starts any later journal.
    needsSnapshot_ = !header->hasBase;
    writer_.post(RecoveryWriter::Rename{basePath, store_.basePath()});
    writer_.post(RecoveryWriter::Rename{journalPath, store_.journalPath()});
    writer_.post(RecoveryWriter::Remove{store_.sessionFiles(leftover.session)});
    journalStarted_ = true;
    return true;
}

} // namespace galewright
