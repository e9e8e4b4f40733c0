/*
 * Opens a file for reading only after checking that it is a regular file. On Unix the path is
 * opened with O_NONBLOCK, so opening a FIFO that has no writer returns at once instead of
 * blocking. fstat then refuses anything that is not a regular file. Only after that is blocking
 * mode restored and the descriptor handed to the QFile. Other platforms use a plain QFile open.
 */
#include "common/fileopen.h"

#include <cstring>

#include "common/messages.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString SystemErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool OpenRegularFile(QFile &file, const QString &path, QString *reason)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = SystemErrorText(errno);
        return false;
    }
    struct stat st {};
    // When fstat itself fails, `st` stays zero-filled, so S_ISDIR is false and the reason given is
    // NotRegularFileText rather than the fstat error.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (reason)
            *reason = S_ISDIR(st.st_mode) ? SystemErrorText(EISDIR) : NotRegularFileText();
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    // With AutoCloseHandle the QFile closes the descriptor once it is open; if opening fails, the
    // descriptor is closed here instead.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
#endif
}
