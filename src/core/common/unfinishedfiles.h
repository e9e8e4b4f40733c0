#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Files that must never be seen half-written (data packages, the pictures
// and description files beside them) are written under a temporary name in
// their own folder, "NAME.ferrowind-unfinished-XXXXXXXX.tmp", and take their
// name only when whole. The run writing such a file holds it locked (an
// advisory lock): a file of that form that nobody holds was left by a run
// that was killed, and can go.

// A fresh temporary name for `finalPath`, in the same folder.
QString UnfinishedNameFor(const QString &finalPath);
// Whether a file name has the form of such a temporary file.
bool IsUnfinishedName(const QString &fileName);
// Takes the exclusive lock of an open file without waiting.
bool LockExclusive(int fd);

struct UnfinishedFile {
    QString path; // absolute
    qint64 bytes = 0;
};

// The temporary files in `folder` (not below it) that no running program
// holds: what killed runs left there, whatever file they were writing.
// With `remove` they are deleted, and the list holds those that went; one
// that could not be deleted is named in `failed` ("path: reason").
QList<UnfinishedFile> SweepUnfinishedFiles(const QString &folder, bool remove,
                                           QStringList *failed = nullptr);

// A run that writes through temporary files keeps a note in the folder
// "unfinished" of the application folder while it runs: the folders it
// writes into, held locked. The note of a run that was killed stays, and
// tells the clean-up where to look. When no note can be made (a folder
// nobody may write) the run goes on without: the next export into its
// folders still removes what it leaves.
class UnfinishedNote {
public:
    explicit UnfinishedNote(const QStringList &folders);
    ~UnfinishedNote();
    UnfinishedNote(const UnfinishedNote &) = delete;
    UnfinishedNote &operator=(const UnfinishedNote &) = delete;

private:
    QString path_;
    int fd_ = -1;
};

// What killed runs left, found through their notes: the temporary files
// nobody holds in the folders of every note nobody holds. With `remove`
// the files go, and each note once its folders hold none. A file that
// could not be removed is named in `failed` and left out of the list.
QList<UnfinishedFile> CleanUpUnfinishedFiles(bool remove, QStringList *failed = nullptr);
