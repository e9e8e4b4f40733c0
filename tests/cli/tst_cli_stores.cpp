// The category and item commands of the command-line front end, run on a
// fresh application folder.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "database/tdm.h"
#include "testhome.h"

namespace {
using Result = CliResult;

Result runCli(const TestHome &home, const QStringList &args)
{
    return RunCli(args, home.Dir());
}

QJsonArray jsonOf(const Result &r)
{
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(r.out));
    return d.array();
}
} // namespace

class TstCliStores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void categoryCommands()
    {
        TestHome home;
        Result r = runCli(home, {"category", "add", "  O'Neil 宝贝 "});
        QCOMPARE(r.status, 0);
        const QString top = r.out.trimmed();
        r = runCli(home, {"category", "add", "kid", "--parent", top});
        QCOMPARE(r.status, 0);
        const QString kid = r.out.trimmed();
        r = runCli(home, {"category", "add", "grandkid", "--parent", kid});
        QCOMPARE(r.status, 0);
        const QString grand = r.out.trimmed();
        r = runCli(home, {"category", "add", "deeper", "--parent", grand});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("很抱歉，只能添加两层子分类！")));
        r = runCli(home, {"category", "add", "   "});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("分类名称不能为空...")));
        r = runCli(home, {"category", "rename", "999", "x"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("999")));
        QCOMPARE(runCli(home, {"category", "rename", kid, " it's "}).status, 0);
        r = runCli(home, {"category", "copy", kid});
        QCOMPARE(r.status, 0);
        const int copy = r.out.trimmed().toInt();

        r = runCli(home, {"categories", "--json"});
        QCOMPARE(r.status, 0);
        QJsonArray a = jsonOf(r);
        QCOMPARE(a.size(), 4); // tree order: top, kid, grandkid, copy
        QCOMPARE(a.at(0).toObject().value("cName").toString(), QStringLiteral("O'Neil 宝贝"));
        QCOMPARE(a.at(1).toObject().value("cName").toString(), QStringLiteral("it's"));
        QCOMPARE(a.at(1).toObject().value("pID").toInt(), top.toInt());
        QCOMPARE(a.at(3).toObject().value("cID").toInt(), copy);
        QCOMPARE(a.at(3).toObject().value("pID").toInt(), 0);
        QVERIFY(a.at(0).toObject().value("cImPath").isString());
        r = runCli(home, {"categories"});
        QVERIFY(r.out.contains(QStringLiteral("O'Neil 宝贝")));

        // Deleting counts the items of the whole tree.
        {
            auto dm = home.OpenDb();
            for (const QString &c : {top, kid, grand})
                dm->Run("INSERT INTO BaseData(商品名称,\"cID\",选择) VALUES('x',?,0)", {c.toInt()});
            dm->Run("INSERT INTO BabyData(宝贝名称,\"cID\",选择) VALUES('unfinished',?,0)", {kid.toInt()});
        }
        r = runCli(home, {"category", "delete", top, "--yes"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("deleted category %1 and 2 categories beneath it: 4 items removed\n").arg(top));
        a = jsonOf(runCli(home, {"categories", "--json"}));
        QCOMPARE(a.size(), 1);
    }

    // Names reach the terminal with their control characters escaped; the
    // JSON keeps them, escaped the JSON way.
    void controlCharactersNeverReachTheTerminal()
    {
        TestHome home;
        const QString evil = QStringLiteral("红\x1b[2J\x1b]0;owned\x07\u202Eabc\rX");
        CliResult r = RunCli({QStringLiteral("category"), QStringLiteral("add"), evil}, home.Dir());
        QCOMPARE(r.status, 0);
        r = RunCli({QStringLiteral("categories")}, home.Dir());
        QCOMPARE(r.status, 0);
        for (const QChar c : r.out)
            QVERIFY2(c == u'\n' || c.unicode() >= 0x20, qPrintable(QString::number(c.unicode())));
        QVERIFY(!r.out.contains(QChar(0x202E)));
        QVERIFY2(r.out.contains(QStringLiteral("红\\x1b[2J\\x1b]0;owned\\x07\\u202eabc\\rX")), qPrintable(r.out));
        r = RunCli({QStringLiteral("categories"), QStringLiteral("--json")}, home.Dir());
        QVERIFY(r.out.contains(QStringLiteral("\\u001b[2J")));
        // A failure message naming such a file escapes it too.
        r = RunCli({QStringLiteral("import"), home.Path(QStringLiteral("a\x1b[31m.csv"))}, home.Dir());
        QVERIFY(r.status != 0);
        QVERIFY(!r.err.contains(QChar(0x1b)));
    }

    void hiddenCategoriesWithAll()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('h','/it''s.csv',0,1,0)");
        }
        QCOMPARE(jsonOf(runCli(home, {"categories", "--json"})).size(), 0);
        const QJsonArray a = jsonOf(runCli(home, {"categories", "--all", "--json"}));
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.at(0).toObject().value("isVisible"), QJsonValue(false));
        QCOMPARE(a.at(0).toObject().value("cImPath").toString(), QStringLiteral("/it's.csv"));
    }

    void itemCommands()
    {
        TestHome home;
        {
            auto dm = home.OpenDb();
            dm->Run("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('c','',0,1,-1)");
            dm->Run("INSERT INTO BaseData(商品名称,商品价格,新旧程度,\"cID\",选择) VALUES('it''s',12.5,'全新',1,0)");
            dm->Run("INSERT INTO BaseData(商品名称,商品价格,\"cID\",选择) VALUES('b',NULL,1,-1)");
        }
        QJsonArray a = jsonOf(runCli(home, {"items", "1", "--json"}));
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).toObject().value("商品名称").toString(), QStringLiteral("it's"));
        QCOMPARE(a.at(0).toObject().value("商品价格").toDouble(), 12.5);
        QVERIFY(a.at(1).toObject().value("商品价格").isNull());
        QVERIFY(a.at(0).toObject().value("bID").isDouble());

        // Browsing as Paipai copies the generic rows once.
        Result r = runCli(home, {"browse", "1", "paipai", "--json"});
        QCOMPARE(r.status, 0);
        a = jsonOf(r);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).toObject().value("新旧程度").toString(), QStringLiteral("1"));
        QCOMPARE(a.at(0).toObject().value("id").toInt(), -1);
        QCOMPARE(jsonOf(runCli(home, {"browse", "1", "paipai", "--json"})).size(), 2);

        QCOMPARE(runCli(home, {"toggle", "1", "2"}).status, 0);
        a = jsonOf(runCli(home, {"items", "1", "--table", "paipai", "--json"}));
        QCOMPARE(a.at(0).toObject().value("选择").toInt(), -1);
        QCOMPARE(a.at(1).toObject().value("选择").toInt(), 0);
        QCOMPARE(runCli(home, {"uncheck-all", "1"}).status, 0);
        a = jsonOf(runCli(home, {"items", "1", "--json"}));
        QCOMPARE(a.at(0).toObject().value("选择").toInt(), 0);
        QCOMPARE(runCli(home, {"check", "2"}).status, 0);
        a = jsonOf(runCli(home, {"items", "1", "--json"}));
        QCOMPARE(a.at(1).toObject().value("选择").toInt(), -1);

        r = runCli(home, {"check", "2", "77"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("77")));
        r = runCli(home, {"items", "42"});
        QVERIFY(r.status != 0);
        QVERIFY(r.err.contains(QStringLiteral("42")));
        QVERIFY(runCli(home, {"items", "1", "--table", "nosuch"}).status != 0);

        QCOMPARE(runCli(home, {"delete-items", "1"}).status, 0);
        QCOMPARE(jsonOf(runCli(home, {"items", "1", "--table", "paipai", "--json"})).size(), 1);
        QCOMPARE(jsonOf(runCli(home, {"items", "1", "--json"})).size(), 1);
        r = runCli(home, {"category", "clear", "1", "--yes"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("cleared category 1: 1 item removed\n"));
        QCOMPARE(jsonOf(runCli(home, {"items", "1", "--json"})).size(), 0);
        r = runCli(home, {"items", "1"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("商品名称")));
    }
};

QTEST_GUILESS_MAIN(TstCliStores)
#include "tst_cli_stores.moc"
