/*
 * Turns the description cells of item rows into description files of the application folder and
 * picks picture files of the picture store. A cell is either a "desc/NAME" reference, a bare file
 * name, an absolute path or the description text itself. DescriptionFilePath tries these in that
 * order and relies on DescriptionReferenceOf to move absolute paths that lay in any "desc" folder
 * into this folder's store. PictureFileInStore keeps a name only while its real path stays inside
 * the store. OtherPictureName and OtherDescriptionName number alternative names such as "a~2".
 */
#include "common/storefiles.h"

#include <QDir>
#include <QFileInfo>

#include "common/apphome.h"
#include "common/filehelpers.h"

const QString kPictureStoreName = QStringLiteral("images");
const QString kDescriptionStoreName = QStringLiteral("desc");

namespace {

const QString &descPrefix()
{
    // Built once on first use and shared by the reference, test and re-homing functions below.
    static const QString p = kDescriptionStoreName + u'/';
    return p;
}

// The extension of a file name with its dot, or empty.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // dot > 0 means a name that starts with its only dot, such as ".htm", has no extension;
    // "a.b.htm" gives ".htm".
    return dot > 0 ? name.mid(dot) : QString();
}

} // namespace

QString DescriptionReference(const QString &fileName)
{
    return descPrefix() + fileName;
}

bool IsDescriptionReference(const QString &cell)
{
    return cell.startsWith(descPrefix()) && IsSafeLocalName(cell.mid(descPrefix().size()));
}

QString DescriptionFilePath(const QString &cell)
{
    if (IsDescriptionReference(cell))
        return AppHome::Dir() + cell;
    // A bare file name of a description file: one of the store.
    if (ClassifyDetailPath(cell) == 2 && IsSafeLocalName(cell))
        return AppHome::Dir() + DescriptionReference(cell);
    // A relative cell that is neither a reference nor a store file name, or a folder path, names
    // no file, so it is taken as the text itself.
    if (!QDir::isAbsolutePath(cell) || cell.endsWith(u'/'))
        return QString();
    if (QFileInfo::exists(cell))
        return cell;
    // A missing file is re-homed only when its folder ends with "/desc/"; otherwise the old path
    // is returned unchanged.
    const QString reference = DescriptionReferenceOf(cell);
    return reference.isEmpty() ? cell : AppHome::Dir() + reference;
}

QString DescriptionReferenceOf(const QString &absolutePath)
{
    if (!QDir::isAbsolutePath(absolutePath))
        return QString();
    const QString name = FileNameOfPath(absolutePath);
    const QString folder = absolutePath.left(absolutePath.size() - name.size());
    // "C:/old/desc/a.htm" gives the name "a.htm" and the folder "C:/old/desc/", so the result is
    // "desc/a.htm".
    if (!IsSafeLocalName(name) || !folder.endsWith(u'/' + descPrefix()))
        return QString();
    return DescriptionReference(name);
}

QString PictureStoreDir()
{
    return AppHome::Dir() + kPictureStoreName + u'/';
}

QString PictureFileInStore(const QString &storeDir, const QStringList &files)
{
    const QString store = QFileInfo(storeDir).canonicalFilePath();
    // The canonical path is empty when the store folder does not exist, so no file can be found.
    if (store.isEmpty())
        return QString();
    for (const QString &name : files) {
        if (!IsSafeLocalName(name))
            continue;
        const QFileInfo info(QDir(storeDir).filePath(name));
        if (!info.isFile())
            continue;
        const QString real = info.canonicalFilePath();
        // Adding the separator stops a sibling folder such as "images2", or a link leading out of
        // the store, from matching.
        if (real.startsWith(store + u'/'))
            return real;
    }
    return QString();
}

QString OtherPictureName(const QString &name, int n)
{
    return name + u'~' + QString::number(n);
}

QString OtherDescriptionName(const QString &fileName, int n)
{
    const QString ext = extensionOf(fileName);
    // "a.htm" with n 2 gives "a~2.htm"; a name without an extension, such as "readme", gives
    // "readme~2".
    return fileName.left(fileName.size() - ext.size()) + u'~' + QString::number(n) + ext;
}
