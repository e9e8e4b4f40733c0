#include "import/importrun.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/holdpoint.h"
#include "common/fileopen.h"
#include "common/messages.h"
#include "common/paths.h"
#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_planrows.h"
#include "database/doaccess_skuupdate.h"
#include "database/tdm.h"
#include "import/folderplan.h"
#include "import/importcsv.h"
#include "import/importsession.h"
#include "import/packageprobe.h"

QString CheckSingleImport(const SingleImportOptions &o)
{
    const QString path = o.filePath.trimmed();
    if ((!o.newCategory && o.existingCategory <= 0) || (o.update.enabled && (o.newCategory || o.existingCategory <= 0)))
        return ChooseExistingCategoryText();
    if (!QFileInfo(path).isFile())
        return ImportFileMissingText();
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseSensitive))
        return ImportNotCsvText();
    if (o.importPictures && !QFileInfo(o.pictureDir.trimmed()).isDir())
        return ImportPictureFolderMissingText();
    return QString();
}

namespace {

// The failure of an existing category's import: its staged rows go again.
QString undoneText(ImportSession &session, const QString &categoryName)
{
    QString undo;
    if (session.Undo(&undo))
        return QStringLiteral("\r\n") + CategoryKeptText(categoryName);
    return QStringLiteral("\r\n") + PartialRowsNotDeletedText(undo);
}

// The hidden categories above `cID` up to one of `roots` (or up to the top)
// become the run's own too: they come to light with it.
void takePathUp(ImportSession &session, int cID, const TIntegerArray &roots)
{
    TDm &dm = session.Dm();
    TCategory c;
    if (!DoAccess::GetCategory(dm, cID, &c))
        return;
    // Ancestors run from the top down, beginning with 0.
    for (qsizetype i = c.Ancestors.size() - 1; i >= 1; --i) {
        const int up = c.Ancestors.at(i);
        session.Take(up);
        if (roots.contains(up))
            break;
    }
}

// Imports the plan rows into their categories within the run and finishes
// it.
bool importRows(ImportSession &session, TableKind &kind, const TIntegerArray &roots,
                const QList<DoAccess::PlanRow> &rows, ProgressBar *filesBar, ProgressBar *recordsBar,
                QString *message, bool guessKind, RunCounts *counts)
{
    TDm &dm = session.Dm();
    QList<int> stores;
    try {
        for (int root : roots)
            session.Take(root);
        for (const DoAccess::PlanRow &row : rows) {
            stores << session.StoreCategoryFor(row.cID, row.category, row.filePath);
            takePathUp(session, row.cID, roots);
        }
    } catch (const DbError &e) {
        session.Undo(nullptr);
        if (message)
            *message = ImportFailureText(e.message());
        return false;
    }
    if (filesBar) {
        filesBar->SetPosition(0);
        filesBar->SetMaximum(rows.size());
    }
    const QString store = ForceSubDir(AppHome::Dir(), QStringLiteral("images"));
    QString reason;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const DoAccess::PlanRow &row = rows.at(i);
        ImportFileOptions fo;
        fo.filePath = row.filePath;
        fo.targetCategory = stores.at(i);
        fo.importPictures = row.pictures;
        if (row.pictures) {
            fo.pictureSourceDir = row.picturePath.trimmed();
            fo.pictureStoreDir = store;
        }
        fo.progress = recordsBar;
        fo.counts = counts;
        fo.lease = &session.Lease();
        // Each package is recognised on its own: a 5.x package does not make
        // the next one 5.x, and a folder may mix Taobao and Paipai packages.
        TableKind fileKind = guessKind ? GuessPackageKind(row.filePath)
                                       : (kind == TableKind::Taobao5 ? TableKind::Taobao4 : kind);
        if (!ImportCsvFile(dm, fileKind, fo, &reason)) {
            session.Undo(nullptr);
            if (message)
                *message = ImportFailureText(reason);
            return false;
        }
        if (filesBar) {
            filesBar->SetPosition(i + 1);
            filesBar->SetText(ImportingFileProgressText(int(i + 1), static_cast<int>(filesBar->Maximum()),
                                                        row.filePath));
            filesBar->Breathe();
        }
    }
    HoldPoint("stored");
    if (!session.Finish(kind, true, &reason)) {
        session.Undo(nullptr);
        if (message)
            *message = ImportFailureText(reason);
        return false;
    }
    HoldPoint("finished");
    return true;
}

} // namespace

