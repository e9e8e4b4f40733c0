#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/filecopy.h"
#include "common/runcounts.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

// Copies picture files on a worker thread while the run goes on with the
// next records: the reading, the database and the copies then share the
// processor instead of taking turns. For copies whose failure is ignored
// (pictures); anything whose result matters is copied in place. Copies run
// one after another in the order they were asked for, so a picture named
// twice ends as the later copy, as it would in place. At most `maxPending`
// copies and digests wait; Copy() blocks beyond that, so memory stays
// bounded. The worker also reads files for their digests (DigestOfFile),
// for a run that decides later what to do with them: those go before any
// copy still waiting, since the run waits for them.
class BackgroundCopier {
public:
    explicit BackgroundCopier(std::size_t maxPending = 2048);
    ~BackgroundCopier(); // finishes every copy asked for
    BackgroundCopier(const BackgroundCopier &) = delete;
    BackgroundCopier &operator=(const BackgroundCopier &) = delete;

    // Replaces `to` by a copy of `from` (see ReplaceWithCopy, also for
    // `confineTo`); when `from` does not exist, by a copy of the first of
    // `fallbacks` that does.
    void Copy(const QString &from, const QString &to, const QStringList &fallbacks = {},
              const QString &confineTo = {});
    // Asks for the digest of a file (see DigestOfFile); the number to take
    // it with.
    int Digest(const QString &path, const QString &confineTo = {});
    // The same for bytes in memory (found, with their SHA-256 and size).
    int DigestOfBytes(const QByteArray &bytes);
    // The digest asked for under `ticket`, once it is read; each is taken
    // once.
    FileDigest TakeDigest(int ticket);

    // Returns once every copy asked for so far is done.
    void Finish();

    // How the copies ended: copied, no source (nor fallback) found, failed
    // otherwise. Complete for the copies done when Finish() returned.
    struct Tally {
        qint64 copied = 0;
        qint64 noSource = 0;
        qint64 failed = 0;
    };
    Tally Counts() const;
    // Finishes every copy asked for and adds their outcome to a run's
    // counts: copied, or missing (no source found, or the copy failed).
    void FinishInto(RunCounts &counts);

private:
    void work();

    std::size_t maxPending_;
    std::mutex mutex_;
    std::condition_variable changed_;
    struct Job {
        QString from;
        QString to;
        QStringList fallbacks;
        QString confineTo;
        int ticket = 0; // a digest of `from` (or of `bytes`), not a copy
        QByteArray bytes;
        bool inMemory = false;
    };
    int ask(Job job);
    std::deque<Job> queue_;       // copies, in the order asked for
    std::deque<Job> digestQueue_; // digests, read before any copy waiting
    std::size_t pending() const { return queue_.size() + digestQueue_.size(); }
    std::size_t busy_ = 0; // copies taken off the queue and not yet done
    bool stopping_ = false;
    int nextTicket_ = 0;
    std::unordered_map<int, FileDigest> digests_; // read, not taken yet
    std::atomic<qint64> copied_{0};
    std::atomic<qint64> noSource_{0};
    std::atomic<qint64> failed_{0};
    std::thread worker_;
};
