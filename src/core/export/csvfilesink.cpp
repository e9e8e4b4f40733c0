#include "export/csvfilesink.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "export/exporttexts.h"

namespace {

// Takes the exclusive lock of an open file without waiting.
bool lockExclusive(QFile &f)
{
#ifdef Q_OS_UNIX
    return ::flock(f.handle(), LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(f);
    return true;
#endif
}

std::filesystem::path fsPath(const QString &p) { return std::filesystem::path(p.toStdU16String()); }

// The middle of the name of a rewrite's temporary file: what it is, for a
// seller who finds one, and how a later run knows its own leftovers.
const QString kTempMark = QStringLiteral(".ferrowind-unfinished-");

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

#ifdef Q_OS_UNIX
// Opens `path` (with `flags`) only when it is a regular file, never through
// a symbolic link at its place, and without blocking on a FIFO or device.
// -1 with the reason otherwise.
int openRegular(const QString &path, int flags, QString *reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        *reason = errno == ELOOP ? LinkNotWrittenText() : systemReason(errno);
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
#endif

// Removes the temporary files that runs which were killed while rewriting
// `path` left beside it. A file still held by a live run is locked and
// stays.
void removeLeftovers(const QString &path)
{
    const QFileInfo fi(path);
    const QRegularExpression own(QStringLiteral("^") + QRegularExpression::escape(fi.fileName() + kTempMark)
                                 + QStringLiteral("[0-9a-f]{8}\\.tmp$"));
    const QDir dir = fi.absoluteDir();
    for (const QString &name : dir.entryList({fi.fileName() + kTempMark + u'*'}, QDir::Files | QDir::Hidden)) {
        if (!own.match(name).hasMatch())
            continue;
        QFile leftover(dir.filePath(name));
        if (leftover.open(QIODevice::ReadOnly) && lockExclusive(leftover))
            leftover.remove();
    }
}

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
    const auto fail = [&] {
        file_.reset();
        target_.reset();
        if (error)
            *error = reason.isEmpty() ? OpenWriteFileFailedText() : OpenWriteFileFailedText(reason);
        return false;
    };
    const auto heldElsewhere = [&] {
        reason = FileBeingWrittenText();
        return fail();
    };

    if (mode == Mode::Replace) {
        removeLeftovers(path);
        // Hold the old file so that no other run writes it meanwhile; the
        // new content goes to a file of its own beside it, which replaces
        // the old one (or a link at its place) only when complete.
        const QFileInfo old(path);
        if (!old.isSymLink()) {
            target_ = std::make_unique<QFile>(path);
#ifdef Q_OS_UNIX
            const int fd = openRegular(path, O_RDONLY, &reason);
            if (fd < 0 || !target_->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
                if (fd >= 0)
                    ::close(fd);
                return fail();
            }
#else
            if (!target_->open(QIODevice::ReadOnly))
                return fail();
#endif
            if (!lockExclusive(*target_))
                return heldElsewhere();
        }
        auto *rng = QRandomGenerator::global();
        for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
            auto f = std::make_unique<QFile>(QStringLiteral("%1%2%3.tmp")
                                                 .arg(path, kTempMark)
                                                 .arg(rng->generate(), 8, 16, QChar(u'0')));
            if (f->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
                file_ = std::move(f);
            else
                reason = f->errorString();
        }
        if (!file_ || !lockExclusive(*file_)) {
            if (file_)
                file_->remove();
            return fail();
        }
        if (target_)
            file_->setPermissions(target_->permissions());
        return true;
    }

    // Opened without truncating, locked, and only then emptied: a file held
    // by another run is left alone. A new file is never written through a
    // link planted at its name, nor a FIFO or device opened.
    file_ = std::make_unique<QFile>(path);
    QIODevice::OpenMode m = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (mode == Mode::Append)
        m |= QIODevice::Append;
#ifdef Q_OS_UNIX
    const int fd = openRegular(path, O_RDWR | O_CREAT | (mode == Mode::Append ? O_APPEND : 0), &reason);
    if (fd < 0)
        return fail();
    if (!file_->open(fd, m, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = file_->errorString();
        return fail();
    }
#else
    if (!file_->open(m)) {
        reason = file_->errorString();
        return fail();
    }
#endif
    if (!lockExclusive(*file_))
        return heldElsewhere();
    if (mode == Mode::Create) {
        if (!file_->resize(0)) {
            reason = file_->errorString();
            return fail();
        }
    } else {
        sizeAtOpen_ = file_->size();
    }
    return true;
}

bool CsvFileSink::Write(const QByteArray &bytes, QString *error)
{
    if (!IsOpen()) {
        if (error)
            *error = WriteFileFailedText();
        return false;
    }
    if (bytes.isEmpty())
        return true;
    const qint64 written = file_->write(bytes);
    if (written < 0) {
        if (error)
            *error = WriteFileFailedText(file_->errorString());
        return false;
    }
    if (written != bytes.size()) {
        if (error)
            *error = WriteSizeMismatchText();
        return false;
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
    if (mode_ != Mode::Replace) {
        file_->close();
        const bool ok = file_->error() == QFileDevice::NoError;
        file_.reset();
        if (!ok && error)
            *error = WriteFileFailedText();
        return ok;
    }
    const QString temp = file_->fileName();
    file_->close();
    file_.reset();
    std::error_code ec;
#ifndef Q_OS_UNIX
    target_.reset(); // elsewhere an open file cannot be replaced
#endif
    std::filesystem::rename(fsPath(temp), fsPath(path_), ec);
    target_.reset();
    if (ec) {
        QFile::remove(temp);
        if (error)
            *error = WriteFileFailedText();
        return false;
    }
    return true;
}

bool CsvFileSink::CutBack()
{
    if (!IsOpen() || mode_ != Mode::Append)
        return false;
    return file_->resize(sizeAtOpen_);
}

void CsvFileSink::Close()
{
    if (file_) {
        const QString name = file_->fileName();
        file_->close();
        file_.reset();
        if (mode_ == Mode::Replace)
            QFile::remove(name);
    }
    target_.reset();
}
