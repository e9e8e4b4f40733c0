/*
 * Reads up to five distinct picture names from one grid row and finds where each may lie in the
 * picture store. ItemPictureNames pulls cells through the caller's function: first from the
 * columns PictureColumns lists, then, only for a Taobao row that gave none, from the entries in
 * 新图片. PictureFilesOf makes one StoredFilesNamed lookup for all plain names. It then lists, for
 * each name, the StoreFile entry first and the StoredPictureNames candidates after it.
 */
#include "database/item_pictures.h"

#include <QRegularExpression>

#include "common/filehelpers.h"
#include "common/storefiles.h"
#include "database/doaccess_store.h"

namespace {

// This cap limits the names kept for one item, and it is also the number of columns PictureColumns
// lists.
constexpr int kMostPictures = 5;

// The own pictures of a Taobao 4.x row in 新图片 (kind digit 0).
const QRegularExpression &ownPictureEntry()
{
    // Group 1 is the text before ":0:<digit>:" that holds no ';' or ':'. For example, "a.jpg:0:1:"
    // captures "a.jpg". The static is built once and shared by all calls.
    static const QRegularExpression re(QStringLiteral(R"(([^;:]*?):0:\d:)"));
    return re;
}

void addName(QStringList &names, const QString &cell)
{
    // The cell is trimmed and reduced to the name at the end of its path. Empty names, repeats and
    // anything past the fifth name are dropped without notice.
    const QString name = FileNameOfPath(cell.trimmed());
    if (!name.isEmpty() && !names.contains(name) && names.size() < kMostPictures)
        names << name;
}

} // namespace

namespace DoAccess {

QStringList PictureColumns(GridQuery which)
{
    QStringList columns;
    // Only Paipai's first column has no digit. Base and Taobao rows get 图片1 … 图片5.
    for (int k = 1; k <= kMostPictures; ++k)
        columns << (k == 1 && which == GridQuery::PP ? QStringLiteral("图片") : QStringLiteral("图片%1").arg(k));
    return columns;
}

QStringList ItemPictureNames(GridQuery which, const std::function<QString(const QString &column)> &cell)
{
    QStringList names;
    for (const QString &column : PictureColumns(which))
        addName(names, cell(column));
    // 新图片 is read only when the numbered columns named nothing, so names from the two sources
    // never mix.
    if (names.isEmpty() && which == GridQuery::Baby) {
        const QString entries = cell(QStringLiteral("新图片"));
        for (auto it = ownPictureEntry().globalMatch(entries); it.hasNext();)
            addName(names, it.next().captured(1));
    }
    return names;
}

QList<PictureFile> PictureFilesOf(TDm &dm, const QStringList &names)
{
    // Each StoreFile key is the store name, a slash and the picture name.
    const QString prefix = kPictureStoreName + u'/';
    QStringList keys;
    for (const QString &name : names)
        if (IsSafeLocalName(name))
            keys << prefix + name;
    // When no name passes IsSafeLocalName, the query is skipped and every lookup below finds
    // nothing.
    const QHash<QString, StoredFile> stored = keys.isEmpty() ? QHash<QString, StoredFile>()
                                                             : StoredFilesNamed(dm, keys);
    QList<PictureFile> pictures;
    for (const QString &name : names) {
        // A name that is not plain still gets an entry with no files, so the result stays parallel
        // to `names`.
        PictureFile p{name, {}};
        if (IsSafeLocalName(name)) {
            const QString file = stored.value(prefix + name).file;
            // The stored file counts only if it lies under the same store prefix and the rest is a
            // plain name. It is listed with the prefix removed.
            if (file.startsWith(prefix) && IsSafeLocalName(file.mid(prefix.size())))
                p.files << file.mid(prefix.size());
            // The extension candidates follow the stored file, and any candidate equal to it is
            // skipped.
            for (const QString &candidate : StoredPictureNames(name))
                if (!p.files.contains(candidate))
                    p.files << candidate;
        }
        pictures << p;
    }
    return pictures;
}

} // namespace DoAccess
