#include "common/filecopy.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

#ifdef Q_OS_LINUX

CopyResult ReplaceWithCopy(const QString &source, const QString &target)
{
    const QByteArray to = QFile::encodeName(target);
    ::unlink(to.constData());
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno == ENOENT || errno == ENOTDIR ? CopyResult::NoSource : CopyResult::Failed;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return CopyResult::NoSource;
    }
    // O_EXCL: the name was just freed; if something took it meanwhile, do not
    // write through it.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return CopyResult::Failed;
    }
    bool ok = true;
    for (off_t left = st.st_size; left > 0;) {
        const ssize_t n = ::sendfile(out, in, nullptr, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0; // the source got shorter while read: keep what came
            break;
        }
        left -= n;
    }
    if (::close(out) != 0)
        ok = false;
    ::close(in);
    if (!ok) {
        ::unlink(to.constData());
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

#else

CopyResult ReplaceWithCopy(const QString &source, const QString &target)
{
    std::error_code ec;
    const std::filesystem::path to(QFile::encodeName(target).toStdString());
    const std::filesystem::path from(QFile::encodeName(source).toStdString());
    std::filesystem::remove(to, ec);
    if (!std::filesystem::is_regular_file(from, ec))
        return CopyResult::NoSource;
    ec.clear();
    if (std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec) && !ec)
        return CopyResult::Copied;
    std::filesystem::remove(to, ec);
    return CopyResult::Failed;
}

#endif
