#include "common/filebytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool ReadFileBytes(const QString &path, QByteArray *bytes, bool *exists)
{
    bytes->clear();
    const QFileInfo info(path);
    if (exists)
        *exists = info.exists();
    if (!info.exists())
        return true;
    if (info.isDir())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.isDir() || (info.exists() && !info.isWritable()))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
