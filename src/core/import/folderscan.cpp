#include "import/folderscan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/paths.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_runs.h"
#include "database/tdm.h"
#include "import/importsession.h"

namespace {

// One scan: what it has created or taken over, and the folders it entered.
// A preview walks the same way and only collects the plan rows: it writes
// no category, no plan row and no folder.
struct Scan {
    TDm *dm;                    // null only for a preview without a database
    const FolderScanOptions &o;
    ImportSession *session;     // the run that owns what the scan makes; null for a preview
    TIntegerArray protectedIds; // the root category and its ancestors
    QSet<int> claimed;          // categories created or taken over by this scan
    TIntegerArray adopted;      // hidden leftovers taken over
    QSet<QString> visited;      // canonical paths of the folders entered
    QList<DoAccess::PlanRow> *preview = nullptr; // the rows of a preview
    int madeUp = 0;             // a preview's stand-ins for new categories: -1, -2, ...
    QList<DoAccess::PlanRow> *added = nullptr;   // the rows a real scan wrote
};

// A category left hidden by an unfinished import of the same folder, found
// by one of its paths, is taken over: it becomes the run's own, moves under
// `parentId` and is emptied, since the plan imports its package again.
// Visible categories (finished imports), the categories of running imports
// and the root's own ancestors are never taken. -1 when there is no such
// category.
int takeOver(Scan &s, const QStringList &paths, int parentId)
{
    if (!s.dm)
        return -1;
    const int id = DoAccess::FindHiddenCategoryByPath(*s.dm, paths, parentId, s.protectedIds,
                                                      s.session ? s.session->RunId() : 0);
    if (id == -1 || s.claimed.contains(id))
        return id;
    if (s.preview) {
        s.claimed.insert(id);
        s.adopted << id;
        return id;
    }
    TDm::Transaction tx(*s.dm);
    // Another run may have taken it a moment ago: then it is not a leftover.
    if (!s.session->Claim(id))
        return -1;
    s.claimed.insert(id);
    s.adopted << id;
    DoAccess::SetCategoryParent(*s.dm, id, parentId);
    DoAccess::DeleteCategoryItems(*s.dm, {id});
    QString ignored;
    DoAccess::ClearBabyNewData(*s.dm, {id}, &ignored);
    tx.Commit();
    return id;
}

int create(Scan &s, const QString &name, const QString &path, int parentId)
{
    const int id = s.preview ? --s.madeUp : s.session->NewCategory(name, path, parentId);
    s.claimed.insert(id);
    return id;
}

bool addPlanRow(Scan &s, const QString &path, const QString &pictureDir, const QString &category,
                int id, const QString &parentName, QString *error)
{
    if (s.preview) {
        DoAccess::PlanRow r;
        r.id = int(s.preview->size()) + 1;
        r.filePath = path;
        r.pictures = s.o.pictures;
        r.picturePath = pictureDir;
        r.category = category;
        r.parentCategory = parentName;
        r.cID = id > 0 ? id : 0;
        s.preview->append(r);
        return true;
    }
    QString msg;
    const int rowId =
        DoAccess::AddImportPlanRowId(*s.dm, path, pictureDir, category, &msg, s.o.pictures, id, parentName);
    if (rowId > 0) {
        if (s.added) {
            DoAccess::PlanRow r;
            r.id = rowId;
            r.filePath = path;
            r.pictures = s.o.pictures;
            r.picturePath = pictureDir;
            r.category = category;
            r.parentCategory = parentName;
            r.cID = id;
            s.added->append(r);
        }
        return true;
    }
    if (error)
        *error = msg;
    return false;
}

bool scanFolder(Scan &s, const QString &folder, const QString &parentName, int parentId, int depth,
                QString *error)
{
    const FolderScanOptions &o = s.o;
    const QDir dir(folder);
    if (!dir.exists()) {
        if (error)
            *error = FolderMissingText(folder);
        return false;
    }
    // Name order, without regard to case: the order the seller's own file
    // manager shows, and the same on every run.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const bool asFolder = entry.isDir() && (o.range == 0 || o.range == 2);
        if (!asFolder) {
            const bool depthTaken = (depth == 0 && o.range != 2) || (depth >= 1 && o.range != 1);
            if (!depthTaken || entry.isDir() || !ExtensionIs(name, o.extension))
                continue;
            // The picture folder is made only for a plan that imports pictures:
            // a scan without them writes nothing into the seller's folders.
            const QString pictureDir = ImageFolderFor(o.imageMode, folder, o.givenImageDir, false, name,
                                                      o.pictures && o.makePictureFolders && !s.preview);
            const QString catName = StripExt(name);
            const QString key = folder + kPathSep + catName;
            const QString path = folder + kPathSep + name;
            // The category of a sub-folder of the same name (the two share
            // one category), or the package's own leftover.
            int id = takeOver(s, {key, path}, parentId);
            if (id == -1)
                id = create(s, catName, path, parentId);
            else if (!s.preview)
                DoAccess::UpdateCategory(*s.dm, id, catName, path, 1);
            if (!addPlanRow(s, path, pictureDir, catName, id, parentName, error))
                return false;
            continue;
        }
        if ((!o.prefix.isEmpty() && !StartsWithText(o.prefix, name))
            || (!o.suffix.isEmpty() && !EndsWithText(o.suffix, name)))
            continue;
        // A folder reached a second time (through a link to a folder
        // already scanned, or to one of its own parents) is not scanned again.
        const QString canonical = entry.canonicalFilePath();
        if (canonical.isEmpty() || s.visited.contains(canonical))
            continue;
        s.visited.insert(canonical);
        const QString catName = StripSuffix(o.suffix, StripPrefix(o.prefix, name));
        const QString key = folder + kPathSep + catName;
        int id = takeOver(s, {key, key + o.extension}, parentId);
        if (id == -1)
            id = create(s, catName, key, parentId);
        if (!scanFolder(s, folder + kPathSep + name, catName, id, depth + 1, error))
            return false;
    }
    return true;
}

} // namespace

