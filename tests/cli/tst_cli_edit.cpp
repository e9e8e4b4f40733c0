// The seller's daily tools on the command line: finding items with
// --search, and editing the prices, quantities and titles of many items
// with edit.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "database/tdm.h"
#include "testhome.h"

namespace {

QJsonArray jsonArrayOf(const CliResult &r)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError)
        qWarning("not JSON: %s / %s", qPrintable(r.out), qPrintable(r.err));
    return d.array();
}

// The values of one column of a JSON listing.
QVariantList column(const CliResult &r, const QString &name)
{
    QVariantList out;
    for (const QJsonValue &v : jsonArrayOf(r))
        out << v.toObject().value(name).toVariant();
    return out;
}

// A category 1 of three items with their Taobao and Paipai copies.
void addShop(const TestHome &home)
{
    auto dm = home.OpenDb();
    dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('c','',0,1,-1)");
    const char *titles[] = {"Nike 跑鞋", "17\"\" 显示器", "连衣裙 夏"};
    const char *codes[] = {"SKU-1", "ＳＫＵ-2", "X-3"};
    const double prices[] = {10.75, 99, 19.9};
    for (int i = 0; i < 3; ++i) {
        const qint64 bID = InsertRow(*dm, "BaseData",
                                     {{"cID", 1}, {"商品名称", QString::fromUtf8(titles[i])},
                                      {"商家编码", QString::fromUtf8(codes[i])}, {"商品价格", prices[i]},
                                      {"商品数量", 10 * (i + 1)}, {"选择", i == 1 ? -1 : 0}});
        InsertRow(*dm, "BabyData",
                  {{"cID", 1}, {"bID", bID}, {"宝贝名称", QString::fromUtf8(titles[i])},
                   {"商家编码", QString::fromUtf8(codes[i])}, {"宝贝价格", prices[i]},
                   {"宝贝数量", 10 * (i + 1)}, {"选择", i == 1 ? -1 : 0}});
        InsertRow(*dm, "PPData",
                  {{"cID", 1}, {"bID", bID}, {"商品名称", QString::fromUtf8(titles[i])},
                   {"商家编码", QString::fromUtf8(codes[i])}, {"价格", prices[i]},
                   {"商品数量", 10 * (i + 1)}, {"选择", i == 1 ? -1 : 0}});
    }
}

// The text of an exported package (UTF-16LE after its byte-order mark).
QString exported(const TestHome &home, const QString &format)
{
    const QString file = home.Path(QStringLiteral("out-%1.csv").arg(format));
    const CliResult r = RunCli({"export", file, "--format", format, "--category", "1", "--no-pictures",
                                "--if-exists", "overwrite"},
                               home.Dir());
    if (r.status != 0)
        qWarning("export failed: %s", qPrintable(r.err));
    const QByteArray bytes = ReadAll(file).mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

} // namespace

class TstCliEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void search()
    {
        TestHome home;
        addShop(home);
        const QString dir = home.Dir();
        // Title or code, any case, full-width forms, a quote as read.
        QCOMPARE(column(RunCli({"items", "1", "--search", "sku", "--json"}, dir), "bID"), (QVariantList{1, 2}));
        QCOMPARE(column(RunCli({"items", "1", "--search", "NIKE", "--json"}, dir), "bID"), (QVariantList{1}));
        QCOMPARE(column(RunCli({"items", "1", "--search", "17\" 显", "--json"}, dir), "bID"), (QVariantList{2}));
        QCOMPARE(column(RunCli({"browse", "1", "taobao4", "--search", "ＳＫＵ-2", "--json"}, dir), "宝贝名称"),
                 (QVariantList{"17\"\" 显示器"}));
        QCOMPARE(column(RunCli({"browse", "1", "paipai", "--search", "连衣裙", "--json"}, dir), "商品名称"),
                 (QVariantList{"连衣裙 夏"}));
        const CliResult none = RunCli({"items", "1", "--search", "absent"}, dir);
        QCOMPARE(none.status, 0);
        QVERIFY2(none.out.contains("(no rows)"), qPrintable(none.out));
    }

    void editFollowedByEveryViewAndExport()
    {
        TestHome home;
        addShop(home);
        const QString dir = home.Dir();
        // What would change, and nothing changed.
        CliResult r = RunCli({"edit", "1", "--price", "*1.2+5", "--round", ".9", "--title-prefix", "[新]",
                              "--title-replace", "17\"", "17寸\"", "--dry-run", "--json"},
                             dir);
        QCOMPARE(r.status, 0);
        const QJsonObject plan = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(plan.value("items").toInt(), 3);
        const QJsonObject second = plan.value("changes").toArray().at(1).toObject();
        QCOMPARE(second.value("title").toString(), QStringLiteral("17\" 显示器"));
        QCOMPARE(second.value("newTitle").toString(), QStringLiteral("[新]17寸\" 显示器"));
        QCOMPARE(second.value("price").toDouble(), 99.0);
        QCOMPARE(second.value("newPrice").toDouble(), 123.9);
        QCOMPARE(column(RunCli({"items", "1", "--json"}, dir), "商品价格"), (QVariantList{10.75, 99, 19.9}));

        // Without a terminal every item needs --yes; nothing changes.
        r = RunCli({"edit", "1", "--price", "*2"}, dir);
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("--yes"));
        r = RunCli({"edit", "1", "--price", "*1.2+5", "--round", ".9", "--title-prefix", "[新]", "--title-replace",
                    "17\"", "17寸\"", "--yes"},
                   dir);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("changed 3 items of category 1\n"));
        const QVariantList titles{"[新]Nike 跑鞋", "[新]17寸\"\" 显示器", "[新]连衣裙 夏"};
        QCOMPARE(column(RunCli({"items", "1", "--json"}, dir), "商品名称"), titles);
        QCOMPARE(column(RunCli({"browse", "1", "taobao4", "--json"}, dir), "宝贝名称"), titles);
        QCOMPARE(column(RunCli({"browse", "1", "paipai", "--json"}, dir), "价格"), (QVariantList{17.9, 123.9, 28.9}));
        // Every package writes the new values, the quote doubled as before.
        for (const char *format : {"generic", "taobao4", "taobao5", "paipai"}) {
            const QString text = exported(home, QString::fromLatin1(format));
            QVERIFY2(text.contains(QStringLiteral("\"[新]17寸\"\" 显示器\"")), format);
            QVERIFY2(text.contains(QStringLiteral("123.9")), format);
            QVERIFY2(!text.contains(QStringLiteral("\t99\t")), format);
        }

        // The checked item only, and listed items.
        r = RunCli({"edit", "1", "--checked", "--quantity", "=7", "--json"}, dir);
        QCOMPARE(r.out.simplified(), QStringLiteral("{ \"items\": 1 }"));
        r = RunCli({"edit", "1", "--items", "1", "3", "--quantity", "-5"}, dir);
        QCOMPARE(r.status, 0);
        QCOMPARE(column(RunCli({"browse", "1", "paipai", "--json"}, dir), "商品数量"), (QVariantList{5, 7, 25}));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("nothing to change") << QStringList{"1", "--checked"} << 2 << "nothing to change";
        QTest::newRow("bad expression") << QStringList{"1", "--checked", "--price", "1.2"} << 2 << "*1.2+5";
        QTest::newRow("bad rounding") << QStringList{"1", "--checked", "--round", "0.5"} << 2 << ".9";
        QTest::newRow("replace without NEW") << QStringList{"1", "--checked", "--title-replace", "a"} << 2 << "needs a value";
        QTest::newRow("checked and items") << QStringList{"1", "--checked", "--items", "1", "--price", "=1"} << 2
                                           << "exclude";
        QTest::newRow("ids without --items") << QStringList{"1", "2", "--price", "=1"} << 2 << "after --items";
        QTest::newRow("item of no category") << QStringList{"1", "--items", "2", "99", "--price", "=1"} << 1 << "99";
        QTest::newRow("no category") << QStringList{"7", "--checked", "--price", "=1"} << 1 << "category 7";
        QTest::newRow("title too long") << QStringList{"1", "--checked", "--title-suffix", QString(30, QChar(u'长'))}
                                        << 1 << "商品 2【17\" 显示器】";
        QTest::newRow("negative price") << QStringList{"1", "--items", "3", "--price", "-20"} << 1 << "商品 3";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, says);
        TestHome home;
        addShop(home);
        const CliResult r = RunCli(QStringList{"edit"} + args, home.Dir());
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        QCOMPARE(column(RunCli({"items", "1", "--json"}, home.Dir()), "商品价格"), (QVariantList{10.75, 99, 19.9}));
    }
};

QTEST_GUILESS_MAIN(TstCliEdit)
#include "tst_cli_edit.moc"
