#include "common/filehelpers.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/filecopy.h"
#include "common/storefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>


#include "common/apphome.h"
#include "common/codec.h"
#include "common/fileopen.h"
#include "common/messages.h"
#include "common/texthelpers.h"
#include "common/unfinishedfiles.h"

namespace {

// A folder path with exactly one trailing separator.
QString withSep(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(u'/') || dir.endsWith(u'\\'))
        return dir;
    return dir + kPathSep;
}

// The application folder's sub-folder, created when missing.
QString storeDir(const QString &name)
{
    const QString dir = AppHome::Dir() + name;
    QDir().mkpath(dir);
    return dir + kPathSep;
}

// Removes the target, then copies the source over it. The target is gone
// before the copy is tried, so a missing source leaves no target behind.
bool copyOver(const QString &source, const QString &target)
{
    return ReplaceWithCopy(source, target) == CopyResult::Copied;
}

// The text before the last "." of a name; the whole name when it has none.
QString stripExt(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// The extension of a file name with its dot ("" when there is none); a dot
// in a folder name does not count.
QString extOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype sep = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    return dot > sep ? fileName.mid(dot) : QString();
}

} // namespace

QString DefaultExportFileName(const QString &name, const QDateTime &now)
{
    if (!name.isEmpty())
        return name;
    return QStringLiteral("download") + now.toString(QStringLiteral("yyyyMMddHHmm"))
        + QStringLiteral(".csv");
}

QString ImageStoreDir() { return storeDir(QStringLiteral("images")); }
QString DescStoreDir() { return storeDir(QStringLiteral("desc")); }

bool IsSafeLocalName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        // Separators of either platform, a drive colon, and control
        // characters never belong to a plain file name.
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    }
    return !QDir::isAbsolutePath(name);
}

namespace {

const QStringList &pictureExtensions()
{
    static const QStringList ext = {QStringLiteral(".jpg"),  QStringLiteral(".gif"), QStringLiteral(".png"),
                                    QStringLiteral(".jpeg"), QStringLiteral(".bmp"), QStringLiteral(".webp"),
                                    QStringLiteral(".jpe"),  QStringLiteral(".tif"), QStringLiteral(".tiff")};
    return ext;
}

} // namespace

bool HasPictureExtension(const QString &name)
{
    for (const QString &e : pictureExtensions())
        if (name.size() > e.size() && name.endsWith(e, Qt::CaseInsensitive))
            return true;
    return false;
}

QStringList StoredPictureNames(const QString &name)
{
    QStringList names;
    if (HasPictureExtension(name))
        names << name;
    for (const QString &e : pictureExtensions()) {
        names << name + e;
        names << name + e.toUpper();
    }
    return names;
}

const QRegularExpression &PictureEntryPattern()
{
    static const QRegularExpression re = [] {
        QRegularExpression r(QStringLiteral(R"(([^;:]*?):\d:\d:)"));
        r.optimize();
        return r;
    }();
    return re;
}

QString FileNameOfPath(const QString &path)
{
    const qsizetype sep = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(sep + 1);
}

QString FindStoredPicture(const QString &storeDir, const QString &name)
{
    const QString dir = withSep(storeDir);
    for (const QString &stored : StoredPictureNames(name))
        if (QFileInfo(dir + stored).isFile())
            return stored;
    return QString();
}

