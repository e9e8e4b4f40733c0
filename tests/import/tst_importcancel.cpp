// A run stopped by its watcher ends at that record exactly as a failure
// there would: the target category stays hidden and nothing is finished.
#include <QTest>

#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "import/importrun.h"
#include "stopat.h"
#include "testhome.h"

namespace {

// Reads the one value of a counting query as an int; every caller here passes a SELECT COUNT(*).
int count(TDm &dm, const QString &sql) { return dm.Scalar(sql).toInt(); }

} // namespace

class TstImportCancel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A 50-record package runs with the watcher set at 10. The run must fail with the cancel text,
    // leave the bar at exactly 10 and keep between 1 and 9 stored rows, so only records before the
    // stop are kept.
    void singleFileStopsAtTheRecord()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString path = home.Path(QStringLiteral("shop.csv"));
        // The generator takes layout, record count and output path first, then its options.
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("50"), path, QStringLiteral("--no-picture-files")}));
        StopAt bar(10);
        SingleImportOptions o;
        o.filePath = path;
        o.importPictures = false;
        o.progress = &bar;
        TableKind kind = TableKind::Taobao4;
        int target = 0;
        QString message;
        // A stopped run returns false like a failing record; only the message marks the stop as a
        // cancel.
        QVERIFY(!RunSingleImport(*dm, kind, o, &target, &message));
        QVERIFY2(message.contains(ImportCancelledText()), qPrintable(message));
        QCOMPARE(bar.Position(), 10.0);
        // target is filled even on a stopped run, so the category exists and the next check can
        // find it hidden.
        QVERIFY(target > 0);
        // As after a failing record: the rows before it stay, the category
        // stays hidden, no generic copies are made.
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {target}).toInt(), 0);
        const int stored = count(*dm, QStringLiteral("SELECT COUNT(*) FROM BabyData"));
        QVERIFY2(stored > 0 && stored < 10, qPrintable(QString::number(stored)));
        QCOMPARE(count(*dm, QStringLiteral("SELECT COUNT(*) FROM BaseData")), 0);
    }

    // Three 20-record files share one root, each with its own category and plan row. The record
    // watcher fires at 5, inside the first file, so the file bar never moves and no category, root
    // included, becomes visible.
    void planStopsAtTheFileItWasIn()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int root = DoAccess::InsertCategory(*dm, QStringLiteral("root"), QString(), 0, false);
        QString message;
        for (int i = 1; i <= 3; ++i) {
            const QString path = home.Path(QStringLiteral("f%1.csv").arg(i));
            QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("20"), path, QStringLiteral("--no-picture-files")}));
            const int cID = DoAccess::InsertCategory(*dm, QStringLiteral("f%1").arg(i), path, root, false);
            QVERIFY(DoAccess::AddImportPlanRow(*dm, path, QString(), QStringLiteral("f%1").arg(i), &message,
                                               false, cID, QStringLiteral("root")));
        }
        // Two bars: files moves as whole files end, records moves with the records of the file
        // being read.
        SilentProgress files;
        StopAt records(5);
        TableKind kind = TableKind::Taobao4;
        QVERIFY(!RunImportPlan(*dm, kind, root, &files, &records, &message));
        QVERIFY2(message.contains(ImportCancelledText()), qPrintable(message));
        QCOMPARE(files.Position(), 0.0); // the first file never ended
        QCOMPARE(count(*dm, QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"isVisible\"<>0")), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT COUNT(*) FROM BaseData")), 0);
    }

    void aWatcherThatNeverCancelsChangesNothing()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString path = home.Path(QStringLiteral("shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("30"), path, QStringLiteral("--no-picture-files")}));
        // 1e9 is far above 30 records, so the watcher never fires and the run must end as a plain
        // one: 30 rows in BaseData and the final count label.
        StopAt bar(1e9);
        SingleImportOptions o;
        o.filePath = path;
        o.importPictures = false;
        o.progress = &bar;
        TableKind kind = TableKind::Taobao4;
        int target = 0;
        QString message;
        QVERIFY2(RunSingleImport(*dm, kind, o, &target, &message), qPrintable(message));
        QCOMPARE(count(*dm, QStringLiteral("SELECT COUNT(*) FROM BaseData")), 30);
        QCOMPARE(bar.Text(), QStringLiteral("当前/总数：30/30"));
    }
};

QTEST_GUILESS_MAIN(TstImportCancel)
#include "tst_importcancel.moc"
