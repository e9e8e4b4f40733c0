// The import runs: the folder scan into the plan, the single-file and plan
// runs with their refusals, and the finishing steps.
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "import/folderscan.h"
#include "import/importrun.h"
#include "testhome.h"

namespace {

// A small Taobao 4.x package with its picture folder.
void makeTb4(const QString &path, int rows, int seed = 1)
{
    QVERIFY(MakePackage({QStringLiteral("tb4"), QString::number(rows), path, QStringLiteral("--seed"),
                         QString::number(seed), QStringLiteral("--desc-chars"), QStringLiteral("100")}));
}

int count(TDm &dm, const QString &sql, const QVariantList &binds = {})
{
    return dm.Scalar(sql, binds).toInt();
}

QStringList planFiles(TDm &dm, const QString &root)
{
    QStringList files;
    for (const DoAccess::PlanRow &r : DoAccess::ReadImportPlan(dm))
        files << QDir(root).relativeFilePath(r.filePath);
    return files;
}

} // namespace

class TstImportRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanRanges_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("files");
        const QString top = QStringLiteral("top.csv");
        const QString sub = QStringLiteral("衣服_子目录/sub.csv");
        const QString deep = QStringLiteral("衣服_子目录/deeper_子目录/deep.csv");
        QTest::newRow("every folder") << 0 << QStringList{top, deep, sub};
        QTest::newRow("chosen folder only") << 1 << QStringList{top};
        QTest::newRow("sub-folders only, any depth") << 2 << QStringList{deep, sub};
    }
    void scanRanges()
    {
        QFETCH(int, range);
        QFETCH(QStringList, files);
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/top.csv"), 1);
        makeTb4(root + QStringLiteral("/衣服_子目录/sub.csv"), 1);
        makeTb4(root + QStringLiteral("/衣服_子目录/deeper_子目录/deep.csv"), 1);
        // A folder without the suffix and a file that is no package are skipped.
        makeTb4(root + QStringLiteral("/other/skipped.csv"), 1);
        QVERIFY(WriteAll(root + QStringLiteral("/notes.txt"), "x"));
        FolderScanOptions o;
        o.suffix = QStringLiteral("_子目录");
        o.range = range;
        QString err;
        QVERIFY2(ScanImportFolder(*dm, root, QStringLiteral("in"), o, 0, 0, &err), qPrintable(err));
        QCOMPARE(planFiles(*dm, root), files);
        // Every category of the scan is hidden until an import succeeds.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE isVisible<>0")), 0);
    }

    void packageAndSubFolderShareOneCategory_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("folder");
        // "衣服.csv" sorts before "衣服_子目录"; "a_衣服" sorts before "衣服.csv".
        QTest::newRow("package listed first") << QString() << QStringLiteral("_子目录")
                                              << QStringLiteral("衣服_子目录");
        QTest::newRow("sub-folder listed first") << QStringLiteral("a_") << QString()
                                                 << QStringLiteral("a_衣服");
    }
    void packageAndSubFolderShareOneCategory()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(QString, folder);
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/衣服.csv"), 2);
        makeTb4(root + u'/' + folder + QStringLiteral("/裤子.csv"), 3, 2);
        FolderScanOptions o;
        o.prefix = prefix;
        o.suffix = suffix;
        const int rootId = DoAccess::InsertCategory(*dm, QStringLiteral("in"), root, 0, false, 1);
        QString err;
        QVERIFY2(ScanImportFolder(*dm, root, QStringLiteral("in"), o, rootId, 0, &err), qPrintable(err));
        const int clothes = dm->Scalar(QStringLiteral("SELECT cID FROM Category WHERE cName=?"),
                                       {QStringLiteral("衣服")}).toInt();
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE cName=?"),
                       {QStringLiteral("衣服")}), 1);
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT pID FROM Category WHERE cName=?"),
                            {QStringLiteral("裤子")}).toInt(), clothes);
        // The category takes the package's path.
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT cImPath FROM Category WHERE cID=?"), {clothes}).toString(),
                 root + QStringLiteral("/衣服.csv"));

        TableKind kind = 1;
        QString msg;
        QVERIFY2(RunImportPlan(*dm, kind, rootId, nullptr, nullptr, &msg), qPrintable(msg));
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE cID=?"), {clothes}), 2);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 5);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE isVisible=-1")), 3);
    }

    void sameNamePictureFolderIsCreatedByTheScan()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        QVERIFY(QDir().mkpath(root));
        QVERIFY(WriteAll(root + QStringLiteral("/bare.csv"), "\xFF\xFE"));
        FolderScanOptions o;
        o.imageMode = 0;
        QString err;
        QVERIFY(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err));
        QVERIFY(QFileInfo(root + QStringLiteral("/bare")).isDir());
        o.imageMode = 1;
        QVERIFY(DoAccess::ClearImportPlan(*dm, &err));
        QVERIFY(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err));
        QCOMPARE(DoAccess::ReadImportPlan(*dm).first().picturePath, root + QStringLiteral("/images"));
    }

    void singleFileRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("newCategory");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("message");
        QTest::newRow("no category chosen") << "shop.csv" << false << false << "请先选择已有的分类...";
        QTest::newRow("no such file") << "missing.csv" << true << false
                                      << "当前导入文件不存在，无法导入，请选择CSV数据文件再导入！";
        QTest::newRow("upper-case extension") << "SHOP.CSV" << true << false
                                              << "当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！";
        QTest::newRow("no picture folder") << "shop.csv" << true << true
                                           << "当前导入图片目录不存在，请先选择正确的图片目录再导入数据！";
    }
    void singleFileRefusals()
    {
        QFETCH(QString, file);
        QFETCH(bool, newCategory);
        QFETCH(bool, pictures);
        QFETCH(QString, message);
        TestHome home;
        auto dm = home.OpenDb();
        QVERIFY(WriteAll(home.Path(QStringLiteral("shop.csv")), "\xFF\xFE"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("SHOP.CSV")), "\xFF\xFE"));
        SingleImportOptions o;
        o.filePath = home.Path(file);
        o.newCategory = newCategory;
        o.importPictures = pictures;
        o.pictureDir = home.Path(QStringLiteral("no-such-folder"));
        TableKind kind = 1;
        QString msg;
        QVERIFY(!RunSingleImport(*dm, kind, o, nullptr, &msg));
        QCOMPARE(msg, message);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category")), 0);
    }

    void taobao5EndsInTheOldTableAndBaseData()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString pkg = home.Path(QStringLiteral("pk/新款'店.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("4"), pkg}));
        SingleImportOptions o;
        o.filePath = pkg;
        o.pictureDir = DefaultPictureDir(pkg);
        QCOMPARE(o.pictureDir, home.Path(QStringLiteral("pk/新款'店")));
        TableKind kind = 1;
        int target = 0;
        QString msg;
        QVERIFY2(RunSingleImport(*dm, kind, o, &target, &msg), qPrintable(msg));
        QCOMPARE(kind, 1);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyNewData")), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE cID=?"), {target}), 4);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData WHERE cID=?"), {target}), 4);
        QCOMPARE(count(*dm, QStringLiteral(
                                "SELECT count(*) FROM BabyData b WHERE NOT EXISTS "
                                "(SELECT 1 FROM BaseData a WHERE a.bID=b.bID AND a.cID=b.cID)")), 0);
        TCategory cat;
        QVERIFY(DoAccess::GetCategory(*dm, target, &cat));
        QCOMPARE(cat.cName, QStringLiteral("新款'店"));
        QCOMPARE(cat.cImPath, pkg);
        // The 5.x picture kinds came back as 4.x ones.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE 新图片 LIKE '%:1:0:|;%' "
                                           "AND 新图片 NOT LIKE '%:0:0:|;%'")), 0);
    }

    void existingCategoryKeepsOrTakesTheName()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString pkg = home.Path(QStringLiteral("pk/shop.csv"));
        makeTb4(pkg, 2);
        const int id = DoAccess::InsertCategory(*dm, QStringLiteral("mine"), QString(), 0, true, 1);
        for (bool rename : {false, true}) {
            SingleImportOptions o;
            o.filePath = pkg;
            o.newCategory = false;
            o.existingCategory = id;
            o.renameExisting = rename;
            o.importPictures = false;
            TableKind kind = 1;
            int target = 0;
            QString msg;
            QVERIFY2(RunSingleImport(*dm, kind, o, &target, &msg), qPrintable(msg));
            QCOMPARE(target, id);
            TCategory cat;
            QVERIFY(DoAccess::GetCategory(*dm, id, &cat));
            QCOMPARE(cat.cName, rename ? QStringLiteral("shop") : QStringLiteral("mine"));
        }
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE cID=?"), {id}), 4);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData WHERE cID=?"), {id}), 4);
    }

    void failingPackageStopsThePlanAndKeepsCategoriesHidden()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/a.csv"), 2);
        QVERIFY(WriteAll(root + QStringLiteral("/b.csv"), "not utf-16 at all"));
        makeTb4(root + QStringLiteral("/c.csv"), 2, 3);
        const int rootId = DoAccess::InsertCategory(*dm, QStringLiteral("in"), root, 0, false, 1);
        FolderScanOptions o;
        o.pictures = false;
        QString err;
        QVERIFY(ScanImportFolder(*dm, root, QStringLiteral("in"), o, rootId, 0, &err));
        SilentProgress files;
        SilentProgress records;
        TableKind kind = 1;
        QString msg;
        QVERIFY(!RunImportPlan(*dm, kind, rootId, &files, &records, &msg));
        QVERIFY2(msg.startsWith(QStringLiteral("导入失败，原因：")), qPrintable(msg));
        QVERIFY(msg.contains(QStringLiteral("请重试该功能，如果仍然出现该问题，请联系我们协助解决！")));
        QCOMPARE(files.Position(), 1.0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData")), 2);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE isVisible<>0")), 0);
    }

    void planProgressNamesTheLastFile()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        for (int i = 1; i <= 3; ++i)
            makeTb4(root + QStringLiteral("/p%1.csv").arg(i), 1, i);
        FolderScanOptions o;
        QString err;
        QVERIFY(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err));
        SilentProgress files;
        SilentProgress records;
        TableKind kind = 1;
        QString msg;
        QVERIFY(RunImportPlan(*dm, kind, 0, &files, &records, &msg));
        QCOMPARE(files.Text(), QStringLiteral("正在导入文件(当前/总数：3/3):") + root + QStringLiteral("/p3.csv"));
        QVERIFY(RunImportPlan(*dm, kind, 0, &files, &records, &msg)); // plan stays; runs again
        QVERIFY(DoAccess::ClearImportPlan(*dm, &err));
        QVERIFY(!RunImportPlan(*dm, kind, 0, &files, &records, &msg));
        QCOMPARE(msg, kEmptyImportPlan);
    }

    void scanningAgainGathersTheTreeUnderTheNewRoot()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/a.csv"), 1);
        makeTb4(root + QStringLiteral("/s_子/b.csv"), 1, 2);
        FolderScanOptions o;
        o.suffix = QStringLiteral("_子");
        QString err;
        int rootId = 0;
        for (int scan = 0; scan < 2; ++scan) {
            rootId = DoAccess::InsertCategory(*dm, QStringLiteral("in"), root, 0, false, 1);
            QVERIFY(DoAccess::ClearImportPlan(*dm, &err));
            QVERIFY(ScanImportFolder(*dm, root, QStringLiteral("in"), o, rootId, 0, &err));
        }
        TableKind kind = 1;
        QString msg;
        QVERIFY2(RunImportPlan(*dm, kind, rootId, nullptr, nullptr, &msg), qPrintable(msg));
        // Two roots exist; only the last becomes visible, and every imported
        // row sits in a visible category beneath it.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE pID=0")), 2);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE pID=0 AND isVisible=-1")), 1);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData b JOIN Category c ON c.cID=b.cID "
                                           "WHERE c.isVisible=-1")), 2);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 2);
    }

    void guessesTheLayout()
    {
        TestHome home;
        const QString tb = home.Path(QStringLiteral("tb.csv"));
        const QString pp = home.Path(QStringLiteral("pp.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("1"), tb, QStringLiteral("--no-picture-files")}));
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("1"), pp, QStringLiteral("--no-picture-files")}));
        QCOMPARE(GuessPackageKind(tb), 1);
        QCOMPARE(GuessPackageKind(pp), 3);
        QCOMPARE(GuessPackageKind(home.Path(QStringLiteral("missing.csv"))), 1);
    }
};

QTEST_GUILESS_MAIN(TstImportRun)
#include "tst_importrun.moc"
