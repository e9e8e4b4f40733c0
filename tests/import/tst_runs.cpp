// The runs as the database knows them: the lease a running import keeps
// (its heartbeat renews it while the run waits), a run that another
// program took for dead stops instead of going on, the finish insists on
// the run's own categories, and a failed or cancelled run is undone
// exactly. The lease is one second here, so the heartbeat must work.
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstring>

#include "common/holdpoint.h"
#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/doaccess_runs.h"
#include "database/tdm.h"
#include "import/importrun.h"
#include "import/importsession.h"
#include "import/leftovers.h"
#include "import/runlease.h"
#include "stopat.h"
#include "testhome.h"

namespace {

int count(TDm &dm, const QString &sql, const QVariantList &binds = {}) { return dm.Scalar(sql, binds).toInt(); }

// Calls `act` when the run reaches the point `at`, once.
class Hold {
public:
    Hold(const char *at, std::function<void()> act)
    {
        SetHoldHandler([at, act, done = false](const char *name) mutable {
            if (done || std::strcmp(name, at) != 0)
                return;
            done = true;
            act();
        });
    }
    ~Hold() { SetHoldHandler({}); }
};

// Rows of the item tables whose category is gone.
int strayRows(TDm &dm)
{
    int n = 0;
    for (const char *table : {"BaseData", "BabyData", "BabyNewData", "PPData"})
        n += count(dm, QStringLiteral("SELECT count(*) FROM %1 WHERE \"cID\" NOT IN (SELECT \"cID\" FROM Category)")
                           .arg(QLatin1String(table)));
    return n;
}

} // namespace

