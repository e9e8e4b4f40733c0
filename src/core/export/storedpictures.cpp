/*
 * Maps picture names to store files, trying the cheapest lookup first: the table's map of non-jpg
 * files, then the candidates from StoredPictureNames, and last a single cached listing of the
 * store folder.
 */
#include "export/storedpictures.h"

#include <QDir>
#include <QFileInfo>

#include "common/filehelpers.h"
#include "common/storefiles.h"
#include "database/doaccess_store.h"

StoredPictures::StoredPictures(TDm &dm, const QString &storeDir)
    : store_(storeDir.endsWith(u'/') ? storeDir : storeDir + u'/')
{
    // Both sides of each table entry must start with the store's folder name. That part is cut off
    // so the keys match bare picture names.
    const QString prefix = kPictureStoreName + u'/';
    const QHash<QString, QString> other = DoAccess::PictureFilesOtherThanJpg(dm);
    for (auto it = other.begin(); it != other.end(); ++it)
        if (it.key().startsWith(prefix) && it.value().startsWith(prefix))
            other_.insert(it.key().mid(prefix.size()), it.value().mid(prefix.size()));
}

QString StoredPictures::Find(const QString &name)
{
    if (!IsSafeLocalName(name))
        return QString();
    if (const auto it = other_.constFind(name); it != other_.constEnd() && QFileInfo(store_ + *it).isFile())
        return *it;
    for (const QString &stored : StoredPictureNames(name))
        if (QFileInfo(store_ + stored).isFile())
            return stored;
    if (!folderRead_) {
        folderRead_ = true;
        const QStringList files = QDir(store_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &f : files) {
            // The dot > 0 test keeps a name like .hidden whole as its own key, while a.b.jpg is
            // filed under a.b.
            const qsizetype dot = f.lastIndexOf(u'.');
            byName_[dot > 0 ? f.left(dot) : f] << f;
        }
    }
    const QStringList files = byName_.value(name);
    return files.isEmpty() ? QString() : files.first();
}
