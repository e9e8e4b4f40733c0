#include "import/leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/messages.h"
#include "common/holdpoint.h"
#include "common/paths.h"
#include "common/storefiles.h"
#include "database/doaccess_category.h"
#include "database/doaccess_cleanup.h"
#include "database/doaccess_store.h"
#include "database/tdm.h"
#include "import/runlease.h"

namespace {

// The names by which rows refer to store files. A picture is stored under
// its name with a picture extension (name.jpg for Taobao pictures, the
// package's own name for Paipai ones), which the rows may or may not keep.
struct References {
    QSet<QString> pictures;
    QSet<QString> descriptions;

    void add(DoAccess::StoreCell kind, const QString &value)
    {
        switch (kind) {
        case DoAccess::StoreCell::PictureList:
            for (auto it = PictureEntryPattern().globalMatch(value); it.hasNext();)
                pictures.insert(it.next().captured(1));
            break;
        case DoAccess::StoreCell::PictureName:
            pictures.insert(value);
            pictures.insert(FileNameOfPath(value));
            break;
        case DoAccess::StoreCell::Description:
            descriptions.insert(FileNameOfPath(value));
            break;
        }
    }

    bool namesPicture(const QString &fileName) const
    {
        return pictures.contains(fileName) || pictures.contains(StripExt(fileName));
    }

    // Whether an entry of the table of stored files is named by a row.
    bool namesEntry(const DoAccess::StoredFile &e) const
    {
        const QString pictureStore = kPictureStoreName + u'/';
        const QString descStore = kDescriptionStoreName + u'/';
        if (e.name.startsWith(pictureStore))
            return pictures.contains(e.name.mid(pictureStore.size()));
        if (e.name.startsWith(descStore))
            return descriptions.contains(e.name.mid(descStore.size()));
        return true;
    }
};

// The disk space removing a file frees: its blocks, unless another link to
// it keeps them.
qint64 blocksFreed(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_nlink > 1)
        return 0;
    return qint64(st.st_blocks) * 512;
}

// The plain files of a store that no row names, by name.
QList<StoreFile> unnamedFiles(const QString &dir, const std::function<bool(const QString &)> &named)
{
    QList<StoreFile> files;
    const QDir d(dir);
    if (!d.exists())
        return files;
    const QFileInfoList entries =
        d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : entries) {
        // Links and anything else that is not a plain file are not ours.
        if (fi.isSymLink() || !fi.isFile() || named(fi.fileName()))
            continue;
        files.append({fi.absoluteFilePath(), fi.size(), blocksFreed(fi.absoluteFilePath())});
    }
    return files;
}

} // namespace

qint64 CleanupReport::Bytes() const
{
    qint64 n = 0;
    for (const StoreFile &f : pictures)
        n += f.freed;
    for (const StoreFile &f : descriptions)
        n += f.freed;
    return n;
}

bool CleanupReport::IsEmpty() const
{
    return trees.isEmpty() && transitRows == 0 && pictures.isEmpty() && descriptions.isEmpty();
}

