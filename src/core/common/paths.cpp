/*
 * Builds the settings folder and file paths from the application folder, and splits path texts by
 * a plain search for the last separator or dot. Folders are created only by the settings helpers
 * with `create` set and by the two Force helpers, all through one helper that skips an empty path
 * and ignores the result of mkpath.
 */
#include "common/paths.h"

#include "common/apphome.h"

#include <QDir>

namespace {
void makeFolder(const QString &path)
{
    // An empty path, as StripExt gives for a name such as ".txt", creates nothing.
    if (!path.isEmpty())
        QDir().mkpath(path);
}
} // namespace

QString GetSettingsDir(bool create)
{
    const QString dir = AppHome::Dir() + QStringLiteral("settings");
    if (create)
        makeFolder(dir);
    return dir;
}

QString GetSettingsFile(bool create)
{
    return GetSettingsDir(create) + kPathSep + QStringLiteral("settings.ini");
}

QString ForceDirForFile(const QString &filePath)
{
    const QString dir = StripExt(filePath);
    makeFolder(dir);
    return dir;
}

QString ForceSubDir(const QString &base, const QString &name)
{
    const QString dir = base + name;
    makeFolder(dir);
    return dir;
}

QString ExtractNamePart(const QString &path)
{
    const qsizetype at = path.lastIndexOf(kPathSep);
    return at < 0 ? path : path.mid(at + 1);
}

QString ExtractPathPart(const QString &path)
{
    const qsizetype at = path.lastIndexOf(kPathSep);
    return at < 0 ? path : path.left(at + 1);
}

QString StripExt(const QString &name)
{
    const qsizetype at = name.lastIndexOf(u'.');
    return at < 0 ? name : name.left(at);
}