class TstRuns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        qputenv("FERROWIND_RUN_LEASE", "1");
        QCOMPARE(RunLease::LeaseMs(), qint64(1000));
    }

    // A run held for three leases after storing its rows stays alive: the
    // clean-up of another connection leaves it and every store file alone.
    void heartbeatKeepsAWaitingRunAlive()
    {
        TestHome home;
        auto dm = home.OpenDb();
        auto other = home.OpenDb();
        const QString path = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("40"), path}));
        CleanupReport report;
        QString error;
        bool cleaned = false;
        Hold hold("stored", [&] {
            QTest::qWait(3000);
            cleaned = CleanUpLeftovers(*other, false, &report, &error);
        });
        SingleImportOptions o;
        o.filePath = path;
        o.pictureDir = DefaultPictureDir(path);
        TableKind kind = TableKind::Taobao4;
        int target = 0;
        QString message;
        QVERIFY2(RunSingleImport(*dm, kind, o, &target, &message), qPrintable(message));
        QVERIFY2(cleaned, qPrintable(error));
        QCOMPARE(report.trees.size(), 0);
        QCOMPARE(report.running.size(), 1);
        QCOMPARE(report.running.first().cID, target);
        QCOMPARE(report.running.first().run.pid, QCoreApplication::applicationPid());
        QVERIFY(report.filesLeftFor.rID != 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData WHERE \"cID\"=?"), {target}), 40);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Run")), 0);
    }

    // Another program took the run for dead (its row removed) and cleaned
    // up its category after the first batch: the run stops at its next
    // batch with the reason, and nothing of it stays.
    void runTakenForDeadStops()
    {
        TestHome home;
        auto dm = home.OpenDb();
        auto other = home.OpenDb();
        const QString path = home.Path(QStringLiteral("in/big.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("5000"), path, QStringLiteral("--no-picture-files")}));
        CleanupReport report;
        Hold hold("batch", [&] {
            other->Run(QStringLiteral("DELETE FROM Run"));
            QString error;
            QVERIFY2(CleanUpLeftovers(*other, false, &report, &error), qPrintable(error));
        });
        SingleImportOptions o;
        o.filePath = path;
        o.importPictures = false;
        TableKind kind = TableKind::Taobao4;
        QString message;
        QVERIFY(!RunSingleImport(*dm, kind, o, nullptr, &message));
        QVERIFY2(message.contains(kRunTakenForDead), qPrintable(message));
        QCOMPARE(report.trees.size(), 1);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category")), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData")), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Run")), 0);
    }

    // The finish needs the run's categories: one removed behind its back
    // (by a program of an earlier version) fails the run clearly, and no
    // row of it stays; an existing category it imported into is as it was.
    void finishNeedsTheRunsCategories_data()
    {
        QTest::addColumn<bool>("into");
        QTest::newRow("new category") << false;
        QTest::newRow("into an existing category") << true;
    }
    void finishNeedsTheRunsCategories()
    {
        QFETCH(bool, into);
        TestHome home;
        auto dm = home.OpenDb();
        auto other = home.OpenDb();
        const QString path = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("30"), path}));
        const int existing = DoAccess::InsertCategory(*dm, QStringLiteral("mine"), QString(), 0, true);
        const QStringList descriptionsBefore = QDir(home.Path(QStringLiteral("desc"))).entryList(QDir::Files);
        Hold hold("stored", [&] {
            other->Run(QStringLiteral("DELETE FROM Category WHERE \"cID\"<>?"), {existing});
        });
        SingleImportOptions o;
        o.filePath = path;
        o.pictureDir = DefaultPictureDir(path);
        o.newCategory = !into;
        o.existingCategory = existing;
        o.renameExisting = true;
        TableKind kind = TableKind::Taobao4;
        QString message;
        QVERIFY(!RunSingleImport(*dm, kind, o, nullptr, &message));
        QVERIFY2(message.contains(QStringLiteral("已被删除，或已不属于本次导入，导入没有完成！")), qPrintable(message));
        QCOMPARE(strayRows(*dm), 0);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData")), 0);
        TCategory c;
        QVERIFY(DoAccess::GetCategory(*dm, existing, &c));
        QCOMPARE(c.cName, QStringLiteral("mine"));
        QCOMPARE(c.cImPath, QString());
        // The staged rows' description files go with the next clean-up
        // (they are named by their bytes: other rows may share them).
        if (into) {
            CleanupReport report;
            QString error;
            QVERIFY2(CleanUpLeftovers(*dm, false, &report, &error), qPrintable(error));
            QCOMPARE(QDir(home.Path(QStringLiteral("desc"))).entryList(QDir::Files), descriptionsBefore);
        }
    }

    // An import into an existing category that is cancelled half-way is
    // undone as a failure is: the category as it was, nothing staged left,
    // the description files of the staged rows gone with the next clean-up.
    void cancelledImportIntoIsUndone()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const QString path = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("3000"), path, QStringLiteral("--no-picture-files")}));
        const int existing = DoAccess::InsertCategory(*dm, QStringLiteral("mine"), QStringLiteral("/x"), 0, true);
        StopAt bar(2500); // after the first batch of 2,000 was committed
        SingleImportOptions o;
        o.filePath = path;
        o.importPictures = false;
        o.newCategory = false;
        o.existingCategory = existing;
        o.renameExisting = true;
        o.progress = &bar;
        TableKind kind = TableKind::Taobao4;
        QString message;
        QVERIFY(!RunSingleImport(*dm, kind, o, nullptr, &message));
        QVERIFY2(message.contains(ImportCancelledText()), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("分类【mine】保持原样，没有导入任何数据。")), qPrintable(message));
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category")), 1);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData")), 0);
        CleanupReport report;
        QString error;
        QVERIFY2(CleanUpLeftovers(*dm, false, &report, &error), qPrintable(error));
        QCOMPARE(QDir(home.Path(QStringLiteral("desc"))).entryList(QDir::Files), QStringList());
        TCategory c;
        QVERIFY(DoAccess::GetCategory(*dm, existing, &c));
        QCOMPARE(c.cName, QStringLiteral("mine"));
        QCOMPARE(c.cImPath, QStringLiteral("/x"));
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Run")), 0);
    }
};

QTEST_GUILESS_MAIN(TstRuns)
#include "tst_runs.moc"
