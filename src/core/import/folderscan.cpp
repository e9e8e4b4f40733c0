#include "import/folderscan.h"

#include <QDir>
#include <QFileInfo>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/paths.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"

namespace {

// A category found by its path (left by an earlier scan of the same folder,
// perhaps under a root that never became visible) moves under the category
// being scanned now; otherwise its rows would be imported under a parent
// that is never revealed, out of the seller's sight.
void adopt(TDm &dm, int id, int parentId)
{
    if (id != parentId)
        DoAccess::SetCategoryParent(dm, id, parentId);
}

} // namespace

bool ScanImportFolder(TDm &dm, const QString &folder, const QString &parentName,
                      const FolderScanOptions &o, int parentId, int depth, QString *error)
{
    try {
        const QDir dir(folder);
        if (!dir.exists()) {
            if (error)
                *error = QStringLiteral("目录不存在：%1").arg(folder);
            return false;
        }
        // Name order, without regard to case: the order the seller's own file
        // manager shows, and the same on every run.
        const QFileInfoList entries = dir.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            const bool asFolder = entry.isDir() && (o.range == 0 || o.range == 2);
            if (!asFolder) {
                const bool depthTaken = (depth == 0 && o.range != 2) || (depth >= 1 && o.range != 1);
                if (!depthTaken || entry.isDir() || !ExtensionIs(name, o.extension))
                    continue;
                const QString pictureDir = ImageFolderFor(o.imageMode, folder, o.givenImageDir, false, name);
                const QString catName = StripExt(name);
                const QString key = folder + kPathSep + catName;
                const QString path = folder + kPathSep + name;
                int id = DoAccess::FindCategoryByPath(dm, key);
                if (id == -1) {
                    id = DoAccess::InsertCategory(dm, catName, path, parentId, false, 1);
                } else {
                    DoAccess::UpdateCategory(dm, id, catName, path, 1);
                    adopt(dm, id, parentId);
                }
                QString msg;
                if (!DoAccess::AddImportPlanRow(dm, path, pictureDir, catName, &msg, o.pictures, id,
                                                parentName)) {
                    if (error)
                        *error = msg;
                    return false;
                }
                continue;
            }
            if ((!o.prefix.isEmpty() && !StartsWithText(o.prefix, name))
                || (!o.suffix.isEmpty() && !EndsWithText(o.suffix, name)))
                continue;
            const QString catName = StripSuffix(o.suffix, StripPrefix(o.prefix, name));
            const QString key = folder + kPathSep + catName;
            int id = DoAccess::FindCategoryByPath(dm, key);
            if (id == -1)
                id = DoAccess::FindCategoryByPath(dm, key + o.extension);
            if (id == -1)
                id = DoAccess::InsertCategory(dm, catName, key, parentId, false, 1);
            else
                adopt(dm, id, parentId);
            if (!ScanImportFolder(dm, folder + kPathSep + name, catName, o, id, depth + 1, error))
                return false;
        }
        return true;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}
