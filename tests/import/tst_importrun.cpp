// The import runs: the folder scan into the plan, the single-file and plan
// runs with their refusals, and the finishing steps.
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

#include <sys/stat.h>

#include "common/filehelpers.h"

#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "import/folderscan.h"
#include "import/importrun.h"
#include "importtestutil.h"
#include "testhome.h"

namespace {

// A small Taobao 4.x package with its picture folder.
void makeTb4(const QString &path, int rows, int seed = 1)
{
    // Builds the package by passing the generator a kind, a row count, the output path, a seed and
    // a 100-character description length, so equal seeds give equal packages. A failed QVERIFY
    // here returns only from this helper: the test is marked failed, but the caller keeps running.
    QVERIFY(MakePackage({QStringLiteral("tb4"), QString::number(rows), path, QStringLiteral("--seed"),
                         QString::number(seed), QStringLiteral("--desc-chars"), QStringLiteral("100")}));
}

// Returns the first column of the query's result through toInt, which turns a value it cannot
// convert into 0.
int count(TDm &dm, const QString &sql, const QVariantList &binds = {})
{
    return dm.Scalar(sql, binds).toInt();
}

// Lists the plan's files relative to the scanned folder and in the plan's own order, so a QCOMPARE
// against it checks the order too. For example, root + "/衣服_子目录/sub.csv" becomes "衣服_子目录/sub.csv".
QStringList planFiles(TDm &dm, const QString &root)
{
    QStringList files;
    for (const DoAccess::PlanRow &r : DoAccess::ReadImportPlan(dm))
        files << QDir(root).relativeFilePath(r.filePath);
    return files;
}

// The categories as (name, parent name, visible) lines, sorted: a picture
// of the tree that does not depend on the keys.
QStringList treeShape(TDm &dm, const QString &where = QStringLiteral("1=1"))
{
    // Each line reads "child < parent", with "-" for a category that has no parent row, and "
    // (hidden)" added unless isVisible is -1; for example "s < in" or "in < - (hidden)". The
    // filter is pasted after WHERE as raw SQL, so a caller's condition must refer to the child
    // through the alias c.
    QStringList lines;
    for (const QVariant &v : dm.Column(
             QStringLiteral("SELECT c.\"cName\" || ' < ' || COALESCE(p.\"cName\", '-') || "
                            "CASE WHEN c.\"isVisible\"=-1 THEN '' ELSE ' (hidden)' END "
                            "FROM Category c LEFT JOIN Category p ON p.\"cID\"=c.\"pID\" WHERE ")
             + where))
        lines << v.toString();
    // Sorting makes the picture independent of insertion order and keys, so two imports of one
    // folder give equal lines.
    lines.sort();
    return lines;
}

// Category, parent and key of every row of the item tables: what a later
// import must leave as it was.
QStringList itemLinks(TDm &dm)
{
    // Lines read "<table> <cID> <bID>". Each table's lines are sorted as text, and the tables
    // always follow the same order, so two calls on an unchanged database give equal lists.
    QStringList lines;
    for (const char *t : {"BaseData", "BabyData", "PPData"})
        for (const QVariant &v : dm.Column(QStringLiteral("SELECT '%1 ' || \"cID\" || ' ' || \"bID\" FROM %1 ORDER BY 1").arg(t)))
            lines << v.toString();
    return lines;
}

// Imports a folder as the command line does: a new hidden root, the scan,
// the plan run; returns the root.
int importFolder(TDm &dm, const QString &folder, const FolderScanOptions &o, bool run = true,
                 int into = 0)
{
    QString err;
    // With into left at 0, a new category named "in" is made with the folder as its path;
    // otherwise the scan goes under the given category and nothing new is made here.
    const int root = into ? into : DoAccess::InsertCategory(dm, QStringLiteral("in"), folder, 0, false, 1);
    // The plan is cleared first so that rows left from an earlier scan are not run again with this
    // one.
    if (!DoAccess::ClearImportPlan(dm, &err) || !ScanImportFolder(dm, folder, QStringLiteral("in"), o, root, 0, &err)) {
        qWarning("scan failed: %s", qPrintable(err));
        // Every failure returns 0 and logs the error, so callers check success with QVERIFY on the
        // returned key. A root made above stays in the database even when the scan fails.
        return 0;
    }
    // With run false only the scan happens, which leaves the plan and its categories in place for
    // a later run or a later scan.
    if (run) {
        // The kind is handed over as a variable rather than a constant, as RunImportPlan takes it
        // that way.
        TableKind kind = TableKind::Taobao4;
        if (!RunImportPlan(dm, kind, root, nullptr, nullptr, &err, true)) {
            qWarning("import failed: %s", qPrintable(err));
            return 0;
        }
    }
    return root;
}

} // namespace

