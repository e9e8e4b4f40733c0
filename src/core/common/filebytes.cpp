/*
 * Whole-file reads and writes: a read opens only through OpenRegularFile and treats a missing path
 * as empty, and a write goes through QSaveFile, so the old file stays until commit succeeds.
 */
#include "common/filebytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include "common/fileopen.h"

bool ReadFileBytes(const QString &path, QByteArray *bytes, bool *exists, QString *reason)
{
    bytes->clear();
    const QFileInfo info(path);
    if (exists)
        *exists = info.exists();
    // Returning true with empty bytes lets callers treat an absent file as empty content.
    if (!info.exists())
        return true;
    QFile f;
    if (!OpenRegularFile(f, path, reason))
        return false;
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (reason)
            *reason = f.errorString();
        return false;
    }
    return true;
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes, QString *reason)
{
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QFileInfo info(path);
    // Checked before QSaveFile so that a folder or a read-only file gets a plain system error text
    // as its reason.
    if (info.isDir())
        return fail(SystemErrorText(EISDIR));
    if (info.exists() && !info.isWritable())
        return fail(SystemErrorText(EACCES));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return fail(f.errorString());
    if (f.write(bytes) != bytes.size()) {
        const QString why = f.errorString();
        // Discards the temporary file so the existing content stays as it was.
        f.cancelWriting();
        return fail(why);
    }
    if (!f.commit())
        return fail(f.errorString());
    return true;
}
