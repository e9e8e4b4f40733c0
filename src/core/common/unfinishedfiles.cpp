/*
 * Finds and removes temporary files that killed runs left behind, using advisory locks to tell a
 * live writer's file from an abandoned one. A writer names its file with UnfinishedNameFor and
 * holds it with LockExclusive; SweepUnfinishedFiles treats each matching file in one folder whose
 * lock it can take as abandoned. UnfinishedNote keeps a locked note file listing the folders a run
 * writes into, and deletes it when the run ends normally. CleanUpUnfinishedFiles reads every note
 * whose lock is free and sweeps its folders. Locking and sweeping happen only on Unix; elsewhere
 * the lock always reports success and the sweeps find nothing.
 */
#include "common/unfinishedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include "common/apphome.h"
#include "common/fileopen.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The marker between the final path and the random suffix; SweepUnfinishedFiles also uses it as a
// wildcard filter before the exact name check.
const QString kMark = QStringLiteral(".ferrowind-unfinished-");

// Joined to AppHome::Dir() with no separator added, so the note folder lands inside it only if
// that path already ends in one.
QString noteDir() { return AppHome::Dir() + QStringLiteral("unfinished"); }

#ifdef Q_OS_UNIX
// Opens a file of `folder` for reading and takes its lock; -1 when it is no
// regular file or someone holds it.
int openUnheld(const QString &path, qint64 *bytes)
{
    // O_NOFOLLOW refuses symbolic links, and O_NONBLOCK keeps the open from waiting on a FIFO,
    // which fstat then rejects as not regular.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    // The lock does not wait: a file that a writer still holds fails at once and is skipped.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !LockExclusive(fd)) {
        ::close(fd);
        return -1;
    }
    // The size comes from the same fstat, so it describes the file that was opened and locked.
    if (bytes)
        *bytes = st.st_size;
    return fd;
}
#endif

} // namespace

// Example: generate() returning 0xAB12CD gives the final path, then the marker, then
// "00ab12cd.tmp": eight zero-padded lower-case hex digits. No check is made that the name is free.
QString UnfinishedNameFor(const QString &finalPath)
{
    return QStringLiteral("%1%2%3.tmp")
        .arg(finalPath, kMark)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

bool IsUnfinishedName(const QString &fileName)
{
    // Anchored at both ends and requiring one character before the marker, so a bare marker name,
    // or a suffix that is upper-case or shorter than eight digits, does not match.
    static const QRegularExpression form(QStringLiteral("^.+") + QRegularExpression::escape(kMark)
                                         + QStringLiteral("[0-9a-f]{8}\\.tmp$"));
    return form.match(fileName).hasMatch();
}

// On Unix it fails at once when another open file description holds the lock. Elsewhere it reports
// success without locking anything.
bool LockExclusive(int fd)
{
#ifdef Q_OS_UNIX
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(fd);
    return true;
#endif
}

QList<UnfinishedFile> SweepUnfinishedFiles(const QString &folder, bool remove, QStringList *failed)
{
    QList<UnfinishedFile> found;
#ifdef Q_OS_UNIX
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({u'*' + kMark + u'*'}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        // The wildcard filter is loose, so each name is checked against the exact form before its
        // file is opened.
        if (!IsUnfinishedName(name))
            continue;
        const QString path = dir.absoluteFilePath(name);
        qint64 bytes = 0;
        const int fd = openUnheld(path, &bytes);
        if (fd < 0)
            continue; // a running program writes it (or it is no file)
        // Removed while held: a run that starts now never takes it for its own.
        bool listed = true;
        // A file that cannot be unlinked is left out of the result and reported with the text for
        // errno. Without `remove`, every unheld file is listed.
        if (remove && ::unlink(QFile::encodeName(path).constData()) != 0) {
            listed = false;
            if (failed)
                *failed << QStringLiteral("%1: %2").arg(path, SystemErrorText(errno));
        }
        ::close(fd);
        if (listed)
            found.append({path, bytes});
    }
#else
    Q_UNUSED(folder);
    Q_UNUSED(remove);
    Q_UNUSED(failed);
#endif
    return found;
}

// Tries up to eight random names, each created with O_EXCL so an existing note is never reused,
// and keeps the first one it can lock. It then writes the absolute path of each non-empty folder,
// one per line.
UnfinishedNote::UnfinishedNote(const QStringList &folders)
{
#ifdef Q_OS_UNIX
    // Without a note folder the run goes on without a note; fd_ stays -1 and the destructor does
    // nothing.
    if (!QDir().mkpath(noteDir()))
        return;
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        const QString path = QStringLiteral("%1/export-%2.note")
                                 .arg(noteDir())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            continue;
        if (!LockExclusive(fd)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        path_ = path;
    }
    if (fd_ < 0)
        return;
    QByteArray text;
    for (const QString &folder : folders)
        if (!folder.isEmpty())
            text += QFile::encodeName(QDir(folder).absolutePath()) + '\n';
    // Any count short of the full length, and -1 on error, takes this branch.
    if (::write(fd_, text.constData(), size_t(text.size())) != text.size()) {
        // A note that does not name every folder is worth nothing.
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
        fd_ = -1;
    }
#else
    Q_UNUSED(folders);
#endif
}

// The note is removed while its lock is still held, so a later clean-up never lists it.
UnfinishedNote::~UnfinishedNote()
{
#ifdef Q_OS_UNIX
    if (fd_ >= 0) {
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
#endif
}

// Each note's descriptor stays open and locked while its folders are swept, so a second clean-up
// skips that note.
QList<UnfinishedFile> CleanUpUnfinishedFiles(bool remove, QStringList *failed)
{
    QList<UnfinishedFile> found;
#ifdef Q_OS_UNIX
    QSet<QString> seen; // two notes may name one folder
    const QDir dir(noteDir());
    for (const QString &name : dir.entryList({QStringLiteral("export-*.note")}, QDir::Files, QDir::Name)) {
        const QString notePath = dir.absoluteFilePath(name);
        const int fd = openUnheld(notePath, nullptr);
        if (fd < 0)
            continue; // its run goes on
        QFile note;
        QByteArray text;
        // DontCloseHandle keeps fd open, so closing the QFile keeps the lock. A failed read leaves
        // the text empty, so no folder is swept.
        if (note.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            text = note.readAll();
        note.close();
        QStringList notGone;
        for (const QByteArray &line : text.split('\n'))
            if (!line.isEmpty())
                for (const UnfinishedFile &f : SweepUnfinishedFiles(QFile::decodeName(line), remove, &notGone))
                    if (!seen.contains(f.path)) {
                        seen.insert(f.path);
                        found.append(f);
                    }
        // The note goes only when every file in its folders could be removed; otherwise it stays
        // for the next clean-up. Without `remove`, notes are always kept.
        if (remove && notGone.isEmpty())
            ::unlink(QFile::encodeName(notePath).constData());
        ::close(fd);
        if (failed)
            *failed += notGone;
    }
#else
    Q_UNUSED(remove);
    Q_UNUSED(failed);
#endif
    return found;
}
