#include "export/csvfilesink.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#endif

const QString kOpenWriteFileFailed = QStringLiteral("打开写入文件失败！");
const QString kWriteFileFailed = QStringLiteral("写入文件失败！");
const QString kWriteSizeMismatch = QStringLiteral("写入文件大小不符！");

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
    const auto fail = [&] {
        file_.reset();
        target_.reset();
        if (error)
            *error = kOpenWriteFileFailed;
        return false;
    };

    if (mode == Mode::Replace) {
        // Hold the old file so that no other run writes it meanwhile; the
        // new content goes to a file of its own beside it.
        target_ = std::make_unique<QFile>(path);
        if (!target_->open(QIODevice::ReadOnly) || !lockExclusive(*target_))
            return fail();
        auto *rng = QRandomGenerator::global();
        for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
            auto f = std::make_unique<QFile>(
                QStringLiteral("%1.%2.tmp").arg(path).arg(rng->generate(), 8, 16, QChar(u'0')));
            if (f->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
                file_ = std::move(f);
        }
        if (!file_ || !lockExclusive(*file_)) {
            if (file_)
                file_->remove();
            return fail();
        }
        file_->setPermissions(target_->permissions());
        return true;
    }

    // Opened without truncating, locked, and only then emptied: a file held
    // by another run is left alone.
    file_ = std::make_unique<QFile>(path);
    QIODevice::OpenMode m = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (mode == Mode::Append)
        m |= QIODevice::Append;
    if (!file_->open(m) || !lockExclusive(*file_))
        return fail();
    if (mode == Mode::Create) {
        if (!file_->resize(0))
            return fail();
    } else {
        sizeAtOpen_ = file_->size();
    }
    return true;
}

bool CsvFileSink::Write(const QByteArray &bytes, QString *error)
{
    if (!IsOpen()) {
        if (error)
            *error = kWriteFileFailed;
        return false;
    }
    if (bytes.isEmpty())
        return true;
    const qint64 written = file_->write(bytes);
    if (written < 0) {
        if (error)
            *error = kWriteFileFailed;
        return false;
    }
    if (written != bytes.size()) {
        if (error)
            *error = kWriteSizeMismatch;
        return false;
    }
    return true;
}

bool CsvFileSink::Commit(QString *error)
{
    if (!IsOpen()) {
        if (error)
            *error = kWriteFileFailed;
        return false;
    }
    if (mode_ != Mode::Replace) {
        file_->close();
        const bool ok = file_->error() == QFileDevice::NoError;
        file_.reset();
        if (!ok && error)
            *error = kWriteFileFailed;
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
            *error = kWriteFileFailed;
        return false;
    }
    return true;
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
