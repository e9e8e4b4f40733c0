// Plan tables of the folder import and the multi-category export.
#include <QTest>

#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "testhome.h"

using namespace DoAccess;

// Each data row runs the same body against one plan table, the import plan (ImFile) or the export
// plan (ExFile).
class TstPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addReadClear_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("import plan") << true;
        QTest::newRow("export plan") << false;
    }

    void addReadClear()
    {
        QFETCH(bool, import);
        // The add, read and clear functions of the two plans share one signature, so the test
        // picks them once and the rest of the body serves both tables.
        const auto add = import ? AddImportPlanRow : AddExportPlanRow;
        const auto read = import ? ReadImportPlan : ReadExportPlan;
        const auto clear = import ? ClearImportPlan : ClearExportPlan;
        TestHome home;
        QString msg;
        const QString longPath = QStringLiteral("/") + QString(400, u'长') + QStringLiteral("/a.csv");
        {
            auto dm = home.OpenDb();
            QVERIFY(add(*dm, "/old.csv", "", "old", &msg, false, 1, ""));
            QVERIFY(clear(*dm, &msg)); // planning again leaves only the new plan
            // The apostrophes in the path, category and parent must come back unchanged, which
            // checks that the values are bound rather than pasted into the SQL.
            QVERIFY(add(*dm, "/d/it's.csv", "/d/it's", "it's", &msg, true, 7, "上层'"));
            QVERIFY2(add(*dm, longPath, "", "b", &msg, false, 8, ""), qPrintable(msg));
            QVERIFY(add(*dm, "/c.csv", "", "c", &msg, true, 9, ""));
        }
        // The plan survives reopening the database.
        auto dm = home.OpenDb();
        // The cleared row is gone, and the three added rows come back in the order they were
        // added, at indexes 0, 1 and 2.
        const QList<PlanRow> rows = read(*dm);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).filePath, QStringLiteral("/d/it's.csv"));
        QCOMPARE(rows.at(0).picturePath, QStringLiteral("/d/it's"));
        QCOMPARE(rows.at(0).category, QStringLiteral("it's"));
        QCOMPARE(rows.at(0).parentCategory, QStringLiteral("上层'"));
        QVERIFY(rows.at(0).pictures);
        QCOMPARE(rows.at(0).cID, 7);
        QCOMPARE(rows.at(1).filePath, longPath);
        QVERIFY(!rows.at(1).pictures);
        QCOMPARE(rows.at(2).cID, 9);
        // The flag is stored as -1/0.
        const QString table = import ? QStringLiteral("ImFile") : QStringLiteral("ExFile");
        const QString flag = import ? QStringLiteral("导入图片") : QStringLiteral("导出图片");
        // The query returns the row with the lowest id, the it's.csv row that was added with
        // pictures on, and its flag cell must hold -1, not 1.
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(flag, table)).toInt(), -1);
        QVERIFY(clear(*dm, &msg));
        QVERIFY(read(*dm).isEmpty());
    }

    void failureReportsText()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // The trigger aborts every insert into ImFile, and msg must then hold the engine's raise
        // text exactly, with nothing added.
        AddFailingTrigger(*dm, "CREATE TRIGGER t BEFORE INSERT ON ImFile BEGIN SELECT RAISE(ABORT,'read-only'); END");
        QString msg;
        QVERIFY(!AddImportPlanRow(*dm, "/a.csv", "", "a", &msg, false, 1, ""));
        QCOMPARE(msg, QStringLiteral("read-only"));
    }
};

QTEST_GUILESS_MAIN(TstPlan)
#include "tst_plan.moc"
