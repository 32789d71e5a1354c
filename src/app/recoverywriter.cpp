#include "recoverywriter.h"

#include "bytechecksum.h"
#include "inputfile.h"

#include <QFile>
#include <QSaveFile>

namespace galewright {

namespace {

bool writeWhole(const QString& path, const std::string& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.commit();
}

// The deck's bytes when they are still the ones read; copied in pieces, so
// that the checksum is taken in the same pass. Read as the deck itself is
// read, so that another program may replace it meanwhile (Windows refuses a
// rename over a file that Qt's file classes hold open).
bool copyChecked(const RecoveryWriter::StartFromCopy& job)
{
    InputFile deck = InputFile::open(job.deckPath);
    if (!deck.isOpen())
        return false;
    QSaveFile base(job.basePath);
    if (!base.open(QIODevice::WriteOnly))
        return false;
    constexpr std::size_t kPiece = 1 << 20;
    std::string piece;
    std::uint32_t checksum = 0;
    std::uint64_t size = 0;
    for (;;) {
        piece.resize(kPiece);
        const std::size_t got = deck.read(piece.data(), kPiece);
        if (got == 0) {
            if (!deck.status().ok())
                return false;
            break;
        }
        piece.resize(got);
        checksum = byteChecksum(piece, checksum);
        size += got;
        if (base.write(piece.data(), static_cast<qint64>(got)) != static_cast<qint64>(got))
            return false;
    }
    if (size != job.size || checksum != job.checksum) {
        base.cancelWriting();
        return false;
    }
    return base.commit();
}

} // namespace

RecoveryWriter::RecoveryWriter(std::function<void()> baseLost)
    : baseLost_(std::move(baseLost)), thread_([this] { run(); })
{
}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RecoveryWriter::post(Job job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void RecoveryWriter::waitIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void RecoveryWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Whatever is still queued is written before the thread ends.
        if (jobs_.empty() && stopping_)
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        perform(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty())
            idle_.notify_all();
    }
}

void RecoveryWriter::perform(Job& job)
{
    if (auto* start = std::get_if<StartFromCopy>(&job)) {
        journalOpen_ = copyChecked(*start) && writeWhole(start->journalPath, start->journalStart);
        journalPath_ = start->journalPath;
        if (!journalOpen_ && baseLost_)
            baseLost_();
    } else if (auto* fresh = std::get_if<Start>(&job)) {
        journalOpen_ = writeWhole(fresh->journalPath, fresh->journalStart);
        journalPath_ = fresh->journalPath;
    } else if (auto* append = std::get_if<Append>(&job)) {
        if (!journalOpen_)
            return;
        QFile journal(journalPath_);
        // Handed to the system at once: a killed process loses nothing
        // that was appended.
        if (!journal.open(QIODevice::WriteOnly | QIODevice::Append) ||
            journal.write(append->bytes.data(), static_cast<qint64>(append->bytes.size())) !=
                static_cast<qint64>(append->bytes.size()) ||
            !journal.flush())
            journalOpen_ = false;
    } else if (auto* remove = std::get_if<Remove>(&job)) {
        for (const QString& path : remove->paths)
            QFile::remove(path);
        if (remove->paths.contains(journalPath_))
            journalOpen_ = false;
    } else if (auto* rename = std::get_if<Rename>(&job)) {
        QFile::remove(rename->to);
        QFile::rename(rename->from, rename->to);
        if (rename->to == journalPath_ || rename->to.endsWith(QStringLiteral(".journal"))) {
            journalPath_ = rename->to;
            journalOpen_ = true;
        }
    }
}

} // namespace galewright
