/*
 * Registers a run as a database row holding a lease and keeps it alive until the object dies. A
 * normal run waits in its constructor while a clean-up sweep blocks it; a sweep registers only
 * when nothing else is alive. A heartbeat thread renews the lease on its own connection, while
 * Renew does so on the run's connection. Both share `lost_`: once the row is found gone, every
 * later Renew throws. The destructor stops the thread before deleting the row.
 */
#include "import/runlease.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSysInfo>
#include <QThread>

#include <chrono>

#include "common/messages.h"
#include "common/progress.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"

const QString kRunTakenForDead = QStringLiteral(
    "本次运行已被其它程序当作中断的运行清理（它在数据库中的租约已过期），没有完成！");

namespace {

DoAccess::RunRecord thisRun(const QString &kind)
{
    DoAccess::RunRecord r;
    r.kind = kind;
    r.host = QSysInfo::machineHostName();
    r.pid = QCoreApplication::applicationPid();
    r.started = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return r;
}

// How long a run waits for a clean-up that removes store files.
constexpr qint64 kLongestWaitMs = 10 * 60 * 1000;

} // namespace

qint64 RunLease::LeaseMs()
{
    // Computed once per process. Fractions are allowed and the floor is 200 ms: "90" gives 90000,
    // "0.05" gives 200; anything unparsable or not positive gives 60000.
    static const qint64 ms = [] {
        bool ok = false;
        const double seconds = qEnvironmentVariable("FERROWIND_RUN_LEASE").toDouble(&ok);
        return ok && seconds > 0 ? qMax<qint64>(200, qint64(seconds * 1000)) : qint64(60000);
    }();
    return ms;
}

RunLease::RunLease(TDm &dm, const QString &kind, ProgressBar *waiting) : dm_(dm)
{
    QElapsedTimer clock;
    clock.start();
    bool told = false;
    for (;;) {
        DoAccess::RunRecord sweep;
        // A refusal leaves the id at zero or below, with the run in the way in `sweep`.
        id_ = DoAccess::InsertRun(dm, thisRun(kind), LeaseMs(), {QStringLiteral("cleanup")}, &sweep);
        if (id_ > 0)
            break;
        const QString text = WaitingForRunText(DoAccess::RunText(sweep));
        // Told once, while cancelling and the ten-minute limit are checked on every 200 ms pass.
        if (waiting && !told) {
            waiting->Waiting(text);
            told = true;
        }
        if (waiting && waiting->Cancelled())
            throw DbError(ImportCancelledText());
        if (clock.elapsed() > kLongestWaitMs)
            throw DbError(WaitingForRunTimedOutText(DoAccess::RunText(sweep)));
        QThread::msleep(200);
    }
    startHeartbeat();
}

RunLease::RunLease(TDm &dm, int id) : dm_(dm), id_(id) { startHeartbeat(); }

std::unique_ptr<RunLease> RunLease::StartSweep(TDm &dm, DoAccess::RunRecord *blocker)
{
    // With "*" any live run blocks the sweep.
    const int id = DoAccess::InsertRun(dm, thisRun(QStringLiteral("cleanup")), LeaseMs(), {QStringLiteral("*")},
                                       blocker);
    if (id <= 0)
        return nullptr;
    return std::unique_ptr<RunLease>(new RunLease(dm, id));
}

RunLease::~RunLease()
{
    {
        // Set under the mutex so the heartbeat's wait predicate cannot miss it; joining before
        // DeleteRun keeps the thread from renewing a row being removed.
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
    try {
        DoAccess::DeleteRun(dm_, id_);
    } catch (const DbError &) {
        // The lease runs out by itself.
    }
}

void RunLease::Renew()
{
    // After a loss no renewal is tried again; a false RenewRun means the row is gone.
    if (lost_ || !DoAccess::RenewRun(dm_, id_, LeaseMs())) {
        lost_ = true;
        throw DbError(kRunTakenForDead);
    }
}

void RunLease::startHeartbeat()
{
    const QString text = dm_.ConnectionText();
    // Without connection text there is no heartbeat, and only Renew keeps the lease.
    if (!text.isEmpty())
        thread_ = std::thread([this, text] { heartbeat(text); });
}

void RunLease::heartbeat(QString connectionText)
{
    const qint64 lease = LeaseMs();
    // A sixth of the lease, held between 100 and 10000 ms: the default 60000 gives 10000, a 200 ms
    // lease gives 100.
    const auto interval = std::chrono::milliseconds(qBound(qint64(100), lease / 6, qint64(10000)));
    // The beat never waits long for a lock the run itself may hold (a file
    // has one writer at a time): it tries again at the next beat.
    const int waitMs = int(interval.count());
    std::unique_ptr<TDm> db;
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
        wake_.wait_for(lock, interval, [this] { return stop_; });
        if (stop_)
            break;
        // The mutex is released during database work so the destructor can set `stop_` without
        // waiting for it.
        lock.unlock();
        bool gone = false;
        try {
            if (!db) {
                // Opened lazily and again after any failure.
                db = std::make_unique<TDm>();
                QString error;
                if (DoAccess::OpenConnection(connectionText, *db, &error)) {
                    for (const QString &sql : db->Dialect().ShortWaitStatements(waitMs))
                        db->Run(sql);
                } else {
                    db.reset();
                }
            }
            // Only a missing row counts as lost; a failed connection just waits for the next beat.
            gone = db && !DoAccess::RenewRun(*db, id_, lease);
        } catch (const DbError &) {
            // Busy or unreachable: the next beat tries again, on a new
            // connection (a server may have dropped this one).
            db.reset();
        }
        lock.lock();
        if (gone) {
            lost_ = true;
            break;
        }
    }
    lock.unlock();
    // The heartbeat's connection is closed on its own thread.
    db.reset();
}
