#include "common/filecopy.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "common/unfinishedfiles.h"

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

// Copies the `size` bytes of `in` from its start into `out`.
bool copyAll(int in, off_t size, int out)
{
    off_t offset = 0;
    for (off_t left = size; left > 0;) {
        const ssize_t n = ::sendfile(out, in, &offset, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0; // the source got shorter while read: keep what came
        left -= n;
    }
    return true;
}

// Opens a source file for reading: a regular file, never waiting on a FIFO;
// with `confineTo`, a link only when it leads to a place inside that
// folder. -1 with the reason otherwise (NoSource or Failed).
int openSource(const QByteArray &from, const QString &confineTo, struct stat *st, CopyResult *why)
{
    // Non-blocking: opening a FIFO must not wait for a writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    int in = ::open(from.constData(), flags | (confineTo.isEmpty() ? 0 : O_NOFOLLOW));
    if (in < 0 && errno == ELOOP && !confineTo.isEmpty()) {
        if (!linkStaysInside(from, confineTo)) {
            *why = CopyResult::Failed;
            return -1;
        }
        in = ::open(from.constData(), flags);
    }
    if (in < 0) {
        *why = errno == ENOENT || errno == ENOTDIR ? CopyResult::NoSource : CopyResult::Failed;
        return -1;
    }
    if (::fstat(in, st) != 0 || !S_ISREG(st->st_mode)) {
        ::close(in);
        *why = CopyResult::NoSource;
        return -1;
    }
    return in;
}

} // namespace

FileDigest DigestOfFile(const QString &path, const QString &confineTo)
{
    FileDigest d;
    struct stat st {};
    CopyResult why = CopyResult::NoSource;
    const int in = openSource(QFile::encodeName(path), confineTo, &st, &why);
    if (in < 0) {
        d.found = why != CopyResult::NoSource;
        d.failed = d.found;
        return d;
    }
    d.found = true;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            d.failed = true;
            break;
        }
        if (n == 0)
            break;
        hash.addData(QByteArrayView(buf, n));
        d.size += n;
    }
    ::close(in);
    d.sha256 = QString::fromLatin1(hash.result().toHex());
    return d;
}

CopyResult ReplaceWithCopy(const QString &source, const QString &target, const QString &confineTo)
{
    const QByteArray to = QFile::encodeName(target);
    const QByteArray from = QFile::encodeName(source);
    // Whatever fails, the old target goes, as when it is deleted first.
    const auto without = [&](CopyResult r) {
        ::unlink(to.constData());
        return r;
    };
    struct stat st {};
    CopyResult why = CopyResult::NoSource;
    const int in = openSource(from, confineTo, &st, &why);
    if (in < 0)
        return without(why);
    // A new name gets the copy straight away: a run killed half-way leaves
    // at most a torn file that nothing names yet, and that the next copy to
    // that name replaces. An existing file (or link) is replaced only by a
    // whole copy: it is made under a temporary name beside it, held locked,
    // and takes its place when complete, so a file that a package already
    // names is never torn. A sweep of leftovers may take a fresh temporary
    // file before it is locked; the copy is then made again.
    CopyResult result = CopyResult::Failed;
    int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out >= 0) {
        const bool ok = copyAll(in, st.st_size, out);
        if (::close(out) == 0 && ok)
            result = CopyResult::Copied;
    } else if (errno == EEXIST) {
        for (int attempt = 0; attempt < 3 && result == CopyResult::Failed; ++attempt) {
            const QByteArray temp = QFile::encodeName(UnfinishedNameFor(target));
            out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (out < 0) {
                if (errno == EEXIST)
                    continue;
                break;
            }
            if (!LockExclusive(out)) {
                ::close(out);
                continue;
            }
            bool ok = copyAll(in, st.st_size, out);
            bool swept = false;
            if (ok && ::rename(temp.constData(), to.constData()) != 0) {
                swept = errno == ENOENT;
                ok = false;
            }
            if (!ok)
                ::unlink(temp.constData());
            if (::close(out) != 0)
                ok = false;
            if (ok)
                result = CopyResult::Copied;
            else if (!swept)
                break;
        }
    }
    ::close(in);
    return result == CopyResult::Copied ? result : without(result);
}

#else

FileDigest DigestOfFile(const QString &path, const QString &)
{
    FileDigest d;
    QFile f(path);
    if (!QFileInfo(path).isFile())
        return d;
    d.found = true;
    if (!f.open(QIODevice::ReadOnly)) {
        d.failed = true;
        return d;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        d.failed = true;
    d.size = f.size();
    d.sha256 = QString::fromLatin1(hash.result().toHex());
    return d;
}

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

QString Sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}
