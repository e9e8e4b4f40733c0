/*
 * Reads and changes category records: it loads the tree, lists visible categories for a combo box,
 * adds, renames and copies categories, and deletes a category tree or its items. Each record
 * carries Ancestors, the chain of ids from 0 down to its parent, which CanAddChild uses to cap the
 * depth at three levels. Deleting and clearing check, in the same transaction as the change, that
 * no live run owns an affected category, and return refusal text instead of changing anything when
 * one does.
 */
#include "database/category_records.h"


#include "common/messages.h"
#include "database/doaccess_category.h"
#include "database/doaccess_cleanup.h"
#include "database/doaccess_runs.h"
#include "database/tdm.h"

namespace DoAccess {

QList<CategoryNode> LoadCategoryTree(TDm &dm, const TCategory *parent, bool includeHidden,
                                     int *firstCategory)
{
    const int parentId = parent ? parent->cID : 0;
    // Example: children of top-level category 5, whose Ancestors are {0}, get {0, 5}; top-level
    // rows get {0}.
    const TIntegerArray ancestors = parent ? parent->Ancestors + TIntegerArray{parentId}
                                           : TIntegerArray{0};
    QList<CategoryNode> level;
    // The whole level is read before going deeper: the recursion reuses the
    // shared statement object.
    {
        TDm::Cursor q = dm.Select(
            QStringLiteral("SELECT \"cID\",\"cName\",\"cImPath\",\"tID\",\"pID\",\"isVisible\" FROM Category WHERE \"pID\"=?")
                + (includeHidden ? QString() : QStringLiteral(" AND \"isVisible\"=-1"))
                + QStringLiteral(" ORDER BY \"cID\""),
            {parentId});
        while (q.Next()) {
            CategoryNode n;
            n.record.cID = q.Value(0).toInt();
            n.record.cName = q.Value(1).toString();
            n.record.cImPath = q.Value(2).toString();
            n.record.tID = q.Value(3).toInt();
            n.record.Ancestors = ancestors;
            n.pID = q.Value(4).toInt();
            n.visible = q.Value(5).toInt() == -1;
            level << n;
        }
    }
    // Set only by the top call: -1 when no top-level category is read, else the lowest cID.
    if (!parent && firstCategory)
        *firstCategory = level.isEmpty() ? -1 : level.first().record.cID;
    for (CategoryNode &n : level)
        if (n.record.cID != parentId) // a row that is its own parent would never end
            n.children = LoadCategoryTree(dm, &n.record, includeHidden, nullptr);
    return level;
}

QList<TObjCat> ReadCategoryCombo(TDm &dm, bool addAll, bool topOnly)
{
    QList<TObjCat> list;
    {
        TDm::Cursor q = dm.Select(
            topOnly ? QStringLiteral("SELECT \"cID\",\"cName\",\"cImPath\" FROM Category WHERE \"pID\"=0 AND "
                                     "\"isVisible\"=-1 ORDER BY \"cID\"")
                    : QStringLiteral("SELECT \"cID\",\"cName\",\"cImPath\" FROM Category WHERE \"isVisible\"=-1 "
                                     "ORDER BY \"cID\""));
        while (q.Next())
            list << TObjCat{q.Value(0).toInt(), q.Value(1).toString(), q.Value(2).toString()};
    }
    // The all-categories entry has id 0 and comes last.
    if (addAll)
        list << TObjCat{0, AllCategoriesText(), QString()};
    return list;
}

bool CanAddChild(const TCategory &parent)
{
    // [0] top level, [0, top] second level, [0, top, parent] third level.
    return parent.Ancestors.size() < 3;
}

TCategory AddCategoryRecord(TDm &dm, const QString &name, const TCategory *parent)
{
    TCategory c;
    // A new category is visible, with tID 1 and an empty image path; the returned record also
    // leaves cImPath empty.
    c.cID = InsertCategory(dm, name, QString(), parent ? parent->cID : 0, true, 1);
    c.cName = name;
    c.tID = 1;
    c.Ancestors = parent ? parent->Ancestors + TIntegerArray{parent->cID} : TIntegerArray{0};
    return c;
}

void RenameCategory(TDm &dm, TCategory &record, const QString &name)
{
    UpdateCategory(dm, record.cID, name, record.cImPath, 1);
    record.cName = name;
}

TCategory CopyCategory(TDm &dm, const TCategory &source)
{
    TCategory c;
    c.cName = source.cName;
    c.cImPath = source.cImPath;
    c.tID = source.tID;
    c.Ancestors = {0};
    // The copy always goes to the top level, keeping the name, image path and tID; one row is
    // inserted here.
    c.cID = InsertCategory(dm, c.cName, c.cImPath, 0, true, c.tID);
    return c;
}

namespace {

// The refusal when a live run owns one of the categories, else empty.
QString inUse(TDm &dm, const TCategory &category, const TIntegerArray &ids, const QString &action)
{
    int owned = 0;
    const RunRecord run = LiveOwnerAmong(dm, ids, 0, &owned);
    return run.rID == 0 ? QString() : CategoryInUseText(category.cName, run, action);
}

} // namespace

CategoryRemoval DeleteCategoryTree(TDm &dm, int cID)
{
    CategoryRemoval r;
    TCategory c;
    // The check and the delete are one transaction: a run cannot register
    // a category beneath this one in between.
    TDm::Transaction tx(dm);
    // A missing category gives an empty removal, with no refusal and zero counts.
    if (!GetCategory(dm, cID, &c))
        return r;
    const TIntegerArray tree = GetCategoryTreeIds(dm, cID);
    // The whole tree is checked, so a run that owns any descendant refuses the delete.
    r.refusal = inUse(dm, c, tree, Core::tr("删除"));
    if (!r.refusal.isEmpty())
        return r;
    // Counted before the delete, so the numbers describe what was removed.
    r.items = CountCategoryItems(dm, tree);
    r.categories = int(tree.size());
    DeleteCategories(dm, tree);
    tx.Commit();
    return r;
}

CategoryRemoval ClearCategory(TDm &dm, int cID)
{
    CategoryRemoval r;
    TCategory c;
    TDm::Transaction tx(dm);
    if (!GetCategory(dm, cID, &c))
        return r;
    // Only the category itself is checked and cleared; its subcategories keep their items.
    r.refusal = inUse(dm, c, {cID}, Core::tr("清空"));
    if (!r.refusal.isEmpty())
        return r;
    r.items = CountCategoryItems(dm, {cID});
    DeleteCategoryItems(dm, {cID});
    tx.Commit();
    return r;
}

} // namespace DoAccess
