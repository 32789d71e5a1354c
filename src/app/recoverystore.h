#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace galewright {

// The recovery folder (per user, QStandardPaths::AppDataLocation/recovery)
// and this window's files in it, all named after the window's session:
// NAME.lock (held while the window runs), NAME.open (the path of the deck
// it shows), NAME.base (the bytes the deck was loaded from) and
// NAME.journal (its edits since). Files of a session whose lock is free
// were left by a window that is no longer running.
class RecoveryStore {
public:
    struct Leftover {
        QString session;
        std::string deckPath; // from the journal, or the window's last word when it is damaged
        // A journal whose header cannot be read: nothing can be rebuilt.
        bool damaged = false;
    };

    // Takes this window's lock; `folder` empty for the per-user folder.
    explicit RecoveryStore(QString folder = {});
    ~RecoveryStore();

    const QString& folder() const { return folder_; }
    QString basePath() const { return filePath(session_, QStringLiteral("base")); }
    QString journalPath() const { return filePath(session_, QStringLiteral("journal")); }
    QString filePath(const QString& session, const QString& kind) const { return filePath(session, kind, folder_); }
    static QString filePath(const QString& session, const QString& kind, const QString& folder);
    QString damagedFolder() const;

    // Names the deck this window shows (empty: none).
    void setOpenDeck(const std::string& path);
    // Sessions of windows no longer running that left a journal, the newest
    // first, damaged ones too; those of them that left no journal are
    // removed on the way.
    std::vector<Leftover> leftovers();
    // Whether another running window shows the deck.
    bool openElsewhere(const std::string& path) const;
    // Every file of a finished session, here or in `folder`.
    QStringList sessionFiles(const QString& session) const { return sessionFiles(session, folder_); }
    static QStringList sessionFiles(const QString& session, const QString& folder);
    // Moves the files of a finished session into the folder for damaged
    // ones, out of the way of leftovers(), for the user to look at; the
    // folder that holds them now (this one when they could not be moved).
    QString setAside(const QString& session);
    // Removes the files of a finished session from `folder`, and a folder
    // for damaged ones that is left empty.
    void removeSession(const QString& session, const QString& folder);
    // Removes this window's files and gives up its lock (a clean exit).
    void close();

private:
    bool running(const QString& session) const;

    QString folder_;
    QString session_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace galewright
