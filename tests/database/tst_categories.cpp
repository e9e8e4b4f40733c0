// Category store: inserting, revealing, finding, walking and deleting
// categories, and the records the tree and the combo boxes are built from.
#include <QTest>

#include "database/category_records.h"
#include "database/doaccess_category.h"
#include "database/doaccess_items.h"
#include "database/tdm.h"
#include "testhome.h"

using namespace DoAccess;

namespace {

// Counts every row of the table; the name is spliced into the SQL text, so callers pass only fixed
// table names.
int itemCount(TDm &dm, const QString &table)
{
    return dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Inserts a bare item row holding only its category id and item id, which is all the category
// deletes look at.
void addItem(TDm &dm, const QString &table, int cID, int bID)
{
    dm.Run(QStringLiteral("INSERT INTO %1(\"cID\",\"bID\") VALUES(?,?)").arg(table), {cID, bID});
}

} // namespace

class TstCategories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A hidden category with an import path gets a visible child, then lookup by path, reading
    // back, showing the branch and updating name and path are checked.
    void insertUpdateShowFind()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // The path and name carry an apostrophe so the round trip covers quote characters in
        // stored text.
        const QString path = QStringLiteral("/data/it's/宝贝.csv");
        const int a = InsertCategory(*dm, QStringLiteral("O'Brien 宝贝"), path, 0, false);
        const int b = InsertCategory(*dm, QStringLiteral("b"), QString(), a, true);
        QVERIFY(b > a);
        QCOMPARE(FindCategoryByPath(*dm, path), a); // hidden rows are found too
        // A path that no category holds gives -1 rather than an error.
        QCOMPARE(FindCategoryByPath(*dm, QStringLiteral("/nowhere")), -1);
        TCategory c;
        QVERIFY(GetCategory(*dm, a, &c));
        QCOMPARE(c.cName, QStringLiteral("O'Brien 宝贝"));
        QCOMPARE(c.cImPath, path);
        // A top-level category's ancestor chain holds just the root id 0.
        QCOMPARE(c.Ancestors, TIntegerArray{0});
        QVERIFY(!GetCategory(*dm, 999, &c));

        // A hidden category is not in the tree until it is shown.
        int first = 0;
        // Even the visible child b stays out because its parent a is hidden, and with no nodes the
        // first id is reported as -1.
        QVERIFY(LoadCategoryTree(*dm, nullptr, false, &first).isEmpty());
        QCOMPARE(first, -1);
        // GetCategoryTreeIds returns a together with its descendants, so one call shows the whole
        // branch.
        ShowCategories(*dm, GetCategoryTreeIds(*dm, a));
        const QList<CategoryNode> tree = LoadCategoryTree(*dm, nullptr, false, &first);
        QCOMPARE(tree.size(), 1);
        QCOMPARE(first, a);
        QCOMPARE(tree.first().children.size(), 1);
        // A child's Ancestors run from root 0 down to its parent.
        QCOMPARE(tree.first().children.first().record.Ancestors, (TIntegerArray{0, a}));

