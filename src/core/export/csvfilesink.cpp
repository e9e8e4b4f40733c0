#include "export/csvfilesink.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "common/fileopen.h"
#include "common/unfinishedfiles.h"
#include "export/exporttexts.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifndef Q_OS_UNIX
std::filesystem::path fsPath(const QString &p) { return std::filesystem::path(p.toStdU16String()); }
#endif

// Pieces in which an existing file is copied for appending.
constexpr qint64 kCopyChunk = 1 << 20;

#ifdef Q_OS_UNIX
// Opens `path` (with `flags`) only when it is a regular file, never through
// a symbolic link at its place, and without blocking on a FIFO or device.
// -1 with the reason otherwise.
int openRegular(const QString &path, int flags, QString *reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        *reason = errno == ELOOP ? LinkNotWrittenText() : SystemErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *reason = NotRegularFileText();
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Whether `path` still names the open file `fd` (a sweep of leftovers may
// have taken a fresh temporary file for one, before it was locked).
bool stillNamed(const QString &path, int fd)
{
    struct stat a {}, b {};
    return ::stat(QFile::encodeName(path).constData(), &a) == 0 && ::fstat(fd, &b) == 0
           && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Gives `from` the name `to` unless something has that name: 0, or the
// error number (EEXIST when the name is taken).
int renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // A file system without that: a second link fails as well when the name
    // is taken.
    if (::link(f.constData(), t.constData()) == 0) {
        ::unlink(f.constData());
        return 0;
    }
    return errno;
}
#endif

} // namespace

CsvFileSink::CsvFileSink() = default;

CsvFileSink::~CsvFileSink() { Close(); }

bool CsvFileSink::IsOpen() const { return file_ && file_->isOpen(); }

bool CsvFileSink::Open(const QString &path, Mode mode, QString *error)
{
    Close();
    path_ = path;
    mode_ = mode;
    sizeAtOpen_ = 0;
    QString reason;
    const auto fail = [&](const QString &message = OpenWriteFileFailedText()) {
        Close();
        if (error)
            *error = WithReasonText(message, reason);
        return false;
    };
    const auto heldElsewhere = [&] {
        reason = FileBeingWrittenText();
        return fail();
    };

    const QFileInfo at(path);
    SweepUnfinishedFiles(at.absolutePath(), true);

    const bool present = at.exists() || at.isSymLink();
    if (mode == Mode::Create && present) {
        // Something took the name since the run looked: it is never
        // replaced. One that another export writes says so.
        QString ignored;
        target_ = std::make_unique<QFile>(path);
#ifdef Q_OS_UNIX
        const int fd = openRegular(path, O_RDONLY, &ignored);
        if (fd >= 0 && target_->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
            && !LockExclusive(fd))
            return heldElsewhere();
        reason = SystemErrorText(EEXIST);
#else
        reason = FileExistsText();
#endif
        return fail();
    }
    if (mode == Mode::Append || (mode == Mode::Replace && !at.isSymLink())) {
        // Hold the existing file so that no other run writes it meanwhile;
        // a rewrite replaces a link at the name, its target stays.
        target_ = std::make_unique<QFile>(path);
#ifdef Q_OS_UNIX
        const int fd = openRegular(path, O_RDONLY, &reason);
        if (fd < 0)
            return fail();
        if (!target_->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            reason = target_->errorString();
            return fail();
        }
        if (!LockExclusive(fd))
            return heldElsewhere();
#else
        if (!target_->open(QIODevice::ReadOnly)) {
            reason = target_->errorString();
            return fail();
        }
#endif
    }

    // The file written: a fresh temporary name beside the file, locked
    // before anything is written to it.
    for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
        const QString name = UnfinishedNameFor(path);
#ifdef Q_OS_UNIX
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            reason = SystemErrorText(errno);
            if (errno != EEXIST)
                break;
            continue;
        }
        if (!LockExclusive(fd) || !stillNamed(name, fd)) {
            ::close(fd);
            continue;
        }
        auto f = std::make_unique<QFile>(name);
        if (!f->open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(QFile::encodeName(name).constData());
            reason = f->errorString();
            break;
        }
#else
        auto f = std::make_unique<QFile>(name);
        if (!f->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            reason = f->errorString();
            continue;
        }
#endif
        file_ = std::move(f);
        tempPath_ = name;
    }
    if (!file_)
        return fail();
    if (target_)
        file_->setPermissions(target_->permissions());

    if (mode == Mode::Append) {
        for (;;) {
            const QByteArray piece = target_->read(kCopyChunk);
            if (piece.isEmpty()) {
                if (target_->error() != QFileDevice::NoError) {
                    reason = target_->errorString();
                    return fail();
                }
                break;
            }
            if (!Write(piece, error)) {
                const QString text = error ? *error : QString();
                Close();
                if (error)
                    *error = text;
                return false;
            }
            sizeAtOpen_ += piece.size();
        }
    }
    return true;
}

