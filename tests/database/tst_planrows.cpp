// Cells of the plan tables as the dialogs' grids store them, and the
// categories an import plan fills.
#include <QTest>

#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_planrows.h"
#include "database/tdm.h"
#include "testhome.h"

using namespace DoAccess;

class TstPlanRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows cover each editable field of both tables; column is the table column the field maps
    // to, and stored is the raw cell expected after the write.
    void setField_data()
    {
        QTest::addColumn<bool>("import");
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        for (bool import : {true, false}) {
            const QString flag = import ? QStringLiteral("导入图片") : QStringLiteral("导出图片");
            const char *plan = import ? "import " : "export ";
            QTest::addRow("%sfile path with quotes", plan)
                << import << int(PlanField::FilePath) << QVariant(QStringLiteral("/d/it's \"x\".csv"))
                << QStringLiteral("文件路径") << QVariant(QStringLiteral("/d/it's \"x\".csv"));
            QTest::addRow("%spictures off", plan)
                << import << int(PlanField::Pictures) << QVariant(false) << flag << QVariant(0);
            QTest::addRow("%spicture path", plan) << import << int(PlanField::PicturePath)
                                                  << QVariant(QStringLiteral("/图片")) << QStringLiteral("图片路径")
                                                  << QVariant(QStringLiteral("/图片"));
            QTest::addRow("%scategory", plan) << import << int(PlanField::Category) << QVariant(QStringLiteral("新'"))
                                              << QStringLiteral("分类") << QVariant(QStringLiteral("新'"));
            // A null QString must clear the parent cell; the check compares through toString, so a
            // null cell and an empty cell both match.
            QTest::addRow("%sparent", plan) << import << int(PlanField::ParentCategory) << QVariant(QString())
                                            << QStringLiteral("上层分类") << QVariant(QString());
        }
    }
    void setField()
    {
        QFETCH(bool, import);
        QFETCH(int, field);
        QFETCH(QVariant, value);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        TestHome home;
        auto dm = home.OpenDb();
        const auto add = import ? AddImportPlanRow : AddExportPlanRow;
        QString msg;
        // Two rows with pictures on and the same parent give the test a neighbouring row, so it
        // can see that the edit touches nothing else.
        QVERIFY(add(*dm, "/a.csv", "/a", "a", &msg, true, 3, "top"));
        QVERIFY(add(*dm, "/b.csv", "/b", "b", &msg, true, 4, "top"));
        const PlanTable table = import ? PlanTable::Import : PlanTable::Export;
        const QString name = import ? QStringLiteral("ImFile") : QStringLiteral("ExFile");
        // The id of the first row is read back rather than assumed, and only that row is edited.
        const int first = dm->Scalar(QStringLiteral("SELECT MIN(id) FROM %1").arg(name)).toInt();
        QVERIFY2(SetPlanField(*dm, table, first, PlanField(field), value, &msg), qPrintable(msg));
        // This reads the raw cell instead of going through ReadImportPlan or ReadExportPlan, so
        // the check covers the stored form, for example 0 for pictures off.
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id=?").arg(column, name), {first}).toString(),
                 stored.toString());
        // The other row and the category stay as they were.
        const QList<PlanRow> rows = import ? ReadImportPlan(*dm) : ReadExportPlan(*dm);
        QCOMPARE(rows.at(1).filePath, QStringLiteral("/b.csv"));
        QCOMPARE(rows.at(1).category, QStringLiteral("b"));
        QVERIFY(rows.at(1).pictures);
        // The edited row keeps cID 3 whichever field changed, so SetPlanField writes only the
        // column the field names.
        QCOMPARE(rows.at(0).cID, 3);
    }

    void missingRowAndFailure()
    {
        TestHome home;
        auto dm = home.OpenDb();
        QString msg;
        // Row 42 does not exist in the empty plan, so the call fails, and its message must name
        // the missing id.
        QVERIFY(!SetPlanField(*dm, PlanTable::Import, 42, PlanField::FilePath, QStringLiteral("/x.csv"), &msg));
        QVERIFY(msg.contains(QStringLiteral("42")));
        QVERIFY(AddExportPlanRow(*dm, "/a.csv", "", "a", &msg, false, 1, ""));
        // The trigger blocks only updates, so the insert above has already succeeded, and the
        // abort text of the failed update must reach msg as it is.
        AddFailingTrigger(*dm, "CREATE TRIGGER t BEFORE UPDATE ON ExFile BEGIN SELECT RAISE(ABORT,'locked'); END");
        const int id = dm->Scalar(QStringLiteral("SELECT id FROM ExFile")).toInt();
        QVERIFY(!SetPlanField(*dm, PlanTable::Export, id, PlanField::Category, QStringLiteral("x"), &msg));
        QCOMPARE(msg, QStringLiteral("locked"));
    }

    // Rows leave the plan by id, in either table; the other table, the
    // other rows and the categories stay; an id no longer there is passed
    // over; a failing statement hands back the engine's text.
    void deleteRows()
    {
        TestHome home;
        auto dm = home.OpenDb();
        QString msg;
        const int cat = InsertCategory(*dm, QStringLiteral("a"), QString(), 0, false);
        for (const char *f : {"/a.csv", "/b.csv", "/c.csv"}) {
            QVERIFY(AddImportPlanRow(*dm, f, "", "a", &msg, false, cat, ""));
            QVERIFY(AddExportPlanRow(*dm, f, "", "a", &msg, false, cat, ""));
        }
        const QList<PlanRow> rows = ReadImportPlan(*dm);
        // Rows 0 and 2 (/a.csv and /c.csv) go; 9999 matches no row and is passed over without
        // failing the call, so /b.csv is the only row left.
        QVERIFY2(DeletePlanRows(*dm, PlanTable::Import, {rows.at(0).id, rows.at(2).id, 9999}, &msg), qPrintable(msg));
        QCOMPARE(ReadImportPlan(*dm).size(), 1);
        QCOMPARE(ReadImportPlan(*dm).first().filePath, QStringLiteral("/b.csv"));
        // The export table holds the same three files, yet loses none, because the deletion is
        // limited to the table it names.
        QCOMPARE(ReadExportPlan(*dm).size(), 3);
        QVERIFY(!dm->Scalar(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cID\"=?"), {cat}).isNull());
        AddFailingTrigger(*dm, "CREATE TRIGGER t BEFORE DELETE ON ExFile BEGIN SELECT RAISE(ABORT,'locked'); END");
        // After the trigger blocks deletes on ExFile, the call fails with the engine's text, and
        // all three export rows are still there.
        QVERIFY(!DeletePlanRows(*dm, PlanTable::Export, {ReadExportPlan(*dm).first().id}, &msg));
        QCOMPARE(msg, QStringLiteral("locked"));
        QCOMPARE(ReadExportPlan(*dm).size(), 3);
    }

    void planRootsClimbThroughHiddenParents()
    {
        TestHome home;
        auto dm = home.OpenDb();
        QString msg;
        // A visible category chosen as the root: its hidden children are the
        // roots. A new hidden root: it is the one root of its rows.
        const int shop = InsertCategory(*dm, QStringLiteral("shop"), QString(), 0, true);
        const int sub = InsertCategory(*dm, QStringLiteral("sub"), QString(), shop, false);
        const int a = InsertCategory(*dm, QStringLiteral("a"), QString(), sub, false);
        const int b = InsertCategory(*dm, QStringLiteral("b"), QString(), shop, false);
        const int root = InsertCategory(*dm, QStringLiteral("root"), QString(), 0, false);
        const int c = InsertCategory(*dm, QStringLiteral("c"), QString(), root, false);
        const int visibleFile = InsertCategory(*dm, QStringLiteral("v"), QString(), shop, true);
        // An unrelated hidden category is not reached.
        InsertCategory(*dm, QStringLiteral("other"), QString(), 0, false);
        // The targets are a twice, b, c, the visible v, and 999, an id with no category behind it.
        for (int id : {a, b, c, a, visibleFile, 999})
            QVERIFY(AddImportPlanRow(*dm, "/x.csv", "", "x", &msg, false, id, ""));
        // Climbing from a: sub is hidden and its parent shop is visible, so the root is sub.
        // Climbing from b, whose parent is shop, gives b; climbing from c gives root. The second a
        // adds nothing new, v is its own root, 999 contributes nothing, and "other" never appears;
        // the expected list follows the order in which the rows first reach each root.
        QCOMPARE(ImportPlanRoots(*dm), (TIntegerArray{sub, b, root, visibleFile}));
    }
};

QTEST_GUILESS_MAIN(TstPlanRows)
#include "tst_planrows.moc"