// QtTest runs each private slot as one test case, and a slot ending in _data supplies the rows for
// the slot of the same name. Each case builds its own TestHome and database, so no case sees
// another's files or rows.
class TstImportRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scanRanges_data()
    {
        // The expected lists are in the plan's order; deep.csv comes before sub.csv, and QCOMPARE
        // checks that order.
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("files");
        const QString top = QStringLiteral("top.csv");
        const QString sub = QStringLiteral("衣服_子目录/sub.csv");
        const QString deep = QStringLiteral("衣服_子目录/deeper_子目录/deep.csv");
        // The range option selects which folders the scan enters, as the row names describe: 0
        // every folder, 1 only the chosen one, 2 only the folders below it at any depth.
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
        // The preview finds the rows the scan makes, and makes nothing.
        QList<DoAccess::PlanRow> preview;
        // The preview is given 0 as the root key and a pointer to the database. The count check
        // that follows shows it wrote no category.
        QVERIFY2(PreviewImportFolder(dm.get(), root, QStringLiteral("in"), o, 0, &preview, &err), qPrintable(err));
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category")), 0);
        // This is the real scan over the same folder and options. Its rows are compared field by
        // field with the preview, except cID, which only the scan fills in.
        QVERIFY2(ScanImportFolder(*dm, root, QStringLiteral("in"), o, 0, 0, &err), qPrintable(err));
        QCOMPARE(planFiles(*dm, root), files);
        const QList<DoAccess::PlanRow> plan = DoAccess::ReadImportPlan(*dm);
        // The sizes must match before the loop, or at() could run past the end of the shorter
        // list.
        QCOMPARE(preview.size(), plan.size());
        for (qsizetype i = 0; i < plan.size(); ++i) {
            QCOMPARE(preview.at(i).filePath, plan.at(i).filePath);
            QCOMPARE(preview.at(i).picturePath, plan.at(i).picturePath);
            QCOMPARE(preview.at(i).category, plan.at(i).category);
            QCOMPARE(preview.at(i).parentCategory, plan.at(i).parentCategory);
            QCOMPARE(preview.at(i).cID, 0); // made by the scan
        }
        // Every category of the scan is hidden until an import succeeds.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE \"isVisible\"<>0")), 0);
    }

    void packageAndSubFolderShareOneCategory_data()
    {
        // Each row gives the prefix and suffix that mark a sub-folder, plus the sub-folder's name
        // on disk. Once the marks are removed, that name is 衣服 in both rows, the same name as the
        // package 衣服.csv.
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
        // The package has 2 rows and the sub-folder's package 裤子.csv has 3 rows from seed 2, so
        // the totals below are 2 for 衣服 alone and 5 for both.
        makeTb4(root + QStringLiteral("/衣服.csv"), 2);
        makeTb4(root + u'/' + folder + QStringLiteral("/裤子.csv"), 3, 2);
        FolderScanOptions o;
        o.prefix = prefix;
        o.suffix = suffix;
        const int rootId = DoAccess::InsertCategory(*dm, QStringLiteral("in"), root, 0, false, 1);
        QString err;
        QVERIFY2(ScanImportFolder(*dm, root, QStringLiteral("in"), o, rootId, 0, &err), qPrintable(err));
        // Exactly one 衣服 category must exist, whichever of the package and the folder the scan
        // meets first; 裤子 hangs under it.
        const int clothes = dm->Scalar(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cName\"=?"),
                                       {QStringLiteral("衣服")}).toInt();
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE \"cName\"=?"),
                       {QStringLiteral("衣服")}), 1);
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"pID\" FROM Category WHERE \"cName\"=?"),
                            {QStringLiteral("裤子")}).toInt(), clothes);
        // The category takes the package's path.
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"cImPath\" FROM Category WHERE \"cID\"=?"), {clothes}).toString(),
                 root + QStringLiteral("/衣服.csv"));

        TableKind kind = TableKind::Taobao4;
        QString msg;
        // After the run, 衣服 holds only its own package's 2 rows, BaseData holds 2 + 3 = 5 rows,
        // and the 3 visible categories are "in", 衣服 and 裤子.
        QVERIFY2(RunImportPlan(*dm, kind, rootId, nullptr, nullptr, &msg), qPrintable(msg));
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=?"), {clothes}), 2);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 5);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE \"isVisible\"=-1")), 3);
    }

    void sameNamePictureFolderIsCreatedByTheScan()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        QVERIFY(QDir().mkpath(root));
        // The package holds only two bytes. The scan and preview still list it, so they decide
        // from the file's name rather than its content.
        QVERIFY(WriteAll(root + QStringLiteral("/bare.csv"), "\xFF\xFE"));
        FolderScanOptions o;
        // With imageMode 0 the picture folder is the package's path without ".csv" (root/bare);
        // with imageMode 1 it is an "images" folder next to the package, as the later check shows.
        o.imageMode = 0;
        QString err;
        QList<DoAccess::PlanRow> preview;
        QVERIFY(PreviewImportFolder(dm.get(), root, QString(), o, 0, &preview, &err));
        QCOMPARE(preview.first().picturePath, root + QStringLiteral("/bare"));
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/bare"))); // only the scan makes it
        QVERIFY(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err));
        QVERIFY(QFileInfo(root + QStringLiteral("/bare")).isDir());
        o.imageMode = 1;
        // The plan is cleared so that first() returns the row of the second scan rather than the
        // one made above.
        QVERIFY(DoAccess::ClearImportPlan(*dm, &err));
        QVERIFY(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err));
        QCOMPARE(DoAccess::ReadImportPlan(*dm).first().picturePath, root + QStringLiteral("/images"));
        // A scan that imports no pictures writes nothing into the folder.
        QVERIFY(QDir(root + QStringLiteral("/bare")).removeRecursively());
        o.imageMode = 0;
        o.pictures = false;
        QVERIFY(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err));
        // Only bare.csv may be left in the folder, so with pictures off the scan made no picture
        // folder at all.
        QCOMPARE(QDir(root).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("bare.csv")});
    }

    // Importing a folder again, after a finished import or after a scan
    // that was never imported, never moves or empties the earlier import's
    // categories: each import has one category per package and sub-folder.
    void importingAFolderAgain_data()
    {
        QTest::addColumn<QString>("before");
        // The value of before picks what happens before the second import: a full import, a scan
        // that is never run, or a full import followed by a scan into its own sub-category s.
        QTest::newRow("imported once before") << "import";
        QTest::newRow("scanned once before, not imported") << "scan";
        QTest::newRow("imported before, then scanned into its own sub-category") << "into";
    }
    void importingAFolderAgain()
    {
        QFETCH(QString, before);
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/a.csv"), 2);
        makeTb4(root + QStringLiteral("/s_子/b.csv"), 3, 2);
        makeTb4(root + QStringLiteral("/s_子/t_子/c.csv"), 1, 3);
        FolderScanOptions o;
        o.suffix = QStringLiteral("_子");
        o.pictures = false;

        // Only the "scan" row skips the run, which leaves hidden categories and a plan behind.
        const int first = importFolder(*dm, root, o, before != u"scan");
        QVERIFY(first);
        const QStringList shapeOnce = treeShape(*dm);
        const QStringList linksOnce = itemLinks(*dm);
        if (before == u"into") {
            // The sub-category "s" of the first import is the new root: the
            // scan finds its own folder's categories there, all visible.
            const int s = dm->Scalar(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cName\"='s'")).toInt();
            // Comparing the visible categories with the whole tree of the first import shows two
            // things: the first import left nothing hidden, and this scan added no visible
            // category and changed none.
            QVERIFY(importFolder(*dm, root, o, false, s));
            QCOMPARE(treeShape(*dm, QStringLiteral("c.\"isVisible\"=-1")), shapeOnce);
            QCOMPARE(itemLinks(*dm), linksOnce);
            return;
        }
        // The folder holds three packages with 2, 3 and 1 rows, and the suffix "_子" is removed
        // from folder names, so "s_子" becomes "s" and "t_子" becomes "t".
        const int second = importFolder(*dm, root, o);
        QVERIFY(second);
        const QStringList visible = treeShape(*dm, QStringLiteral("c.\"isVisible\"=-1"));
        const QStringList oneTree{QStringLiteral("a < in"), QStringLiteral("b < s"), QStringLiteral("c < t"),
                                  QStringLiteral("in < -"), QStringLiteral("s < in"), QStringLiteral("t < s")};
        if (before == u"import") {
            // Two trees of the same shape; the first one's rows as they were.
            QStringList twice = oneTree + oneTree;
            twice.sort();
            QCOMPARE(visible, twice);
            for (const QString &line : linksOnce)
                QVERIFY2(itemLinks(*dm).contains(line), qPrintable(line));
            QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 12);
        } else {
            // The scan's hidden categories were taken over: one visible tree,
            // no package twice, and only the first root left hidden and empty.
            QCOMPARE(visible, oneTree);
            QCOMPARE(treeShape(*dm, QStringLiteral("c.\"isVisible\"<>-1")), QStringList{QStringLiteral("in < - (hidden)")});
            // One run's worth of rows, 2 + 3 + 1 = 6: the scan left behind earlier did not add the
            // packages a second time.
            QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 6);
        }
        // Every row of another format points at a master copy.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData b WHERE NOT EXISTS "
                                           "(SELECT 1 FROM BaseData a WHERE a.\"bID\"=b.\"bID\")")), 0);
    }

    // A failed import leaves its categories hidden with the rows stored so
    // far; importing the folder again takes them over and imports every
    // package once, without the earlier rows twice.
    // After a failed run the folder is scanned again, or the plan kept is
    // run again as it is: either way each package is there once.
    void importingAgainAfterAFailure_data()
    {
        QTest::addColumn<bool>("scanAgain");
        QTest::newRow("scanned again") << true;
        QTest::newRow("the plan kept") << false;
    }
    void importingAgainAfterAFailure()
    {
        QFETCH(bool, scanAgain);
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/a.csv"), 2);
        // b.csv is not a package, so the run stops there. a.csv's 2 rows are already stored in
        // BabyData at that point.
        QVERIFY(WriteAll(root + QStringLiteral("/b.csv"), "not utf-16 at all"));
        FolderScanOptions o;
        o.pictures = false;
        QVERIFY(!importFolder(*dm, root, o));
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData")), 2);
        // b.csv is rewritten as a real package with 3 rows from seed 2, so a complete import holds
        // 2 + 3 = 5 rows.
        makeTb4(root + QStringLiteral("/b.csv"), 3, 2);
        if (scanAgain) {
            QVERIFY(importFolder(*dm, root, o));
        } else {
            TableKind kind = TableKind::Taobao4;
            QString msg;
            // Root 0 is passed, so the plan kept from the failed run is run as it is, without a
            // new scan or a new root.
            QVERIFY2(RunImportPlan(*dm, kind, 0, nullptr, nullptr, &msg, true), qPrintable(msg));
        }
        // Five rows in each table means a.csv's 2 earlier rows were neither duplicated nor lost,
        // whichever path was taken.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 5);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData")), 5);
        QCOMPARE(treeShape(*dm, QStringLiteral("c.\"isVisible\"=-1")),
                 (QStringList{QStringLiteral("a < in"), QStringLiteral("b < in"), QStringLiteral("in < -")}));
    }

    // Each package of a plan is recognised on its own: a 5.x package does
    // not make the next 4.x one 5.x, and Taobao and Paipai packages mix.
    void planOfMixedLayouts()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        // The packages have 2, 3, 4 and 1 rows and alternate between layouts, so each one must be
        // recognised without carrying over the previous package's layout.
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("2"), root + QStringLiteral("/a5.csv")}));
        makeTb4(root + QStringLiteral("/b4.csv"), 3);
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("4"), root + QStringLiteral("/c.csv")}));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("1"), root + QStringLiteral("/d5.csv"),
                             QStringLiteral("--seed"), QStringLiteral("9")}));
        FolderScanOptions o;
        // Options are left at their defaults here, so pictures are imported as well.
        const int rootId = importFolder(*dm, root, o);
        QVERIFY(rootId);
        const auto rowsOf = [&](const QString &table, const QString &cat) {
            return count(*dm, QStringLiteral("SELECT count(*) FROM %1 t JOIN Category c ON c.\"cID\"=t.\"cID\" "
                                             "WHERE c.\"cName\"=?").arg(table), {cat});
        };
        QCOMPARE(rowsOf(QStringLiteral("BabyData"), QStringLiteral("a5")), 2);
        QCOMPARE(rowsOf(QStringLiteral("BabyData"), QStringLiteral("b4")), 3);
        QCOMPARE(rowsOf(QStringLiteral("PPData"), QStringLiteral("c")), 4);
        QCOMPARE(rowsOf(QStringLiteral("BabyData"), QStringLiteral("d5")), 1);
        // BaseData holds every item once, 2 + 3 + 4 + 1 = 10, and no 5.x row went to BabyNewData.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 10);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyNewData")), 0);
        // The 4.x package after a 5.x one is stored as the same package
        // imported alone: no cell shifted into another column.
        const auto cells = [](TDm &db, const QString &where) {
            // Produces "field=value" strings for each row ordered by ID. The key columns and 宝贝描述
            // are left out, so rows from two databases can be compared.
            QStringList out;
            TDm::Cursor q = db.Select(QStringLiteral("SELECT * FROM BabyData WHERE ") + where + QStringLiteral(" ORDER BY \"ID\""));
            // The record is taken from the query once before the loop and used only for field
            // names and the column count.
            const QSqlRecord rec = q.Query().record();
            while (q.Next())
                for (int i = 0; i < rec.count(); ++i)
                    if (!QStringList{QStringLiteral("ID"), QStringLiteral("cID"), QStringLiteral("bID"),
                                     QStringLiteral("宝贝描述")}
                             .contains(rec.fieldName(i)))
                        out << rec.fieldName(i) + u'=' + q.Value(i).toString();
            return out;
        };
        const int b4 = dm->Scalar(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cName\"='b4'")).toInt();
        const QStringList inPlan = cells(*dm, QStringLiteral("\"cID\"=%1").arg(b4));
        // A second, separate home and database import b4.csv on its own, giving the reference that
        // the plan's rows must match cell for cell.
        TestHome alone;
        auto db = alone.OpenDb();
        SingleImportOptions o1;
        o1.filePath = root + QStringLiteral("/b4.csv");
        o1.pictureDir = DefaultPictureDir(o1.filePath);
        TableKind k1 = TableKind::Taobao4;
        QString msg;
        QVERIFY2(RunSingleImport(*db, k1, o1, nullptr, &msg), qPrintable(msg));
        QCOMPARE(inPlan, cells(*db, QStringLiteral("1=1")));
        // Every BabyData row's 宝贝描述 must begin with "desc/", since LIKE matches "desc/" followed
        // by anything.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE 宝贝描述 NOT LIKE ?"),
                       {QStringLiteral("desc/%")}), 0);
    }

    // An import into a category that holds items of another format adds
    // its items and leaves the others, with all their format rows, alone;
    // each view then shows every item.
    void importIntoACategoryOfAnotherFormat()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString pp = home.Path(QStringLiteral("pk/pp.csv"));
        const QString tb = home.Path(QStringLiteral("pk/tb.csv"));
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("3"), pp}));
        makeTb4(tb, 2);
        SingleImportOptions o;
        o.filePath = pp;
        o.importPictures = false;
        TableKind kind = TableKind::Paipai;
        int cat = 0;
        QString msg;
        // The Paipai package has 3 rows. cat receives the key of the category the import made, and
        // the later imports go into it.
        QVERIFY2(RunSingleImport(*dm, kind, o, &cat, &msg), qPrintable(msg));
        // The Paipai items are shown in the Taobao view once.
        QVERIFY(DoAccess::ConvertFromBaseData(*dm, TableKind::Taobao4, {cat}, &msg));
        const QStringList before = itemLinks(*dm);

        // kind and the target are set again on each round, so each import adds the Taobao
        // package's 2 rows once more.
        for (int round = 0; round < 2; ++round) { // importing the same file twice adds it twice
            o.filePath = tb;
            o.newCategory = false;
            o.existingCategory = cat;
            kind = TableKind::Taobao4;
            QVERIFY2(RunSingleImport(*dm, kind, o, nullptr, &msg), qPrintable(msg));
        }
        for (const QString &line : before)
            QVERIFY2(itemLinks(*dm).contains(line), qPrintable(line));
        // 3 Paipai rows + 2 × 2 Taobao rows = 7 items in BaseData for the category.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData WHERE \"cID\"=?"), {cat}), 7);
        // Opening the views copies exactly the items they lack.
        for (TableKind view : {TableKind::Taobao4, TableKind::Paipai}) {
            // Each view is converted twice. The second call must add nothing, so each view ends
            // with exactly 7 rows and no row of its own is left without a BaseData row.
            QVERIFY(DoAccess::ConvertFromBaseData(*dm, view, {cat}, &msg));
            QVERIFY(DoAccess::ConvertFromBaseData(*dm, view, {cat}, &msg));
        }
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=?"), {cat}), 7);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM PPData WHERE \"cID\"=?"), {cat}), 7);
        for (const char *t : {"BabyData", "PPData"})
            QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM %1 x WHERE NOT EXISTS "
                                               "(SELECT 1 FROM BaseData a WHERE a.\"bID\"=x.\"bID\")").arg(t)), 0);
    }

    // A package folder with a FIFO, a device and links leading elsewhere in
    // place of its pictures and description files: the import neither
    // hangs nor takes anything from outside the package's folder.
    void hostileCompanionFiles()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString pkg = home.Path(QStringLiteral("pk/shop.csv"));
        // The generator writes the pictures and .htm detail files into pk/shop. The test needs at
        // least three of each so it can replace three of each with a different kind of entry.
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("4"), pkg, QStringLiteral("--detail-files")}));
        const QDir folder(home.Path(QStringLiteral("pk/shop")));
        const QStringList pictures = folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        const QStringList details = folder.entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
        QVERIFY(pictures.size() >= 3 && details.size() >= 3);
        const QString secret = home.Path(QStringLiteral("secret.txt"));
        QVERIFY(WriteAll(secret, "not for the store"));
        // Each named file is removed, then put back as a FIFO, as a symbolic link to /dev/zero, or
        // as a symbolic link to secret.txt outside the package folder.
        const auto replace = [&](const QString &name, const QString &how) {
            const QString p = folder.filePath(name);
            QVERIFY(QFile::remove(p));
            // mkfifo makes a pipe that no process writes to, so a plain blocking read of it would
            // never return; that is the hang the test guards against.
            if (how == u"fifo")
                QCOMPARE(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
            else if (how == u"device")
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), p));
            else
                QVERIFY(QFile::link(secret, p));
        };
        replace(pictures.at(0), QStringLiteral("fifo"));
        replace(pictures.at(1), QStringLiteral("device"));
        replace(pictures.at(2), QStringLiteral("link"));
        replace(details.at(0), QStringLiteral("fifo"));
        replace(details.at(1), QStringLiteral("link"));
        replace(details.at(2), QStringLiteral("device"));

        SingleImportOptions o;
        o.filePath = pkg;
        o.pictureDir = folder.path();
        TableKind kind = TableKind::Paipai;
        int target = 0;
        QString msg;
        // The import must still succeed and store all 4 rows even though six companion files are
        // broken.
        QVERIFY2(RunSingleImport(*dm, kind, o, &target, &msg), qPrintable(msg));
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM PPData WHERE \"cID\"=?"), {target}), 4);
        // Nothing in the stores holds the outside file's bytes.
        for (const QString &store : {ImageStoreDir(), DescStoreDir()})
            for (const QFileInfo &fi : QDir(store).entryInfoList(QDir::Files))
                QVERIFY2(ReadAll(fi.filePath()) != "not for the store", qPrintable(fi.filePath()));
        // The FIFO picture and the picture linked to the outside file must not have been copied
        // into the image store.
        QVERIFY(!QFileInfo::exists(ImageStoreDir() + pictures.at(0)));
        QVERIFY(!QFileInfo::exists(ImageStoreDir() + pictures.at(2)));
    }

    // A folder link back to a folder being scanned is not followed again.
    void folderLinksAreScannedOnce()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/a.csv"), 1);
        makeTb4(root + QStringLiteral("/s/b.csv"), 1, 2);
        // "s/up" points back to the scanned root, so a scan that followed it would enter the same
        // folders again and again.
        QVERIFY(QFile::link(root, root + QStringLiteral("/s/up")));
        QVERIFY(QFile::link(root + QStringLiteral("/s"), root + QStringLiteral("/again")));
        FolderScanOptions o;
        o.pictures = false;
        QString err;
        // The scan must end and succeed even though the links form a loop.
        QVERIFY2(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err), qPrintable(err));
        // "again" (a link to "s") is listed first; "s" is then the same folder.
        QCOMPARE(planFiles(*dm, root), (QStringList{QStringLiteral("a.csv"), QStringLiteral("again/b.csv")}));
    }

    void singleFileRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("newCategory");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<QString>("message");
        // Each row gives the file, whether a new category is wanted, whether pictures are
        // imported, and the exact message expected. The first row asks for an existing category
        // but names none.
        QTest::newRow("no category chosen") << "shop.csv" << false << false << "请先选择已有的分类...";
        QTest::newRow("no such file") << "missing.csv" << true << false
                                      << "当前导入文件不存在，无法导入，请选择CSV数据文件再导入！";
        // SHOP.CSV exists on disk, so this refusal comes from the upper-case extension and not
        // from a missing file.
        QTest::newRow("upper-case extension") << "SHOP.CSV" << true << false
                                              << "当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！";
        // Pictures are asked for, but the picture folder set below does not exist.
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
        // Both names are written so that only the missing.csv row fails for lack of a file.
        QVERIFY(WriteAll(home.Path(QStringLiteral("shop.csv")), "\xFF\xFE"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("SHOP.CSV")), "\xFF\xFE"));
        SingleImportOptions o;
        o.filePath = home.Path(file);
        o.newCategory = newCategory;
        o.importPictures = pictures;
        o.pictureDir = home.Path(QStringLiteral("no-such-folder"));
        TableKind kind = TableKind::Taobao4;
        QString msg;
        QVERIFY(!RunSingleImport(*dm, kind, o, nullptr, &msg));
        QCOMPARE(msg, message);
        // No refusal may create a category before it returns.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category")), 0);
    }

    // A file that is not a package of the kind is refused before anything
    // is made: no category, and an existing category keeps its name and path.
    void notAPackageCreatesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("says");
        // Each row gives the file's bytes, a kind number passed through TableKindFromNumber, and
        // the text the error message must contain.
        QTest::newRow("0 bytes") << QByteArray() << 1 << "是空文件";
        QTest::newRow("utf-8") << QByteArray("宝贝名称\t宝贝价格\r\n") << 1 << "软件无法识别，可能不是标准格式。";
        QTest::newRow("garbage") << QByteArray("\x01\x02\x03\x04") << 3 << "软件无法识别，可能不是标准格式。";
        // A readable Taobao package offered as the other kind must be refused with a message of
        // its own.
        QTest::newRow("taobao as paipai") << importtest::Utf16Package(QStringLiteral("宝贝名称\t宝贝价格\r\na\t1\r\n"))
                                          << 3 << "不是拍拍助理格式，无法导入。";
    }
    void notAPackageCreatesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QString, says);
        TestHome home;
        auto dm = home.OpenDb();
        // This category is the only one that should exist; the test checks its name and path after
        // every refused import.
        const int existing = DoAccess::InsertCategory(*dm, QStringLiteral("kept"), QStringLiteral("/old.csv"), 0, true);
        const QString path = home.Path(QStringLiteral("shop.csv"));
        QVERIFY(WriteAll(path, bytes));
        // Each file is tried both with a new category and with the existing one. renameExisting is
        // on, so any change to the category before the refusal would show up as a new name.
        for (const bool newCategory : {true, false}) {
            SingleImportOptions o;
            o.filePath = path;
            o.newCategory = newCategory;
            o.existingCategory = existing;
            o.renameExisting = true;
            o.importPictures = false;
            TableKind k = TableKindFromNumber(kind);
            int target = 0;
            QString msg;
            QVERIFY(!RunSingleImport(*dm, k, o, &target, &msg));
            QVERIFY2(msg.startsWith(QStringLiteral("导入失败，原因：")) && msg.contains(says), qPrintable(msg));
            // target stays 0 because no category was made or chosen.
            QCOMPARE(target, 0);
            QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category")), 1);
            TCategory c;
            QVERIFY(DoAccess::GetCategory(*dm, existing, &c));
            QCOMPARE(c.cName, QStringLiteral("kept"));
            QCOMPARE(c.cImPath, QStringLiteral("/old.csv"));
        }
    }

    void taobao5EndsInTheOldTableAndBaseData()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // The apostrophe in the path goes into the category's name and path, and both must come
        // back unchanged.
        const QString pkg = home.Path(QStringLiteral("pk/新款'店.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("4"), pkg}));
        SingleImportOptions o;
        o.filePath = pkg;
        o.pictureDir = DefaultPictureDir(pkg);
        QCOMPARE(o.pictureDir, home.Path(QStringLiteral("pk/新款'店")));
        TableKind kind = TableKind::Taobao4;
        int target = 0;
        QString msg;
        QVERIFY2(RunSingleImport(*dm, kind, o, &target, &msg), qPrintable(msg));
        // The call may write back the kind it finds. A 5.x package still leaves it as Taobao4, and
        // its rows go to BabyData, not BabyNewData.
        QCOMPARE(kind, TableKind::Taobao4);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyNewData")), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=?"), {target}), 4);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData WHERE \"cID\"=?"), {target}), 4);
        // Every BabyData row must have a BaseData row with the same key and the same category.
        QCOMPARE(count(*dm, QStringLiteral(
                                "SELECT count(*) FROM BabyData b WHERE NOT EXISTS "
                                "(SELECT 1 FROM BaseData a WHERE a.\"bID\"=b.\"bID\" AND a.\"cID\"=b.\"cID\")")), 0);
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
        // An existing category named "mine" with an empty path receives the package twice, once
        // without rename and once with it.
        const int id = DoAccess::InsertCategory(*dm, QStringLiteral("mine"), QString(), 0, true, 1);
        for (bool rename : {false, true}) {
            SingleImportOptions o;
            o.filePath = pkg;
            o.newCategory = false;
            o.existingCategory = id;
            o.renameExisting = rename;
            o.importPictures = false;
            TableKind kind = TableKind::Taobao4;
            int target = 0;
            QString msg;
            QVERIFY2(RunSingleImport(*dm, kind, o, &target, &msg), qPrintable(msg));
            QCOMPARE(target, id);
            TCategory cat;
            QVERIFY(DoAccess::GetCategory(*dm, id, &cat));
            // With rename on, the category takes the package's file name without ".csv", so
            // "shop"; otherwise it keeps "mine".
            QCOMPARE(cat.cName, rename ? QStringLiteral("shop") : QStringLiteral("mine"));
        }
        // Two imports of a 2-row package give 4 rows in BabyData and in BaseData.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=?"), {id}), 4);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData WHERE \"cID\"=?"), {id}), 4);
    }

    // A failed import into an existing category leaves it as it was: its
    // name, its path and its items; the rows stored before the failure go.
    void failedImportIntoAnExistingCategoryChangesNothing()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString good = home.Path(QStringLiteral("pk/good.csv"));
        const QString bad = home.Path(QStringLiteral("pk/bad.csv"));
        makeTb4(good, 3);
        makeTb4(bad, 5, 2);
        // The last record has more fields than the table has columns.
        QByteArray bytes = ReadAll(bad);
        // The appended line holds 300 tabs and then "x", each character appended as one raw UTF-16
        // code unit of two bytes. That gives it far more fields than the table has columns.
        const QString tail = QString(300, u'\t') + QStringLiteral("x\r\n");
        bytes.append(reinterpret_cast<const char *>(tail.utf16()), tail.size() * 2);
        QVERIFY(WriteAll(bad, bytes));

        SingleImportOptions o;
        o.filePath = good;
        o.importPictures = false;
        TableKind kind = TableKind::Taobao4;
        int cat = 0;
        QString msg;
        // The good package creates a category with 3 rows; cat receives its key.
        QVERIFY2(RunSingleImport(*dm, kind, o, &cat, &msg), qPrintable(msg));
        const QStringList before = itemLinks(*dm);
        TCategory was;
        QVERIFY(DoAccess::GetCategory(*dm, cat, &was));

        o.filePath = bad;
        o.newCategory = false;
        o.existingCategory = cat;
        o.renameExisting = true;
        // renameExisting is on, so a name changed before the failure would show in the comparison
        // below.
        QVERIFY(!RunSingleImport(*dm, kind, o, nullptr, &msg));
        QVERIFY2(msg.contains(QStringLiteral("没有导入任何数据")), qPrintable(msg));
        // The message must name the failing line as 6 and say that nothing was imported.
        QVERIFY(msg.contains(QStringLiteral("出错行号：6")));
        TCategory now;
        QVERIFY(DoAccess::GetCategory(*dm, cat, &now));
        QCOMPARE(now.cName, was.cName);
        QCOMPARE(now.cImPath, was.cImPath);
        // Rows stored before the failure are removed, so the item list equals the one taken before
        // this import.
        QCOMPARE(itemLinks(*dm), before);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=?"), {cat}), 3);
    }

    void failingPackageStopsThePlanAndKeepsCategoriesHidden()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        makeTb4(root + QStringLiteral("/a.csv"), 2);
        // a.csv and c.csv are valid packages and b.csv is not, so the plan fails on its second
        // file.
        QVERIFY(WriteAll(root + QStringLiteral("/b.csv"), "not utf-16 at all"));
        makeTb4(root + QStringLiteral("/c.csv"), 2, 3);
        const int rootId = DoAccess::InsertCategory(*dm, QStringLiteral("in"), root, 0, false, 1);
        FolderScanOptions o;
        o.pictures = false;
        QString err;
        QVERIFY(ScanImportFolder(*dm, root, QStringLiteral("in"), o, rootId, 0, &err));
        // Both progress objects are passed so the files progress can be read after the run.
        SilentProgress files;
        SilentProgress records;
        TableKind kind = TableKind::Taobao4;
        QString msg;
        QVERIFY(!RunImportPlan(*dm, kind, rootId, &files, &records, &msg));
        QVERIFY2(msg.startsWith(QStringLiteral("导入失败，原因：")), qPrintable(msg));
        QVERIFY(msg.contains(QStringLiteral("请重试该功能，如果仍然出现该问题，请联系我们协助解决！")));
        // After the failed run the files progress must report 1.0.
        QCOMPARE(files.Position(), 1.0);
        // Only a.csv's 2 rows reached BabyData, none reached BaseData, and every category stays
        // hidden; c.csv was never imported.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData")), 2);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE \"isVisible\"<>0")), 0);
    }

    void planProgressNamesTheLastFile()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString root = home.Path(QStringLiteral("in"));
        // Three 1-row packages p1 to p3 with different seeds.
        for (int i = 1; i <= 3; ++i)
            makeTb4(root + QStringLiteral("/p%1.csv").arg(i), 1, i);
        FolderScanOptions o;
        QString err;
        QVERIFY(ScanImportFolder(*dm, root, QString(), o, 0, 0, &err));
        SilentProgress files;
        SilentProgress records;
        TableKind kind = TableKind::Taobao4;
        QString msg;
        QVERIFY(RunImportPlan(*dm, kind, 0, &files, &records, &msg));
        // The files progress text ends with the position "3/3" and the full path of the last file.
        QCOMPARE(files.Text(), QStringLiteral("正在导入文件(当前/总数：3/3):") + root + QStringLiteral("/p3.csv"));
        // A run does not clear the plan, so the same plan runs a second time.
        QVERIFY(RunImportPlan(*dm, kind, 0, &files, &records, &msg)); // plan stays; runs again
        QVERIFY(DoAccess::ClearImportPlan(*dm, &err));
        // With the plan cleared, the run fails and reports EmptyImportPlanText.
        QVERIFY(!RunImportPlan(*dm, kind, 0, &files, &records, &msg));
        QCOMPARE(msg, EmptyImportPlanText());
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
        // Each scan gets a new "in" root and a cleared plan. Only the second root is passed to the
        // run.
        for (int scan = 0; scan < 2; ++scan) {
            rootId = DoAccess::InsertCategory(*dm, QStringLiteral("in"), root, 0, false, 1);
            QVERIFY(DoAccess::ClearImportPlan(*dm, &err));
            QVERIFY(ScanImportFolder(*dm, root, QStringLiteral("in"), o, rootId, 0, &err));
        }
        TableKind kind = TableKind::Taobao4;
        QString msg;
        QVERIFY2(RunImportPlan(*dm, kind, rootId, nullptr, nullptr, &msg), qPrintable(msg));
        // Two roots exist; only the last becomes visible, and every imported
        // row sits in a visible category beneath it.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE \"pID\"=0")), 2);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE \"pID\"=0 AND \"isVisible\"=-1")), 1);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData b JOIN Category c ON c.\"cID\"=b.\"cID\" "
                                           "WHERE c.\"isVisible\"=-1")), 2);
        // Each package's single row appears once in BaseData, 1 + 1 = 2, even though the folder
        // was scanned twice.
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 2);
    }

    void guessesTheLayout()
    {
        TestHome home;
        const QString tb = home.Path(QStringLiteral("tb.csv"));
        const QString pp = home.Path(QStringLiteral("pp.csv"));
        // The packages are made without picture files, so only the data files are examined.
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("1"), tb, QStringLiteral("--no-picture-files")}));
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("1"), pp, QStringLiteral("--no-picture-files")}));
        // A 5.x Taobao package is reported as Taobao4, the same kind the single-file run keeps for
        // it.
        QCOMPARE(GuessPackageKind(tb), TableKind::Taobao4);
        QCOMPARE(GuessPackageKind(pp), TableKind::Paipai);
        // A file that does not exist yields Taobao4 rather than an error.
        QCOMPARE(GuessPackageKind(home.Path(QStringLiteral("missing.csv"))), TableKind::Taobao4);
    }
};

// QTEST_GUILESS_MAIN provides main without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstImportRun)
#include "tst_importrun.moc"