bool RunSingleImport(TDm &dm, TableKind &kind, const SingleImportOptions &o, int *target,
                     QString *message)
{
    const QString refusal = CheckSingleImport(o);
    if (!refusal.isEmpty()) {
        if (message)
            *message = refusal;
        return false;
    }
    const QString path = o.filePath.trimmed();
    // A file that is no package of the kind is refused before a category
    // is made for it.
    if (kind == TableKind::Taobao4 || kind == TableKind::Taobao5 || kind == TableKind::Paipai) {
        const PackageProbe probe =
            ProbePackage(path, kind == TableKind::Paipai ? PackageFamily::Paipai : PackageFamily::Taobao);
        if (!probe.ok()) {
            if (message)
                *message = ImportFailureText(probe.message);
            return false;
        }
    }
    const QString name = StripExt(ExtractNamePart(path));
    std::optional<ImportSession> own;
    ImportSession *session = o.session;
    int id = 0;
    int storeId = 0;
    TCategory current;
    try {
        if (!o.newCategory && !DoAccess::GetCategory(dm, o.existingCategory, &current)) {
            if (message)
                *message = ChooseExistingCategoryText();
            return false;
        }
        // Items or rows that share a 商家编码 cannot be told apart: refused
        // before anything is stored.
        if (o.update.enabled) {
            QString refusal = CheckCategorySkus(dm, current.cID);
            if (refusal.isEmpty())
                refusal = CheckPackageSkus(ReadPackageSkus(path, kind));
            if (!refusal.isEmpty()) {
                if (message)
                    *message = ImportFailureText(refusal);
                return false;
            }
        }
        if (!session) {
            own.emplace(dm, QStringLiteral("import"), o.progress);
            session = &*own;
        }
        if (o.newCategory) {
            id = storeId = session->NewCategory(name, path, 0);
        } else {
            // The rows are staged beneath the category until the finish; the
            // category takes the file's path (and name) only then.
            id = current.cID;
            storeId = session->StoreCategoryFor(id, name, path);
            session->SetAtFinish(id, o.renameExisting ? name : current.cName, path);
        }
    } catch (const DbError &e) {
        if (message)
            *message = ImportFailureText(e.message());
        return false;
    }
    if (target)
        *target = id;

    ImportFileOptions fo;
    fo.filePath = path;
    fo.targetCategory = storeId;
    fo.importPictures = o.importPictures;
    if (o.importPictures) {
        fo.pictureSourceDir = o.pictureDir.trimmed();
        fo.pictureStoreDir = ForceSubDir(AppHome::Dir(), QStringLiteral("images"));
    }
    fo.progress = o.progress;
    fo.counts = o.counts;
    fo.lease = &session->Lease();
    QStringList kept;
    if (o.update.enabled) {
        fo.writeStores = !o.update.dryRun;
        fo.columnsKept = &kept;
    }
    QString reason;
    bool ok = ImportCsvFile(dm, kind, fo, &reason);
    if (ok) {
        HoldPoint("stored");
        if (o.update.enabled) {
            // The staged rows are 4.x rows by the time they are compared.
            const TableKind rowsKind = kind == TableKind::Paipai ? TableKind::Paipai : TableKind::Taobao4;
            const QStringList carried = kind == TableKind::Taobao5 ? DoAccess::TaobaoColumnsFromNew(kept) : kept;
            const auto update = [&](int staging, int target) {
                ApplySkuUpdate(dm, rowsKind, staging, target, carried, o.update, o.update.report);
            };
            ok = session->Finish(kind, !o.keepHidden, &reason, update, o.update.dryRun);
            if (ok && o.update.dryRun) {
                // Nothing of the run stays: its staged rows go again.
                session->Undo(nullptr);
                return true;
            }
        } else {
            ok = session->Finish(kind, !o.keepHidden, &reason);
        }
    }
    if (ok) {
        HoldPoint("finished");
        return true;
    }
    // A new category of a failed import stays hidden with what was stored;
    // rows staged for an existing one go again.
    if (session->IsStaging(storeId))
        reason += undoneText(*session, current.cName);
    else
        session->Undo(nullptr);
    if (message)
        *message = ImportFailureText(reason);
    return false;
}