bool CleanUpLeftovers(TDm &dm, bool dryRun, CleanupReport *report, QString *error)
{
    CleanupReport r;
    const auto finish = [&](bool ok, const QString &text = QString()) {
        if (report)
            *report = r;
        if (error)
            *error = text;
        return ok;
    };

    References refs;
    TIntegerArray removed;
    const auto database = [&] {
        // Runs whose lease ran out are dead from now on, wherever they ran:
        // what they own is left behind.
        if (!dryRun)
            DoAccess::DeleteDeadRuns(dm);
        const QList<DoAccess::HiddenCategory> hidden = DoAccess::HiddenCategories(dm);
        QHash<int, DoAccess::RunRecord> hiddenOwner;
        for (const DoAccess::HiddenCategory &h : hidden)
            hiddenOwner.insert(h.cID, h.run);
        for (const DoAccess::HiddenCategory &h : hidden) {
            // The tops of the hidden trees: a hidden category under a hidden
            // one goes with it.
            if (h.pID != 0 && hiddenOwner.contains(h.pID))
                continue;
            const TIntegerArray tree = DoAccess::GetCategoryTreeIds(dm, h.cID);
            bool allHidden = true;
            DoAccess::RunRecord running;
            for (int id : tree) {
                allHidden = allHidden && hiddenOwner.contains(id);
                if (running.rID == 0)
                    running = hiddenOwner.value(id);
            }
            if (running.rID != 0) {
                r.running << RunningTree{h.cID, h.cName, h.cImPath, running};
                continue;
            }
            if (!allHidden) {
                r.keptHidden << h.cID;
                continue;
            }
            LeftoverTree t;
            t.cID = h.cID;
            t.name = h.cName;
            t.path = h.cImPath;
            t.categories = int(tree.size());
            t.items = DoAccess::CountCategoryItems(dm, tree);
            r.trees << t;
            removed += tree;
        }
        r.transitRows = DoAccess::CountTransitRows(dm);
        if (dryRun) {
            DoAccess::ForEachStoreCell(dm, removed, [&](DoAccess::StoreCell kind, const QString &value) {
                refs.add(kind, value);
            });
            return;
        }
        DoAccess::DeleteCategories(dm, removed);
        DoAccess::DeleteImportPlanRowsOf(dm, removed);
        DoAccess::ClearTransitRows(dm);
    };
    try {
        if (dryRun) {
            database(); // reads only: no transaction, so a read-only file works too
        } else {
            QString text;
            if (!RunAtomically(dm, &text, database))
                return finish(false, text);
        }
    } catch (const DbError &e) {
        return finish(false, e.message());
    }

    // The store files and their entries in the table of stored files. While
    // any run goes on they stay: an import copies its pictures and
    // descriptions into the stores and enters them before the rows that
    // name them are stored, in this program or another.
    std::unique_ptr<RunLease> sweep;
    try {
        if (dryRun) {
            const QList<DoAccess::RunRecord> live = DoAccess::LiveRuns(dm);
            if (!live.isEmpty()) {
                r.filesLeftFor = live.first();
                return finish(true);
            }
        } else {
            // Registered as a run, the removal keeps new imports waiting
            // until it is done; it starts only when no other run is alive.
            sweep = RunLease::StartSweep(dm, &r.filesLeftFor);
            if (!sweep)
                return finish(true);
            // Every row there is now names its files; no import adds any
            // file until the sweep is over.
            DoAccess::ForEachStoreCell(dm, {}, [&](DoAccess::StoreCell kind, const QString &value) {
                refs.add(kind, value);
            });
        }
        // The entries of the files no row names go with those files.
        QStringList unnamedEntries;
        for (const DoAccess::StoredFile &e : DoAccess::AllStoredFiles(dm))
            if (!refs.namesEntry(e))
                unnamedEntries << e.name;
        r.storeEntries = unnamedEntries.size();
        if (!dryRun && !unnamedEntries.isEmpty()) {
            QString text;
            if (!RunAtomically(dm, &text, [&] { DoAccess::DeleteStoredFiles(dm, unnamedEntries); }))
                return finish(false, text);
        }
    } catch (const DbError &e) {
        return finish(false, e.message());
    }

    const QString home = AppHome::Dir();
    r.pictures = unnamedFiles(home + QStringLiteral("images"),
                              [&](const QString &name) { return refs.namesPicture(name); });
    r.descriptions = unnamedFiles(home + QStringLiteral("desc"),
                                  [&](const QString &name) { return refs.descriptions.contains(name); });
    if (dryRun)
        return finish(true);
    HoldPoint("sweep");
    QStringList failed;
    for (QList<StoreFile> *list : {&r.pictures, &r.descriptions}) {
        for (qsizetype i = 0; i < list->size();) {
            QFile f(list->at(i).path);
            if (f.remove()) {
                ++i;
            } else {
                failed << QStringLiteral("%1: %2").arg(list->at(i).path, f.errorString());
                list->removeAt(i);
            }
        }
    }
    if (!failed.isEmpty())
        return finish(false, FilesNotRemovedText(failed));
    return finish(true);
}
