/*
 * Builds and checks the record of what the editor last read from or wrote to a file. of and
 * unstamped fill in the size and checksum, and compareWith later tests a path against that record.
 * Every look at the file goes through a QFileInfo with caching turned off, so each check sees the
 * disk as it is at that moment. The size and the stamp are compared first, and the whole file is
 * read and checksummed only when the stamp cannot settle the question.
 */
#include "diskstate.h"

#include "bytechecksum.h"
#include "pathtext.h"
#include "wholefile.h"

#include <QDateTime>
#include <QFileInfo>

namespace galewright {

namespace {

QFileInfo fileInfo(const std::string& path)
{
    QFileInfo info(pathText(path));
    // With caching off, exists(), size() and lastModified() ask the file system each time they are
    // called, instead of reusing values fetched earlier.
    info.setCaching(false);
    return info;
}

qint64 stamp(const QFileInfo& info)
{
    // Nanoseconds are not reachable through QFileInfo; milliseconds and
    // the size catch a rewrite nearly always, and the checksum settles it.
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

} // namespace

qint64 DiskState::modifiedTime(const std::string& path) { return stamp(fileInfo(path)); }

DiskState DiskState::of(const std::string& path, std::uint64_t size, std::uint32_t checksum, qint64 modifiedBefore)
{
    DiskState state;
    const QFileInfo info = fileInfo(path);
    if (!info.exists())
        return state;
    state.known_ = true;
    state.size_ = size;
    state.checksum_ = checksum;
    const qint64 now = stamp(info);
    // A stamp taken before the read that differs from the one now means the file was written in
    // between, so the time is left unknown. For example, before 1000 and now 1005 give -1. A
    // `before` of -1 means there is no earlier stamp, and the current one is kept.
    state.modified_ = modifiedBefore < 0 || modifiedBefore == now ? now : -1;
    return state;
}

DiskState DiskState::unstamped(std::uint64_t size, std::uint32_t checksum)
{
    DiskState state;
    state.known_ = true;
    state.size_ = size;
    state.checksum_ = checksum;
    return state;
}

DiskState::Comparison DiskState::compareWith(const std::string& path) const
{
    const QFileInfo info = fileInfo(path);
    if (!info.exists())
        return Comparison::Missing;
    if (!known_)
        return Comparison::Changed;
    if (static_cast<std::uint64_t>(info.size()) != size_)
        return Comparison::Changed;
    // A kept stamp of -1 never matches here, so unstamped states and files written during the read
    // always go on to the checksum.
    if (modified_ >= 0 && stamp(info) == modified_)
        return Comparison::Same;
    const FileBytes read = readFileBytes(path);
    if (!read.bytes)
        return read.status.fault == FileFault::kNotFound ? Comparison::Missing : Comparison::Changed;
    return read.bytes->size() == size_ && byteChecksum(*read.bytes) == checksum_ ? Comparison::Same
                                                                                 : Comparison::Changed;
}

} // namespace galewright
