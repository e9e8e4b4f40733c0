// The embedded file and the server give the same results: the same values
// kept or the same refusal, naming the row; numbers written one way; and,
// with a server at hand, every export of the same packages byte for byte
// the same from both. Also what the command line says about a password
// given on it.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <tuple>
#include <utility>

#include "../import/importtestutil.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {

// A Taobao 4.x package of the given records (column -> raw cell) with no
// picture folder.
QByteArray taobao4(const QList<QHash<QString, QString>> &records, const QString &lineBreak = QStringLiteral("\r\n"))
{
    const QStringList cols = importtest::LayoutColumns(TableKind::Taobao4);
    QString text = importtest::HeaderLine(cols) + lineBreak;
    for (const auto &r : records)
        text += importtest::Record(cols, r) + lineBreak;
    return importtest::Utf16Package(text);
}

QByteArray paipai(const QList<QHash<QString, QString>> &records)
{
    const QStringList cols = importtest::LayoutColumns(TableKind::Paipai);
    QString text = importtest::HeaderLine(cols) + QStringLiteral("\r\n");
    for (const auto &r : records)
        text += importtest::Record(cols, r) + QStringLiteral("\r\n");
    return importtest::Utf16Package(text);
}

QString quoted(const QString &s)
{
    return u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The cells of the data records of an exported Taobao 4.x file (one line
// each, no cell holding a line break or a TAB).
QList<QStringList> exportedRecords(const QString &path)
{
    const QByteArray bytes = ReadAll(path);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    QList<QStringList> rows;
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i)
        rows << lines.at(i).split(u'\t');
    return rows;
}

// Packages with awkward cells: quotes, TABs and line breaks inside cells,
// emoji, a lone surrogate, a very long description, numbers at the edges
// of what the engines hold, empty cells.
void writeAwkwardPackages(const QString &dir)
{
    QString longDescription;
    for (int i = 0; i < 20000; ++i)
        longDescription += QStringLiteral("<p>第%1段 \"引号\"\t制表\r\n换行 😀</p>").arg(i);
    const QString lone = QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" surrogate");
    const QList<QHash<QString, QString>> tb{
        {{QStringLiteral("宝贝名称"), quoted(QStringLiteral("a \"quoted\" name"))},
         {QStringLiteral("宝贝价格"), QStringLiteral("123456789012345.5")},
         {QStringLiteral("平邮"), QStringLiteral("1e20")},
         {QStringLiteral("EMS"), QStringLiteral("1e28")},
         {QStringLiteral("快递"), QStringLiteral("9.70802e-39")},
         {QStringLiteral("宝贝描述"), quoted(QStringLiteral("<p>tab\there</p>\r\nline \"two\" 😀"))}},
        {{QStringLiteral("宝贝名称"), quoted(lone)},
         {QStringLiteral("宝贝价格"), QStringLiteral("1e28")},
         {QStringLiteral("加价幅度"), QStringLiteral("1.005")},
         {QStringLiteral("宝贝数量"), QStringLiteral("99999999999")},
         {QStringLiteral("宝贝属性"), quoted(QStringLiteral("1:2;😀:3"))},
         {QStringLiteral("宝贝描述"), quoted(longDescription)}},
        {{QStringLiteral("宝贝名称"), quoted(QStringLiteral("empty cells"))}},
        {{QStringLiteral("宝贝名称"), quoted(QStringLiteral("two\r\nlines\tand a TAB"))},
         {QStringLiteral("宝贝价格"), QStringLiteral("0.1")},
         {QStringLiteral("平邮"), QStringLiteral("1e-7")},
         {QStringLiteral("EMS"), QStringLiteral("12345678901234567890")},
         {QStringLiteral("快递"), QStringLiteral("-0")},
         {QStringLiteral("宝贝描述"), QStringLiteral("\"\"")}},
    };
    QVERIFY(WriteAll(dir + QStringLiteral("/awkward-tb4.csv"), taobao4(tb)));
    const QList<QHash<QString, QString>> pp{
        {{QStringLiteral("商品名称"), quoted(QStringLiteral("tab\tname 😀"))},
         {QStringLiteral("价格"), QStringLiteral("1e28")},
         {QStringLiteral("平邮"), QStringLiteral("1e20")},
         {QStringLiteral("快递"), QStringLiteral("9.70802e-39")},
         {QStringLiteral("EMS"), QStringLiteral("123456789012345.5")},
         {QStringLiteral("商品详情"), quoted(QStringLiteral("<div>\"详情\"\r\n") + lone + QStringLiteral("</div>"))}},
        {{QStringLiteral("商品名称"), quoted(QStringLiteral("long"))},
         {QStringLiteral("商品详情"), quoted(longDescription)}},
        {{QStringLiteral("商品名称"), QStringLiteral("\"\"")}, {QStringLiteral("价格"), QString()}},
    };
    QVERIFY(WriteAll(dir + QStringLiteral("/awkward-pp.csv"), paipai(pp)));
    // Their picture folders, empty: the cells name no picture.
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/awkward-tb4")));
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/awkward-pp")));
}

} // namespace

