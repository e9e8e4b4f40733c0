// Item store: check marks and deletion across the four item tables by bID,
// the presence test, and the grid query statements.
#include <QSqlQueryModel>
#include <QTest>

#include "database/doaccess_category.h"
#include "database/doaccess_items.h"
#include "database/item_queries.h"
#include "database/tdm.h"
#include "testhome.h"

using namespace DoAccess;

namespace {

// BaseData comes first, and YAData last, so a failure on YAData shows whether the first three
// tables were rolled back.
const QStringList kTables = {"BaseData", "BabyData", "PPData", "YAData"};

// One item (bID) with a row in every table, check mark as given.
void addItem(TDm &dm, int cID, int bID, int mark)
{
    // Every table gets the same bID, which is what ties the four rows into one item.
    dm.Run("INSERT INTO BaseData(\"bID\",\"cID\",选择) VALUES(?,?,?)", {bID, cID, mark});
    for (const QString &t : kTables.mid(1))
        dm.Run(QStringLiteral("INSERT INTO %1(\"bID\",\"cID\",选择) VALUES(?,?,?)").arg(t), {bID, cID, mark});
}

// The check marks of one item, table by table.
QVariantList marks(TDm &dm, int bID)
{
    // One value per table in kTables order. A NULL mark comes back as a null QVariant.
    QVariantList out;
    for (const QString &t : kTables)
        out << dm.Scalar(QStringLiteral("SELECT 选择 FROM %1 WHERE \"bID\"=?").arg(t), {bID});
    return out;
}

QVariantList all(int v) { return {v, v, v, v}; }

} // namespace

class TstItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setItemChecks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("check unchecked") << 0 << QVariant(0) << -1;
        QTest::newRow("check checked") << 0 << QVariant(-1) << -1;
        QTest::newRow("toggle unchecked") << 1 << QVariant(0) << -1;
        QTest::newRow("toggle checked") << 1 << QVariant(-1) << 0;
        // A null int QVariant stands for a row with no mark at all. Toggling must treat that as
        // unchecked and give -1.
        QTest::newRow("toggle without mark") << 1 << QVariant(QMetaType::fromType<int>()) << -1;
        QTest::newRow("uncheck checked") << 2 << QVariant(-1) << 0;
        QTest::newRow("uncheck unchecked") << 2 << QVariant(0) << 0;
    }

    void setItemChecks()
    {
        QFETCH(int, mode);
        QFETCH(QVariant, before);
        QFETCH(int, after);
        TestHome home;
        auto dm = home.OpenDb();
        // Rows are first inserted with 0, and only then set to NULL.
        addItem(*dm, 1, 10, before.isNull() ? 0 : before.toInt());
        if (before.isNull())
            for (const QString &t : kTables)
                dm->Run(QStringLiteral("UPDATE %1 SET 选择=NULL").arg(t));
        addItem(*dm, 1, 11, 0); // not listed: stays as it was
        QString msg;
        // Only item 10 is listed. It is asked through the Taobao 4.x kind, yet all four tables are
        // expected to change.
        QVERIFY2(SetItemChecks(*dm, TableKind::Taobao4, {10}, mode, &msg), qPrintable(msg));
        QCOMPARE(marks(*dm, 10), all(after));
        QCOMPARE(marks(*dm, 11), all(0));
    }

    void toggleMixedSelection()
    {
        TestHome home;
        auto dm = home.OpenDb();
        addItem(*dm, 1, 1, -1);
        addItem(*dm, 1, 2, 0);
        QString msg;
        // Toggling flips each item's own mark rather than giving the whole selection one value, so
        // 1 goes to 0 and 2 goes to -1.
        QVERIFY(SetItemChecks(*dm, TableKind::Generic, {1, 2}, 1, &msg));
        QCOMPARE(marks(*dm, 1), all(0));
        QCOMPARE(marks(*dm, 2), all(-1));
        // The export picks checked rows with 选择 = -1.
        QCOMPARE(dm->Scalar("SELECT \"bID\" FROM BabyData WHERE 选择=-1").toInt(), 2);
    }

    void clearCategoryChecksKeepsSubcategories()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // b is created with a as its parent. Clearing a must not reach items filed under b.
        const int a = InsertCategory(*dm, "a", {}, 0, true);
        const int b = InsertCategory(*dm, "b", {}, a, true);
        addItem(*dm, a, 1, -1);
        addItem(*dm, b, 2, -1);
        QString msg;
        QVERIFY(ClearCategoryChecks(*dm, a, &msg));
        QCOMPARE(marks(*dm, 1), all(0));
        QCOMPARE(marks(*dm, 2), all(-1));
    }

    void deleteItemsAcrossTables()
    {
        TestHome home;
        auto dm = home.OpenDb();
        addItem(*dm, 1, 1, 0);
        addItem(*dm, 1, 2, 0);
        // BabyNewData is not among the four tables, so its row with bID 1 must survive the delete.
        dm->Run("INSERT INTO BabyNewData(\"bID\",\"cID\") VALUES(1,1)");
        QString msg;
        QVERIFY(DeleteItems(*dm, TableKind::Taobao4, {1}, &msg)); // chosen in the Taobao view
        for (const QString &t : kTables) {
            QCOMPARE(dm->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"bID\"=1").arg(t)).toInt(), 0);
            QCOMPARE(dm->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"bID\"=2").arg(t)).toInt(), 1);
        }
        QCOMPARE(dm->Scalar("SELECT COUNT(*) FROM BabyNewData").toInt(), 1); // transit table untouched
        // After the delete, 1 is gone and 3 never existed, so both are reported missing while 2 is
        // not.
        QCOMPARE(MissingItemIds(*dm, {1, 2, 3}), (TIntegerArray{1, 3}));
    }

    // A failing table leaves the tables before it unchanged.
    void failureIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("check") << "check";
        QTest::newRow("uncheck all") << "clear";
        QTest::newRow("delete") << "delete";
    }

    void failureIsAllOrNothing()
    {
        QFETCH(QString, op);
        TestHome home;
        auto dm = home.OpenDb();
        addItem(*dm, 1, 1, 0);
        // YAData starts at -1 and the others at 0, so the expected {0,0,0,-1} shows that nothing
        // changed anywhere.
        dm->Run("UPDATE YAData SET 选择=-1");
        // Both triggers abort with the text 'locked', and msg must equal that text exactly.
        AddFailingTrigger(*dm, "CREATE TRIGGER tu BEFORE UPDATE ON YAData BEGIN SELECT RAISE(ABORT,'locked'); END");
        AddFailingTrigger(*dm, "CREATE TRIGGER td BEFORE DELETE ON YAData BEGIN SELECT RAISE(ABORT,'locked'); END");
        QString msg;
        bool ok = true;
        // Mode 0 would have set the first three tables to -1, so finding them still at 0 shows the
        // partial update was undone.
        if (op == u"check")
            ok = SetItemChecks(*dm, TableKind::Generic, {1}, 0, &msg);
        else if (op == u"clear")
            ok = ClearCategoryChecks(*dm, 1, &msg);
        else
            ok = DeleteItems(*dm, TableKind::Generic, {1}, &msg);
        QVERIFY(!ok);
        QCOMPARE(msg, QStringLiteral("locked"));
        QCOMPARE(marks(*dm, 1), (QVariantList{0, 0, 0, -1}));
    }

    void categoryHasItems_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<TableKind>("kind");
        QTest::addColumn<bool>("has");
        QTest::newRow("base") << "BaseData" << TableKind::Generic << true;
        QTest::newRow("4.x") << "BabyData" << TableKind::Taobao4 << true;
        QTest::newRow("5.x asks 4.x") << "BabyData" << TableKind::Taobao5 << true;
        // Only BabyNewData holds a row, and Taobao5 looks at BabyData, so it reports nothing.
        QTest::newRow("5.x rows alone do not count") << "BabyNewData" << TableKind::Taobao5 << false;
        QTest::newRow("paipai") << "PPData" << TableKind::Paipai << true;
        QTest::newRow("youa") << "YAData" << TableKind::Youa << true;
        // A PPData row must not count for the Taobao 4.x kind.
        QTest::newRow("other table") << "PPData" << TableKind::Taobao4 << false;
    }

    void categoryHasItems()
    {
        QFETCH(QString, table);
        QFETCH(TableKind, kind);
        QFETCH(bool, has);
        TestHome home;
        auto dm = home.OpenDb();
        // Only the category is given, which is enough for the presence test.
        dm->Run(QStringLiteral("INSERT INTO %1(\"cID\") VALUES(5)").arg(table));
        QCOMPARE(CategoryHasItems(*dm, kind, 5), has);
        QVERIFY(!CategoryHasItems(*dm, kind, 6));
    }

    void gridQueries()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // Ids 7 and 3 are in category 1 and id 5 in category 2, inserted out of key order.
        dm->Run("INSERT INTO PPData(id,\"cID\",商品名称) VALUES(7,1,'x')");
        dm->Run("INSERT INTO PPData(id,\"cID\",商品名称) VALUES(3,1,'y')");
        dm->Run("INSERT INTO PPData(id,\"cID\",商品名称) VALUES(5,2,'z')");
        QSqlQueryModel model;
        OpenGridModel(*dm, model, GridQuery::PP, 1);
        // Only the two rows of category 1 are loaded.
        QCOMPARE(model.rowCount(), 2);
        // Id 7 must sit at row 1, after id 3, so the grid is ordered by key, not by insertion.
        QCOMPARE(RowOfKey(model, GridQueryOf(GridQuery::PP).openKeyColumn, 7), 1);
        QCOMPARE(RowOfKey(model, GridQueryOf(GridQuery::PP).refreshKeyColumn, 1), 1); // pID
        // A key that is not there gives row 0, not -1.
        QCOMPARE(RowOfKey(model, "id", 99), 0);
        dm->Run("INSERT INTO PPData(id,\"cID\",商品名称) VALUES(1,1,'w')");
        // No category is passed here, yet the refreshed grid shows 3 rows: still only category 1,
        // now with the new id 1.
        RefreshGridModel(*dm, model, GridQuery::PP);
        QCOMPARE(model.rowCount(), 3);
        // Scope 0 covers all three grid queries, while scope 2 holds only the Taobao grid.
        QCOMPARE(GridQueriesInScope(0).size(), 3);
        QCOMPARE(GridQueriesInScope(2), QList<GridQuery>{GridQuery::Baby});
        QSqlQueryModel base;
        OpenGridModel(*dm, base, GridQuery::Base, 1);
        // Category 1 has PPData rows only, so the generic grid is empty.
        QCOMPARE(base.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstItems)
#include "tst_items.moc"