bool IsSameFile(const QString &a, const QString &b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0
        || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString CopyImageList(const QStringList &names, const QString &sourceDir,
                      const QString &targetDir, bool fromTaobao)
{
    QString result;
    if (!QDir().mkpath(targetDir))
        return result;
    const QString src = withSep(sourceDir);
    const QString dst = withSep(targetDir);
    for (const QString &n : names) {
        if (!IsSafeLocalName(n))
            continue;
        if (fromTaobao) {
            const QString to = dst + n + QStringLiteral(".jpg");
            if (copyOver(src + n + QStringLiteral(".tbi"), to))
                result = to;
            continue;
        }
        // The first picture type found stands for the picture.
        const QString to = dst + n + QStringLiteral(".tbi");
        CopyResult r = CopyResult::NoSource;
        for (const QString &stored : StoredPictureNames(n)) {
            r = ReplaceWithCopy(src + stored, to);
            if (r != CopyResult::NoSource)
                break;
        }
        if (r == CopyResult::Copied)
            result = to;
    }
    return result;
}

QString CopyFileReplacing(const QString &source, const QString &target, const QString &confineTo)
{
    // copyOver deletes the target before it copies; when the folder cannot
    // be made there is no target to delete.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return QString();
    return ReplaceWithCopy(source, target, confineTo) == CopyResult::Copied ? target : QString();
}

QString UniqueDescPath(const QString &fileName)
{
    const QString dir = DescStoreDir();
    QString name = fileName;
    const QString ext = extOf(name);
    QString path = dir + name;
    for (int n = 0; QFileInfo::exists(path); ++n) {
        name = stripExt(name) + QString::number(n) + ext;
        path = dir + name;
    }
    return path;
}

QByteArray DescriptionFileBytes(const QString &text)
{
    // One pass over the text: a description may be many megabytes with a
    // doubled quote in every line.
    const QString unquoted = ReplaceAllW(text, QStringLiteral("\"\""), QStringLiteral("\""));
    QByteArray bytes = Codec::ToGb(unquoted);
    bytes.append("\r\n", 2);
    return bytes;
}

QString DescriptionFileName(const QByteArray &bytes)
{
    // The namespace of the description files' names.
    static const QUuid space(QStringLiteral("{5d3c7f0e-2b8a-4c61-9e47-0a1f6b93d2c8}"));
    return QUuid::createUuidV5(space, bytes).toString(QUuid::WithBraces).toUpper() + QStringLiteral(".htm");
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString temp = UnfinishedNameFor(path);
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    const QString reason = f.errorString();
    f.close();
    if (!written || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = written ? QString::fromLocal8Bit(std::strerror(errno)) : reason;
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool WriteNewFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            return WriteWholeFile(path, bytes, error);
        if (error)
            *error = f.errorString();
        return false;
    }
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    const QString reason = f.errorString();
    f.close();
    if (!written) {
        if (error)
            *error = reason;
        QFile::remove(path); // nothing names it yet
        return false;
    }
    return true;
}

QString SaveDescriptionFile(const QString &text, QString *error)
{
    if (error)
        error->clear();
    const QByteArray bytes = DescriptionFileBytes(text);
    if (bytes.size() > kMaxDescriptionBytes) {
        if (error)
            *error = DescriptionTooLargeToSaveText(bytes.size());
        return QString();
    }
    const QString dir = AppHome::Dir() + kDescriptionStoreName;
    if (!QFileInfo(dir).isDir())
        QDir().mkpath(dir);
    const QString name = DescriptionFileName(bytes);
    for (int n = 1;; ++n) {
        const QString path = dir + kPathSep + (n == 1 ? name : OtherDescriptionName(name, n));
        const QFileInfo there(path);
        if (!there.exists() && !there.isSymLink()) {
            QString reason;
            if (!WriteWholeFile(path, bytes, &reason) && error)
                *error = reason;
            return path;
        }
        if (there.isFile() && !there.isSymLink() && DigestOfFile(path).sha256 == Sha256Hex(bytes))
            return path; // the same description is there already
    }
}

QString LoadDescriptionFile(const QString &path, QString *error, bool *missing)
{
    if (error)
        error->clear();
    if (missing)
        *missing = false;
    // A path that names no file (nothing there, or a folder) is an empty
    // description, not a failure.
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (missing)
            *missing = true;
        return QString();
    }
    if (info.size() > kMaxDescriptionBytes) {
        if (error)
            *error = DescriptionFileTooLargeText(path, info.size());
        return QString();
    }
    QFile f;
    QString reason;
    if (!OpenRegularFile(f, path, &reason)) {
        if (error)
            *error = reason;
        return QString();
    }
    // At most one byte more than a description may hold: a file that grew
    // meanwhile is not read whole either.
    const QByteArray bytes = f.read(kMaxDescriptionBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return QString();
    }
    if (bytes.size() > kMaxDescriptionBytes) {
        if (error)
            *error = DescriptionFileGrewTooLargeText(path);
        return QString();
    }
    const QString read = Codec::FromGb(bytes);
    // Lines are joined with nothing between them; every quote is doubled.
    // One pass, whatever the length.
    QString text;
    text.reserve(read.size() + read.size() / 8);
    for (const QChar c : read) {
        if (c == u'\r' || c == u'\n')
            continue;
        text += c;
        if (c == u'"')
            text += c;
    }
    return text;
}

bool ExtensionIs(const QString &fileName, const QString &extWithDot)
{
    return extOf(fileName).compare(extWithDot, Qt::CaseInsensitive) == 0;
}

bool StartsWithText(const QString &prefix, const QString &text)
{
    return text.startsWith(prefix, Qt::CaseSensitive);
}

bool EndsWithText(const QString &suffix, const QString &text)
{
    return text.endsWith(suffix, Qt::CaseSensitive);
}

QString StripPrefix(const QString &prefix, const QString &text)
{
    return StartsWithText(prefix, text) ? text.mid(prefix.size()) : text;
}

QString StripSuffix(const QString &suffix, const QString &text)
{
    return EndsWithText(suffix, text) ? text.left(text.size() - suffix.size()) : text;
}

QString ImageFolderFor(int mode, const QString &csvFolder, const QString &givenFolder,
                       bool keepName, const QString &csvFileName, bool create)
{
    switch (mode) {
    case ifSameName: {
        const QString path = withSep(csvFolder) + csvFileName;
        if (keepName)
            return path;
        // The folder named like the file without its extension, created
        // with any missing parents.
        const qsizetype dot = path.lastIndexOf(u'.');
        const QString dir = dot < 0 ? path : path.left(dot);
        if (create)
            QDir().mkpath(dir);
        return dir;
    }
    case ifImages:
        return withSep(csvFolder) + QStringLiteral("images");
    default:
        return givenFolder;
    }
}

int ClassifyDetailPath(const QString &cell)
{
    // The name class excludes every character a file name may not hold.
    // Written without nested repetition so that a long inline description
    // is rejected in linear time.
    static const QRegularExpression drivePath(
        QStringLiteral(R"(^[A-Za-z]:(?:\\[^\\/?:*"<>|]+)*\.html?$)"));
    static const QRegularExpression rootPath(
        QStringLiteral(R"(^(?:/[^\\/?:*"<>|]+)+\.html?$)"));
    static const QRegularExpression bareName(QStringLiteral(R"(^[^\\/?:*"<>|]*\.html?$)"));
    if (drivePath.match(cell).hasMatch() || rootPath.match(cell).hasMatch())
        return 1;
    if (bareName.match(cell).hasMatch())
        return 2;
    return 0;
}