QByteArray CsvFileSink::LastBytes(qint64 n)
{
    if (!IsOpen())
        return QByteArray();
    const qint64 end = file_->pos();
    const qint64 from = qMax<qint64>(0, end - n);
    if (!file_->seek(from))
        return QByteArray();
    const QByteArray bytes = file_->read(end - from);
    file_->seek(end);
    return bytes;
}

bool CsvFileSink::Write(const QByteArray &bytes, QString *error)
{
    if (!IsOpen()) {
        if (error)
            *error = WriteFileFailedText();
        return false;
    }
    // The system may take part of the bytes and refuse the rest only when
    // asked again: the rest is handed over until it says why.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file_->write(bytes.constData() + done, bytes.size() - done);
        if (written < 0) {
            if (error)
                *error = WithReasonText(WriteFileFailedText(), file_->errorString());
            return false;
        }
        if (written == 0) {
            if (error)
                *error = WriteSizeMismatchText();
            return false;
        }
        done += written;
    }
    return true;
}

bool CsvFileSink::Commit(QString *error)
{
    if (!IsOpen()) {
        if (error)
            *error = WriteFileFailedText();
        return false;
    }
    const QString temp = tempPath_;
    const auto fail = [&](const QString &reason) {
        Close();
        if (error)
            *error = WithReasonText(WriteFileFailedText(), reason);
        return false;
    };
#ifdef Q_OS_UNIX
    // On the disk before it takes the name, so that the name never holds a
    // file whose bytes are not there yet. Renamed while still held: a sweep
    // of leftovers cannot take it on the way.
    if (::fdatasync(file_->handle()) != 0)
        return fail(SystemErrorText(errno));
    // Records are merged only onto the file they were merged with: one that
    // another program put in its place meanwhile is not replaced.
    if (mode_ == Mode::Append && !stillNamed(path_, target_->handle()))
        return fail(FileReplacedMeanwhileText());
    if (mode_ == Mode::Create) {
        if (const int e = renameNoReplace(temp, path_); e != 0)
            return fail(SystemErrorText(e));
    } else if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path_).constData()) != 0) {
        return fail(SystemErrorText(errno));
    }
    file_->close();
    file_.reset();
    target_.reset();
    return true;
#else
    file_->close();
    if (file_->error() != QFileDevice::NoError)
        return fail(file_->errorString());
    file_.reset();
    target_.reset(); // elsewhere an open file cannot be replaced
    std::error_code ec;
    if (mode_ == Mode::Create && std::filesystem::exists(fsPath(path_), ec)) {
        QFile::remove(temp);
        return fail(FileExistsText());
    }
    std::filesystem::rename(fsPath(temp), fsPath(path_), ec);
    if (ec) {
        QFile::remove(temp);
        return fail(QString::fromStdString(ec.message()));
    }
    return true;
#endif
}

void CsvFileSink::Close()
{
    if (file_) {
        // Removed while still held, so that no sweep takes it meanwhile.
        QFile::remove(tempPath_);
        file_->close();
        file_.reset();
    }
    target_.reset();
}
