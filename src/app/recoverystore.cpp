#include "recoverystore.h"

#include "recoveryjournal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace galewright {

namespace {

std::string readOpenDeck(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace

RecoveryStore::RecoveryStore(QString folder) : folder_(std::move(folder))
{
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    QDir().mkpath(folder_);
    session_ = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
               QUuid::createUuid().toString(QUuid::Id128).left(12);
    lock_ = std::make_unique<QLockFile>(filePath(session_, QStringLiteral("lock")));
    // Only a dead owner makes a lock stale: Qt's default would take the
    // lock of a window that has merely run for half a minute.
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

RecoveryStore::~RecoveryStore() { close(); }

QString RecoveryStore::filePath(const QString& session, const QString& kind) const
{
    return folder_ + QLatin1Char('/') + session + QLatin1Char('.') + kind;
}

QStringList RecoveryStore::sessionFiles(const QString& session) const
{
    return {filePath(session, QStringLiteral("journal")), filePath(session, QStringLiteral("base")),
            filePath(session, QStringLiteral("open"))};
}

void RecoveryStore::setOpenDeck(const std::string& path)
{
    const QString name = filePath(session_, QStringLiteral("open"));
    if (path.empty()) {
        QFile::remove(name);
        return;
    }
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(path));
        file.commit();
    }
}

bool RecoveryStore::running(const QString& session) const
{
    if (session == session_)
        return true;
    QLockFile lock(filePath(session, QStringLiteral("lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return lock.error() == QLockFile::LockFailedError;
    lock.unlock();
    return false;
}

std::vector<RecoveryStore::Leftover> RecoveryStore::leftovers()
{
    const QDir dir(folder_);
    std::vector<std::pair<QDateTime, Leftover>> found;
    QStringList sessions;
    for (const QString& name : dir.entryList({QStringLiteral("*.journal"), QStringLiteral("*.open")}, QDir::Files))
        sessions.append(QFileInfo(name).completeBaseName());
    sessions.removeDuplicates();
    for (const QString& session : sessions) {
        if (running(session))
            continue;
        QFile journal(filePath(session, QStringLiteral("journal")));
        std::optional<RecoveryJournal::Header> header;
        if (journal.open(QIODevice::ReadOnly))
            header = RecoveryJournal::readHeader(journal.read(4096).toStdString());
        if (!header) {
            for (const QString& path : sessionFiles(session))
                QFile::remove(path);
            continue;
        }
        found.push_back({QFileInfo(journal).lastModified(), {session, header->deckPath}});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Leftover> result;
    for (auto& entry : found)
        result.push_back(std::move(entry.second));
    return result;
}

bool RecoveryStore::openElsewhere(const std::string& path) const
{
    const QDir dir(folder_);
    for (const QString& name : dir.entryList({QStringLiteral("*.open")}, QDir::Files)) {
        const QString session = QFileInfo(name).completeBaseName();
        if (session != session_ && readOpenDeck(dir.filePath(name)) == path && running(session))
            return true;
    }
    return false;
}

void RecoveryStore::close()
{
    if (!lock_)
        return;
    for (const QString& path : sessionFiles(session_))
        QFile::remove(path);
    lock_->unlock();
    lock_.reset();
}

} // namespace galewright
