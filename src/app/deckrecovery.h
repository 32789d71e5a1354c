#pragma once

#include "diskstate.h"
#include "recoverystore.h"
#include "recoverywriter.h"

#include <QObject>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace galewright {

class DeckDocument;
class DialogService;

// Keeps what rebuilds the open deck's unsaved work in the recovery folder
// while the deck is modified: a copy of the bytes it was read from and a
// journal of its changes, written on a thread of their own. Offers work
// left by a window that is no longer running, and tells when another
// running window shows the deck being opened.
class DeckRecovery : public QObject {
    Q_OBJECT
public:
    // Puts a recovered deck into the window: the path it was read from,
    // what the file held then, and the rebuilding of the table.
    using Restore = std::function<void(const std::string& path, const DiskState& disk,
                                       const std::function<void()>& rebuild)>;

    DeckRecovery(QWidget& window, DeckDocument& document, DialogService& dialogs, Restore restore,
                 QString folder = {});
    ~DeckRecovery() override;

    // The deck was read from, or written to, `path` (whose file now holds
    // what `disk` says); or closed.
    void deckLoaded(const std::string& path, const DiskState& disk);
    void deckSaved(const std::string& path, const DiskState& disk);
    void deckClosed();
    // Returns once the recovery files asked for so far are written, the
    // copy of the deck among them: Windows refuses to replace a file while
    // it is read, so a save waits for that copy rather than fail.
    void finishCopying();
    // At start: offers the work of windows no longer running, newest first.
    void offerLeftovers();

    // Returns once every record given so far is on disk (tests, benches).
    void waitWritten() { writer_.waitIdle(); }
    const RecoveryStore& store() const { return store_; }
    // The longest time a change spent on the window's thread handing its
    // record to the writer since the last reset (measurements).
    double longestPauseSeconds() const { return longestPause_; }
    void resetLongestPause() { longestPause_ = 0; }

private:
    void startFrom(const std::string& path, const DiskState& disk);
    void record(const std::function<void(std::string&)>& encode);
    void startJournal();
    std::string snapshot() const;
    void restartFromSnapshot(int generation);
    void dropJournal();
    // Asks about each leftover (of `path` only when given); true when one
    // was recovered.
    bool offer(const std::string* path);
    bool recover(const RecoveryStore::Leftover& leftover);
    // Says that the leftover cannot be recovered and keeps its files aside
    // until the user answers whether to delete them.
    void reportDamaged(const RecoveryStore::Leftover& leftover);

    QWidget& window_;
    DeckDocument& document_;
    DialogService& dialogs_;
    Restore restore_;
    RecoveryStore store_;
    RecoveryWriter writer_;
    // Leftovers whose question the user closed without an answer: asked
    // again at the next start, not again at this one.
    QSet<QString> postponed_;

    // What the journal starts from.
    std::string deckPath_;
    DiskState base_;
    std::string differences_; // records from the written file to the table
    bool needsSnapshot_ = false;
    bool journalStarted_ = false;
    // Rows taken out (first row, count) and not yet put back, newest last:
    // an undone deletion refers to its removal instead of writing its rows
    // again, which for every row of a big deck would hold up the window.
    std::vector<std::pair<int, int>> removals_;
    bool removingCells_ = false;
    bool recording_ = true;
    // Counts the journals started; the writer reads it on its thread.
    std::atomic<int> generation_ = 0;
    double longestPause_ = 0;
};

} // namespace galewright
