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

QString RecoveryStore::filePath(const QString& session, const QString& kind, const QString& folder)
{
    return folder + QLatin1Char('/') + session + QLatin1Char('.') + kind;
}

QString RecoveryStore::damagedFolder() const { return folder_ + QStringLiteral("/damaged"); }

QStringList RecoveryStore::sessionFiles(const QString& session, const QString& folder)
{
    return {filePath(session, QStringLiteral("journal"), folder), filePath(session, QStringLiteral("base"), folder),
            filePath(session, QStringLiteral("open"), folder)};
}

QString RecoveryStore::setAside(const QString& session)
{
    const QString target = damagedFolder();
    if (!QDir().mkpath(target))
        return folder_;
    const QStringList from = sessionFiles(session);
    const QStringList to = sessionFiles(session, target);
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (!QFile::exists(from[i]))
            continue;
        QFile::remove(to[i]);
        if (!QFile::rename(from[i], to[i])) {
            // Back where they were, all of them, so that one place holds the lot.
            for (qsizetype j = 0; j < i; ++j)
                QFile::rename(to[j], from[j]);
            return folder_;
        }
    }
    return target;
}

void RecoveryStore::removeSession(const QString& session, const QString& folder)
{
    for (const QString& path : sessionFiles(session, folder))
        QFile::remove(path);
    if (folder == damagedFolder())
        QDir().rmdir(folder); // only when empty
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
    // A lock that names this very process, and is not its session's, was
    // left by a process that ended and whose number the system has given
    // again (Wine gives the same numbers at every start), so it looks alive.
    // Removing it succeeds only where no one holds it open.
    qint64 holder = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&holder, &host, &application) && holder == QCoreApplication::applicationPid())
        lock.removeStaleLockFile();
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
        if (!journal.exists()) {
            // Its window had nothing unsaved.
            for (const QString& path : sessionFiles(session))
                QFile::remove(path);
            continue;
        }
        // A journal is written whole before it is named, so one without a
        // header was spoilt afterwards: the user hears of it.
        Leftover leftover{session, {}, !header};
        leftover.deckPath = header ? header->deckPath : readOpenDeck(filePath(session, QStringLiteral("open")));
        found.push_back({QFileInfo(journal).lastModified(), std::move(leftover)});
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
