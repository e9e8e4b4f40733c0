#include "common/filecopy.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <filesystem>
#endif

#ifdef Q_OS_LINUX

namespace {

// Whether `path` (a link) resolves to a place inside `folder`.
bool linkStaysInside(const QByteArray &path, const QString &folder)
{
    char *real = ::realpath(path.constData(), nullptr);
    char *root = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    bool inside = false;
    if (real && root) {
        const size_t n = std::strlen(root);
        inside = std::strncmp(real, root, n) == 0 && real[n] == '/';
    }
    std::free(real);
    std::free(root);
    return inside;
}

} // namespace

CopyResult ReplaceWithCopy(const QString &source, const QString &target, const QString &confineTo)
{
    const QByteArray to = QFile::encodeName(target);
    const QByteArray from = QFile::encodeName(source);
    ::unlink(to.constData());
    // Non-blocking: opening a FIFO must not wait for a writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int in = ::open(from.constData(), flags | (confineTo.isEmpty() ? 0 : O_NOFOLLOW));
    if (in < 0 && errno == ELOOP && !confineTo.isEmpty()) {
        if (!linkStaysInside(from, confineTo))
            return CopyResult::Failed;
        in = ::open(from.constData(), flags);
    }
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

CopyResult ReplaceWithCopy(const QString &source, const QString &target, const QString &)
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
