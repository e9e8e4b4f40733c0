// The grid operations of the main window: lazy opening, the footer count,
// posted edits, check marks and deletion of every row a view shows.
#include <QSqlQuery>
#include <QTest>

#include "database/doaccess_items.h"
#include "database/grid_access.h"
#include "database/tdm.h"
#include "testhome.h"

using DoAccess::GridQuery;

namespace {

// An item: its BaseData row and, when wanted, linked Taobao and Paipai rows.
struct Item {
    // The BaseData key, which links the item's rows. babyID and ppID stay 0 when that row is not
    // added.
    qint64 bID = 0;
    qint64 babyID = 0;
    qint64 ppID = 0;
};

// Inserts the BaseData row first because the Taobao and Paipai rows store its key as bID. All rows
// share the category and the check mark, where 0 means unchecked and -1 checked.
Item addItem(TDm &dm, int cID, const QString &name, int check = 0, bool baby = true, bool pp = true)
{
    Item it;
    it.bID = InsertRow(dm, QStringLiteral("BaseData"),
                       {{QStringLiteral("商品名称"), name}, {QStringLiteral("cID"), cID},
                        {QStringLiteral("选择"), check}});
    if (baby)
        it.babyID = InsertRow(dm, QStringLiteral("BabyData"),
                              {{QStringLiteral("宝贝名称"), name}, {QStringLiteral("cID"), cID},
                               {QStringLiteral("bID"), it.bID}, {QStringLiteral("选择"), check}});
    if (pp)
        it.ppID = InsertRow(dm, QStringLiteral("PPData"),
                            {{QStringLiteral("商品名称"), name}, {QStringLiteral("cID"), cID},
                             {QStringLiteral("bID"), it.bID}, {QStringLiteral("选择"), check}});
    return it;
}

// The key column differs by table (bID, ID, pID), so both table and key are spliced in while the
// id is bound as a parameter.
int checkOf(TDm &dm, const QString &table, const QString &key, qint64 id)
{
    return dm.Scalar(QStringLiteral("SELECT 选择 FROM %1 WHERE \"%2\"=?").arg(table, key), {id}).toInt();
}

int countOf(TDm &dm, const QString &table, int cID)
{
    return dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"cID\"=?").arg(table), {cID}).toInt();
}

} // namespace

class TstGridAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithoutReadingEveryRow()
    {
        TestHome home;
        auto dm = home.OpenDb();
        {
            // The 701 inserts run in one transaction, which is committed once before the grid is
            // opened.
            TDm::Transaction tx(*dm);
            // Only BaseData rows (baby and pp false), which is why the Taobao count below is 0.
            for (int i = 0; i < 700; ++i)
                addItem(*dm, 1, QStringLiteral("a%1").arg(i), 0, false, false);
            addItem(*dm, 2, QStringLiteral("other"), 0, false, false);
            tx.Commit();
        }
        // The grid is opened before the footer counts are taken. The counts come from their own
        // queries, so nothing depends on this query having read its rows.
        auto q = DoAccess::OpenGridQuery(*dm, GridQuery::Base, 1);
        // The query must be forward-only on SQLite and scrollable only on PostgreSQL.
        QCOMPARE(q->isForwardOnly(), !OnPostgres());
        QCOMPARE(DoAccess::CountGridRows(*dm, GridQuery::Base, 1), 700);
        QCOMPARE(DoAccess::CountGridRows(*dm, GridQuery::Base, 2), 1);
        QCOMPARE(DoAccess::CountGridRows(*dm, GridQuery::Baby, 1), 0);
        int rows = 0;
        QString last;
        while (q->next()) {
            ++rows;
            last = q->value(QStringLiteral("商品名称")).toString();
        }
        QCOMPARE(rows, 700);
        // Key order and insertion order agree, so the last row is a699. Ordering by name would
        // instead end with "a99", because "a7" sorts after "a699".
        QCOMPARE(last, QStringLiteral("a699")); // in key order
    }

    void categoryHasRows()
    {
        TestHome home;
        auto dm = home.OpenDb();
        addItem(*dm, 1, QStringLiteral("a"), 0, true, false);
        // The item has BaseData and BabyData rows but no PPData row, hence false for Paipai.
        QVERIFY(DoAccess::CategoryHasItems(*dm, TableKind::Generic, 1));
        QVERIFY(DoAccess::CategoryHasItems(*dm, TableKind::Taobao4, 1));
        QVERIFY(DoAccess::CategoryHasItems(*dm, TableKind::Taobao5, 1)); // 5.x asks the 4.x table
        QVERIFY(!DoAccess::CategoryHasItems(*dm, TableKind::Paipai, 1));
        QVERIFY(!DoAccess::CategoryHasItems(*dm, TableKind::Generic, 2));
    }

    void itemIdsInGridOrder()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const Item a = addItem(*dm, 1, QStringLiteral("a"));
        const Item b = addItem(*dm, 1, QStringLiteral("b"));
        addItem(*dm, 2, QStringLiteral("c"));
        // A Taobao row not linked to a generic row has no item id.
        InsertRow(*dm, QStringLiteral("BabyData"), {{QStringLiteral("宝贝名称"), QStringLiteral("loose")},
                                                    {QStringLiteral("cID"), 1}});
        // The loose BabyData row has no bID and must be left out. The ids come in key order, a
        // then b.
        QCOMPARE(DoAccess::GridItemIds(*dm, GridQuery::Base, 1), (TIntegerArray{int(a.bID), int(b.bID)}));
        // The Taobao view must also give BaseData ids (bID), not its own BabyData keys.
        QCOMPARE(DoAccess::GridItemIds(*dm, GridQuery::Baby, 1), (TIntegerArray{int(a.bID), int(b.bID)}));
        // Category 3 holds nothing, so the result is an empty array, not an error.
        QCOMPARE(DoAccess::GridItemIds(*dm, GridQuery::PP, 3), TIntegerArray{});
    }

    // Mode 0 sets -1, mode 1 flips each row's own mark, and mode 2 sets 0. The two expected
    // columns are the marks of a (checked before) and b (unchecked before).
    void checksOfEveryRowOfAView_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("wasChecked");   // item a
        QTest::addColumn<int>("wasUnchecked"); // item b
        QTest::newRow("check") << 0 << -1 << -1;
        // Toggling is per row, so a goes from -1 to 0 while b goes from 0 to -1 in the same call.
        QTest::newRow("toggle each row on its own") << 1 << 0 << -1;
        QTest::newRow("uncheck") << 2 << 0 << 0;
    }
    void checksOfEveryRowOfAView()
    {
        QFETCH(int, mode);
        QFETCH(int, wasChecked);
        QFETCH(int, wasUnchecked);
        TestHome home;
        auto dm = home.OpenDb();
        const Item a = addItem(*dm, 1, QStringLiteral("a"), -1);
        const Item b = addItem(*dm, 1, QStringLiteral("b"), 0);
        // Already checked and in category 2, so any spill outside the category would show as a
        // change away from -1.
        const Item other = addItem(*dm, 2, QStringLiteral("other"), -1);
        QString message;
        // Started from the Taobao view, but the loop below expects the new marks in all three
        // tables, carried over through bID.
        QVERIFY2(DoAccess::SetGridCategoryChecks(*dm, GridQuery::Baby, 1, mode, &message), qPrintable(message));
        for (const auto &[table, key, idA, idB] :
             {std::tuple{QStringLiteral("BaseData"), QStringLiteral("bID"), a.bID, b.bID},
              std::tuple{QStringLiteral("BabyData"), QStringLiteral("ID"), a.babyID, b.babyID},
              std::tuple{QStringLiteral("PPData"), QStringLiteral("pID"), a.ppID, b.ppID}}) {
            QCOMPARE(checkOf(*dm, table, key, idA), wasChecked);
            QCOMPARE(checkOf(*dm, table, key, idB), wasUnchecked);
        }
        // The other category must keep its mark in every mode.
        QCOMPARE(checkOf(*dm, QStringLiteral("BaseData"), QStringLiteral("bID"), other.bID), -1);
    }

    void deletesEveryItemOfAView_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("generic view") << int(GridQuery::Base);
        QTest::newRow("Taobao view") << int(GridQuery::Baby);
        QTest::newRow("Paipai view") << int(GridQuery::PP);
    }
    void deletesEveryItemOfAView()
    {
        QFETCH(int, view);
        TestHome home;
        auto dm = home.OpenDb();
        addItem(*dm, 1, QStringLiteral("a"));
        addItem(*dm, 1, QStringLiteral("b"));
        addItem(*dm, 2, QStringLiteral("other"));
        QString message;
        // The int from the data row is turned back into the enum. Whichever view is used, the
        // item's rows must disappear from all three tables.
        QVERIFY2(DoAccess::DeleteGridCategoryItems(*dm, GridQuery(view), 1, &message), qPrintable(message));
        for (const QString &t : {QStringLiteral("BaseData"), QStringLiteral("BabyData"), QStringLiteral("PPData")}) {
            QCOMPARE(countOf(*dm, t, 1), 0);
            QCOMPARE(countOf(*dm, t, 2), 1);
        }
    }

    void postedCheckBox()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const Item linked = addItem(*dm, 1, QStringLiteral("a"));
        const qint64 loose = InsertRow(*dm, QStringLiteral("BabyData"),
                                       {{QStringLiteral("宝贝名称"), QStringLiteral("loose")},
                                        {QStringLiteral("cID"), 1}, {QStringLiteral("选择"), 0}});
        QString message;
        // A linked row: the item's mark in every table.
        QVERIFY(DoAccess::PostGridCheck(*dm, GridQuery::Baby, linked.babyID, true, &message));
        QCOMPARE(checkOf(*dm, QStringLiteral("BaseData"), QStringLiteral("bID"), linked.bID), -1);
        QCOMPARE(checkOf(*dm, QStringLiteral("PPData"), QStringLiteral("pID"), linked.ppID), -1);
        // The generic view works the other way: unchecking by bID must reach the linked Taobao
        // row.
        QVERIFY(DoAccess::PostGridCheck(*dm, GridQuery::Base, linked.bID, false, &message));
        QCOMPARE(checkOf(*dm, QStringLiteral("BabyData"), QStringLiteral("ID"), linked.babyID), 0);
        // A row without an item id: that row alone.
        QVERIFY(DoAccess::PostGridCheck(*dm, GridQuery::Baby, loose, true, &message));
        QCOMPARE(checkOf(*dm, QStringLiteral("BabyData"), QStringLiteral("ID"), loose), -1);
        // Posting the loose row changes that row alone, so the linked item keeps the 0 set above.
        QCOMPARE(checkOf(*dm, QStringLiteral("BaseData"), QStringLiteral("bID"), linked.bID), 0);
    }

    void postedDescriptionIsStoredAsTyped()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const Item a = addItem(*dm, 1, QStringLiteral("a"));
        // Quotes, a closing parenthesis and a DROP statement: stored word for word only if the
        // text is passed as a value and never spliced into the SQL.
        const QString text = QStringLiteral("<p>it's \"new\"</p>'); DROP TABLE BabyData; --");
        QString message;
        QVERIFY(DoAccess::PostTaobaoDescription(*dm, a.babyID, text, &message));
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT 宝贝描述 FROM BabyData WHERE \"ID\"=?"), {a.babyID}).toString(), text);
    }

    void failuresChangeNothing()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const Item a = addItem(*dm, 1, QStringLiteral("a"), 0);
        // The last table of the four is gone: the whole change is undone.
        dm->Run(QStringLiteral("DROP TABLE YAData"));
        QString message;
        QVERIFY(!DoAccess::SetGridCategoryChecks(*dm, GridQuery::Base, 1, 0, &message));
        QVERIFY(!message.isEmpty());
        // BaseData comes before the missing table, yet its mark must still be 0, so the earlier
        // updates are undone.
        QCOMPARE(checkOf(*dm, QStringLiteral("BaseData"), QStringLiteral("bID"), a.bID), 0);
        QVERIFY(!DoAccess::DeleteGridCategoryItems(*dm, GridQuery::Base, 1, &message));
        // A failed delete must also leave the category's BaseData row in place.
        QCOMPARE(countOf(*dm, QStringLiteral("BaseData"), 1), 1);
        QVERIFY(!DoAccess::PostGridCheck(*dm, GridQuery::Base, a.bID, true, &message));
        // A failed post must not reach the linked Taobao row either.
        QCOMPARE(checkOf(*dm, QStringLiteral("BabyData"), QStringLiteral("ID"), a.babyID), 0);
    }
};

QTEST_GUILESS_MAIN(TstGridAccess)
#include "tst_gridaccess.moc"
