/*
 * Detects packages about to be imported again into a category that already holds their items. The
 * category must exist, be visible and hold items, and its import path must equal the file's path
 * after normalisation.
 */
#include "import/importrepeat.h"

#include <QDir>

#include "database/doaccess_category.h"
#include "database/doaccess_cleanup.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"

namespace {

// Trims, turns native separators into slashes and cleans the path, so " C:\a\..\b.csv " matches
// "C:/b.csv".
QString samePath(const QString &path) { return QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed())); }

} // namespace

QList<RepeatedImport> FindRepeatedImports(TDm &dm, const QList<QPair<QString, int>> &files)
{
    QList<RepeatedImport> repeated;
    for (const auto &[path, cID] : files) {
        TCategory c;
        // Unset categories, blank paths, other paths and hidden categories (unfinished imports)
        // are skipped.
        if (cID <= 0 || path.trimmed().isEmpty() || !DoAccess::GetCategory(dm, cID, &c)
            || samePath(c.cImPath) != samePath(path) || !DoAccess::IsCategoryVisible(dm, cID))
            continue;
        const qint64 items = DoAccess::CountCategoryItems(dm, {cID});
        if (items > 0)
            repeated << RepeatedImport{path.trimmed(), cID, c.cName, items};
    }
    return repeated;
}

QList<RepeatedImport> FindRepeatedPlanImports(TDm &dm)
{
    QList<QPair<QString, int>> files;
    for (const DoAccess::PlanRow &row : DoAccess::ReadImportPlan(dm))
        files << qMakePair(row.filePath, row.cID);
    return FindRepeatedImports(dm, files);
}
