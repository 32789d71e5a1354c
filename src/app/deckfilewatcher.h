#pragma once

#include "diskstate.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace galewright {

// Follows the open deck's file on disk and tells when it no longer holds
// what the editor last read or wrote. Best effort: a network share may not
// report another machine's writes, which is why a save compares again.
// The folder is followed as well, so that a file replaced by a rename (as
// atomic savers, ours included, write) or written anew after a delete is
// followed again. Once things have settled after it starts to follow a
// file, it looks at it once whatever the system reports: a write between
// the editor's read and the start is not missed.
class DeckFileWatcher : public QObject {
    Q_OBJECT
public:
    // `compare` compares the file with what the editor keeps of it.
    explicit DeckFileWatcher(std::function<DiskState::Comparison(const std::string&)> compare,
                             QObject* parent = nullptr);

    void follow(const std::string& path);
    void stop();
    const std::string& path() const { return path_; }

signals:
    void changedOnDisk();
    void removedFromDisk();
    // After every look at the file, whatever it found.
    void looked();

private:
    void scheduleCheck();
    void check();

    std::function<DiskState::Comparison(const std::string&)> compare_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::string path_;
    // The file's stamp when its state was last reported: a notification
    // about another file of the folder, or a second one about the same
    // write, reports nothing again.
    struct Stamp {
        bool exists = true;
        qint64 size = -1;
        qint64 modified = -1;
        bool operator==(const Stamp&) const = default;
    };
    Stamp reported_;
    // The first look after follow() compares the file even when its stamp
    // is the one found at the start.
    bool confirm_ = false;
};

} // namespace galewright
