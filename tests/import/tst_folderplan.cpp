// "&Q查询导入文件" as the core runs it: the refusals, the root category (new,
// or an existing one with or without its new name), the plan filled; and a
// plan kept from an earlier scan imported without its root.
#include <QDir>
#include <QTest>

#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "import/folderplan.h"
#include "import/importrun.h"
#include "testhome.h"

namespace {

// Builds a Taobao 4 package with the given number of records and no picture files, its
// descriptions limited to 50 characters.
void makeTb4(const QString &path, int rows)
{
    QVERIFY(MakePackage({QStringLiteral("tb4"), QString::number(rows), path, QStringLiteral("--no-picture-files"),
                         QStringLiteral("--desc-chars"), QStringLiteral("50")}));
}

// Reads the single value of a query, such as a count, as an int.
int count(TDm &dm, const QString &sql, const QVariantList &binds = {})
{
    return dm.Scalar(sql, binds).toInt();
}

} // namespace

class TstFolderPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        // field is the FolderImportField a refusal points at, compared as int; messages holding %1
        // are filled with the cleaned home directory.
        QTest::addColumn<int>("field");
        QTest::newRow("existing chosen, none picked") << true << QStringLiteral("in") << QStringLiteral("请先选择已有的分类...")
                                                      << int(FolderImportField::Category);
        QTest::newRow("no folder") << false << QStringLiteral("  ") << QStringLiteral("请先选择导入目录！")
                                   << int(FolderImportField::Folder);
        QTest::newRow("missing folder") << false << QStringLiteral("gone") << QStringLiteral("导入目录不存在：%1/gone")
                                        << int(FolderImportField::Folder);
        QTest::newRow("a file, not a folder") << false << QStringLiteral("in/a.csv")
                                              << QStringLiteral("导入目录不存在：%1/in/a.csv") << int(FolderImportField::Folder);
    }
    void refusals()
    {
        QFETCH(bool, existing);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QFETCH(int, field);
        TestHome home;
        auto dm = home.OpenDb();
        makeTb4(home.Path(QStringLiteral("in/a.csv")), 1);
        FolderImportOptions o;
        // A blank folder is passed unchanged so it stays blank; any other is made a path under the
        // test home.
        o.folder = folder.trimmed().isEmpty() ? folder : home.Path(folder);
        o.newCategory = !existing;
        const QString expected = message.contains(u'%') ? message.arg(QDir::cleanPath(home.Dir())) : message;
        QCOMPARE(int(FolderImportRefusalField(o)), field);
        QCOMPARE(CheckFolderImport(o), expected);
        int target = -1;
        QString msg;
        // Planning must refuse with the same text, leave target at -1 and create no category.
        QVERIFY(!PlanFolderImport(*dm, o, &target, &msg));
        QCOMPARE(msg, expected);
        QCOMPARE(target, -1);
        QCOMPARE(count(*dm, QStringLiteral("SELECT COUNT(*) FROM Category")), 0);
    }

    void newRootEachTime()
    {
        TestHome home;
        auto dm = home.OpenDb();
        makeTb4(home.Path(QStringLiteral("夏装/a.csv")), 1);
        QString msg;
        // An unrelated plan row is added first so the test can show that a new scan replaces the
        // old plan.
        QVERIFY(DoAccess::AddImportPlanRow(*dm, "/old.csv", "", "old", &msg, false, 77, ""));
        FolderImportOptions o;
        // Surrounding spaces and a trailing slash must not matter: the name is the last folder
        // component and cImPath is the cleaned path.
        o.folder = QStringLiteral("  ") + home.Path(QStringLiteral("夏装/")) + QStringLiteral(" ");
        o.scan.pictures = false;
        int first = 0, second = 0;
        QVERIFY2(PlanFolderImport(*dm, o, &first, &msg), qPrintable(msg));
        QVERIFY2(PlanFolderImport(*dm, o, &second, &msg), qPrintable(msg));
        QVERIFY(first > 0 && second > first);
        const QString folder = QDir::cleanPath(home.Path(QStringLiteral("夏装")));
        for (int id : {first, second}) {
            TCategory c;
            QVERIFY(DoAccess::GetCategory(*dm, id, &c));
            QCOMPARE(c.cName, QStringLiteral("夏装"));
            QCOMPARE(c.cImPath, folder);
            // Each new root is created hidden, with isVisible 0.
            QCOMPARE(count(*dm, QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {id}), 0);
        }
        // The old plan is gone; the package's category hangs under the last root.
        const QList<DoAccess::PlanRow> rows = DoAccess::ReadImportPlan(*dm);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().parentCategory, QStringLiteral("夏装"));
        QCOMPARE(count(*dm, QStringLiteral("SELECT \"pID\" FROM Category WHERE \"cID\"=?"), {rows.first().cID}), second);
        // scan.pictures set to false carries through to the plan row.
        QVERIFY(!rows.first().pictures);
    }

    void existingRoot_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::newRow("keeps its name") << false << QStringLiteral("我的店");
        QTest::newRow("takes the folder's name") << true << QStringLiteral("夏装");
    }
    void existingRoot()
    {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        TestHome home;
        auto dm = home.OpenDb();
        makeTb4(home.Path(QStringLiteral("夏装/a.csv")), 1);
        const int shop = DoAccess::InsertCategory(*dm, QStringLiteral("我的店"), QString(), 0, true);
        FolderImportOptions o;
        o.folder = home.Path(QStringLiteral("夏装"));
        o.newCategory = false;
        o.existingCategory = shop;
        o.renameExisting = rename;
        int target = 0;
        QString msg;
        QVERIFY2(PlanFolderImport(*dm, o, &target, &msg), qPrintable(msg));
        QCOMPARE(target, shop);
        TCategory c;
        QVERIFY(DoAccess::GetCategory(*dm, shop, &c));
        // With renameExisting the category takes the folder's name, otherwise it keeps its own;
        // cImPath is set to the folder either way.
        QCOMPARE(c.cName, name);
        QCOMPARE(c.cImPath, QDir::cleanPath(o.folder));
        QCOMPARE(DoAccess::ReadImportPlan(*dm).first().parentCategory, name);
        // A category that is gone is refused as none chosen.
        o.existingCategory = 999;
        QVERIFY(!PlanFolderImport(*dm, o, &target, &msg));
        QCOMPARE(msg, ChooseExistingCategoryText());
    }

    void failedScanSaysWhy()
    {
        TestHome home;
        auto dm = home.OpenDb();
        makeTb4(home.Path(QStringLiteral("in/a.csv")), 1);
        // The trigger aborts every insert into ImFile, so the scan fails after the root was
        // already made. The message carries the database's error text after a fixed prefix.
        AddFailingTrigger(*dm, "CREATE TRIGGER t BEFORE INSERT ON ImFile BEGIN SELECT RAISE(ABORT,'plan locked'); END");
        FolderImportOptions o;
        o.folder = home.Path(QStringLiteral("in"));
        int target = 0;
        QString msg;
        QVERIFY(!PlanFolderImport(*dm, o, &target, &msg));
        QCOMPARE(msg, QStringLiteral("查询导入文件失败，原因：plan locked"));
        QVERIFY(target > 0); // the root exists, hidden
    }

    void planOfAnEarlierScanRevealsOnlyItsOwnCategories()
    {
        TestHome home;
        auto dm = home.OpenDb();
        makeTb4(home.Path(QStringLiteral("in/a.csv")), 2);
        makeTb4(home.Path(QStringLiteral("in/衣服_子目录/b.csv")), 3);
        // Left hidden by another, unfinished import.
        const int stray = DoAccess::InsertCategory(*dm, QStringLiteral("stray"), QString(), 0, false);
        FolderImportOptions o;
        o.folder = home.Path(QStringLiteral("in"));
        o.scan.suffix = QStringLiteral("_子目录");
        o.scan.pictures = false;
        int root = 0;
        QString msg;
        QVERIFY2(PlanFolderImport(*dm, o, &root, &msg), qPrintable(msg));
        // The dialog was closed and opened again: the plan has no root.
        TableKind kind = TableKind::Taobao4;
        // Root 0 stands for a plan run without its root, yet the root made by the scan is still
        // revealed.
        QVERIFY2(RunImportPlan(*dm, kind, 0, nullptr, nullptr, &msg), qPrintable(msg));
        // Exactly four categories become visible (-1), the root among them, while the stray keeps
        // 0. BaseData holds the 2 + 3 records of both packages.
        QCOMPARE(count(*dm, QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"isVisible\"=-1")), 4);
        QCOMPARE(count(*dm, QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {root}), -1);
        QCOMPARE(count(*dm, QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {stray}), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT COUNT(*) FROM BaseData")), 5);
    }
};

QTEST_GUILESS_MAIN(TstFolderPlan)
#include "tst_folderplan.moc"
