#include "import/importlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <atomic>

#include "common/apphome.h"

namespace {

QString lockDir() { return AppHome::Dir() + QStringLiteral("locks"); }

} // namespace

ImportRunLock::ImportRunLock()
{
    static std::atomic<int> serial{0};
    const QString dir = lockDir();
    if (!QDir().mkpath(dir))
        return;
    const QString name = QStringLiteral("%1/import-%2-%3.lock")
                             .arg(dir)
                             .arg(QCoreApplication::applicationPid())
                             .arg(++serial);
    auto lock = std::make_unique<QLockFile>(name);
    // A lock of a running import is never taken for stale because of its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        lock_ = std::move(lock);
}

ImportRunLock::~ImportRunLock()
{
    if (lock_)
        lock_->unlock();
}

QList<qint64> ActiveImportRuns()
{
    QList<qint64> pids;
    const QDir dir(lockDir());
    if (!dir.exists())
        return pids;
    const QStringList names =
        dir.entryList({QStringLiteral("import-*.lock")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        QLockFile probe(dir.filePath(name));
        probe.setStaleLockTime(0);
        // Taking it succeeds only when its run is over (its process is gone):
        // the stale file is removed and the probe lets go at once.
        if (probe.tryLock(0)) {
            probe.unlock();
            continue;
        }
        if (probe.error() != QLockFile::LockFailedError)
            continue;
        qint64 pid = 0;
        QString host, app;
        probe.getLockInfo(&pid, &host, &app);
        pids << pid;
    }
    return pids;
}
