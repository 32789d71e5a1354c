#include "deckfilewatcher.h"

#include "pathtext.h"

#include <QFileInfo>

#include <utility>

namespace galewright {

namespace {

// Writers append in pieces and a rename leaves the name free for a moment:
// look once things have settled.
constexpr int kSettleMilliseconds = 150;


} // namespace

DeckFileWatcher::DeckFileWatcher(std::function<DiskState::Comparison(const std::string&)> compare, QObject* parent)
    : QObject(parent), compare_(std::move(compare))
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &DeckFileWatcher::check);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DeckFileWatcher::scheduleCheck);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DeckFileWatcher::scheduleCheck);
}

void DeckFileWatcher::follow(const std::string& path)
{
    stop();
    path_ = path;
    reported_ = {};
    const QFileInfo info(pathText(path));
    watcher_.addPath(info.absolutePath());
    if (info.exists())
        watcher_.addPath(info.absoluteFilePath());
    // What the editor read is what it reports against: the state found now
    // is not news, unless the file no longer holds what the editor read.
    reported_ = {info.exists(), info.exists() ? info.size() : -1, DiskState::modifiedTime(path)};
    confirm_ = true;
    settle_.start();
}

void DeckFileWatcher::stop()
{
    settle_.stop();
    path_.clear();
    const QStringList followed = watcher_.files() + watcher_.directories();
    if (!followed.isEmpty())
        watcher_.removePaths(followed);
}

void DeckFileWatcher::scheduleCheck()
{
    if (!path_.empty())
        settle_.start();
}

void DeckFileWatcher::check()
{
    if (path_.empty())
        return;
    QFileInfo info(pathText(path_));
    info.setCaching(false);
    if (info.exists() && !watcher_.files().contains(info.absoluteFilePath()))
        watcher_.addPath(info.absoluteFilePath());
    const Stamp now{info.exists(), info.exists() ? info.size() : -1, DiskState::modifiedTime(path_)};
    const bool confirming = std::exchange(confirm_, false);
    // A file missing since the start is what the editor holds (a deck
    // named on the command line that does not exist): nothing to confirm.
    if (now == reported_ && !(confirming && now.exists)) {
        emit looked();
        return;
    }
    reported_ = now;
    switch (compare_(path_)) {
    case DiskState::Comparison::Same:
        break;
    case DiskState::Comparison::Changed:
        emit changedOnDisk();
        break;
    case DiskState::Comparison::Missing:
        emit removedFromDisk();
        break;
    }
    emit looked();
}

} // namespace galewright
