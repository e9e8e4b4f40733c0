/*
 * Reads and writes the Category table through TDm: it adds, renames, moves, shows and deletes
 * categories, and follows the pID links to find descendants and ancestors. A category counts as
 * shown only when isVisible is -1; any other value marks it hidden, which is how unfinished
 * imports are recognised. FindHiddenCategoryByPath uses the run tables' live-owner condition to
 * pass over categories an import is still working on. Deleting categories also clears their rows
 * in the item tables, in one transaction. Each tree walk keeps a set of ids already seen, so a
 * damaged table with a cycle cannot loop.
 */
#include "database/doaccess_category.h"

#include <QSet>

#include <functional>

#include "database/doaccess_runs.h"
#include "database/idlist.h"
#include "database/tdm.h"

namespace {

// The four item tables that hold the items of a category.
const QStringList &itemTables()
{
    // The tables DeleteCategoryItems clears; BabyNewData is not among them.
    static const QStringList t = {QStringLiteral("BaseData"), QStringLiteral("BabyData"),
                                  QStringLiteral("PPData"), QStringLiteral("YAData")};
    return t;
}

} // namespace

namespace DoAccess {

int InsertCategory(TDm &dm, const QString &cName, const QString &cImPath, int pID, bool visible,
                   int tID)
{
    // The insert and the read of the new key belong together: no other
    // writer can add a row in between.
    TDm::Transaction tx(dm);
    // A visible category is stored as -1 and a hidden one as 0, matching the -1 tests elsewhere in
    // this file.
    dm.Run(QStringLiteral("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES(?,?,?,?,?)"),
           {cName, cImPath, pID, tID, visible ? -1 : 0});
    // The new key is read back as MAX(cID). This is correct only while the row just inserted has
    // the largest cID.
    const int id = dm.Scalar(QStringLiteral("SELECT MAX(\"cID\") FROM Category")).toInt();
    tx.Commit();
    return id;
}

void UpdateCategory(TDm &dm, int cID, const QString &cName, const QString &cImPath, int tID)
{
    dm.Run(QStringLiteral("UPDATE Category SET \"cName\"=?, \"cImPath\"=?, \"tID\"=? WHERE \"cID\"=?"),
           {cName, cImPath, tID, cID});
}

void SetCategoryParent(TDm &dm, int cID, int pID)
{
    dm.Run(QStringLiteral("UPDATE Category SET \"pID\"=? WHERE \"cID\"=?"), {pID, cID});
}

void ShowCategories(TDm &dm, const TIntegerArray &ids)
{
    // An empty list returns early, since "IN ()" is not valid SQL.
    if (ids.isEmpty())
        return;
    dm.Run(QStringLiteral("UPDATE Category SET \"isVisible\"=-1 WHERE \"cID\" IN (%1)").arg(IdListText(ids)));
}

int FindCategoryByPath(TDm &dm, const QString &path)
{
    // ORDER BY cID makes the oldest category win when several share a path; no row gives a null
    // result and so -1.
    const QVariant v = dm.Scalar(
        QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cImPath\"=? ORDER BY \"cID\""), {path});
    return v.isNull() ? -1 : v.toInt();
}

int FindHiddenCategoryByPath(TDm &dm, const QStringList &paths, int preferParent,
                             const TIntegerArray &exclude, int ownRun)
{
    if (paths.isEmpty())
        return -1;
    QVariantList binds;
    QStringList marks;
    // Each path gets one placeholder, and its bind goes in the same order.
    for (const QString &p : paths) {
        binds << p;
        marks << QStringLiteral("?");
    }
    // A live run's categories are its own, never left behind (except to
    // that run itself).
    QString notLive = QStringLiteral("NOT ") + LiveOwnerCondition(dm, QStringLiteral("Category"));
    // The own-run exception needs the run tables; ownRun is bound after the paths because its
    // placeholder follows the IN list.
    if (ownRun > 0 && HasRunTables(dm)) {
        notLive = QStringLiteral("(\"rID\"=? OR %1)").arg(notLive);
        binds << ownRun;
    }
    QString sql = QStringLiteral("SELECT \"cID\" FROM Category WHERE \"isVisible\"<>-1 AND \"cImPath\" IN (%1) AND %2")
                      .arg(marks.join(u','), notLive);
    if (!exclude.isEmpty())
        sql += QStringLiteral(" AND \"cID\" NOT IN (%1)").arg(IdListText(exclude));
    // Rows under preferParent come first, then the newest cID. For example, with matches cID 5
    // (pID 2) and cID 9 (pID 3): preferParent 2 gives 5, preferParent 7 gives 9. This placeholder
    // is last in the SQL, so its bind is added last.
    sql += QStringLiteral(" ORDER BY CASE WHEN \"pID\"=? THEN 0 ELSE 1 END, \"cID\" DESC LIMIT 1");
    binds << preferParent;
    const QVariant v = dm.Scalar(sql, binds);
    return v.isNull() ? -1 : v.toInt();
}

