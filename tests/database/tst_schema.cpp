// Database file start-up: creation, opening, completing missing tables, and
// the column conventions every store relies on.
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "common/apphome.h"
#include "database/doaccess_cleanup.h"
#include "database/doaccess_schema.h"
#include "database/schemadefs.h"
#include "database/tdm.h"
#include "testhome.h"

class TstSchema : public QObject {
    Q_OBJECT

    static QStringList columnsOf(TDm &dm, const QString &table)
    {
        QStringList cols;
        TDm::Cursor q = dm.Dialect().IsPostgres()
            ? dm.Select(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                       "table_schema=current_schema() AND table_name=lower(?) "
                                       "ORDER BY ordinal_position"),
                        {table})
            : dm.Select(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (q.Next())
            cols << q.Value(0).toString();
        return cols;
    }

private Q_SLOTS:
    // The nine tables of the items, categories and plans, the table of the
    // runs going on and the table of the stored files.
    void freshStartCreatesTheTablesInOrder()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // Only the embedded engine creates Data2.db in the home folder; on Postgres no such file
        // appears.
        QCOMPARE(QFile::exists(home.Path(QStringLiteral("Data2.db"))), !OnPostgres());
        const QStringList expected = {"Category", "DataType", "BaseData", "BabyData", "BabyNewData",
                                      "PPData", "YAData", "ImFile", "ExFile", "Run", "StoreFile"};
        // The schema list fixes both the eleven table names and their order, and the test below
        // checks that creation follows that order.
        QCOMPARE(DoAccess::GetSchemaTableNames(), expected);
        QString err;
        // The call returns one flag per name asked about; after a fresh start every flag is true
        // and err stays empty.
        const QList<bool> flags = DoAccess::FindSchemaTables(*dm, expected, &err);
        QVERIFY(err.isEmpty());
        QCOMPARE(flags, QList<bool>(expected.size(), true));
        // Creation order is the order of the list.
        const QVariantList created = dm->Column(
            OnPostgres() ? QStringLiteral("SELECT relname FROM pg_class WHERE relkind='r' AND "
                                          "relnamespace=current_schema()::regnamespace ORDER BY oid")
                         : QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND "
                                          "name NOT LIKE 'sqlite%' ORDER BY rowid"));
        // Both queries sort by a number the engine gives each table when it is created (oid or
        // rowid), and the comparison is lower-cased because Postgres may store folded names.
        QStringList names;
        for (const QVariant &v : created)
            names << v.toString();
        QCOMPARE(names.join(u',').toLower(), expected.join(u',').toLower());
    }

    void columnsInOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("Category") << "Category" << 7 << "cID" << "rID";
        QTest::newRow("DataType") << "DataType" << 3 << "tID" << "tTableName";
        QTest::newRow("BaseData") << "BaseData" << 31 << "商品名称" << "TmpID";
        QTest::newRow("BabyData") << "BabyData" << 56 << "宝贝名称" << "图片5";
        QTest::newRow("BabyNewData") << "BabyNewData" << 53 << "宝贝名称" << "图片5";
        QTest::newRow("PPData") << "PPData" << 46 << "id" << "选择";
        QTest::newRow("YAData") << "YAData" << 45 << "id" << "选择";
        QTest::newRow("ImFile") << "ImFile" << 7 << "id" << "cID";
        QTest::newRow("ExFile") << "ExFile" << 7 << "id" << "cID";
        QTest::newRow("Run") << "Run" << 6 << "rID" << "rExpires";
        QTest::newRow("StoreFile") << "StoreFile" << 4 << "sName" << "sSize";
    }
    void columnsInOrder()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        TestHome home;
        auto dm = home.OpenDb();
        const QStringList cols = columnsOf(*dm, table);
        QCOMPARE(cols.size(), count);
        QCOMPARE(cols.first(), first);
        QCOMPARE(cols.last(), last);
        // The created table must match the schema definition's column list name for name and in
        // order, not only in count and at its ends.
        QCOMPARE(cols, Schema::Table(table)->ColumnNames());
    }

    void dataTypeRowsOnceOnly()
    {
        TestHome home;
        {
            // The first open creates the tables and seeds DataType; the connection closes at the
            // end of the block, so the next open goes through start-up again.
            auto dm = home.OpenDb();
        }
        auto dm = home.OpenDb(); // second start: nothing added
        // There are still six rows after two starts, so the seed rows go in once and are not added
        // again on every start.
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM DataType")).toInt(), 6);
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"tName\" FROM DataType WHERE \"tID\"=3")).toString(),
                 QStringLiteral("有啊助理CSV文件"));
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"tTableName\" FROM DataType WHERE \"tID\"=5")).toString(),
                 QStringLiteral("ESData"));
    }

    void missingTableIsAddedAloneAndRowsStay()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            // The isVisible value of -1 follows the -1/0 flag convention the plan tests also
            // check.
            dm->Run(QStringLiteral("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES(?,?,?,?,?)"),
                    {QStringLiteral("店'铺"), QString(), 0, 1, -1});
            // With one table dropped, the next start must rebuild that table alone.
            dm->Run(QStringLiteral("DROP TABLE BabyNewData"));
        }
        auto dm = home.OpenDb();
        // The row added before the restart survives, so start-up does not recreate tables that
        // already exist.
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"cName\" FROM Category")).toString(), QStringLiteral("店'铺"));
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM DataType")).toInt(), 6);
        // The rebuilt BabyNewData has all 53 of its defined columns.
        QCOMPARE(columnsOf(*dm, QStringLiteral("BabyNewData")).size(), 53);
    }

    // A database of an earlier version: no table of runs, no owner column
    // of the categories. Start-up adds both, the rows stay, and its hidden
    // categories (imports that did not finish then) belong to no run.
    void earlierDatabaseGetsTheTableOfRuns()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            dm->Run(QStringLiteral("DROP TABLE Run"));
            // Without rID, Category has six columns; start-up must add the column back so the list
            // matches the definition again, with rID last.
            dm->Run(QStringLiteral("ALTER TABLE Category DROP COLUMN \"rID\""));
            dm->Run(QStringLiteral("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES(?,?,?,?,?)"),
                    {QStringLiteral("old"), QStringLiteral("/x/old.csv"), 0, 1, 0});
            QCOMPARE(columnsOf(*dm, QStringLiteral("Category")).size(), 6);
            QVERIFY(!DoAccess::HasRunTables(*dm));
            // Before the upgrade, the hidden category is already listed even though there is no
            // Run table yet.
            QCOMPARE(DoAccess::HiddenCategories(*dm).size(), 1);
        }
        auto dm = home.OpenDb();
        QCOMPARE(columnsOf(*dm, QStringLiteral("Category")), Schema::Table(QStringLiteral("Category"))->ColumnNames());
        QCOMPARE(columnsOf(*dm, QStringLiteral("Run")), Schema::Table(QStringLiteral("Run"))->ColumnNames());
        QVERIFY(DoAccess::HasRunTables(*dm));
        const QList<DoAccess::HiddenCategory> hidden = DoAccess::HiddenCategories(*dm);
        QCOMPARE(hidden.size(), 1);
        QCOMPARE(hidden.first().cName, QStringLiteral("old"));
        // After the upgrade, rID 0 means the category from before belongs to no run.
        QCOMPARE(hidden.first().run.rID, 0);
        // A second start changes nothing.
        auto again = home.OpenDb();
        // A further open still shows seven columns, so the added column is not added a second
        // time.
        QCOMPARE(columnsOf(*again, QStringLiteral("Category")).size(), 7);
    }

    void lookupColumnsAreIndexed()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // The lookup indexes are named ix_ followed by the table and the column; the query lists
        // the ones start-up made.
        const QVariantList idx = dm->Column(
            OnPostgres() ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname=current_schema() "
                                          "AND indexname LIKE 'ix_%' ORDER BY indexname")
                         : QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND "
                                          "name LIKE 'ix_%' ORDER BY name"));
        QStringList names;
        for (const QVariant &v : idx)
            names << v.toString();
        QVERIFY(names.contains(QStringLiteral("ix_BaseData_TmpID")));
        QVERIFY(names.contains(QStringLiteral("ix_BabyData_bID")));
        QVERIFY(names.contains(QStringLiteral("ix_PPData_cID")));
        // An older file whose table lacks such a column still opens.
        dm->Run(QStringLiteral("DROP TABLE PPData"));
        dm->Run(QStringLiteral("CREATE TABLE PPData(x INTEGER)"));
        QString msg;
        QVERIFY2(DoAccess::CreateMissingTables(*dm, DoAccess::GetSchemaTableNames(), &msg), qPrintable(msg));
    }

    void tableNamesCompareWithoutCase()
    {
        TestHome home;
        auto dm = home.OpenDb();
        dm->Run(QStringLiteral("DROP TABLE Category"));
        // A table named "category" counts as Category, so it is left as it is, with its single
        // column x, and not replaced.
        dm->Run(QStringLiteral("CREATE TABLE category(x INTEGER)"));
        QString msg;
        QVERIFY(DoAccess::CreateMissingTables(*dm, DoAccess::GetSchemaTableNames(), &msg));
        QCOMPARE(columnsOf(*dm, QStringLiteral("Category")), QStringList{"x"});
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("fileContent");
        QTest::addColumn<bool>("homeIsFile");
        QTest::addColumn<QString>("prefix");
        // The start fails in two ways: a file at the database name that is not a database gets the
        // open prefix, and a home path under a plain file gets the create prefix.
        QTest::newRow("text file named like the database")
            << QByteArray("this is not a database\n") << false << "打开数据库失败，错误信息：";
        QTest::newRow("folder cannot hold the file") << QByteArray() << true << "创建数据库失败，错误信息：";
    }
    void failures()
    {
        QFETCH(QByteArray, fileContent);
        QFETCH(bool, homeIsFile);
        QFETCH(QString, prefix);
        if (OnPostgres())
            QSKIP("about the embedded database file");
        TestHome home;
        if (homeIsFile) {
            // The application folder is a plain file: nothing can be created in it.
            QVERIFY(WriteAll(home.Path(QStringLiteral("blocked")), "x"));
            // The app home sits beneath a plain file, so neither the folder nor the database file
            // can be created.
            AppHome::Set(home.Path(QStringLiteral("blocked/app")));
        } else {
            QVERIFY(WriteAll(home.Path(QStringLiteral("Data2.db")), fileContent));
        }
        TDm dm;
        QString msg;
        QVERIFY(!DoAccess::StartDatabase(dm, &msg));
        // The message starts with the prefix followed by a CR LF, and it must also contain the
        // fixed sentence checked on the next line.
        QVERIFY2(msg.startsWith(prefix + QStringLiteral("\r\n")), qPrintable(msg));
        QVERIFY(msg.contains(QStringLiteral("选择“否”：将退出程序。")));
        // A failed start leaves dm closed.
        QVERIFY(!dm.IsOpen());
    }

    void keysGrowAndAreNeverReused()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString ins = QStringLiteral("INSERT INTO Category(\"cName\",\"pID\",\"tID\",\"isVisible\") VALUES('a',0,1,-1)");
        dm->Run(ins);
        dm->Run(ins);
        const int second = dm->Scalar(QStringLiteral("SELECT max(\"cID\") FROM Category")).toInt();
        dm->Run(QStringLiteral("DELETE FROM Category WHERE \"cID\"=?"), {second});
        dm->Run(ins);
        // After the highest key is deleted, the next insert still receives a larger key, so
        // deleted keys are never handed out again.
        QVERIFY(dm->Scalar(QStringLiteral("SELECT max(\"cID\") FROM Category")).toInt() > second);
    }

    void numberColumnsHoldNumbersOrNull_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("num");
        QTest::addColumn<QVariant>("dec");
        QTest::newRow("integer") << "12" << QVariant(12LL) << QVariant(12.0);
        // fw_dec rounds to two places, so 12.505 becomes 12.51, while fw_num keeps 12.505; in the
        // exponent row below, 9.70802e-39 rounds to 0.0.
        QTest::newRow("decimal rounds to two places") << "12.505" << QVariant(12.505) << QVariant(12.51);
        QTest::newRow("trailing zero") << "12.50" << QVariant(12.5) << QVariant(12.5);
        QTest::newRow("exponent") << "9.70802e-39" << QVariant(9.70802e-39) << QVariant(0.0);
        QTest::newRow("blank around") << " 7 " << QVariant(7LL) << QVariant(7.0);
        // Text that is not a number gives null from both functions; the same holds for empty text,
        // a decimal comma and the word inf. Spaces around a number are accepted.
        QTest::newRow("not a number") << "abc" << QVariant() << QVariant();
        QTest::newRow("empty") << "" << QVariant() << QVariant();
        QTest::newRow("comma decimal") << "1,5" << QVariant() << QVariant();
        QTest::newRow("infinity word") << "inf" << QVariant() << QVariant();
    }
    void numberColumnsHoldNumbersOrNull()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, num);
        QFETCH(QVariant, dec);
        TestHome home;
        auto dm = home.OpenDb();
        // The cast makes sure the functions receive text, whatever type the bound value would
        // otherwise take.
        const QVariant n = dm->Scalar(QStringLiteral("SELECT fw_num(CAST(? AS TEXT))"), {text});
        const QVariant d = dm->Scalar(QStringLiteral("SELECT fw_dec(CAST(? AS TEXT))"), {text});
        QCOMPARE(n.isNull(), num.isNull());
        QCOMPARE(d.isNull(), dec.isNull());
        // The values are compared only when a number is expected; in every row num and dec are
        // null together.
        if (!num.isNull()) {
            // The comparison is made as doubles, so the integer 12 matches both 12LL and 12.0.
            QCOMPARE(n.toDouble(), num.toDouble());
            QCOMPARE(d.toDouble(), dec.toDouble());
        }
    }

    void walJournalLetsOthersRead()
    {
        if (OnPostgres())
            QSKIP("about the embedded database file");
        TestHome home;
        auto dm = home.OpenDb();
        // The database must be in WAL mode, which lets the second connection below read while this
        // one stays open.
        QCOMPARE(dm->Scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        // A second connection reads while the first holds the file open.
        TDm other;
        QString err;
        // A separate TDm opens the same file through the connection string built from the database
        // path.
        QVERIFY2(DoAccess::OpenConnection(TDm::ConnectionStringFor(TDm::DatabasePath()), other, &err),
                 qPrintable(err));
        QCOMPARE(other.Scalar(QStringLiteral("SELECT count(*) FROM DataType")).toInt(), 6);
    }

    void reconnectWithBadStringStaysClosed()
    {
        TestHome home;
        auto dm = home.OpenDb();
        QString err;
        // A bad connection string aimed at dm, which is already open, must fail.
        QVERIFY(!DoAccess::OpenConnection(QStringLiteral("Provider=SQLite;Data Source=")
                                              + home.Path(QStringLiteral("missing.db")),
                                          *dm, &err));
        QVERIFY(!err.isEmpty());
        // The reconnect error is the bare reason, without the start-up wording the failures test
        // looks for.
        QVERIFY(!err.contains(QStringLiteral("错误信息")));
        // The failed reconnect leaves dm closed rather than keeping its earlier connection.
        QVERIFY(!dm->IsOpen());
    }

    void transactionRollsBackUnlessCommitted()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString ins = QStringLiteral("INSERT INTO ImFile(文件路径) VALUES(?)");
        try {
            TDm::Transaction tx(*dm);
            dm->Run(ins, {QStringLiteral("a")});
            {
                // The insert into a table that does not exist throws DbError, which skips both
                // Commit calls; the transactions then end uncommitted, and the count below shows
                // that neither "a" nor "b" was kept.
                TDm::Transaction inner(*dm);
                dm->Run(ins, {QStringLiteral("b")});
                dm->Run(QStringLiteral("INSERT INTO NoSuchTable VALUES(1)"));
                inner.Commit();
            }
            tx.Commit();
            QFAIL("statement should have failed");
        } catch (const DbError &) {
        }
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM ImFile")).toInt(), 0);
        {
            TDm::Transaction tx(*dm);
            dm->Run(ins, {QStringLiteral("c")});
            // Only a committed transaction keeps its row, so the count goes from 0 to 1.
            tx.Commit();
        }
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM ImFile")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
