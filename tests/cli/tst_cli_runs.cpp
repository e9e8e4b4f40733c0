// Runs that meet each other, in real programs on one database (one desk, or
// two desks with application folders of their own): an import or a
// conversion going on is protected on every desk, one that was interrupted
// is undone exactly, and nothing half-done is shown, exported or counted.
// A run is held at a named point of its work (HeldCli) while the other
// program acts.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "database/tdm.h"
#include "testhome.h"

namespace {

QByteArray utf16(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// A Taobao 4.x package without picture files; with `broken` its last
// record has more fields than the table has columns, so its import fails
// there, after storing every other row.
QString package(const TestHome &home, const QString &name, int rows, bool broken = false, int seed = 1)
{
    const QString path = home.Path(QStringLiteral("in/") + name);
    if (!MakePackage({QStringLiteral("tb4"), QString::number(rows), path, QStringLiteral("--no-picture-files"),
                      QStringLiteral("--seed"), QString::number(seed)}))
        return QString();
    if (broken) {
        QFile f(path);
        if (!f.open(QIODevice::Append))
            return QString();
        f.write(utf16(QString(300, u'\t') + QStringLiteral("x\r\n")));
    }
    return path;
}

int count(TDm &dm, const QString &sql, const QVariantList &binds = {})
{
    return dm.Scalar(sql, binds).toInt();
}

int items(TDm &dm, int category)
{
    return count(dm, QStringLiteral("SELECT count(*) FROM BaseData WHERE \"cID\"=?"), {category});
}

// Rows of the item tables whose category is gone, Taobao rows not linked
// to an item of their own category, and runs still known.
QString strays(TDm &dm)
{
    QStringList found;
    if (const int unlinked = count(dm, QStringLiteral("SELECT count(*) FROM BabyData b WHERE NOT EXISTS (SELECT 1 FROM "
                                                      "BaseData a WHERE a.\"bID\"=b.\"bID\" AND a.\"cID\"=b.\"cID\")"));
        unlinked > 0)
        found << QStringLiteral("%1 Taobao rows without their item").arg(unlinked);
    for (const char *table : {"BaseData", "BabyData", "BabyNewData", "PPData"}) {
        const int n = count(dm, QStringLiteral("SELECT count(*) FROM %1 WHERE \"cID\" NOT IN (SELECT \"cID\" FROM Category)")
                                    .arg(QLatin1String(table)));
        if (n > 0)
            found << QStringLiteral("%1 rows of %2 without a category").arg(n).arg(QLatin1String(table));
    }
    if (const int runs = count(dm, QStringLiteral("SELECT count(*) FROM Run")); runs > 0)
        found << QStringLiteral("%1 runs").arg(runs);
    return found.join(QStringLiteral(", "));
}

// The categories as `categories --json` lists them: "id:name" (hidden ones
// with --all marked "(hidden)").
QStringList categories(const QString &home, bool all = false)
{
    QStringList args{QStringLiteral("categories"), QStringLiteral("--json")};
    if (all)
        args << QStringLiteral("--all");
    const CliResult r = RunCli(args, home);
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(r.out.toUtf8()).array()) {
        const QJsonObject c = v.toObject();
        out << QStringLiteral("%1:%2%3")
                   .arg(c.value(QStringLiteral("cID")).toInt())
                   .arg(c.value(QStringLiteral("cName")).toString(),
                        c.value(QStringLiteral("isVisible")).toBool() ? QString() : QStringLiteral(" (hidden)"));
    }
    return out;
}

// Waits until the clean-up takes the category for left behind (the lease
// of its killed run ran out), then removes it; the clean-up's report.
QString cleanUpOnceLeftBehind(const QString &home, int category)
{
    const QString wanted = QStringLiteral("would remove hidden category %1 ").arg(category);
    QElapsedTimer clock;
    clock.start();
    CliResult r;
    do {
        QTest::qWait(200);
        r = RunCli({QStringLiteral("cleanup"), QStringLiteral("--dry-run"), QStringLiteral("--verbose")}, home);
    } while (!r.out.contains(wanted) && clock.elapsed() < 60000);
    if (!r.out.contains(wanted))
        return QStringLiteral("never left behind: ") + r.out + r.err;
    r = RunCli({QStringLiteral("cleanup"), QStringLiteral("--verbose")}, home);
    return r.out + r.err;
}

QStringList filled(QStringList args, const QString &out)
{
    for (QString &a : args)
        a.replace(QStringLiteral("%out"), out);
    return args;
}

} // namespace

