// The seller's daily tools on the command line: finding items with
// --search, and editing the prices, quantities and titles of many items
// with edit.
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
};

QTEST_GUILESS_MAIN(TstCliEdit)
#include "tst_cli_edit.moc"
