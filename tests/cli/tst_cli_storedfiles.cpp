// The picture and description stores as sellers meet them: an application
// folder that moves, packages whose pictures share names, picture names of
// any case, blank lines after the records, oversized cells and files, and
// what the clean-up says it frees. Each runs through the command-line
// program on a fresh application folder (and database).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <utility>

#include "../import/importtestutil.h"
#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {

QByteArray utf16(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// Imports a package into a new category of `home`; its id, 0 on failure.
int importPackage(const QString &home, const QString &csv, const QStringList &extra = {})
{
    const CliResult r = RunCli(QStringList{QStringLiteral("import"), csv} + extra, home);
    if (r.status != 0) {
        qWarning("import failed: %s", qPrintable(r.err));
        return 0;
    }
    return r.out.section(u'\n', 0, 0).toInt();
}

// Exports category `id` as `format` into `out` (a path without .csv).
CliResult exportCategory(const QString &home, int id, const QString &format, const QString &out,
                         const QStringList &extra = {})
{
    return RunCli(QStringList{QStringLiteral("export"), out, QStringLiteral("--format"), format,
                              QStringLiteral("--category"), QString::number(id)}
                      + extra,
                  home);
}

// A Paipai package of one item per picture name, written by hand: the
// 图片 cell names the file, which lies in the folder named like the
// package.
void writePaipai(const QString &csv, const QList<QPair<QString, QByteArray>> &pictures)
{
    const QStringList cols = importtest::LayoutColumns(TableKind::Paipai);
    QString text = importtest::HeaderLine(cols) + QStringLiteral("\r\n");
    const QString folder = csv.chopped(4);
    QDir().mkpath(folder);
    int n = 0;
    for (const auto &[name, bytes] : pictures) {
        ++n;
        text += importtest::Record(cols, {{QStringLiteral("商品名称"), QStringLiteral("\"item %1\"").arg(n)},
                                          {QStringLiteral("图片"), u'"' + name + u'"'},
                                          {QStringLiteral("商品详情"), QStringLiteral("\"<p>d%1</p>\"").arg(n)}})
            + QStringLiteral("\r\n");
        QVERIFY(WriteAll(folder + u'/' + name, bytes));
    }
    QVERIFY(WriteAll(csv, importtest::Utf16Package(text)));
}

// The pictures an export wrote: every file under its folder but the
// package and its description files.
QList<QByteArray> picturesUnder(const QString &dir)
{
    QList<QByteArray> pictures;
    const QMap<QString, QByteArray> files = FilesUnder(dir);
    for (auto it = files.begin(); it != files.end(); ++it)
        if (!it.key().endsWith(QStringLiteral(".csv")) && !it.key().endsWith(QStringLiteral(".htm")))
            pictures << it.value();
    return pictures;
}

// Whether a failure message names row `row` (and not a row that only
// starts with its digits).
bool rowNamed(const QString &message, int row)
{
    return message.contains(QRegularExpression(QStringLiteral("出错行号：%1(?!\\d)").arg(row)));
}

qint64 storeBytes(const QString &dir)
{
    qint64 n = 0;
    for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files))
        n += fi.size();
    return n;
}

int countFiles(const QString &dir)
{
    return int(QDir(dir).entryList(QDir::Files).size());
}

} // namespace

class TstCliStoredFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Import, move the application folder, export: the same bytes as the
    // export before the move, every description there. Rows an earlier
    // version wrote with absolute paths keep their descriptions too.
    void applicationFolderMoves()
    {
        TestHome test;
        const QString before = test.Path(QStringLiteral("app"));
        const QString after = test.Path(QStringLiteral("moved/elsewhere"));
        const QString tb4 = test.Path(QStringLiteral("in/tb4.csv"));
        const QString pp = test.Path(QStringLiteral("in/pp.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("4"), tb4, QStringLiteral("--desc-breaks")}));
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("4"), pp, QStringLiteral("--detail-files")}));
        const int a = importPackage(before, tb4);
        const int b = importPackage(before, pp);
        QVERIFY(a > 0 && b > 0);
        const QStringList exports{QStringLiteral("taobao4"), QStringLiteral("paipai"), QStringLiteral("generic")};
        // The summary of every export, its folder's name taken out.
        const auto exportAll = [&](const QString &home, const QString &out) {
            QStringList said;
            for (const QString &format : exports) {
                for (int id : {a, b}) {
                    const CliResult r = exportCategory(home, id, format,
                                                       out + QStringLiteral("/%1-%2").arg(format).arg(id),
                                                       {QStringLiteral("--separate-desc")});
                    if (r.status != 0)
                        qWarning("export failed: %s", qPrintable(r.err));
                    said << QString(r.out).remove(out);
                }
            }
            return said;
        };
        const QStringList saidBefore = exportAll(before, test.Path(QStringLiteral("out1")));
        const QMap<QString, QByteArray> first = FilesUnder(test.Path(QStringLiteral("out1")));
        QVERIFY(first.size() > 6);
        for (const QString &s : saidBefore)
            QVERIFY2(!s.contains(QStringLiteral("descriptions missing")), qPrintable(s));
        QVERIFY2(saidBefore.join(u'\n').contains(QStringLiteral("4 description files written")),
                 qPrintable(saidBefore.join(u'\n')));

        QVERIFY(QDir().mkpath(test.Path(QStringLiteral("moved"))));
        QVERIFY(QDir().rename(before, after));
        QCOMPARE(exportAll(after, test.Path(QStringLiteral("out2"))), saidBefore);
        QCOMPARE(FilesUnder(test.Path(QStringLiteral("out2"))), first);

        // A description file that is gone is counted as missing, never
        // left empty in silence.
        const QStringList descs = QDir(after + QStringLiteral("/desc")).entryList(QDir::Files);
        QVERIFY(!descs.isEmpty());
        for (const QString &f : descs)
            QVERIFY(QFile::remove(after + QStringLiteral("/desc/") + f));
        const CliResult r = exportCategory(after, a, QStringLiteral("taobao4"), test.Path(QStringLiteral("out3/x")));
        QVERIFY2(r.out.contains(QStringLiteral("4 descriptions missing")), qPrintable(r.out + r.err));
    }

    // A database of an earlier version holds absolute paths of the folder
    // it was in; after a move they still lead to the descriptions, and the
    // start-up step rewrites them relative to the application folder.
    void absolutePathsOfEarlierVersions()
    {
        TestHome test;
        const QString before = test.Path(QStringLiteral("app"));
        const QString after = test.Path(QStringLiteral("app2"));
        const QString pp = test.Path(QStringLiteral("in/pp.csv"));
        QVERIFY(MakePackage({QStringLiteral("pp"), QStringLiteral("2"), pp, QStringLiteral("--detail-files")}));
        const int id = importPackage(before, pp);
        QVERIFY(id > 0);
        QVERIFY(exportCategory(before, id, QStringLiteral("paipai"), test.Path(QStringLiteral("out1/p"))).status == 0);
        const QMap<QString, QByteArray> first = FilesUnder(test.Path(QStringLiteral("out1")));
        {
            // As an earlier version left it: absolute paths, no table of
            // stored files.
            TDm dm;
            QString message;
            const QString db = test.DbConnection().isEmpty() ? before + QStringLiteral("/Data2.db")
                                                             : test.DbConnection();
            QVERIFY2(DoAccess::OpenConnection(db, dm, &message), qPrintable(message));
            dm.Run(QStringLiteral("UPDATE PPData SET 商品详情=? || substr(商品详情, 6)"), {before + QStringLiteral("/desc/")});
            dm.Run(QStringLiteral("DROP TABLE IF EXISTS StoreFile"));
            QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM PPData WHERE 商品详情 LIKE ?"), {before + u'%'}).toInt(), 2);
        }
        QVERIFY(QDir().rename(before, after));
        QCOMPARE(RunCli({QStringLiteral("init")}, after).status, 0);
        {
            TDm dm;
            QString message;
            const QString db = test.DbConnection().isEmpty() ? after + QStringLiteral("/Data2.db")
                                                             : test.DbConnection();
            QVERIFY2(DoAccess::OpenConnection(db, dm, &message), qPrintable(message));
            QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM PPData WHERE 商品详情 LIKE 'desc/%'")).toInt(), 2);
        }
        QVERIFY(exportCategory(after, id, QStringLiteral("paipai"), test.Path(QStringLiteral("out2/p"))).status == 0);
        QCOMPARE(FilesUnder(test.Path(QStringLiteral("out2"))), first);
    }

    // Two packages with a picture of the same name and other bytes: each
    // item keeps its own picture; the same name with the same bytes shares
    // one stored file; nothing stored before changes.
    void picturesOfTheSameName()
    {
        TestHome home;
        const QByteArray red("red picture bytes"), blue("blue picture bytes, other");
        writePaipai(home.Path(QStringLiteral("a/shop.csv")), {{QStringLiteral("same.jpg"), red}});
        writePaipai(home.Path(QStringLiteral("b/shop.csv")), {{QStringLiteral("same.jpg"), blue}});
        writePaipai(home.Path(QStringLiteral("c/shop.csv")), {{QStringLiteral("same.jpg"), red}});
        const int a = importPackage(home.Dir(), home.Path(QStringLiteral("a/shop.csv")));
        const QMap<QString, QByteArray> storeAfterA = FilesUnder(home.Path(QStringLiteral("images")));
        const int b = importPackage(home.Dir(), home.Path(QStringLiteral("b/shop.csv")));
        const int c = importPackage(home.Dir(), home.Path(QStringLiteral("c/shop.csv")));
        QVERIFY(a > 0 && b > 0 && c > 0);
        const QMap<QString, QByteArray> store = FilesUnder(home.Path(QStringLiteral("images")));
        QCOMPARE(store.size(), 2); // red once, blue once
        for (auto it = storeAfterA.begin(); it != storeAfterA.end(); ++it)
            QCOMPARE(store.value(it.key()), it.value());
        for (const auto &[id, bytes] : {std::pair{a, red}, std::pair{b, blue}, std::pair{c, red}}) {
            for (const QString &format : {QStringLiteral("paipai"), QStringLiteral("taobao4")}) {
                const QString out = home.Path(QStringLiteral("out/%1-%2").arg(format).arg(id));
                const CliResult r = exportCategory(home.Dir(), id, format, out + QStringLiteral("/x"));
                QVERIFY2(r.status == 0, qPrintable(r.err));
                QVERIFY2(r.out.contains(QStringLiteral("1 picture copied, 0 pictures missing")), qPrintable(r.out));
                QCOMPARE(picturesUnder(out), QList<QByteArray>{bytes});
            }
        }
    }

    // The same for Taobao packages: the .tbi pictures of two packages made
    // with the same seed share their names.
    void taobaoPicturesOfTheSameName()
    {
        TestHome home;
        const QString a = home.Path(QStringLiteral("a/shop.csv"));
        const QString b = home.Path(QStringLiteral("b/shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2"), a, QStringLiteral("--pictures"), QStringLiteral("1")}));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("2"), b, QStringLiteral("--pictures"), QStringLiteral("1")}));
        // B's pictures: the same names, other bytes.
        const QStringList names = QDir(home.Path(QStringLiteral("b/shop"))).entryList({QStringLiteral("*.tbi")}, QDir::Files);
        QVERIFY(!names.isEmpty());
        for (const QString &n : names) {
            const QString path = home.Path(QStringLiteral("b/shop/") + n);
            QByteArray bytes = ReadAll(path);
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x55);
            QVERIFY(WriteAll(path, bytes));
        }
        const int ia = importPackage(home.Dir(), a);
        const int ib = importPackage(home.Dir(), b);
        QVERIFY(ia > 0 && ib > 0);
        for (const auto &[id, folder] : {std::pair{ia, QStringLiteral("a/shop")}, std::pair{ib, QStringLiteral("b/shop")}}) {
            const QString out = home.Path(QStringLiteral("out/%1").arg(id));
            const CliResult r = exportCategory(home.Dir(), id, QStringLiteral("taobao4"), out + QStringLiteral("/x"));
            QVERIFY2(r.status == 0, qPrintable(r.err));
            QVERIFY2(r.out.contains(QStringLiteral(", 0 pictures missing")), qPrintable(r.out));
            // Every picture written is the package's own, by its bytes.
            QSet<QByteArray> own;
            for (const QByteArray &bytes : FilesUnder(home.Path(folder)))
                own.insert(bytes);
            const QList<QByteArray> written = picturesUnder(out);
            QVERIFY(!written.isEmpty());
            for (const QByteArray &bytes : written)
                QVERIFY(own.contains(bytes));
        }
    }

    // Every extension the import takes comes back out, in any case.
    void picturesOfAnyExtension()
    {
        TestHome home;
        const QStringList names{QStringLiteral("a.Jpg"), QStringLiteral("b.JPeG"), QStringLiteral("c.tif"),
                                QStringLiteral("d.jpe"), QStringLiteral("e.Gif"), QStringLiteral("f.PNG")};
        QList<QPair<QString, QByteArray>> pictures;
        for (const QString &n : names)
            pictures.append({n, n.toUtf8() + QByteArray(" bytes")});
        const QString csv = home.Path(QStringLiteral("in/shop.csv"));
        writePaipai(csv, pictures);
        const CliResult imported = RunCli({QStringLiteral("import"), csv}, home.Dir());
        QCOMPARE(imported.status, 0);
        QVERIFY2(imported.out.contains(QStringLiteral("6 pictures copied, 0 pictures missing")), qPrintable(imported.out));
        const int id = imported.out.section(u'\n', 0, 0).toInt();
        for (const QString &format : {QStringLiteral("paipai"), QStringLiteral("taobao4"), QStringLiteral("taobao5")}) {
            const QString out = home.Path(QStringLiteral("out/") + format);
            const CliResult r = exportCategory(home.Dir(), id, format, out + QStringLiteral("/x"));
            QVERIFY2(r.status == 0, qPrintable(r.err));
            QVERIFY2(r.out.contains(QStringLiteral("6 pictures copied, 0 pictures missing")),
                     qPrintable(format + u' ' + r.out));
            QSet<QByteArray> written;
            for (const QByteArray &bytes : picturesUnder(out))
                written.insert(bytes);
            for (const auto &p : pictures)
                QVERIFY2(written.contains(p.second), qPrintable(format + u' ' + p.first));
        }
    }

    // Empty records (blank lines, in any number) store nothing and write no
    // description file.
    void blankLinesWriteNothing_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("tb4, CR LF") << "tb4" << "\r\n";
        QTest::newRow("tb5 (closing TAB), CR LF") << "tb5" << "\r\n";
        QTest::newRow("pp, LF") << "pp" << "\n";
    }
    void blankLinesWriteNothing()
    {
        QFETCH(QString, layout);
        QFETCH(QString, lineBreak);
        TestHome home;
        const QString csv = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({layout, QStringLiteral("5"), csv}));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::Append));
            f.write(utf16(lineBreak.repeated(20000)));
        }
        const CliResult r = RunCli({QStringLiteral("import"), csv, QStringLiteral("--json")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(o.value(QStringLiteral("items")).toInt(), 5);
        QCOMPARE(o.value(QStringLiteral("descriptionFiles")).toInt(), 5);
        QCOMPARE(countFiles(home.Path(QStringLiteral("desc"))), 5);
    }

    // Beyond the limits the import refuses, naming the row and the file,
    // and stores no part of the oversized text.
    void oversizedCellsAndFiles()
    {
        TestHome home;
        const QStringList cols = importtest::LayoutColumns(TableKind::Paipai);
        const QString csv = home.Path(QStringLiteral("in/shop.csv"));
        QDir().mkpath(home.Path(QStringLiteral("in/shop")));
        // A detail file of 16 MB and one byte (sparse: nothing is read).
        {
            QFile f(home.Path(QStringLiteral("in/shop/big.htm")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(16 * 1024 * 1024 + 1));
        }
        QString text = importtest::HeaderLine(cols) + QStringLiteral("\r\n");
        for (int i = 1; i <= 3; ++i)
            text += importtest::Record(cols, {{QStringLiteral("商品名称"), QStringLiteral("\"n%1\"").arg(i)}})
                + QStringLiteral("\r\n");
        text += importtest::Record(cols, {{QStringLiteral("商品名称"), QStringLiteral("\"n4\"")},
                                          {QStringLiteral("商品详情"), QStringLiteral("\"big.htm\"")}})
            + QStringLiteral("\r\n");
        QVERIFY(WriteAll(csv, importtest::Utf16Package(text)));
        CliResult r = RunCli({QStringLiteral("import"), csv, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY(r.status != 0);
        QVERIFY2(rowNamed(r.err, 4) && r.err.contains(QStringLiteral("big.htm"))
                     && r.err.contains(QStringLiteral("16MB")),
                 qPrintable(r.err));
        QVERIFY(storeBytes(home.Path(QStringLiteral("desc"))) < 100); // the empty descriptions of rows 1 to 3

        // A cell of more than 16 MB of text in row 2.
        text = importtest::HeaderLine(cols) + QStringLiteral("\r\n")
            + importtest::Record(cols, {{QStringLiteral("商品名称"), QStringLiteral("\"n1\"")}}) + QStringLiteral("\r\n")
            + importtest::Record(cols, {{QStringLiteral("商品名称"), QStringLiteral("\"n2\"")},
                                        {QStringLiteral("商品详情"), u'"' + QString(8 * 1024 * 1024 + 1, u'x') + u'"'}})
            + QStringLiteral("\r\n");
        QVERIFY(WriteAll(csv, importtest::Utf16Package(text)));
        r = RunCli({QStringLiteral("import"), csv, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY(r.status != 0);
        QVERIFY2(rowNamed(r.err, 2) && r.err.contains(QStringLiteral("商品详情"))
                     && r.err.contains(QStringLiteral("16MB")),
                 qPrintable(r.err));
        QVERIFY(storeBytes(home.Path(QStringLiteral("desc"))) < 100);
    }

    // The clean-up says how much disk space it freed: the blocks of the
    // files it removed, not the sum of their sizes.
    void cleanupReportsBlocks()
    {
        TestHome home;
        QVERIFY(RunCli({QStringLiteral("init")}, home.Dir()).status == 0);
        QDir().mkpath(home.Path(QStringLiteral("images")));
        QDir().mkpath(home.Path(QStringLiteral("desc")));
        const QString small = home.Path(QStringLiteral("images/small.jpg"));
        QVERIFY(WriteAll(small, QByteArray("x")));
        // Sparse: a large size with hardly any blocks.
        const QString sparse = home.Path(QStringLiteral("desc/sparse.htm"));
        {
            QFile f(sparse);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(50 * 1024 * 1024));
        }
        const qint64 blocks = BlockBytes(small) + BlockBytes(sparse);
        QVERIFY(blocks < 50 * 1024 * 1024);
        const CliResult r = RunCli({QStringLiteral("cleanup"), QStringLiteral("--json")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(qint64(o.value(QStringLiteral("bytes")).toDouble()), blocks);
        QVERIFY(!QFile::exists(small) && !QFile::exists(sparse));
    }
};

QTEST_GUILESS_MAIN(TstCliStoredFiles)
#include "tst_cli_storedfiles.moc"