        UpdateCategory(*dm, a, QStringLiteral("new"), QStringLiteral("/p"), 1);
        QVERIFY(GetCategory(*dm, a, &c));
        QCOMPARE(c.cName, QStringLiteral("new"));
        QCOMPARE(c.cImPath, QStringLiteral("/p"));
    }

    // A (top), B and C under A, D under B.
    void descendantsAndTreeIds()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = InsertCategory(*dm, "A", {}, 0, true);
        const int b = InsertCategory(*dm, "B", {}, a, true);
        const int c = InsertCategory(*dm, "C", {}, a, false);
        const int d = InsertCategory(*dm, "D", {}, b, true);
        const int other = InsertCategory(*dm, "X", {}, 0, true);
        // Descendants leave out the start category and include hidden c, while GetCategoryTreeIds
        // puts the start category first.
        QCOMPARE(GetDescendantIds(*dm, a), (TIntegerArray{b, c, d}));
        QCOMPARE(GetCategoryTreeIds(*dm, a), (TIntegerArray{a, b, c, d}));
        QCOMPARE(GetDescendantIds(*dm, d), TIntegerArray{});
        // An id with no category yields an empty list rather than an error.
        QCOMPARE(GetCategoryTreeIds(*dm, 12345), TIntegerArray{});
        const QList<TCategory> children = ListChildCategories(*dm, a);
        QCOMPARE(children.size(), 2);
        QCOMPARE(children.at(1).cID, c); // hidden children are listed
        QCOMPARE(children.at(1).cName, QStringLiteral("C"));

        // Each of the four item tables gets one item in a, one in grandchild d and one in the
        // unrelated X.
        for (const char *t : {"BaseData", "BabyData", "PPData", "YAData"}) {
            addItem(*dm, t, a, 1);
            addItem(*dm, t, d, 2);
            addItem(*dm, t, other, 3);
        }
        // Deleting the whole branch removes categories a to d and their items in all four tables,
        // leaving only X and its items.
        DeleteCategories(*dm, GetCategoryTreeIds(*dm, a));
        QCOMPARE(dm->Scalar("SELECT COUNT(*) FROM Category").toInt(), 1);
        for (const char *t : {"BaseData", "BabyData", "PPData", "YAData"})
            QCOMPARE(itemCount(*dm, t), 1);
    }

    void deleteCategoryItemsKeepsSubcategories()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = InsertCategory(*dm, "A", {}, 0, true);
        const int b = InsertCategory(*dm, "B", {}, a, true);
        for (const char *t : {"BaseData", "BabyData", "PPData", "YAData"}) {
            addItem(*dm, t, a, 1);
            addItem(*dm, t, b, 2);
        }
        // Only a's items go; b's items and both categories remain, so the id list passed in is not
        // widened to descendants.
        DeleteCategoryItems(*dm, {a});
        for (const char *t : {"BaseData", "BabyData", "PPData", "YAData"})
            QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"cID\" FROM %1").arg(QString::fromUtf8(t))).toInt(), b);
        QCOMPARE(dm->Scalar("SELECT COUNT(*) FROM Category").toInt(), 2);
    }

    // A delete is all or nothing: a failing statement keeps every item.
    void failedDeleteKeepsEverything()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = InsertCategory(*dm, "A", {}, 0, true);
        for (const char *t : {"BaseData", "BabyData", "PPData", "YAData"})
            addItem(*dm, t, a, 1);
        // The trigger aborts only the Category delete, yet every item count staying at 1 shows
        // that no item row was removed either.
        AddFailingTrigger(*dm, "CREATE TRIGGER t BEFORE DELETE ON Category BEGIN SELECT RAISE(ABORT,'locked'); END");
        QVERIFY_THROWS_EXCEPTION(DbError, DeleteCategories(*dm, {a}));
        for (const char *t : {"BaseData", "BabyData", "PPData", "YAData"})
            QCOMPARE(itemCount(*dm, t), 1);
    }

    void recordsForTheTree()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // A null parent makes a top-level record, and each child's Ancestors extend its parent's
        // chain by the parent's id.
        const TCategory top = AddCategoryRecord(*dm, "top", nullptr);
        QCOMPARE(top.Ancestors, TIntegerArray{0});
        QVERIFY(CanAddChild(top));
        const TCategory mid = AddCategoryRecord(*dm, "mid", &top);
        QCOMPARE(mid.Ancestors, (TIntegerArray{0, top.cID}));
        QVERIFY(CanAddChild(mid));
        const TCategory low = AddCategoryRecord(*dm, "low", &mid);
        QCOMPARE(low.Ancestors, (TIntegerArray{0, top.cID, mid.cID}));
        // With three ids in its chain, low may not take a child, which caps the tree at three
        // levels.
        QVERIFY(!CanAddChild(low)); // a fourth level is refused
        TCategory loaded;
        QVERIFY(GetCategory(*dm, low.cID, &loaded));
        // The chain computed when the record was built matches the one read back from the store.
        QCOMPARE(loaded.Ancestors, low.Ancestors);

        // Rename keeps the import path.
        const int imported = InsertCategory(*dm, "imp", "/x/a.csv", 0, true);
        TCategory rec;
        QVERIFY(GetCategory(*dm, imported, &rec));
        // RenameCategory takes the loaded record and changes its name while the import path stays.
        RenameCategory(*dm, rec, "renamed");
        QVERIFY(GetCategory(*dm, imported, &rec));
        QCOMPARE(rec.cName, QStringLiteral("renamed"));
        QCOMPARE(rec.cImPath, QStringLiteral("/x/a.csv"));

        // A copy of a child is a visible top-level category without items.
        dm->Run("INSERT INTO BaseData(\"cID\") VALUES(?)", {mid.cID});
        // mid is given an item, a tID of 3 and an import path so the copy shows which of these it
        // carries over.
        dm->Run("UPDATE Category SET \"tID\"=3, \"cImPath\"='/p' WHERE \"cID\"=?", {mid.cID});
        QVERIFY(GetCategory(*dm, mid.cID, &rec));
        const TCategory copy = CopyCategory(*dm, rec);
        QCOMPARE(copy.Ancestors, TIntegerArray{0});
        int first = 0;
        const QList<CategoryNode> tree = LoadCategoryTree(*dm, nullptr, false, &first);
        // The three top-level nodes are top, imp and the copy, which is loaded last, and first
        // matches top's id.
        QCOMPARE(first, top.cID);
        QCOMPARE(tree.size(), 3);
        QCOMPARE(tree.last().record.cID, copy.cID);
        QCOMPARE(tree.last().record.cName, QStringLiteral("mid"));
        // The copy keeps mid's name, import path and tID but has no children and none of mid's
        // items.
        QCOMPARE(tree.last().record.cImPath, QStringLiteral("/p"));
        QCOMPARE(tree.last().record.tID, 3);
        QVERIFY(tree.last().children.isEmpty());
        QVERIFY(!CategoryHasItems(*dm, TableKind::Generic, copy.cID));
    }

    void comboEntries()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = InsertCategory(*dm, "A", "/a", 0, true);
        const int b = InsertCategory(*dm, "B", {}, a, true);
        InsertCategory(*dm, "hidden", {}, 0, false);
        const int c = InsertCategory(*dm, "C", {}, 0, true);
        // With (true, false) the list holds visible a, b and c in insertion order, then a 全部分类
        // entry with cID 0, and the hidden category is left out.
        QList<TObjCat> all = ReadCategoryCombo(*dm, true, false);
        QCOMPARE(all.size(), 4);
        QCOMPARE(all.at(0).cID, a);
        QCOMPARE(all.at(0).cImPath, QStringLiteral("/a"));
        QCOMPARE(all.at(1).cID, b);
        QCOMPARE(all.at(2).cID, c);
        QCOMPARE(all.at(3).cID, 0);
        QCOMPARE(all.at(3).cName, QStringLiteral("全部分类"));
        // With (false, true) only two entries remain, with c second, so both child b and the 全部分类
        // entry are dropped.
        const QList<TObjCat> top = ReadCategoryCombo(*dm, false, true);
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(1).cID, c);
    }
};

QTEST_GUILESS_MAIN(TstCategories)
#include "tst_categories.moc"
