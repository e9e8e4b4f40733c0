#pragma once
#include <QList>

#include <memory>

class QLockFile;

// While an import runs, its categories are hidden, its rows arrive in
// batches and its pictures and description files arrive in the stores
// before the rows that name them. The clean-up of unfinished imports must
// not take any of that for a leftover: every import run holds a lock file
// in the folder "locks" of the application folder for as long as it runs,
// and the clean-up does nothing while one is held.
class ImportRunLock {
public:
    // Takes a lock file of its own (several imports may run side by side).
    // When none can be made (a folder nobody may write, where the import
    // fails anyway) the run goes on without.
    ImportRunLock();
    ~ImportRunLock();
    ImportRunLock(const ImportRunLock &) = delete;
    ImportRunLock &operator=(const ImportRunLock &) = delete;

private:
    std::unique_ptr<QLockFile> lock_;
};

// The process ids of the import runs going on now, in this process or any
// other on this machine. The lock file of a run that ended without removing
// it (the process was killed) is removed on the way.
QList<qint64> ActiveImportRuns();