TIntegerArray HiddenChildIds(TDm &dm, int pID)
{
    TIntegerArray ids;
    for (const QVariant &v : dm.Column(
             QStringLiteral("SELECT \"cID\" FROM Category WHERE \"pID\"=? AND \"isVisible\"<>-1 ORDER BY \"cID\""), {pID}))
        ids << v.toInt();
    return ids;
}

TIntegerArray GetDescendantIds(TDm &dm, int cID)
{
    // Direct children first, then child by child their descendants. The
    // children of one level are read completely before going deeper, since
    // every read uses the one shared statement object.
    TIntegerArray result;
    // The root starts in the set, so a child whose pID leads back to the root is never listed.
    QSet<int> seen{cID};
    const std::function<void(int)> walk = [&](int parent) {
        TIntegerArray children;
        for (const QVariant &v : dm.Column(
                 QStringLiteral("SELECT \"cID\" FROM Category WHERE \"pID\"=? ORDER BY \"cID\""), {parent})) {
            const int child = v.toInt();
            if (seen.contains(child)) // a damaged table with a cycle must not loop for ever
                continue;
            seen.insert(child);
            children << child;
        }
        // One level is appended before recursing. For example, root 1 with children 2 and 3, where
        // 2 has 4 and 3 has 5, yields 2, 3, 4, 5.
        result << children;
        for (int child : children)
            walk(child);
    };
    walk(cID);
    return result;
}

TIntegerArray GetCategoryTreeIds(TDm &dm, int cID)
{
    TIntegerArray result;
    // The root is added only if its row exists, but its descendants are looked up either way.
    const QVariant self = dm.Scalar(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cID\"=?"), {cID});
    if (!self.isNull())
        result << self.toInt();
    result << GetDescendantIds(dm, cID);
    return result;
}

TIntegerArray VisibleCategoryIds(TDm &dm)
{
    TIntegerArray ids;
    for (const QVariant &v :
         dm.Column(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"isVisible\"=-1 ORDER BY \"cID\"")))
        ids << v.toInt();
    return ids;
}

QList<TCategory> ListChildCategories(TDm &dm, int pID)
{
    QList<TCategory> list;
    TDm::Cursor q = dm.Select(QStringLiteral("SELECT \"cID\",\"cName\" FROM Category WHERE \"pID\"=? ORDER BY \"cID\""), {pID});
    while (q.Next()) {
        TCategory c;
        c.cID = q.Value(0).toInt();
        c.cName = q.Value(1).toString();
        list << c;
    }
    return list;
}

void DeleteCategoryItems(TDm &dm, const TIntegerArray &ids)
{
    if (ids.isEmpty())
        return;
    const QString in = IdListText(ids);
    TDm::Transaction tx(dm);
    for (const QString &table : itemTables())
        dm.Run(QStringLiteral("DELETE FROM %1 WHERE \"cID\" IN (%2)").arg(table, in));
    tx.Commit();
}

void DeleteCategories(TDm &dm, const TIntegerArray &ids)
{
    if (ids.isEmpty())
        return;
    TDm::Transaction tx(dm);
    DeleteCategoryItems(dm, ids);
    dm.Run(QStringLiteral("DELETE FROM Category WHERE \"cID\" IN (%1)").arg(IdListText(ids)));
    tx.Commit();
}

bool IsCategoryVisible(TDm &dm, int cID)
{
    // A missing row reads as null, which converts to 0, so it gives false.
    return dm.Scalar(QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {cID}).toInt() == -1;
}

bool GetCategory(TDm &dm, int cID, TCategory *out)
{
    TCategory c;
    int parent = 0;
    {
        // The cursor is scoped so that it ends before the parent lookups below run.
        TDm::Cursor q =
            dm.Select(QStringLiteral("SELECT \"cID\",\"cName\",\"cImPath\",\"tID\",\"pID\" FROM Category WHERE \"cID\"=?"), {cID});
        if (!q.Next())
            return false;
        c.cID = q.Value(0).toInt();
        c.cName = q.Value(1).toString();
        c.cImPath = q.Value(2).toString();
        c.tID = q.Value(3).toInt();
        parent = q.Value(4).toInt();
    }

    // Walk up to the top; Ancestors runs from the top down and starts with 0.
    TIntegerArray up;
    QSet<int> seen{c.cID};
    // The walk stops at the top (0), at a parent already seen, or at a parent whose row is
    // missing; that missing parent is still included. For example, 7→4→2→0 gives Ancestors 0, 2,
    // 4.
    while (parent != 0 && !seen.contains(parent)) {
        seen.insert(parent);
        up.prepend(parent);
        const QVariant next =
            dm.Scalar(QStringLiteral("SELECT \"pID\" FROM Category WHERE \"cID\"=?"), {parent});
        if (next.isNull())
            break;
        parent = next.toInt();
    }
    c.Ancestors = TIntegerArray{0} + up;
    // out may be null; the call then only tests whether the category exists.
    if (out)
        *out = c;
    return true;
}

} // namespace DoAccess