class TstCliRuns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What another program does while an import stored its rows and has
    // not finished: category 1 holds 30 items; the import makes category 2
    // (a new category) or stores into category 1 (--into: its rows wait in
    // a hidden category 2 beneath it). Afterwards the import ends well with
    // every row where it belongs, and nothing stray is left.
    void actionsBesideARunningImport_data()
    {
        QTest::addColumn<bool>("into");
        QTest::addColumn<QString>("desk"); // same, other (its own folder), nolocks (locks/ is a file)
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");

        const QStringList cleanup{QStringLiteral("cleanup")};
        QTest::newRow("cleanup on another desk") << false << "other" << cleanup << 0
                                                 << "kept hidden category 2 big";
        QTest::newRow("cleanup, import into 1") << true << "other" << cleanup << 0 << "kept hidden category 2 big";
        QTest::newRow("cleanup, the lock folder is a file") << false << "nolocks" << cleanup << 0
                                                            << "kept hidden category 2 big";
        QTest::newRow("delete the new category") << false << "same" << QStringList{"category", "delete", "2", "--yes"} << 1
                                                 << "分类【big】正在被主机 ";
        QTest::newRow("delete the category imported into") << true << "other" << QStringList{"category", "delete", "1", "--yes"}
                                                           << 1 << "不能删除！请等它结束后再试。";
        QTest::newRow("clear the new category") << false << "other" << QStringList{"category", "clear", "2", "--yes"} << 1
                                                << "不能清空！";
        QTest::newRow("clear the category imported into") << true << "same" << QStringList{"category", "clear", "1", "--yes"}
                                                          << 0 << "cleared category 1: 30 items removed";
        QTest::newRow("export the new category")
            << false << "other" << QStringList{"export", "%out", "--format", "taobao4", "--category", "2"} << 1
            << "分类【big】的导入没有完成，不能导出！";
        QTest::newRow("export the category imported into")
            << true << "other" << QStringList{"export", "%out", "--format", "taobao4", "--category", "1", "--json"}
            << 0 << "\"items\": 30";
    }
    void actionsBesideARunningImport()
    {
        QFETCH(bool, into);
        QFETCH(QString, desk);
        QFETCH(QStringList, command);
        QFETCH(int, status);
        QFETCH(QString, says);
        TestHome home;
        QTemporaryDir otherHome;
        const QString small = package(home, QStringLiteral("small.csv"), 30);
        const QString big = package(home, QStringLiteral("big.csv"), 2500, false, 2);
        QVERIFY(!small.isEmpty() && !big.isEmpty());
        if (desk == u"nolocks")
            QVERIFY(WriteAll(home.Path(QStringLiteral("locks")), "not a folder"));
        CliResult r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));

        QStringList args{QStringLiteral("import"), big, QStringLiteral("--no-pictures")};
        if (into)
            args << QStringLiteral("--into") << QStringLiteral("1");
        HeldCli run(args, home.Dir(), QStringLiteral("stored"));
        QVERIFY2(run.WaitHeld(), qPrintable(run.Err()));

        const QStringList global = desk == u"other" ? OtherDesk(home, otherHome.path())
                                                    : QStringList{QStringLiteral("--home"), home.Dir()};
        r = RunCliWith(global + filled(command, home.Path(QStringLiteral("out/e.csv"))), SafeCliEnvironment());
        QVERIFY2(r.status == status, qPrintable(r.out + r.err));
        QVERIFY2((r.out + r.err).contains(says), qPrintable(r.out + r.err));
        // Nothing of the running import is visible meanwhile.
        QCOMPARE(categories(home.Dir()), QStringList{QStringLiteral("1:small")});

        const CliResult done = run.Finish();
        QVERIFY2(done.status == 0, qPrintable(done.err));
        QVERIFY2(done.out.contains(QStringLiteral("imported 1 file: 2500 items")), qPrintable(done.out));
        auto dm = home.OpenDb();
        const int kept = command.contains(QStringLiteral("clear")) && into ? 0 : 30;
        QCOMPARE(items(*dm, 1), kept + (into ? 2500 : 0));
        const QStringList expected = into ? QStringList{QStringLiteral("1:small")}
                                          : QStringList{QStringLiteral("1:small"), QStringLiteral("2:big")};
        QCOMPARE(categories(home.Dir(), true), expected);
        if (!into)
            QCOMPARE(items(*dm, 2), 2500);
        QCOMPARE(strays(*dm), QString());
    }

    // An import into category 1 killed after storing its rows: they were
    // never visible, no export wrote them, the clean-up removes them once
    // the run's lease ran out, and the next import adds exactly its own.
    void killedImportIntoACategoryLeavesItAsItWas()
    {
        TestHome home;
        const QString small = package(home, QStringLiteral("small.csv"), 30);
        const QString big = package(home, QStringLiteral("big.csv"), 2500, false, 2);
        CliResult r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));

        HeldCli run({QStringLiteral("import"), big, QStringLiteral("--no-pictures"), QStringLiteral("--into"),
                     QStringLiteral("1")},
                    home.Dir(), QStringLiteral("stored"), 2);
        QVERIFY2(run.WaitHeld(), qPrintable(run.Err()));
        r = RunCli({QStringLiteral("export"), home.Path(QStringLiteral("out/e.csv")), QStringLiteral("--format"),
                    QStringLiteral("generic"), QStringLiteral("--category"), QStringLiteral("1"),
                    QStringLiteral("--json")},
                   home.Dir());
        QVERIFY2(r.out.contains(QStringLiteral("\"items\": 30")), qPrintable(r.out + r.err));
        run.Kill();

        auto dm = home.OpenDb();
        QCOMPARE(items(*dm, 1), 30);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=1")), 30);
        const QString report = cleanUpOnceLeftBehind(home.Dir(), 2);
        QVERIFY2(report.contains(QStringLiteral("removed hidden category 2 big (%1): 2500 items").arg(big)),
                 qPrintable(report));
        r = RunCli({QStringLiteral("import"), big, QStringLiteral("--no-pictures"), QStringLiteral("--into"),
                    QStringLiteral("1")},
                   home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(items(*dm, 1), 2530);
        QCOMPARE(strays(*dm), QString());
    }

    // Two imports into category 1 at once, one failing at its last row:
    // the failing one takes away exactly its own rows, the good one's finish
    // takes exactly its own, whichever ends first.
    void twoImportsIntoOneCategory_data()
    {
        QTest::addColumn<bool>("goodWaits");
        QTest::newRow("the failing one ends while the good one waits") << true;
        QTest::newRow("the good one ends while the failing one waits") << false;
    }
    void twoImportsIntoOneCategory()
    {
        QFETCH(bool, goodWaits);
        TestHome home;
        const QString small = package(home, QStringLiteral("small.csv"), 30);
        const QString good = package(home, QStringLiteral("good.csv"), 2500, false, 2);
        const QString bad = package(home, QStringLiteral("bad.csv"), 3000, true, 3);
        CliResult r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const auto into = [](const QString &file) {
            return QStringList{QStringLiteral("import"), file, QStringLiteral("--no-pictures"), QStringLiteral("--into"),
                               QStringLiteral("1")};
        };
        // The waiting one holds after its rows (the failing one after its
        // first batch of 2,000).
        HeldCli waiting(into(goodWaits ? good : bad), home.Dir(), goodWaits ? QStringLiteral("stored") : QStringLiteral("batch"));
        QVERIFY2(waiting.WaitHeld(), qPrintable(waiting.Err()));
        r = RunCli(into(goodWaits ? bad : good), home.Dir());
        const CliResult later = waiting.Finish();
        const CliResult &goodRun = goodWaits ? later : r;
        const CliResult &badRun = goodWaits ? r : later;
        QVERIFY2(goodRun.status == 0, qPrintable(goodRun.err));
        QCOMPARE(badRun.status, 1);
        QVERIFY2(badRun.err.contains(QStringLiteral("分类【small】保持原样，没有导入任何数据。")), qPrintable(badRun.err));

        auto dm = home.OpenDb();
        QCOMPARE(items(*dm, 1), 2530);
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=1")), 2530);
        QCOMPARE(categories(home.Dir(), true), QStringList{QStringLiteral("1:small")});
        QCOMPARE(strays(*dm), QString());
    }

    // A conversion killed after its import: its category was never visible
    // and the clean-up removes it.
    void interruptedConversionLeavesNothingVisible()
    {
        TestHome home;
        const QString in = package(home, QStringLiteral("shop.csv"), 300);
        HeldCli run({QStringLiteral("convert"), in, home.Path(QStringLiteral("out/shop-pp.csv")), QStringLiteral("--to"),
                     QStringLiteral("paipai")},
                    home.Dir(), QStringLiteral("finished"), 2);
        QVERIFY2(run.WaitHeld(), qPrintable(run.Err()));
        QCOMPARE(categories(home.Dir()), QStringList());
        const CliResult r = RunCli({QStringLiteral("export"), home.Path(QStringLiteral("out/x.csv")),
                                    QStringLiteral("--format"), QStringLiteral("generic"), QStringLiteral("--category"),
                                    QStringLiteral("all")},
                                   home.Dir());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("没有数据可以导出")), qPrintable(r.err));
        run.Kill();
        QCOMPARE(categories(home.Dir()), QStringList());
        const QString report = cleanUpOnceLeftBehind(home.Dir(), 1);
        QVERIFY2(report.contains(QStringLiteral("removed hidden category 1 shop (%1): 300 items").arg(in)),
                 qPrintable(report));
        auto dm = home.OpenDb();
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category")), 0);
        QCOMPARE(strays(*dm), QString());
    }

    // A folder import into category 1 beside a single import into it: the
    // single one's finish shows none of the folder run's categories; once
    // the folder run is killed they stay hidden until the clean-up removes
    // them.
    void folderImportBesideAnImportIntoTheSameCategory()
    {
        TestHome home;
        const QString small = package(home, QStringLiteral("small.csv"), 30);
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("40"), home.Path(QStringLiteral("folder/a.csv")),
                             QStringLiteral("--no-picture-files")}));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("50"), home.Path(QStringLiteral("folder/sub/b.csv")),
                             QStringLiteral("--no-picture-files"), QStringLiteral("--seed"), QStringLiteral("5")}));
        CliResult r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));

        HeldCli folder({QStringLiteral("import-folder"), home.Path(QStringLiteral("folder")), QStringLiteral("--into"),
                        QStringLiteral("1"), QStringLiteral("--rename"), QStringLiteral("--pictures"), QStringLiteral("none")},
                       home.Dir(), QStringLiteral("stored"), 2);
        QVERIFY2(folder.WaitHeld(), qPrintable(folder.Err()));
        r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures"), QStringLiteral("--into"),
                    QStringLiteral("1")},
                   home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(categories(home.Dir()), QStringList{QStringLiteral("1:small")});
        folder.Kill();

        // The folder run's categories stay hidden; category 1 keeps its name.
        QCOMPARE(categories(home.Dir()), QStringList{QStringLiteral("1:small")});
        const QString report = cleanUpOnceLeftBehind(home.Dir(), 2);
        QVERIFY2(report.contains(QStringLiteral("removed hidden category 2 a")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("removed hidden category 3 sub")), qPrintable(report));
        QCOMPARE(categories(home.Dir(), true), QStringList{QStringLiteral("1:small")});
        auto dm = home.OpenDb();
        QCOMPARE(items(*dm, 1), 60);
        QCOMPARE(strays(*dm), QString());
    }

    // A folder import into category 1 with --rename that fails leaves the
    // category as it was: its name, its path, its items.
    void failedFolderImportKeepsTheCategoryAsItWas()
    {
        TestHome home;
        const QString small = package(home, QStringLiteral("small.csv"), 30);
        CliResult r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("40"), home.Path(QStringLiteral("folder/a.csv")),
                             QStringLiteral("--no-picture-files")}));
        QFile f(home.Path(QStringLiteral("folder/a.csv")));
        QVERIFY(f.open(QIODevice::Append));
        f.write(utf16(QString(300, u'\t') + QStringLiteral("x\r\n")));
        f.close();
        r = RunCli({QStringLiteral("import-folder"), home.Path(QStringLiteral("folder")), QStringLiteral("--into"),
                    QStringLiteral("1"), QStringLiteral("--rename"), QStringLiteral("--pictures"), QStringLiteral("none")},
                   home.Dir());
        QCOMPARE(r.status, 1);
        r = RunCli({QStringLiteral("categories"), QStringLiteral("--json")}, home.Dir());
        const QJsonObject c = QJsonDocument::fromJson(r.out.toUtf8()).array().at(0).toObject();
        QCOMPARE(c.value(QStringLiteral("cName")).toString(), QStringLiteral("small"));
        QCOMPARE(c.value(QStringLiteral("cImPath")).toString(), small);
        auto dm = home.OpenDb();
        QCOMPARE(items(*dm, 1), 30);
    }

    // Two imports of one folder at once: the second never takes over the
    // first one's hidden categories; each run ends with a whole tree.
    void twoFolderImportsOfOneFolder()
    {
        TestHome home;
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("700"), home.Path(QStringLiteral("folder/a.csv")),
                             QStringLiteral("--no-picture-files")}));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("800"), home.Path(QStringLiteral("folder/sub/b.csv")),
                             QStringLiteral("--no-picture-files"), QStringLiteral("--seed"), QStringLiteral("5")}));
        const QStringList args{QStringLiteral("import-folder"), home.Path(QStringLiteral("folder")),
                               QStringLiteral("--pictures"), QStringLiteral("none")};
        HeldCli first(args, home.Dir(), QStringLiteral("stored"));
        QVERIFY2(first.WaitHeld(), qPrintable(first.Err()));
        const CliResult second = RunCli(args, home.Dir());
        QVERIFY2(second.status == 0, qPrintable(second.err));
        const CliResult done = first.Finish();
        QVERIFY2(done.status == 0, qPrintable(done.err));
        for (const CliResult *run : {&second, &done})
            QVERIFY2(run->out.contains(QStringLiteral("imported 2 files: 1500 items")), qPrintable(run->out));

        auto dm = home.OpenDb();
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM BaseData")), 3000);
        for (const CliResult *run : {&second, &done}) {
            const int root = run->out.section(u'\n', 0, 0).toInt();
            QVERIFY2(root > 0, qPrintable(run->out));
            const QVariantList tree = dm->Column(
                QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cID\"=? OR \"pID\"=? OR \"pID\" IN "
                               "(SELECT \"cID\" FROM Category WHERE \"pID\"=?)"),
                {root, root, root});
            int rows = 0;
            for (const QVariant &id : tree)
                rows += items(*dm, id.toInt());
            QCOMPARE(rows, 1500);
        }
        QCOMPARE(count(*dm, QStringLiteral("SELECT count(*) FROM Category WHERE \"isVisible\"<>-1")), 0);
        QCOMPARE(strays(*dm), QString());
    }

    // Hidden categories (an import that failed) are never exported: by id,
    // as a tree, or beneath a visible category of a tree.
    void hiddenCategoriesAreNotExported_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("by id") << QStringList{"export", "%out/e.csv", "--format", "taobao4", "--category", "2"} << 1
                               << "导出失败，原因：分类【a】的导入没有完成，不能导出！";
        QTest::newRow("as a tree") << QStringList{"export-tree", "%out", "--format", "generic", "--categories", "2"}
                                   << 1 << "分类【a】的导入没有完成，不能导出！";
        QTest::newRow("beneath a visible category")
            << QStringList{"export-tree", "%out", "--format", "generic", "--categories", "1", "--json"} << 0
            << "\"items\": 30";
    }
    void hiddenCategoriesAreNotExported()
    {
        QFETCH(QStringList, command);
        QFETCH(int, status);
        QFETCH(QString, says);
        TestHome home;
        const QString small = package(home, QStringLiteral("small.csv"), 30);
        CliResult r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // A folder import into 1 that fails at its second package leaves
        // its categories hidden: a (2) with its 20 rows, b (3).
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("20"), home.Path(QStringLiteral("folder/a.csv")),
                             QStringLiteral("--no-picture-files")}));
        QVERIFY(!package(home, QStringLiteral("../folder/b.csv"), 10, true).isEmpty());
        r = RunCli({QStringLiteral("import-folder"), home.Path(QStringLiteral("folder")), QStringLiteral("--into"),
                    QStringLiteral("1"), QStringLiteral("--pictures"), QStringLiteral("none")},
                   home.Dir());
        QCOMPARE(r.status, 1);
        QCOMPARE(categories(home.Dir(), true),
                 (QStringList{QStringLiteral("1:small"), QStringLiteral("2:a (hidden)"), QStringLiteral("3:b (hidden)")}));

        r = RunCli(filled(command, home.Path(QStringLiteral("out"))), home.Dir());
        QVERIFY2(r.status == status, qPrintable(r.out + r.err));
        QVERIFY2((r.out + r.err).contains(says), qPrintable(r.out + r.err));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("out/small/a.csv"))));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("out/e.csv"))));
    }

    // A clean-up removing unused store files and an import copying into the
    // stores never meet: the pictures a deleted category left are listed as
    // unused when the same package is imported again; the import waits
    // until the clean-up is done, and keeps every picture.
    void storeCleanupAndImportNeverMeet()
    {
        TestHome home;
        const QString shop = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("200"), shop}));
        QStringList pictures;
        for (const QFileInfo &fi : QDir(home.Path(QStringLiteral("in/shop"))).entryInfoList({QStringLiteral("*.tbi")}))
            pictures << fi.completeBaseName() + QStringLiteral(".jpg");
        QVERIFY(pictures.size() > 100);
        CliResult r = RunCli({QStringLiteral("import"), shop}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = RunCli({QStringLiteral("category"), QStringLiteral("delete"), QStringLiteral("1"), QStringLiteral("--yes")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));

        HeldCli cleanup({QStringLiteral("cleanup"), QStringLiteral("--verbose")}, home.Dir(), QStringLiteral("sweep"));
        QVERIFY2(cleanup.WaitHeld(), qPrintable(cleanup.Err()));
        HeldCli import({QStringLiteral("import"), shop}, home.Dir(), QStringLiteral("none"));
        // It says that it waits (an import that did not wait would run to
        // its end here, and lose its pictures to the clean-up).
        const bool waited = import.WaitForErr(QStringLiteral("ferrowind-cli: 正在等待主机 "));
        const CliResult swept = cleanup.Finish();
        QVERIFY2(swept.status == 0, qPrintable(swept.err));
        QVERIFY2(swept.out.contains(QStringLiteral("removed images/") + pictures.first()), qPrintable(swept.out));
        const CliResult imported = import.Finish();
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        QVERIFY2(imported.out.contains(QStringLiteral(" 0 pictures missing")), qPrintable(imported.out));
        for (const QString &p : std::as_const(pictures))
            QVERIFY2(QFileInfo::exists(home.Path(QStringLiteral("images/") + p)), qPrintable(p));
        QVERIFY2(waited, qPrintable(imported.err));
        QVERIFY(imported.err.contains(QStringLiteral("上的清理（进程 ")));
    }
};

QTEST_GUILESS_MAIN(TstCliRuns)
#include "tst_cli_runs.moc"
