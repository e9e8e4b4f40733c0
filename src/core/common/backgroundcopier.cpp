/*
 * Runs picture copies and digest reads on one worker thread, started by the first request. Callers
 * enqueue under one mutex and condition variable and block while maxPending_ jobs wait. The worker
 * takes digests before copies, drops the lock for the file work and holds the job in busy_ until
 * it ends. Digests wait in digests_ for TakeDigest, copy outcomes go to atomic counters, and the
 * destructor finishes all work before stopping the thread.
 */
#include "common/backgroundcopier.h"

#include "common/filecopy.h"

// With a limit of 0, pending() < maxPending_ could never hold and every caller would wait forever,
// so 0 becomes 1.
BackgroundCopier::BackgroundCopier(std::size_t maxPending)
    : maxPending_(maxPending == 0 ? 1 : maxPending)
{
}

BackgroundCopier::~BackgroundCopier()
{
    Finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void BackgroundCopier::Copy(const QString &from, const QString &to, const QStringList &fallbacks,
                            const QString &confineTo)
{
    std::unique_lock lock(mutex_);
    if (!worker_.joinable())
        worker_ = std::thread([this] { work(); }); // started on first use
    // Copies and digests share the one limit: with the default 2048 jobs waiting, the next request
    // blocks until the worker takes one.
    changed_.wait(lock, [this] { return pending() < maxPending_; });
    Job job;
    job.from = from;
    job.to = to;
    job.fallbacks = fallbacks;
    job.confineTo = confineTo;
    queue_.push_back(std::move(job));
    lock.unlock();
    changed_.notify_all();
}

int BackgroundCopier::Digest(const QString &path, const QString &confineTo)
{
    Job job;
    job.from = path;
    job.confineTo = confineTo;
    return ask(std::move(job));
}

int BackgroundCopier::DigestOfBytes(const QByteArray &bytes)
{
    Job job;
    job.bytes = bytes;
    job.inMemory = true;
    return ask(std::move(job));
}

int BackgroundCopier::ask(Job job)
{
    std::unique_lock lock(mutex_);
    if (!worker_.joinable())
        worker_ = std::thread([this] { work(); });
    changed_.wait(lock, [this] { return pending() < maxPending_; });
    // Tickets start at 1 because a ticket of 0 marks a copy job in work().
    const int ticket = ++nextTicket_;
    job.ticket = ticket;
    digestQueue_.push_back(std::move(job));
    lock.unlock();
    changed_.notify_all();
    return ticket;
}

FileDigest BackgroundCopier::TakeDigest(int ticket)
{
    std::unique_lock lock(mutex_);
    // The entry is erased once taken, so each ticket from Digest or DigestOfBytes can be taken
    // only one time.
    changed_.wait(lock, [&] { return digests_.count(ticket) > 0; });
    FileDigest d = std::move(digests_[ticket]);
    digests_.erase(ticket);
    return d;
}

void BackgroundCopier::Finish()
{
    std::unique_lock lock(mutex_);
    // busy_ counts too: a job taken off the queue is still running while the worker has the lock
    // released.
    changed_.wait(lock, [this] { return pending() == 0 && busy_ == 0; });
}

BackgroundCopier::Tally BackgroundCopier::Counts() const
{
    return {copied_.load(), noSource_.load(), failed_.load()};
}

void BackgroundCopier::FinishInto(RunCounts &counts)
{
    Finish();
    const Tally t = Counts();
    counts.picturesCopied += t.copied;
    counts.picturesMissing += t.noSource + t.failed;
}

void BackgroundCopier::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || pending() > 0; });
        // Once stopping_ is set, jobs still queued are done first; the thread returns only with
        // both queues empty.
        if (pending() == 0)
            return; // stopping, nothing left
        // Digests first: the run waits for them before it names the files
        // of its rows, while the copies only have to be done by its end.
        std::deque<Job> &from = digestQueue_.empty() ? queue_ : digestQueue_;
        auto job = std::move(from.front());
        from.pop_front();
        ++busy_;
        lock.unlock();
        changed_.notify_all(); // room in the queue
        if (job.ticket != 0) {
            FileDigest d;
            if (job.inMemory) {
                d.found = true;
                d.sha256 = Sha256Hex(job.bytes);
                d.size = job.bytes.size();
            } else {
                d = DigestOfFile(job.from, job.confineTo);
            }
            lock.lock();
            digests_.emplace(job.ticket, std::move(d));
            --busy_;
            changed_.notify_all(); // TakeDigest() may be waiting
            continue;
        }
        CopyResult result = ReplaceWithCopy(job.from, job.to, job.confineTo);
        // Fallbacks are tried only while the result is NoSource, so a Failed copy ends the chain;
        // with from and the first fallback missing and the second present, the copy comes from the
        // second.
        for (qsizetype i = 0; result == CopyResult::NoSource && i < job.fallbacks.size(); ++i)
            result = ReplaceWithCopy(job.fallbacks.at(i), job.to, job.confineTo);
        switch (result) {
        case CopyResult::Copied: ++copied_; break;
        case CopyResult::NoSource: ++noSource_; break;
        case CopyResult::Failed: ++failed_; break;
        }
        lock.lock();
        --busy_;
        changed_.notify_all(); // Finish() may be waiting
    }
}