class TstCliEngines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same packages imported into the embedded file and into the
    // server, exported in every layout: the same bytes, file for file.
    void bothEnginesWriteTheSameBytes()
    {
        if (!OnPostgres())
            QSKIP("compares the embedded file with the server: runs in the test's PostgreSQL twin");
        TestHome test;
        const QString in = test.Path(QStringLiteral("in"));
        QList<QStringList> makes{
            {QStringLiteral("tb4"), QStringLiteral("40"), in + QStringLiteral("/tb4.csv"), QStringLiteral("--desc-breaks")},
            {QStringLiteral("tb4-flash"), QStringLiteral("20"), in + QStringLiteral("/tb4-flash.csv")},
            {QStringLiteral("tb5"), QStringLiteral("40"), in + QStringLiteral("/tb5.csv"), QStringLiteral("--desc-breaks")},
            {QStringLiteral("pp"), QStringLiteral("40"), in + QStringLiteral("/pp.csv"), QStringLiteral("--detail-files")},
            {QStringLiteral("pp"), QStringLiteral("20"), in + QStringLiteral("/pp-inline.csv"), QStringLiteral("--seed"), QStringLiteral("7")},
        };
        for (const QStringList &m : makes)
            QVERIFY(MakePackage(m));
        writeAwkwardPackages(in);
        const QStringList packages = QDir(in).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        QCOMPARE(packages.size(), 7);

        const QString fileHome = test.Path(QStringLiteral("file"));
        const QString serverHome = test.Path(QStringLiteral("server"));
        const QStringList onFile{QStringLiteral("--db"), fileHome + QStringLiteral("/Data2.db")};
        const QStringList formats{QStringLiteral("taobao4"), QStringLiteral("taobao5"), QStringLiteral("paipai"),
                                  QStringLiteral("generic")};
        for (const QString &package : packages) {
            const QString csv = in + u'/' + package;
            QList<int> ids;
            for (const auto &[home, db] : {std::pair{fileHome, onFile}, std::pair{serverHome, QStringList()}}) {
                const CliResult r = RunCli(db + QStringList{QStringLiteral("import"), csv}, home);
                QVERIFY2(r.status == 0, qPrintable(package + u' ' + r.err));
                ids << r.out.section(u'\n', 0, 0).toInt();
            }
            for (const QString &format : formats) {
                for (const QStringList &extra : {QStringList(), QStringList{QStringLiteral("--separate-desc")}}) {
                    const QString name = QStringLiteral("%1-%2%3").arg(package.chopped(4), format,
                                                                       extra.isEmpty() ? QString() : QStringLiteral("-sep"));
                    QStringList said;
                    for (const auto &[home, db, id] : {std::tuple{fileHome, onFile, ids.at(0)},
                                                       std::tuple{serverHome, QStringList(), ids.at(1)}}) {
                        const QString out = home + QStringLiteral("-out/") + name + u'/' + package.chopped(4);
                        const CliResult r = RunCli(db + QStringList{QStringLiteral("export"), out, QStringLiteral("--format"), format,
                                                                    QStringLiteral("--category"), QString::number(id)}
                                                       + extra,
                                                   home);
                        QVERIFY2(r.status == 0, qPrintable(name + u' ' + r.err));
                        said << r.out.section(u'\n', 1);
                    }
                    QCOMPARE(said.at(1), said.at(0));
                    const QMap<QString, QByteArray> a = FilesUnder(fileHome + QStringLiteral("-out/") + name);
                    const QMap<QString, QByteArray> b = FilesUnder(serverHome + QStringLiteral("-out/") + name);
                    QVERIFY(!a.isEmpty());
                    QCOMPARE(b.keys(), a.keys());
                    for (auto it = a.begin(); it != a.end(); ++it) {
                        if (b.value(it.key()) == it.value())
                            continue;
                        // The first byte that differs, for the message.
                        const QByteArray &x = it.value();
                        const QByteArray y = b.value(it.key());
                        qsizetype i = 0;
                        while (i < x.size() && i < y.size() && x.at(i) == y.at(i))
                            ++i;
                        QFAIL(qPrintable(QStringLiteral("%1/%2 differs at byte %3: file %4 server %5")
                                             .arg(name, it.key())
                                             .arg(i)
                                             .arg(QString::fromLatin1(x.mid(i, 40).toHex()),
                                                  QString::fromLatin1(y.mid(i, 40).toHex()))));
                    }
                }
            }
        }
    }

    // Numbers are read, kept and written one way on either engine: the
    // exported text of each value, and JSON that never holds inf or nan.
    void numbersWrittenOneWay_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("exported");
        QTest::newRow("1e20") << "平邮" << "1e20" << "1e+20";
        QTest::newRow("1e28 price") << "宝贝价格" << "1e28" << "1e+28";
        QTest::newRow("1e28 EMS") << "EMS" << "1e28" << "1e+28";
        QTest::newRow("tiny") << "快递" << "9.70802e-39" << "0";
        QTest::newRow("fifteen digits and a half") << "宝贝价格" << "123456789012345.5" << "123456789012345.5";
        QTest::newRow("rounded on decimal digits") << "加价幅度" << "1.005" << "1.01";
        QTest::newRow("empty") << "平邮" << "" << "";
    }
    void numbersWrittenOneWay()
    {
        QFETCH(QString, column);
        QFETCH(QString, cell);
        QFETCH(QString, exported);
        TestHome home;
        const QString csv = home.Path(QStringLiteral("in/n.csv"));
        QVERIFY(WriteAll(csv, taobao4({{{QStringLiteral("宝贝名称"), QStringLiteral("\"n\"")}, {column, cell}}})));
        CliResult r = RunCli({QStringLiteral("import"), csv, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString id = r.out.section(u'\n', 0, 0);
        r = RunCli({QStringLiteral("export"), home.Path(QStringLiteral("out/n")), QStringLiteral("--format"),
                    QStringLiteral("taobao4"), QStringLiteral("--category"), id},
                   home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QList<QStringList> rows = exportedRecords(home.Path(QStringLiteral("out/n.csv")));
        QCOMPARE(rows.size(), 1);
        const qsizetype at = importtest::LayoutColumns(TableKind::Taobao4).indexOf(column);
        QCOMPARE(rows.first().value(at), exported);
        r = RunCli({QStringLiteral("items"), id, QStringLiteral("--json")}, home.Dir());
        QCOMPARE(r.status, 0);
        QJsonParseError e;
        QJsonDocument::fromJson(r.out.toUtf8(), &e);
        QCOMPARE(e.error, QJsonParseError::NoError);
    }

    // A value no engine holds as a number (an infinity put in by another
    // program) is never printed as inf or nan.
    void jsonNeverHoldsInfinity()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('c','',0,1,-1)");
            const QString inf = OnPostgres() ? QStringLiteral("'Infinity'::numeric") : QStringLiteral("9e999");
            dm->Run(QStringLiteral("INSERT INTO BaseData(商品名称,商品价格,\"cID\",选择) VALUES('x',%1,1,0)").arg(inf));
        }
        const CliResult r = RunCli({QStringLiteral("items"), QStringLiteral("1"), QStringLiteral("--json")}, home.Dir());
        QCOMPARE(r.status, 0);
        static const QRegularExpression notJson(QStringLiteral(":\\s*-?(inf|nan)"),
                                                QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(!r.out.contains(notJson), qPrintable(r.out));
        QJsonParseError e;
        const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8(), &e);
        QCOMPARE(e.error, QJsonParseError::NoError);
        QCOMPARE(d.array().size(), 1);
    }

    // A row the database refuses is named exactly, wherever it lies in a
    // batch; a NUL character is refused the same way on both engines,
    // naming the row and the column.
    void refusedRowIsNamed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("trigger, row 5") << 5 << "\"bad\"" << QStringList{"refused by the database"};
        QTest::newRow("trigger, row 777") << 777 << "\"bad\"" << QStringList{"refused by the database"};
        QTest::newRow("NUL, row 3") << 3 << QStringLiteral("\"a") + QChar(0) + QStringLiteral("b\"")
                                    << QStringList{"宝贝名称", "U+0000"};
    }
    void refusedRowIsNamed()
    {
        QFETCH(int, row);
        QFETCH(QString, bad);
        QFETCH(QStringList, said);
        TestHome home;
        {
            auto dm = home.OpenDb();
            AddFailingTrigger(*dm, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON BabyData WHEN NEW.宝贝名称 = 'bad' "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused by the database'); END"));
        }
        QList<QHash<QString, QString>> records;
        for (int i = 1; i <= 1200; ++i)
            records.append({{QStringLiteral("宝贝名称"), i == row ? bad : QStringLiteral("\"n%1\"").arg(i)},
                            {QStringLiteral("宝贝价格"), i == row + 1 ? QStringLiteral("1e28") : QStringLiteral("1")}});
        const QString csv = home.Path(QStringLiteral("in/r.csv"));
        QVERIFY(WriteAll(csv, taobao4(records)));
        const CliResult r = RunCli({QStringLiteral("import"), csv, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY(r.status != 0);
        QVERIFY2(r.err.contains(QRegularExpression(QStringLiteral("出错行号：%1(?!\\d)").arg(row))), qPrintable(r.err));
        for (const QString &s : said)
            QVERIFY2(r.err.contains(s), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("overflow")), qPrintable(r.err));
    }

    // A password on the command line is visible to every user: the program
    // says so and where it belongs; the drivers' own lines stay off the
    // terminal.
    void passwordOnTheCommandLine_data()
    {
        QTest::addColumn<QString>("db");
        QTest::addColumn<bool>("warned");
        QTest::newRow("url") << "postgresql://u:secret@127.0.0.1:1/x" << true;
        QTest::newRow("connection text") << "Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=x;User ID=u;Password=secret"
                                         << true;
        QTest::newRow("no password") << "postgresql://u@127.0.0.1:1/x" << false;
    }
    void passwordOnTheCommandLine()
    {
        QFETCH(QString, db);
        QFETCH(bool, warned);
        TestHome home;
        const CliResult r = RunCli({QStringLiteral("--db"), db, QStringLiteral("categories")}, home.Dir());
        QVERIFY(r.status != 0); // nothing listens on port 1
        QCOMPARE(r.err.contains(QStringLiteral("~/.pgpass")) && r.err.contains(QStringLiteral("PGPASSWORD")), warned);
        QVERIFY2(!r.err.contains(QStringLiteral("secret")), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("QPSQL")) && !r.err.contains(QStringLiteral("QSqlQuery")),
                 qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TstCliEngines)
#include "tst_cli_engines.moc"
