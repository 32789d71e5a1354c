#pragma once

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace galewright {

// Writes the recovery files on a thread of its own, in the order the jobs
// were given, so that an edit never waits for the disk: the copy of a
// 100 MB deck, or a journal record, is written while the user goes on.
class RecoveryWriter {
public:
    // Copies the deck's file to `basePath` when it still holds the bytes
    // read (their size and checksum), then starts the journal with
    // `journalStart`. When the file no longer holds them, nothing is
    // written, the appends after it are dropped until the next start, and
    // `baseLost` is called on this thread.
    struct StartFromCopy {
        std::string deckPath; // as the platform layer takes it
        std::uint64_t size = 0;
        std::uint32_t checksum = 0;
        QString basePath;
        QString journalPath;
        std::string journalStart;
    };
    // Starts the journal with `journalStart`, with no base file.
    struct Start {
        QString journalPath;
        std::string journalStart;
    };
    struct Append {
        std::string bytes;
    };
    struct Remove {
        QStringList paths;
    };
    // Renames files (a recovered session's files become this window's).
    struct Rename {
        QString from;
        QString to;
    };
    using Job = std::variant<StartFromCopy, Start, Append, Remove, Rename>;

    explicit RecoveryWriter(std::function<void()> baseLost);
    ~RecoveryWriter();

    void post(Job job);
    // Returns once every job given so far is done.
    void waitIdle();

private:
    void run();
    void perform(Job& job);

    std::function<void()> baseLost_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    // Appends go nowhere until the next start after a lost base.
    bool journalOpen_ = false;
    QString journalPath_;
    std::thread thread_;
};

} // namespace galewright
