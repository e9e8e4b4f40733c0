// ferrowind-mkpackage on its own: what a package of each layout looks like
// from outside, reproducible content, its options and its refusals. That
// ferrowind-cli reads its packages and writes them back unchanged is
// tst_roundtrip.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTest>

#include "testhome.h"

namespace {

// Outcome of one direct run of the generator; unlike MakePackage it keeps the exit status and
// stderr, so the refusals can be checked. A run that crashed gives status -1.
struct Run {
    int status = -1;
    QString err;
};

// Waits up to two minutes for the run. Only a normal exit reports its exit code; any other end is
// reported as -1.
Run mkpackage(const QStringList &args)
{
    QProcess p;
    p.start(MkPackagePath(), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

// Takes the bytes two at a time as UTF-16 units in the host's byte order, dropping an odd last
// byte. Callers cut the byte-order mark off first with mid(2).
QString text(const QByteArray &bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

// Every file below `dir`, relative path -> bytes.
QMap<QString, QByteArray> files(const QString &dir)
{
    QMap<QString, QByteArray> out;
    // Without the Subdirectories flag only the files directly in `dir` are listed, and each is
    // keyed by its bare file name. A folder that does not exist gives an empty map, which
    // companionFiles relies on.
    for (QDirIterator it(dir, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        out.insert(QFileInfo(path).fileName(), ReadAll(path));
    }
    return out;
}

} // namespace

// Each slot whose name ends in _data fills the rows of the test slot of the same name, and that
// slot reads them through QFETCH.
class TstMkPackage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layouts_data()
    {
        QTest::addColumn<QString>("layout");
        // For tb5 the text starts with "version 1.00" on its own line, then the English header,
        // whose first name is title.
        QTest::addColumn<QString>("preamble"); // lines before the Chinese one, each ended by LF
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("pictureSuffix");
        QTest::newRow("tb4") << "tb4" << "" << 46 << "宝贝名称" << "宝贝链接" << ".tbi";
        // 46 Taobao 4.x columns plus 闪电发货 give 47.
        QTest::newRow("tb4-flash") << "tb4-flash" << "" << 47 << "宝贝名称" << "宝贝链接" << ".tbi";
        QTest::newRow("tb5") << "tb5" << "version 1.00\ntitle\t" << 44 << "宝贝名称" << "食品专项" << ".tbi";
        QTest::newRow("pp") << "pp" << "" << 42 << "id" << "版本" << ".jpg";
    }
    void layouts()
    {
        QFETCH(QString, layout);
        QFETCH(QString, preamble);
        QFETCH(int, columns);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, pictureSuffix);
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("p/shop.csv"));
        // Twelve items with descriptions of about 80 characters keep the package small.
        QVERIFY(MakePackage({layout, QStringLiteral("12"), pkg, QStringLiteral("--desc-chars"), QStringLiteral("80")}));
        const QByteArray bytes = ReadAll(pkg);
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        // The last record ends with CR LF in UTF-16LE, where each of the two characters is
        // followed by a zero byte.
        QVERIFY(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
        QString all = text(bytes.mid(2));
        if (!preamble.isEmpty()) {
            QVERIFY(all.startsWith(preamble));
            // The text before the first CR LF is the LF-ended lines: the version line, the English
            // names and the Chinese header, so three pieces.
            const QStringList lines = all.left(all.indexOf(QStringLiteral("\r\n"))).split(u'\n');
            QCOMPARE(lines.size(), 3);
            QCOMPARE(lines[1].split(u'\t').size(), columns);
            QVERIFY(lines[1].endsWith(QStringLiteral("\tis_lighting_consigment\tis_xinpin\tfoodparame")));
            // The text is cut back to the start of the Chinese header, so the record checks below
            // work the same as for layouts without a preamble.
            all = all.mid(all.indexOf(lines[2]));
        }
        const QStringList records = all.split(QStringLiteral("\r\n"));
        // Splitting on CR LF gives 14 pieces for 12 items, because the final CR LF leaves an empty
        // piece after it.
        QCOMPARE(records.size(), 1 + 12 + 1); // header, records, nothing after the last CR LF
        QVERIFY(records.last().isEmpty());
        const QStringList names = records.first().split(u'\t');
        QCOMPARE(names.size(), columns);
        QCOMPARE(names.first(), first);
        QCOMPARE(names.last(), last);
        // The header spells this name with a hyphen (用户输入名-值对), so the form without the hyphen
        // must not appear.
        QVERIFY(!names.contains(QStringLiteral("用户输入名值对")));
        // Only tb4-flash and tb5 carry 闪电发货. In tb4-flash it sits straight after 保修.
        QCOMPARE(names.contains(QStringLiteral("闪电发货")), layout != u"tb4" && layout != u"pp");
        if (layout == u"tb4-flash")
            QCOMPARE(names.indexOf(QStringLiteral("闪电发货")), names.indexOf(QStringLiteral("保修")) + 1);
        for (int i = 1; i <= 12; ++i) {
            const QStringList cells = records[i].split(u'\t');
            QCOMPARE(cells.size(), columns);
            // The title column is 商品名称 in the Paipai layout and 宝贝名称 in the Taobao layouts.
            const QString title = cells[names.indexOf(layout == u"pp" ? QStringLiteral("商品名称") : QStringLiteral("宝贝名称"))];
            // A title is a quoted text cell ending with a blank and the item's number. For
            // example, record 3 ends with ` 3"`.
            QVERIFY2(title.startsWith(u'"') && title.endsWith(QStringLiteral(" %1\"").arg(i)), qPrintable(title));
        }
        if (layout == u"pp")
            QCOMPARE(records[1].split(u'\t').last(), QStringLiteral("\"拍拍助理2013 [100]\""));

        // The pictures are JPEG files, each named in a cell of the records.
        const auto pictures = files(home.Path(QStringLiteral("p/shop")));
        // Three pictures for each of the 12 items by default. A Taobao item may add a colour
        // picture, so the count can be higher.
        QVERIFY(pictures.size() >= 3 * 12);
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            QVERIFY2(it.key().endsWith(pictureSuffix), qPrintable(it.key()));
            // Each picture file starts with the JPEG start-of-image marker and ends with the
            // end-of-image marker.
            QVERIFY(it.value().startsWith("\xFF\xD8\xFF") && it.value().endsWith("\xFF\xD9"));
            // A Taobao file is NAME.tbi, and its cell names NAME followed by ':'. chopped(4) drops
            // ".tbi". A Paipai cell holds the whole file name.
            const QString name = pictureSuffix == u".tbi" ? it.key().chopped(4) + QStringLiteral(":") : it.key();
            QVERIFY2(all.contains(name), qPrintable(it.key()));
        }
    }

    // Two packages with seed 5 must match byte for byte, in the CSV and in every companion file.
    // Seed 6 must give a different CSV.
    void sameSeedSameBytes()
    {
        TestHome home;
        auto make = [&](const QString &name, const QString &seed) {
            return MakePackage({QStringLiteral("pp"), QStringLiteral("20"), home.Path(name), QStringLiteral("--seed"),
                                seed, QStringLiteral("--detail-files")});
        };
        QVERIFY(make(QStringLiteral("a/x.csv"), QStringLiteral("5")));
        QVERIFY(make(QStringLiteral("b/x.csv"), QStringLiteral("5")));
        QVERIFY(make(QStringLiteral("c/x.csv"), QStringLiteral("6")));
        QCOMPARE(ReadAll(home.Path(QStringLiteral("a/x.csv"))), ReadAll(home.Path(QStringLiteral("b/x.csv"))));
        // The maps compare file names and bytes alike.
        QCOMPARE(files(home.Path(QStringLiteral("a/x"))), files(home.Path(QStringLiteral("b/x"))));
        QVERIFY(ReadAll(home.Path(QStringLiteral("a/x.csv"))) != ReadAll(home.Path(QStringLiteral("c/x.csv"))));
        // Description files are GB18030 text with the HTML of their item.
        const QByteArray detail = ReadAll(home.Path(QStringLiteral("a/x/item000001.htm")));
        // The start of the HTML is ASCII, so its bytes read the same in GB18030.
        QVERIFY(detail.startsWith("<p align=\"center\"><img src="));
        // The last record, item 20, names its description file. The cell is between TABs because
        // 商品详情 is not the last column.
        QVERIFY(text(ReadAll(home.Path(QStringLiteral("a/x.csv")))).contains(QStringLiteral("\t\"item000020.htm\"\t")));
    }

    void companionFiles_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("folder"); // suffixes of the files in the folder; empty: no folder
        QTest::newRow("no picture files") << QStringList{"tb4", "3", "--no-picture-files"} << QStringList();
        QTest::newRow("no pictures") << QStringList{"tb5", "3", "--pictures", "0"} << QStringList();
        // With zero rows no companion folder is made, even though pictures are on.
        QTest::newRow("no rows") << QStringList{"tb4", "0"} << QStringList();
        QTest::newRow("description files only")
            << QStringList{"pp", "3", "--no-picture-files", "--detail-files"} << QStringList{".htm"};
        QTest::newRow("pictures and description files")
            << QStringList{"pp", "3", "--detail-files"} << QStringList{".htm", ".jpg"};
    }
    void companionFiles()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, folder);
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("shop.csv"));
        // MakePackage wants LAYOUT ROWS OUT first, so the path goes in after the first two
        // arguments of the row.
        QVERIFY(MakePackage(QStringList{args[0], args[1], pkg} + args.mid(2)));
        // Even with no rows the header alone passes 100 bytes.
        QVERIFY(ReadAll(pkg).size() > 100);
        const QString dir = home.Path(QStringLiteral("shop"));
        // The folder exists exactly when some companion files are expected.
        QCOMPARE(QFileInfo::exists(dir), !folder.isEmpty());
        QSet<QString> suffixes;
        for (const QString &name : files(dir).keys())
            suffixes << name.mid(name.lastIndexOf(u'.'));
        QCOMPARE(suffixes, QSet<QString>(folder.begin(), folder.end()));
    }

    void refusals_data()
    {
        // Status 2 is a usage error and status 1 is a failure to write. The message only has to
        // occur somewhere in stderr. An '@' in the arguments stands for the test's folder.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown layout")
            << QStringList{"tb6", "1", "@x.csv"} << 2
            << "ferrowind-mkpackage: unknown layout tb6 (taobao4, taobao4-flash, taobao5 or paipai)\n"
               "see 'ferrowind-mkpackage --help'\n";
        QTest::newRow("rows not a number") << QStringList{"tb4", "many", "@x.csv"} << 2 << "ROWS";
        QTest::newRow("missing path") << QStringList{"tb4", "1"} << 2 << "LAYOUT ROWS OUT.csv";
        QTest::newRow("unknown option") << QStringList{"tb4", "1", "@x.csv", "--colour"} << 2 << "--colour";
        // Five is the most pictures an item may have.
        QTest::newRow("too many pictures") << QStringList{"tb4", "1", "@x.csv", "--pictures", "6"} << 2 << "--pictures";
        QTest::newRow("detail files of Taobao") << QStringList{"tb4", "1", "@x.csv", "--detail-files"} << 2 << "paipai";
        // A path without an extension passes the argument checks and is refused while writing,
        // hence status 1.
        QTest::newRow("no extension") << QStringList{"tb4", "1", "@x"} << 1 << "extension";
        // "blocked" is a plain file, so the folder for x.csv cannot be made.
        QTest::newRow("folder in the way") << QStringList{"tb4", "1", "@blocked/x.csv"} << 1 << "blocked";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        TestHome home;
        // Written before every row, so that the "folder in the way" row finds it.
        QVERIFY(WriteAll(home.Path(QStringLiteral("blocked")), "a file where a folder should be"));
        // Dir() ends with a separator, so "@x.csv" becomes a path directly inside the folder.
        args.replaceInStrings(QStringLiteral("@"), home.Dir());
        const Run r = mkpackage(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No refusal may leave a package file behind.
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("x.csv"))));
    }

    // The command line's layout names, the short ones as aliases; "usage:"
    // and --version as the command line has them.
    void namesAndVersionAsTheCommandLine()
    {
        TestHome home;
        for (const QString &name : {QStringLiteral("taobao4"), QStringLiteral("tb4")})
            QVERIFY(MakePackage({name, QStringLiteral("1"), home.Path(name + QStringLiteral(".csv"))}));
        QCOMPARE(ReadAll(home.Path(QStringLiteral("taobao4.csv"))), ReadAll(home.Path(QStringLiteral("tb4.csv"))));
        QProcess p;
        p.start(MkPackagePath(), {QStringLiteral("--version")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.readAllStandardOutput(), QByteArray("ferrowind-mkpackage (Ferrowind V 2.02)\n"));
        p.start(MkPackagePath(), {QStringLiteral("-h")});
        QVERIFY(p.waitForFinished(30000));
        // -h writes the usage text to stdout.
        QVERIFY(p.readAllStandardOutput().startsWith("usage: ferrowind-mkpackage LAYOUT ROWS OUT.csv"));
    }
};

QTEST_GUILESS_MAIN(TstMkPackage)
#include "tst_mkpackage.moc"
