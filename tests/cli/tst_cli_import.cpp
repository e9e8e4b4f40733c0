// import, import-folder and convert from the command line.
#include <QDir>
#include <QProcess>
#include <QTest>

#include "testhome.h"

namespace {
using Result = CliResult;

Result runCli(const QString &home, const QStringList &args)
{
    return RunCli(args, home);
}
} // namespace

class TstCliImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importPrintsTheCategoryAndKeepsQuotes()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/O'Brien 店.csv"));
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("3"), pkg}));
        Result r = runCli(home.Dir(), {QStringLiteral("import"), pkg});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), QStringLiteral("1"));
        r = runCli(home.Dir(), {QStringLiteral("categories"), QStringLiteral("--json")});
        QVERIFY(r.out.contains(QStringLiteral("O'Brien 店")));
        QVERIFY(r.out.contains(pkg));
        r = runCli(home.Dir(), {QStringLiteral("items"), QStringLiteral("1"), QStringLiteral("--table"),
                                QStringLiteral("paipai"), QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out.count(QStringLiteral("\"pID\"")), 3);
    }

    void importFailuresAreReported_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringList{"import", "nothing-here.csv"}
                                      << "当前导入文件不存在，无法导入，请选择CSV数据文件再导入！";
        QTest::newRow("missing picture folder")
            << QStringList{"import", "@bad.csv", "--pictures", "no-such-dir"}
            << "当前导入图片目录不存在，请先选择正确的图片目录再导入数据！";
        QTest::newRow("not utf-16") << QStringList{"import", "@bad.csv", "--no-pictures"} << "导入失败，原因：";
        QTest::newRow("unknown category") << QStringList{"import", "@bad.csv", "--into", "99"} << "99";
    }
    void importFailuresAreReported()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TestHome home;
        QVERIFY(WriteAll(home.Path(QStringLiteral("bad.csv")), "plain bytes"));
        args.replaceInStrings(QStringLiteral("@"), home.Dir());
        const Result r = runCli(home.Dir(), args);
        QVERIFY(r.status != 0);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void importFolderPlanOnlyThenRun()
    {
        TestHome home;
        const QString root = home.Path(QStringLiteral("tree"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2"), root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2"), root + QStringLiteral("/s_子/b.csv")}));
        Result r = runCli(home.Dir(), {QStringLiteral("import-folder"), root, QStringLiteral("--suffix"),
                                       QStringLiteral("_子"), QStringLiteral("--plan-only")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(root + QStringLiteral("/a.csv")));
        QVERIFY(r.out.contains(root + QStringLiteral("/s_子/b.csv")));
        r = runCli(home.Dir(), {QStringLiteral("categories"), QStringLiteral("--json")});
        QVERIFY(!r.out.contains(QStringLiteral("\"a\""))); // scanned categories stay hidden
        r = runCli(home.Dir(), {QStringLiteral("import-folder"), root, QStringLiteral("--suffix"),
                                QStringLiteral("_子")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = runCli(home.Dir(), {QStringLiteral("categories"), QStringLiteral("--json")});
        QVERIFY(r.out.contains(QStringLiteral("\"s\"")));
        QVERIFY(r.out.contains(QStringLiteral("\"b\"")));
    }

    // Importing a folder twice, or after a plan-only run, gives every
    // import the tree one import gives, and leaves the earlier one alone.
    void importFolderAgain_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<int>("trees");
        QTest::newRow("after a plan-only run") << QStringList{"--plan-only"} << 1;
        QTest::newRow("after a real run") << QStringList() << 2;
    }
    void importFolderAgain()
    {
        QFETCH(QStringList, first);
        QFETCH(int, trees);
        TestHome home;
        const QString root = home.Path(QStringLiteral("tree"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2"), root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("3"), root + QStringLiteral("/s_子/b.csv")}));
        const QStringList args{QStringLiteral("import-folder"), root, QStringLiteral("--suffix"), QStringLiteral("_子")};
        Result r = runCli(home.Dir(), args + first);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = runCli(home.Dir(), args);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = runCli(home.Dir(), {QStringLiteral("categories"), QStringLiteral("--json")});
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("tree")})
            QCOMPARE(r.out.count(QStringLiteral("\"cName\": \"%1\"").arg(name)), trees);
        // The whole tree exports.
        r = runCli(home.Dir(), {QStringLiteral("export"), home.Path(QStringLiteral("all.csv")), QStringLiteral("--format"),
                                QStringLiteral("generic"), QStringLiteral("--category"), QStringLiteral("all")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
    }

    void convertRefusesToWriteOverItsInput()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/a.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2"), pkg}));
        QVERIFY(QFile::link(pkg, home.Path(QStringLiteral("in/link.csv"))));
        const QByteArray before = ReadAll(pkg);
        for (const QString &out : {pkg, home.Path(QStringLiteral("in/link.csv")), home.Path(QStringLiteral("in/a"))}) {
            for (const QString &mode : {QStringLiteral("overwrite"), QStringLiteral("merge")}) {
                const Result r = runCli(home.Path(QStringLiteral("app")),
                                        {QStringLiteral("convert"), pkg, out, QStringLiteral("--to"),
                                         QStringLiteral("taobao4"), QStringLiteral("--if-exists"), mode});
                QVERIFY(r.status != 0);
                QVERIFY2(r.err.contains(QStringLiteral("输入文件")), qPrintable(r.err));
                QCOMPARE(ReadAll(pkg), before);
            }
        }
    }

    void convertTheExample()
    {
        TestHome home;
        const QString example = SourceDir() + QStringLiteral("/examples/shop-tb4.csv");
        const QString out = home.Path(QStringLiteral("out/shop-pp.csv"));
        Result r = runCli(home.Path(QStringLiteral("app")),
                          {QStringLiteral("convert"), example, out, QStringLiteral("--to"), QStringLiteral("paipai")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out.trimmed(), out);
        const QByteArray bytes = ReadAll(out);
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QVERIFY(QDir(home.Path(QStringLiteral("out/shop-pp"))).entryList(QDir::Files).size() >= 6);
        // The file exists now: the default answer refuses and leaves it alone.
        r = runCli(home.Path(QStringLiteral("app")),
                   {QStringLiteral("convert"), example, out, QStringLiteral("--to"), QStringLiteral("paipai")});
        QVERIFY(r.status != 0);
        QCOMPARE(ReadAll(out), bytes);
    }
};

QTEST_GUILESS_MAIN(TstCliImport)
#include "tst_cli_import.moc"