namespace {

bool runScan(TDm *dm, ImportSession *session, const QString &folder, const QString &parentName,
             const FolderScanOptions &o, int parentId, int depth, QList<DoAccess::PlanRow> *preview,
             QList<DoAccess::PlanRow> *added, QString *error)
{
    try {
        Scan s{dm, o, session, {}, {}, {}, {}, preview, 0, added};
        TCategory parent;
        if (dm && parentId > 0 && DoAccess::GetCategory(*dm, parentId, &parent))
            s.protectedIds = parent.Ancestors + TIntegerArray{parentId};
        s.visited.insert(QFileInfo(folder).canonicalFilePath());
        const bool ok = scanFolder(s, folder, parentName, parentId, depth, error);
        if (preview)
            return ok;
        // Sub-categories of a leftover that this scan did not take (their
        // package or folder is gone) must not come to light with it: they
        // move to the top, still hidden.
        for (int id : s.adopted)
            for (int child : DoAccess::HiddenChildIds(*dm, id))
                if (!s.claimed.contains(child) && DoAccess::LiveOwnerAmong(*dm, {child}).rID == 0)
                    DoAccess::SetCategoryParent(*dm, child, 0);
        return ok;
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

} // namespace

bool ScanImportFolder(TDm &dm, const QString &folder, const QString &parentName,
                      const FolderScanOptions &o, int parentId, int depth, QString *error,
                      ImportSession *session, QList<DoAccess::PlanRow> *added)
{
    if (session)
        return runScan(&dm, session, folder, parentName, o, parentId, depth, nullptr, added, error);
    // A scan of its own is a run while it lasts; what it made is left for
    // the import that follows (which takes it over) once it ends.
    try {
        ImportSession scanRun(dm, QStringLiteral("import-folder"));
        return runScan(&dm, &scanRun, folder, parentName, o, parentId, depth, nullptr, added, error);
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool PreviewImportFolder(TDm *dm, const QString &folder, const QString &parentName,
                         const FolderScanOptions &options, int parentId,
                         QList<DoAccess::PlanRow> *rows, QString *error)
{
    QList<DoAccess::PlanRow> collected;
    const bool ok = runScan(dm, nullptr, folder, parentName, options, parentId, 0, &collected, nullptr, error);
    if (rows)
        *rows = collected;
    return ok;
}
