// import, import-folder and convert from the command line.
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {
using Result = CliResult;

Result runCli(const QString &home, const QStringList &args)
{
    return RunCli(args, home);
}

QJsonDocument jsonOf(const Result &r)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(r.out));
    return d;
}

// Every file and folder under `dir`, with the sizes of the files.
QStringList listing(const QString &dir)
{
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        entries << fi.filePath() + (fi.isDir() ? QStringLiteral("/") : u' ' + QString::number(fi.size()));
    }
    entries.sort();
    return entries;
}

// The rows of the tables a folder scan writes.
QString scanState(const QString &home)
{
    TDm dm;
    QString message;
    if (!DoAccess::OpenDatabase(dm, home + QStringLiteral("/Data2.db"), &message))
        return message;
    QStringList lines;
    for (const QVariant &v : dm.Column(QStringLiteral("SELECT \"cID\"||' '||\"cName\"||' '||\"pID\"||' '||\"isVisible\" FROM Category")))
        lines << v.toString();
    for (const QVariant &v : dm.Column(QStringLiteral("SELECT 文件路径||' '||\"cID\" FROM ImFile")))
        lines << v.toString();
    lines << dm.Scalar(QStringLiteral("SELECT count(*) FROM BabyData")).toString();
    return lines.join(u'\n');
}

} // namespace

class TstCliImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The category id first (scripts read it), then the counts; with --json
    // both in one object.
    void importPrintsTheCategoryThenTheCounts()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/O'Brien 店.csv"));
        QVERIFY(MakePackage({"pp", "3", pkg, "--pictures", "2"}));
        // One picture of the package is missing from its folder.
        QVERIFY(QFile::remove(QDir(home.Path(QStringLiteral("in/O'Brien 店"))).entryInfoList(QDir::Files).first().filePath()));
        Result r = runCli(home.Dir(), {"import", pkg});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("1\nimported 1 file: 3 items, 5 pictures copied, 1 picture missing, "
                                       "3 description files written\n"));
        r = runCli(home.Dir(), {"categories", "--json"});
        QVERIFY(r.out.contains(QStringLiteral("O'Brien 店")));
        QVERIFY(r.out.contains(pkg));
        r = runCli(home.Dir(), {"items", "1", "--table", "paipai", "--json"});
        QCOMPARE(r.status, 0);
        QCOMPARE(jsonOf(r).array().size(), 3);

        r = runCli(home.Dir(), {"import", pkg, "--no-pictures", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r).object();
        QCOMPARE(j.value("category").toInt(), 2);
        QCOMPARE(j.value("files").toInt(), 1);
        QCOMPARE(j.value("items").toInt(), 3);
        QCOMPARE(j.value("picturesCopied").toInt(), 0);
        QCOMPARE(j.value("picturesMissing").toInt(), 0);
        QCOMPARE(j.value("descriptionFiles").toInt(), 3);
    }

    // Each failure says what is wrong and, where it helps, what to do; the
    // sentences of the dialogs and the support block stay out.
    void importFailuresSayWhatToDo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<bool>("database"); // the run got as far as the database
        QTest::newRow("missing file") << QStringList{"import", "@nothing-here.csv"}
                                      << QStringList{"ferrowind-cli: 当前导入文件不存在：@nothing-here.csv\n"} << false;
        QTest::newRow("a folder") << QStringList{"import", "@pkgs"}
                                  << QStringList{"ferrowind-cli: 当前导入文件不存在：@pkgs is a folder",
                                                 "ferrowind-cli import-folder @pkgs"}
                                  << false;
        QTest::newRow("capital extension") << QStringList{"import", "@shop.CSV"}
                                           << QStringList{"当前导入不是CSV文件：@shop.CSV",
                                                          "the extension must be \".csv\" in lower case"}
                                           << false;
        QTest::newRow("other extension") << QStringList{"import", "@shop.txt"}
                                         << QStringList{"当前导入不是CSV文件：@shop.txt",
                                                        "a data package's name ends in \".csv\""}
                                         << false;
        QTest::newRow("no picture folder")
            << QStringList{"import", "@utf8.csv"}
            << QStringList{"ferrowind-cli: 当前导入图片目录不存在：looked for @utf8 and @images;",
                           "--picture-dir DIR", "--no-pictures"}
            << false;
        QTest::newRow("given picture folder missing")
            << QStringList{"import", "@utf8.csv", "--picture-dir", "@no-such-dir"}
            << QStringList{"当前导入图片目录不存在：looked for @no-such-dir;"} << false;
        QTest::newRow("utf-8 text")
            << QStringList{"import", "@utf8.csv", "--no-pictures"}
            << QStringList{"ferrowind-cli: 导入失败，原因：当前CSV文件：@utf8.csv\n软件无法识别，可能不是标准格式。",
                           "The file is UTF-8 text; data packages are UTF-16 (little-endian, with a byte-order mark)"}
            << true;
        QTest::newRow("unknown category") << QStringList{"import", "@utf8.csv", "--no-pictures", "--into", "99"}
                                          << QStringList{"ferrowind-cli: category 99 does not exist"} << true;
    }
    void importFailuresSayWhatToDo()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, says);
        QFETCH(bool, database);
        TestHome top;
        const QString app = top.Path(QStringLiteral("app"));
        for (const char *name : {"shop.CSV", "shop.txt", "pkgs/a.csv"})
            QVERIFY(WriteAll(top.Path(QString::fromLatin1(name)), "\xFF\xFE"));
        QVERIFY(WriteAll(top.Path(QStringLiteral("utf8.csv")), "宝贝名称\t宝贝价格\r\n衬衫\t12\r\n"));
        args.replaceInStrings(QStringLiteral("@"), top.Dir());
        const Result r = runCli(app, args);
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        for (QString s : says)
            QVERIFY2(r.err.contains(s.replace(u'@', top.Dir())), qPrintable(r.err));
        for (const QString &never : {QStringLiteral("请重试该功能"), QStringLiteral("技术支持"), QStringLiteral("\r")})
            QVERIFY2(!r.err.contains(never), qPrintable(r.err));
        // Refused before the database was needed: nothing was made.
        QCOMPARE(QFileInfo::exists(app), database);
    }

    // A folder named "none" given as the picture folder is a folder.
    void pictureFolderNamedLikeAKeyword()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({"tb4", "2", pkg}));
        QVERIFY(QDir().rename(home.Path(QStringLiteral("in/shop")), home.Path(QStringLiteral("in/none"))));
        const Result r = RunCli({"import", "shop.csv", "--picture-dir", "none"}, home.Dir(), home.Path(QStringLiteral("in")));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(!r.out.contains(QStringLiteral(" 0 pictures copied")), qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral(" 0 pictures missing")));
    }

    // --plan-only is a dry run: the plan on stdout, and nothing written, in
    // the database or on disk. The real run scans again.
    void importFolderPlanOnlyWritesNothing()
    {
        TestHome home;
        const QString app = home.Path(QStringLiteral("app"));
        const QString root = home.Path(QStringLiteral("tree"));
        QVERIFY(MakePackage({"tb4", "2", root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({"tb4", "2", root + QStringLiteral("/s_子/b.csv"), "--pictures", "0"}));
        QVERIFY(QDir(root + QStringLiteral("/s_子/b")).removeRecursively()); // its picture folder is missing
        const QStringList args{"import-folder", root, "--suffix", "_子"};
        const QStringList before = listing(root);

        // On a fresh application folder: not even the database is made.
        Result r = runCli(app, args + QStringList{"--plan-only"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).simplified(), QStringLiteral("id 文件路径 导入图片 图片路径 分类 上层分类 cID"));
        QCOMPARE(lines.at(1).simplified(), QStringLiteral("1 %1/a.csv -1 %1/a a tree").arg(root));
        QCOMPARE(lines.at(2).simplified(), QStringLiteral("2 %1/s_子/b.csv -1 %1/s_子/b b s").arg(root));
        QVERIFY(!QFileInfo::exists(app));
        QCOMPARE(listing(root), before);

        // Beside an earlier, unfinished import: the hidden category it would
        // take over is named; nothing changes.
        QVERIFY(WriteAll(root + QStringLiteral("/s_子/broken.csv"), "not a package"));
        r = runCli(app, args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("'ferrowind-cli cleanup' removes them")), qPrintable(r.err));
        QVERIFY(QFile::remove(root + QStringLiteral("/s_子/broken.csv")));
        const QString state = scanState(app);
        const QStringList after = listing(root);
        r = runCli(app, args + QStringList{"--plan-only", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonArray plan = jsonOf(r).array();
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(0).toObject().value("文件路径").toString(), root + QStringLiteral("/a.csv"));
        QVERIFY(plan.at(0).toObject().value("cID").toInt() > 0); // a leftover of the failed run
        QCOMPARE(scanState(app), state);
        QCOMPARE(listing(root), after);

        // The real run: the plan, the root category, the counts.
        r = runCli(app, args);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.at(3).toInt() > 0);
        QCOMPARE(lines.at(4), QStringLiteral("imported 2 files: 4 items, 8 pictures copied, 0 pictures missing, "
                                             "4 description files written"));
        r = runCli(app, {"categories", "--json"});
        QVERIFY(r.out.contains(QStringLiteral("\"cName\": \"s\"")));
        QVERIFY(r.out.contains(QStringLiteral("\"cName\": \"b\"")));
    }

    void importFolderJson()
    {
        TestHome home;
        const QString root = home.Path(QStringLiteral("tree"));
        QVERIFY(MakePackage({"pp", "2", root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({"tb5", "3", root + QStringLiteral("/b.csv")}));
        const Result r = runCli(home.Dir(), {"import-folder", root, "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r).object();
        QCOMPARE(j.value("category").toInt(), 1);
        QCOMPARE(j.value("files").toInt(), 2);
        QCOMPARE(j.value("items").toInt(), 5);
        const QJsonArray plan = j.value("plan").toArray();
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(1).toObject().value("分类").toString(), QStringLiteral("b"));
        QCOMPARE(plan.at(1).toObject().value("cID").toInt(), 3);
    }

    void importFolderRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        QTest::newRow("no folder") << QStringList{"import-folder", "@missing"} << "ferrowind-cli: 目录不存在：@missing";
        QTest::newRow("a file") << QStringList{"import-folder", "@tree/a.csv"}
                                << "is a file; import one package with: ferrowind-cli import @tree/a.csv";
        QTest::newRow("nothing taken") << QStringList{"import-folder", "@tree", "--range", "sub"}
                                       << "ferrowind-cli: 当前没有CSV文件可导入：no \".csv\" file under @tree";
    }
    void importFolderRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        TestHome home;
        QVERIFY(MakePackage({"tb4", "1", home.Path(QStringLiteral("tree/a.csv"))}));
        args.replaceInStrings(QStringLiteral("@"), home.Dir());
        const Result r = runCli(home.Path(QStringLiteral("app")), args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(says.replace(u'@', home.Dir())), qPrintable(r.err));
        QVERIFY(!r.err.contains(QStringLiteral("查询导入文件")));
        // Nothing was left behind: no category.
        QCOMPARE(runCli(home.Path(QStringLiteral("app")), {"categories", "--all", "--json"}).out.trimmed(),
                 QStringLiteral("[]"));
    }

    // Importing a folder twice gives every import the tree one import
    // gives, and leaves the earlier one alone.
    void importFolderAgain()
    {
        TestHome home;
        const QString root = home.Path(QStringLiteral("tree"));
        QVERIFY(MakePackage({"tb4", "2", root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({"tb4", "3", root + QStringLiteral("/s_子/b.csv")}));
        const QStringList args{"import-folder", root, "--suffix", "_子"};
        for (int i = 0; i < 2; ++i) {
            const Result r = runCli(home.Dir(), args);
            QVERIFY2(r.status == 0, qPrintable(r.err));
        }
        Result r = runCli(home.Dir(), {"categories", "--json"});
        for (const QString &name : QStringList{"a", "s", "b", "tree"})
            QCOMPARE(r.out.count(QStringLiteral("\"cName\": \"%1\"").arg(name)), 2);
        r = runCli(home.Dir(), {"export", home.Path(QStringLiteral("all.csv")), "--format", "generic", "--category", "all"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
    }

    // With --progress and no terminal: plain lines, the last one at 100 %;
    // without it nothing.
    void progressLines()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({"tb4", "50", pkg, "--no-picture-files"}));
        Result r = runCli(home.Dir(), {"import", pkg, "--no-pictures", "--progress"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last(), QStringLiteral("100% 当前/总数：50/1000"));
        for (const QString &l : lines)
            QVERIFY2(!l.contains(QChar(0x1b)) && !l.contains(u'\r'), qPrintable(l));
        r = runCli(home.Dir(), {"import", pkg, "--no-pictures"});
        QVERIFY(r.err.isEmpty());
    }

    void convertRefusesToWriteOverItsInput()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/a.csv"));
        QVERIFY(MakePackage({"tb4", "2", pkg}));
        QVERIFY(QFile::link(pkg, home.Path(QStringLiteral("in/link.csv"))));
        const QByteArray before = ReadAll(pkg);
        for (const QString &out : {pkg, home.Path(QStringLiteral("in/link.csv")), home.Path(QStringLiteral("in/a"))}) {
            for (const QString &mode : QStringList{"overwrite", "merge"}) {
                const Result r = runCli(home.Path(QStringLiteral("app")),
                                        {"convert", pkg, out, "--to", "taobao4", "--if-exists", mode});
                QCOMPARE(r.status, 1);
                QVERIFY2(r.err.contains(QStringLiteral("the output file is the input file itself")), qPrintable(r.err));
                QCOMPARE(ReadAll(pkg), before);
            }
        }
    }

    // The conversion leaves the database as it found it (--keep keeps its
    // category); it prints the written path first.
    void convertTheExample_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("default") << false;
        QTest::newRow("--keep") << true;
    }
    void convertTheExample()
    {
        QFETCH(bool, keep);
        TestHome home;
        const QString example = SourceDir() + QStringLiteral("/examples/shop-tb4.csv");
        const QString app = home.Path(QStringLiteral("app"));
        const QString out = home.Path(QStringLiteral("out/shop-pp.csv"));
        QStringList args{"convert", example, out, "--to", "paipai"};
        if (keep)
            args << "--keep";
        Result r = runCli(app, args);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), out);
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("converted 1 file: 6 items, ")), qPrintable(lines.at(1)));
        const QByteArray bytes = ReadAll(out);
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QVERIFY(QDir(home.Path(QStringLiteral("out/shop-pp"))).entryList(QDir::Files).size() >= 6);
        r = runCli(app, {"categories", "--all", "--json"});
        QCOMPARE(jsonOf(r).array().size(), keep ? 1 : 0);
        {
            TDm dm;
            QString message;
            QVERIFY(OnPostgres() ? DoAccess::OpenConnection(home.DbConnection(), dm, &message)
                                 : DoAccess::OpenDatabase(dm, app + QStringLiteral("/Data2.db"), &message));
            for (const QString &table : QStringList{"BaseData", "BabyData", "BabyNewData", "PPData"})
                QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt() > 0,
                         keep && table != u"BabyNewData");
        }
        // The file exists now: the default answer refuses and leaves it alone.
        r = runCli(app, {"convert", example, out, "--to", "paipai", "--json"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: file exists: ") + out), qPrintable(r.err));
        QCOMPARE(ReadAll(out), bytes);
        r = runCli(app, {"convert", example, out, "--to", "generic", "--if-exists", "overwrite", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r).object();
        QCOMPARE(j.value("file").toString(), out);
        QVERIFY(j.value("category").isNull());
        QCOMPARE(j.value("items").toInt(), 6);
        QCOMPARE(j.value("imported").toObject().value("items").toInt(), 6);
    }

    // A conversion that fails on its input removes its category too.
    void convertFailureLeavesNothing()
    {
        TestHome home;
        QVERIFY(WriteAll(home.Path(QStringLiteral("in/bad.csv")), "宝贝名称\r\n"));
        const Result r = runCli(home.Path(QStringLiteral("app")),
                                {"convert", home.Path(QStringLiteral("in/bad.csv")), home.Path(QStringLiteral("out.csv")),
                                 "--to", "paipai"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("The file is UTF-8 text")), qPrintable(r.err));
        QCOMPARE(runCli(home.Path(QStringLiteral("app")), {"categories", "--all", "--json"}).out.trimmed(),
                 QStringLiteral("[]"));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("out.csv"))));
    }
};

QTEST_GUILESS_MAIN(TstCliImport)
#include "tst_cli_import.moc"
