/*
 * Checks and prepares an import from a folder. The options are refused with a message when no
 * category or no existing folder is given. Otherwise the root category is made or updated inside
 * an import session, and the folder is scanned into a freshly cleared import plan. The check runs
 * before anything is written and the category step before the plan is cleared. The scan gets the
 * same session, so what it makes is left for the import that follows.
 */
#include "import/folderplan.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include "common/messages.h"
#include "common/paths.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "import/importsession.h"

QString FolderImportPath(const QString &typed)
{
    // Blank input gives an empty path. Anything else is made absolute against the current
    // directory and cleaned, so "a/../b" becomes the absolute path of b.
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(t).absoluteFilePath());
}

FolderImportField FolderImportRefusalField(const FolderImportOptions &o)
{
    // The category is checked first, so options that lack both a category and a folder name the
    // category.
    if (!o.newCategory && o.existingCategory <= 0)
        return FolderImportField::Category;
    const QString folder = FolderImportPath(o.folder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return FolderImportField::Folder;
    return FolderImportField::None;
}

QString CheckFolderImport(const FolderImportOptions &o)
{
    switch (FolderImportRefusalField(o)) {
    case FolderImportField::Category: return ChooseExistingCategoryText();
    case FolderImportField::Folder: {
        const QString folder = FolderImportPath(o.folder);
        return folder.isEmpty() ? ChooseImportFolderText() : ImportFolderMissingText(folder);
    }
    case FolderImportField::None: break;
    }
    return QString();
}

bool PlanFolderImport(TDm &dm, const FolderImportOptions &o, int *target, QString *message)
{
    const QString refusal = CheckFolderImport(o);
    if (!refusal.isEmpty()) {
        if (message)
            *message = refusal;
        return false;
    }
    const QString folder = FolderImportPath(o.folder);
    // A copy, so trimming the prefix, suffix and picture folder leaves the caller's options
    // unchanged.
    FolderScanOptions scan = o.scan;
    scan.prefix = scan.prefix.trimmed();
    scan.suffix = scan.suffix.trimmed();
    scan.givenImageDir = scan.givenImageDir.trimmed();

    int root = 0;
    QString rootName;
    // The scan is a run of its own while it lasts: what it makes is left
    // behind, hidden, for the import that follows.
    std::optional<ImportSession> scanRun;
    try {
        scanRun.emplace(dm, QStringLiteral("import-folder"));
        if (o.newCategory) {
            // Every scan makes a root of its own; only the imported one
            // becomes visible.
            rootName = ExtractNamePart(folder);
            root = scanRun->NewCategory(rootName, folder, 0);
        } else {
            TCategory current;
            if (!DoAccess::GetCategory(dm, o.existingCategory, &current)) {
                if (message)
                    *message = ChooseExistingCategoryText();
                return false;
            }
            root = current.cID;
            rootName = o.renameExisting ? ExtractNamePart(folder) : current.cName;
            DoAccess::UpdateCategory(dm, root, rootName, folder, 1);
        }
    } catch (const DbError &e) {
        if (message)
            *message = ScanFailedText(e.message());
        return false;
    }
    // target is set once the root exists, so it holds the root even when the scan below fails.
    if (target)
        *target = root;

    QString error;
    if (!DoAccess::ClearImportPlan(dm, &error)
        || !ScanImportFolder(dm, folder, rootName, scan, root, 0, &error, &*scanRun)) {
        if (message)
            *message = ScanFailedText(error);
        return false;
    }
    return true;
}