bool RunImportPlan(TDm &dm, TableKind &kind, int target, ProgressBar *filesBar,
                   ProgressBar *recordsBar, QString *message, bool guessKind, RunCounts *counts)
{
    std::optional<ImportSession> session;
    QList<DoAccess::PlanRow> rows;
    TIntegerArray roots{target};
    try {
        rows = DoAccess::ReadImportPlan(dm);
        if (rows.isEmpty()) {
            if (message)
                *message = EmptyImportPlanText();
            return false;
        }
        // Without a root of its own (a plan kept from an earlier scan) the
        // run finishes the categories of the plan, never the whole tree.
        if (target <= 0)
            roots = DoAccess::ImportPlanRoots(dm);
        session.emplace(dm, QStringLiteral("import-folder"), recordsBar);
    } catch (const DbError &e) {
        if (message)
            *message = ImportFailureText(e.message());
        return false;
    }
    return importRows(*session, kind, roots, rows, filesBar, recordsBar, message, guessKind, counts);
}

bool RunFolderImport(TDm &dm, TableKind &kind, const FolderRunOptions &o, int *root, QString *message)
{
    const QString rootName =
        o.newCategory || o.renameExisting ? ExtractNamePart(o.folder) : QString();
    std::optional<ImportSession> session;
    int rootId = 0;
    QString name = rootName;
    try {
        TCategory current;
        if (!o.newCategory && !DoAccess::GetCategory(dm, o.existingCategory, &current)) {
            if (message)
                *message = ChooseExistingCategoryText();
            return false;
        }
        session.emplace(dm, QStringLiteral("import-folder"), o.records);
        if (o.newCategory) {
            rootId = session->NewCategory(rootName, o.folder, 0);
        } else {
            rootId = current.cID;
            if (!o.renameExisting)
                name = current.cName;
            session->Take(rootId);
            session->SetAtFinish(rootId, name, o.folder);
        }
    } catch (const DbError &e) {
        if (message)
            *message = ImportFailureText(e.message());
        return false;
    }
    if (root)
        *root = rootId;
    QList<DoAccess::PlanRow> plan;
    QString error;
    if (!DoAccess::ClearImportPlan(dm, &error)
        || !ScanImportFolder(dm, o.folder, name, o.scan, rootId, 0, &error, &*session, &plan)) {
        if (message)
            *message = ScanFailedText(error);
        return false;
    }
    if (o.planned)
        o.planned(plan);
    if (plan.isEmpty()) {
        if (message)
            *message = EmptyImportPlanText();
        return false;
    }
    return importRows(*session, kind, {rootId}, plan, o.files, o.records, message, o.guessKind, o.counts);
}

TableKind GuessPackageKind(const QString &filePath)
{
    QFile f;
    if (!OpenRegularFile(f, filePath))
        return TableKind::Taobao4;
    const QByteArray head = f.read(4096);
    if (head.size() < 2 || static_cast<uchar>(head[0]) != 0xFF || static_cast<uchar>(head[1]) != 0xFE)
        return TableKind::Taobao4;
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(head.constData() + 2),
                                            (head.size() - 2) / 2);
    const QString firstLine = text.left(text.indexOf(u'\n'));
    // The Paipai layout opens with its own "id" column and names 商品详情;
    // both Taobao layouts open with 宝贝名称 or the 5.x "version" line.
    if (firstLine.startsWith(QStringLiteral("id\t")) || firstLine.contains(QStringLiteral("商品详情")))
        return TableKind::Paipai;
    return TableKind::Taobao4;
}

QString DefaultPictureDir(const QString &filePath)
{
    const QString path = filePath.trimmed();
    const QString sameName = StripExt(path);
    if (sameName != path && QFileInfo(sameName).isDir())
        return sameName;
    return ExtractPathPart(path) + QStringLiteral("images");
}
