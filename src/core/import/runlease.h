#pragma once
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "database/doaccess_runs.h"

class ProgressBar;
class TDm;

// A run registered in the database (table Run) for as long as the object
// lives: imports, folder imports, conversions and the clean-up's removal of
// store files. Every program on the database sees it there, on any desk.
//
// The run holds a lease that ends LeaseMs() after its last renewal, on the
// database's clock. It is renewed by a heartbeat on a connection of its own
// (a thread that wakes a few times per lease, so it goes on while the run
// is busy) and by the run itself at every batch it commits and when it
// finishes (Renew, inside the run's own transaction). A run whose lease ran
// out is dead for every other program: the first one that acts on what it
// owns (a clean-up, a folder import taking its categories over) removes its
// row, after which every renewal fails and the run stops with
// kRunTakenForDead instead of going on.
class RunLease {
public:
    // The length of a lease: 60 seconds, or the seconds given in the
    // environment variable FERROWIND_RUN_LEASE.
    static qint64 LeaseMs();

    // Registers a run of `kind` ("import", "import-folder", "convert").
    // While a clean-up removes store files nobody names, the run waits for
    // it to end (the files it would copy could be among them), saying so
    // through `waiting` when given. Throws DbError.
    RunLease(TDm &dm, const QString &kind, ProgressBar *waiting = nullptr);
    // The clean-up's removal of store files: registered only when no other
    // run is alive; else null, with that run in `blocker`. Throws DbError.
    static std::unique_ptr<RunLease> StartSweep(TDm &dm, DoAccess::RunRecord *blocker);

    // Ends the heartbeat and removes the run's row.
    ~RunLease();
    RunLease(const RunLease &) = delete;
    RunLease &operator=(const RunLease &) = delete;

    int Id() const { return id_; }
    // Renews the lease through the run's own connection (inside its
    // transaction when one is open). Throws DbError(kRunTakenForDead) when
    // the run's row is gone.
    void Renew();

private:
    RunLease(TDm &dm, int id);
    void startHeartbeat();
    void heartbeat(QString connectionText);

    TDm &dm_;
    int id_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<bool> lost_{false};
};

// The failure of a run that another program took for dead.
extern const QString kRunTakenForDead;
