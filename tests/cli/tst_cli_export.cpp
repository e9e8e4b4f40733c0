// The export commands of the command-line front end, run on a fresh
// application folder with a few items put straight into the database.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include "common/fileopen.h"
#include "database/doaccess_category.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {
using Result = CliResult;

Result runCli(const TestHome &home, const QStringList &args)
{
    return RunCli(args, home.Dir(), home.Dir());
}

QByteArray utf16(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// A > B > C, each with one generic item named after it; returns the ids.
QList<int> makeTree(const TestHome &home)
{
    auto dm = home.OpenDb();
    QList<int> ids;
    int parent = 0;
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        parent = DoAccess::InsertCategory(*dm, name, QString(), parent, true);
        dm->Run(QStringLiteral("INSERT INTO BaseData(商品名称, \"cID\", 选择) VALUES(?, ?, 0)"),
                {QStringLiteral("item ") + name, parent});
        ids << parent;
    }
    return ids;
}

QString num(int id) { return QString::number(id); }
} // namespace

class TstCliExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportOneCategory()
    {
        TestHome home;
        const QList<int> ids = makeTree(home);
        Result r = runCli(home, {"export", "out/b", "--format", "taobao4", "--category", num(ids.at(1))});
        QCOMPARE(r.status, 0);
        const QString path = home.Path(QStringLiteral("out/b.csv"));
        QCOMPARE(r.out, path + QStringLiteral("\nexported 1 file: 1 item, 0 pictures copied, 0 pictures missing, "
                                              "0 description files written\n"));
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err)); // no progress without a terminal
        const QByteArray first = ReadAll(path);
        QVERIFY(first.startsWith("\xFF\xFE"));
        QVERIFY(first.contains(utf16(QStringLiteral("item B"))));
        QVERIFY(!first.contains(utf16(QStringLiteral("item A"))));

        // An existing file is left alone unless told otherwise.
        r = runCli(home, {"export", "out/b.csv", "--format", "taobao4", "--category", num(ids.at(1))});
        QVERIFY(r.status != 0);
        QVERIFY2(r.err.contains(QStringLiteral("file exists: ") + path), qPrintable(r.err));
        QCOMPARE(ReadAll(path), first);

        r = runCli(home, {"export", "out/b.csv", "--format", "taobao4", "--category", num(ids.at(1)),
                          "--if-exists", "merge"});
        QCOMPARE(r.status, 0);
        const QByteArray merged = ReadAll(path);
        QVERIFY(merged.startsWith(first));
        QVERIFY(merged.size() > first.size());
        QVERIFY(!merged.mid(first.size()).contains("\xFF\xFE"));

        r = runCli(home, {"export", "out/b.csv", "--format", "generic", "--category", "all",
                          "--if-exists", "overwrite", "--pictures", "none"});
        QCOMPARE(r.status, 0);
        const QByteArray all = ReadAll(path);
        for (const char *n : {"item A", "item B", "item C"})
            QVERIFY(all.contains(utf16(QString::fromLatin1(n))));
    }

    // Pictures the written layout cannot carry are counted and named: a
    // Taobao item's colour picture has no place in a Paipai or a generic
    // package.
    void picturesNotCarried_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("why"); // empty: every picture is carried
        QTest::newRow("paipai") << "paipai" << "Paipai has no colour pictures";
        QTest::newRow("generic") << "generic" << "the generic layout has no colour pictures";
        QTest::newRow("taobao4") << "taobao4" << "";
    }
    void picturesNotCarried()
    {
        QFETCH(QString, format);
        QFETCH(QString, why);
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({"taobao4", "40", pkg}));
        QCOMPARE(runCli(home, {"import", pkg}).status, 0);
        Result r = runCli(home, {"export", "out/a", "--format", format, "--category", "1", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const int notCarried = QJsonDocument::fromJson(r.out.toUtf8()).object().value("picturesNotCarried").toInt();
        QCOMPARE(notCarried > 0, !why.isEmpty());
        r = runCli(home, {"export", "out/b", "--format", format, "--category", "1"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        if (why.isEmpty())
            QVERIFY2(!r.out.contains(QStringLiteral("not carried")), qPrintable(r.out));
        else
            QVERIFY2(r.out.endsWith(QStringLiteral("; %1 pictures not carried: %2\n").arg(notCarried).arg(why)),
                     qPrintable(r.out));
    }

    // The default picture place is the folder named like the package, for
    // export as for export-tree and convert; a name ending in ".CSV" is
    // refused as import refuses it, instead of becoming "o.CSV.csv".
    void defaultsAndExtensionsAgree()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({"taobao4", "2", pkg}));
        QCOMPARE(runCli(home, {"import", pkg}).status, 0);
        Result r = runCli(home, {"export", "out/one", "--format", "taobao4", "--category", "1"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(!QDir(home.Path(QStringLiteral("out/one"))).entryList(QDir::Files).isEmpty());
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("out/images"))));
        r = runCli(home, {"convert", pkg, "out/two.csv", "--to", "taobao4"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(!QDir(home.Path(QStringLiteral("out/two"))).entryList(QDir::Files).isEmpty());
        for (const QStringList &args : {QStringList{"export", "o.CSV", "--format", "paipai", "--category", "1"},
                                        QStringList{"convert", pkg, "o.Csv", "--to", "paipai"}}) {
            r = runCli(home, args);
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(QStringLiteral("ends in \"%1\"; data packages end in \".csv\" in lower case")
                                        .arg(args.at(args.at(0) == u"export" ? 1 : 2).right(4))),
                     qPrintable(r.err));
        }
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("o.CSV.csv"))));
    }

    void exportRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status"); // 1 failure, 2 usage
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown category")
            << QStringList{"export", "x", "--format", "paipai", "--category", "999"} << 1
            << QStringLiteral("category 999 does not exist");
        QTest::newRow("nothing checked")
            << QStringList{"export", "x", "--format", "paipai", "--category", "1", "--checked"} << 1
            << QStringLiteral("导出失败，原因：没有数据可以导出，请重新选择！\nNo item of category 1 is checked");
        QTest::newRow("nothing checked anywhere")
            << QStringList{"export", "x", "--format", "paipai", "--category", "all", "--checked"} << 1
            << QStringLiteral("\nNo item of any category is checked");
        QTest::newRow("nothing checked, new folders")
            << QStringList{"export", "deep/er/x", "--format", "paipai", "--category", "1", "--checked"} << 1
            << QStringLiteral("导出失败，原因：没有数据可以导出，请重新选择！");
        QTest::newRow("no format") << QStringList{"export", "x", "--category", "1"} << 2
                                   << QStringLiteral("--format is required");
        QTest::newRow("unknown format")
            << QStringList{"export", "x", "--format", "youa", "--category", "1"} << 2
            << QStringLiteral("export: unknown value \"youa\" for --format");
        QTest::newRow("ignore is for trees")
            << QStringList{"export", "x", "--format", "paipai", "--category", "1", "--if-exists", "ignore"}
            << 2 << QStringLiteral("unknown value \"ignore\" for --if-exists (overwrite, merge, cancel)");
        QTest::newRow("tree: unknown category")
            << QStringList{"export-tree", "out", "--format", "paipai", "--categories", "1,77"} << 1
            << QStringLiteral("category 77 does not exist");
        QTest::newRow("tree: unknown range")
            << QStringList{"export-tree", "out", "--format", "paipai", "--categories", "1", "--range", "top"}
            << 2 << QStringLiteral("unknown value \"top\" for --range");
    }

    void exportRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, text);
        TestHome home;
        makeTree(home);
        const Result r = runCli(home, args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(text), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("x.csv"))));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("out"))));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("deep"))));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("x"))));
        QVERIFY2(!r.err.contains(QStringLiteral("请重试该功能")), qPrintable(r.err));
    }

    void exportTree()
    {
        TestHome home;
        const QList<int> ids = makeTree(home);
        const QString out = home.Path(QStringLiteral("out"));
        // B first, then A: A takes B's place in the list; C lies inside A.
        const QStringList base{"export-tree", "out", "--format", "taobao4", "--categories",
                               num(ids.at(1)) + u',' + num(ids.at(0)) + u',' + num(ids.at(2)),
                               "--suffix", "_子"};
        Result r = runCli(home, base + QStringList{"--plan-only"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains(QStringLiteral("category %1 takes the place").arg(ids.at(0))), qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("category %1 lies inside").arg(ids.at(2))), qPrintable(r.err));
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0).simplified(),
                 QStringLiteral("# 文件路径 导出图片 图片路径 分类 上层分类 cID"));
        QCOMPARE(lines.at(1).simplified(), QStringLiteral("1 %1/A.csv yes %1/A A %2").arg(out).arg(ids.at(0)));
        QCOMPARE(lines.at(2).simplified(), QStringLiteral("2 %1/A_子/B.csv yes %1/A_子/B B A %2").arg(out).arg(ids.at(1)));
        QCOMPARE(lines.at(3).simplified(),
                 QStringLiteral("3 %1/A_子/B_子/C.csv yes %1/A_子/B_子/C C B %2").arg(out).arg(ids.at(2)));
        QVERIFY(!QFileInfo::exists(out));

        r = runCli(home, base);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.endsWith(QStringLiteral("exported 3 files (0 skipped): 3 items, 0 pictures copied, "
                                               "0 pictures missing, 0 description files written\n")),
                 qPrintable(r.out));
        const QString c = out + QStringLiteral("/A_子/B_子/C.csv");
        const QByteArray written = ReadAll(c);
        QVERIFY(written.startsWith("\xFF\xFE"));
        QVERIFY(written.contains(utf16(QStringLiteral("item C"))));

        // By default a run refuses to start when a planned file exists, and
        // names every one.
        QVERIFY(QFile::remove(out + QStringLiteral("/A.csv")));
        r = runCli(home, base);
        QVERIFY(r.status != 0);
        QVERIFY2(r.err.endsWith(QStringLiteral("ferrowind-cli: 2 planned files exist (choose --if-exists overwrite, "
                                               "merge or ignore):\n  %1/A_子/B.csv\n  %1/A_子/B_子/C.csv\n")
                                    .arg(out)),
                 qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/A.csv")));
        QVERIFY(QFile::remove(c));
        r = runCli(home, base);
        QVERIFY2(r.err.contains(QStringLiteral("file exists: %1/A_子/B.csv (choose --if-exists").arg(out)), qPrintable(r.err));
        QVERIFY(WriteAll(c, written));

        r = runCli(home, base + QStringList{"--if-exists", "ignore"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.endsWith(QStringLiteral("exported 1 file (2 skipped): 1 item, 0 pictures copied, "
                                              "0 pictures missing, 0 description files written\n")));
        QCOMPARE(ReadAll(c), written);

        r = runCli(home, base + QStringList{"--if-exists", "merge"});
        QCOMPARE(r.status, 0);
        QVERIFY(ReadAll(c).startsWith(written));
        QVERIFY(ReadAll(c).size() > written.size());
    }

    // --json: the path and the counts of export, the counts and the plan of
    // export-tree, each as one object; a plan alone as an array.
    void exportJson()
    {
        TestHome home;
        const QList<int> ids = makeTree(home);
        Result r = runCli(home, {"export", "one", "--format", "generic", "--category", num(ids.at(0)),
                                 "--separate-desc", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QJsonObject j = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(j.value("file").toString(), home.Path(QStringLiteral("one.csv")));
        QCOMPARE(j.value("files").toInt(), 1);
        QCOMPARE(j.value("items").toInt(), 1);

        r = runCli(home, {"export-tree", "tree", "--format", "paipai", "--categories", num(ids.at(0)),
                          "--plan-only", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonArray plan = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(plan.size(), 3);
        QCOMPARE(plan.at(2).toObject().value("cID").toInt(), ids.at(2));

        r = runCli(home, {"export-tree", "tree", "--format", "paipai", "--categories", num(ids.at(0)), "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        j = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(j.value("files").toInt(), 3);
        QCOMPARE(j.value("items").toInt(), 3);
        QCOMPARE(j.value("skipped").toInt(), 0);
        QCOMPARE(j.value("plan").toArray().size(), 3);
    }

    void exportTreeStopsAtFailure()
    {
        TestHome home;
        const QList<int> ids = makeTree(home);
        const QString out = home.Path(QStringLiteral("out"));
        // A file where B's folder should be: A.csv is written, B.csv cannot be.
        QVERIFY(QDir().mkpath(out));
        QVERIFY(WriteAll(out + QStringLiteral("/A_子目录"), "in the way"));
        const Result r = runCli(home, {"export-tree", "out", "--format", "generic", "--categories",
                                       num(ids.at(0)), "--pictures", "none", "--if-exists", "overwrite"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(out + QStringLiteral("/A_子目录/B.csv\n")), qPrintable(r.err));
        // The folder that could not be made, and why.
        QVERIFY2(r.err.contains(QStringLiteral("导出失败，原因：创建目录失败【%1/A_子目录】，原因：").arg(out)), qPrintable(r.err));
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/A.csv")));
        QVERIFY(!r.out.contains(QStringLiteral("exported")));
    }

    void exportTreeOptions()
    {
        TestHome home;
        const QList<int> ids = makeTree(home);
        const QString out = home.Path(QStringLiteral("out"));
        const QString pics = home.Path(QStringLiteral("pics"));
        Result r = runCli(home, {"export-tree", "out", "--format", "generic", "--categories", num(ids.at(0)),
                                 "--range", "sub", "--prefix", "p-", "--picture-dir", "pics", "--plan-only"});
        QCOMPARE(r.status, 0);
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1).simplified().section(u' ', 1, 3),
                 QStringLiteral("%1/p-A/B.csv yes %2").arg(out, pics));
        QCOMPARE(lines.at(2).simplified().section(u' ', 1, 1), out + QStringLiteral("/p-A/p-B/C.csv"));

        r = runCli(home, {"export-tree", "out", "--format", "paipai", "--categories", num(ids.at(0)),
                          "--range", "main", "--pictures", "none", "--plan-only"});
        QCOMPARE(r.status, 0);
        lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1).simplified().section(u' ', 1, 3),
                 QStringLiteral("%1/A.csv no %1/A").arg(out));

        // A tree without items: an empty plan, which cannot be run.
        {
            auto dm = home.OpenDb();
            dm->Run(QStringLiteral("DELETE FROM BaseData"));
        }
        r = runCli(home, {"export-tree", "out", "--format", "paipai", "--categories", num(ids.at(0))});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("ferrowind-cli: 当前没有CSV文件可导出\nNo category of these trees has items.\n"));
    }
    // Records merged onto a package whose last record has no closing line
    // break (or half of one) start on a record boundary: the package then
    // imports with every record of both runs.
    void mergeOntoAPackageWithoutClosingLineBreak_data()
    {
        QTest::addColumn<int>("cut"); // bytes cut from the end of the package
        QTest::newRow("no CR LF") << 4;
        QTest::newRow("CR alone") << 2;
    }
    void mergeOntoAPackageWithoutClosingLineBreak()
    {
        QFETCH(int, cut);
        TestHome home;
        const QString package = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({"tb4", "30", package, "--no-picture-files"}));
        Result r = runCli(home, {"import", package, "--no-pictures"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString category = r.out.section(u'\n', 0, 0);
        const QString path = home.Path(QStringLiteral("out/a.csv"));
        r = runCli(home, {"export", path, "--format", "taobao4", "--category", category, "--pictures", "none"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QByteArray bytes = ReadAll(path);
        QVERIFY(bytes.endsWith(utf16(QStringLiteral("\r\n"))));
        bytes.chop(cut);
        QVERIFY(WriteAll(path, bytes));

        r = runCli(home, {"export", path, "--format", "taobao4", "--category", category, "--pictures", "none",
                          "--if-exists", "merge"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(ReadAll(path).startsWith(bytes));
        r = runCli(home, {"import", path, "--no-pictures"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.section(u'\n', 1, 1).startsWith(QStringLiteral("imported 1 file: 60 items,")), qPrintable(r.out));
    }

    // A write the system refuses (here a file size limit, as a full disk
    // would) says why, and leaves no torn package under the file's name.
    void refusedWriteSaysWhyAndLeavesNothing()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            const int c = DoAccess::InsertCategory(*dm, QStringLiteral("big"), QString(), 0, true);
            TDm::Transaction tx(*dm);
            for (int i = 0; i < 400; ++i)
                dm->Run(QStringLiteral("INSERT INTO BaseData(商品名称, \"cID\", 选择) VALUES(?, ?, 0)"),
                        {QString(300, u'长'), c});
            tx.Commit();
        }
        QProcess p;
        p.setProcessEnvironment(SafeCliEnvironment());
        p.setWorkingDirectory(home.Dir());
        p.setChildProcessModifier([] {
            // Only the package outgrows the limit: the export writes nothing
            // else, and reads the database.
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
        p.start(CliPath(), {"--home", home.Dir(), "export", "out/shop.csv", "--format", "generic", "--category",
                            "1", "--pictures", "none"});
        QVERIFY(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(QStringLiteral("导出失败，原因：写入文件失败！原因：") + SystemErrorText(EFBIG)),
                 qPrintable(err));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("out/shop.csv"))));
        QCOMPARE(QDir(home.Path(QStringLiteral("out"))).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstCliExport)
#include "tst_cli_export.moc"
