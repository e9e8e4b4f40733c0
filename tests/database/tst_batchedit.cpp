// Batch edit: new values computed from each item's generic row and written
// to it and its Taobao and Paipai copies in one transaction; refusals that
// change nothing; the undo.
#include <QTest>

#include "common/messages.h"
#include "database/batch_edit.h"
#include "database/tdm.h"
#include "testhome.h"

using namespace DoAccess;

namespace {

struct Copy {
    const char *table;
    const char *title;
    const char *price;
    const char *quantity;
};
const Copy kTables[] = {{"BaseData", "商品名称", "商品价格", "商品数量"},
                        {"BabyData", "宝贝名称", "宝贝价格", "宝贝数量"},
                        {"PPData", "商品名称", "价格", "商品数量"}};

// One item of category 1 with the same values in its three rows; returns
// its bID.
int addItem(TDm &dm, const QVariant &title, const QVariant &price, const QVariant &quantity, int check = 0)
{
    int bID = 0;
    for (const Copy &c : kTables) {
        QVariantMap row{{"cID", 1}, {"选择", check}, {QString::fromUtf8(c.title), title},
                        {QString::fromUtf8(c.price), price}, {QString::fromUtf8(c.quantity), quantity}};
        if (bID)
            row.insert("bID", bID);
        const qint64 key = InsertRow(dm, QString::fromUtf8(c.table), row);
        if (!bID)
            bID = int(key);
    }
    return bID;
}

// "title|price|quantity" of the item in one table, numbers in their
// shortest form.
QString valuesIn(TDm &dm, const Copy &c, int bID)
{
    TDm::Cursor r = dm.Select(QStringLiteral("SELECT \"%1\",\"%2\",\"%3\" FROM %4 WHERE \"bID\"=?")
                                  .arg(QString::fromUtf8(c.title), QString::fromUtf8(c.price),
                                       QString::fromUtf8(c.quantity), QString::fromUtf8(c.table)),
                              {bID});
    if (!r.Next())
        return QStringLiteral("(none)");
    const auto num = [](const QVariant &v) { return v.isNull() ? QStringLiteral("NULL") : QString::number(v.toDouble()); };
    return (r.Value(0).isNull() ? QStringLiteral("NULL") : r.Value(0).toString()) + u'|' + num(r.Value(1)) + u'|'
           + num(r.Value(2));
}

// The item's values, the same in every table (a failure names the table
// that differs).
QString values(TDm &dm, int bID)
{
    const QString generic = valuesIn(dm, kTables[0], bID);
    for (const Copy &c : kTables)
        if (valuesIn(dm, c, bID) != generic)
            return QStringLiteral("%1 differs: %2 / %3").arg(QString::fromUtf8(c.table), valuesIn(dm, c, bID), generic);
    return generic;
}

BatchEditChoice choice(const QString &price, const QString &round = {}, const QString &quantity = {})
{
    BatchEditChoice c;
    if (!price.isEmpty())
        EditExpression::Parse(price, &c.price);
    if (!round.isEmpty())
        PriceRounding::Parse(round, &c.rounding);
    if (!quantity.isEmpty())
        EditExpression::Parse(quantity, &c.quantity);
    return c;
}

} // namespace

class TstBatchEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCopyFollows()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = addItem(*dm, "Nike 跑鞋", 10.75, 3, -1);
        const int b = addItem(*dm, "17\"\" 显示器", QVariant(), 5, -1); // no price
        const int c = addItem(*dm, "not checked", 10, 1);
        BatchEditChoice ch = choice("*1.2+5", ".9", "+10");
        ch.titlePrefix = QStringLiteral("[店]");
        ch.replaceOld = QStringLiteral("17\" ");
        ch.replaceNew = QStringLiteral("17 寸\" ");
        const BatchEditResult r = ApplyBatchEdit(*dm, {1, BatchEditTarget::Items::Checked, {}}, ch);
        QVERIFY2(r.refusal.isEmpty(), qPrintable(r.refusal));
        QCOMPARE(r.plan.items, 2);
        QCOMPARE(r.plan.changed.size(), 2);
        QCOMPARE(values(*dm, a), QStringLiteral("[店]Nike 跑鞋|17.9|13"));
        // The replaced text with its quote typed once, stored doubled; a
        // missing price stays missing.
        QCOMPARE(values(*dm, b), QStringLiteral("[店]17 寸\"\" 显示器|NULL|15"));
        QCOMPARE(values(*dm, c), QStringLiteral("not checked|10|1"));

        // Listed items; a value set with "=" where there was none.
        const BatchEditResult listed = ApplyBatchEdit(*dm, {1, BatchEditTarget::Items::Listed, {b}}, choice("=8"));
        QVERIFY(listed.refusal.isEmpty());
        QCOMPARE(values(*dm, b), QStringLiteral("[店]17 寸\"\" 显示器|8|15"));
        // An edit that changes nothing counts nothing.
        QCOMPARE(ApplyBatchEdit(*dm, {1, BatchEditTarget::Items::All, {}}, choice("*1")).plan.changed.size(), 0);
    }

    void refusedEditsChangeNothing_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("named");
        // 26 Chinese characters and 8 ASCII: 60, at the limit.
        QTest::newRow("title beyond 60") << QStringLiteral("很") << QString() << QString() << QStringLiteral("标题长 62 个字符");
        QTest::newRow("negative price") << QString() << QStringLiteral("-100") << QString() << QStringLiteral("新价格小于 0");
        QTest::newRow("quantity below 0") << QString() << QString() << QStringLiteral("-20") << QStringLiteral("新数量小于 0");
    }
    void refusedEditsChangeNothing()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, named);
        BatchEditChoice ch;
        if (!price.isEmpty())
            QVERIFY(EditExpression::Parse(price, &ch.price));
        if (!quantity.isEmpty() && !EditExpression::Parse(quantity, &ch.quantity))
            return; // not an expression at all: the command line refuses it
        ch.titlePrefix = prefix;
        TestHome home;
        auto dm = home.OpenDb();
        const int ok = addItem(*dm, "short", 5, 1);
        const int full = addItem(*dm, QString(26, QChar(u'很')) + "12345678", 50, 10);
        const QString before = values(*dm, ok) + values(*dm, full);
        QCOMPARE(AssistantTitleLength(QString(26, QChar(u'很')) + "12345678"), 60);
        const BatchEditResult r = ApplyBatchEdit(*dm, {1, BatchEditTarget::Items::All, {}}, ch);
        QVERIFY(r.refusal.contains(named));
        QVERIFY2(r.refusal.contains(QStringLiteral("商品 %1【").arg(full)), qPrintable(r.refusal));
        QCOMPARE(values(*dm, ok) + values(*dm, full), before);
    }

    void oneTransaction()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = addItem(*dm, "a", 10, 1);
        AddFailingTrigger(*dm, "CREATE TRIGGER no_pp BEFORE UPDATE ON PPData BEGIN SELECT RAISE(ABORT,'pp refused'); END");
        BatchEditChoice ch = choice("=20");
        ch.titleSuffix = QStringLiteral("!");
        QVERIFY_THROWS_EXCEPTION(DbError, ApplyBatchEdit(*dm, {1, BatchEditTarget::Items::All, {}}, ch));
        QCOMPARE(values(*dm, a), QStringLiteral("a|10|1"));
    }

    void undo()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = addItem(*dm, "a", 10, 1);
        const int b = addItem(*dm, "b", 20, 2);
        const int c = addItem(*dm, "c", 30, 3);
        // b's Taobao copy had a price of its own; c is not in the edit.
        dm->Run("UPDATE BabyData SET 宝贝价格=21 WHERE \"bID\"=?", {b});
        BatchEditChoice ch = choice("*2", {}, "+1");
        ch.titleSuffix = QStringLiteral("\"x");
        BatchEditUndo u;
        const BatchEditResult r = ApplyBatchEdit(*dm, {1, BatchEditTarget::Items::Listed, {a, b}}, ch, &u);
        QVERIFY(r.refusal.isEmpty());
        QCOMPARE(values(*dm, b), QStringLiteral("b\"\"x|40|3"));
        QCOMPARE(u.copies.size(), 1);
        // a is changed by hand after the edit: it keeps that change.
        dm->Run("UPDATE BaseData SET 商品价格=99 WHERE \"bID\"=?", {a});
        QCOMPARE(UndoBatchEdit(*dm, u), 1);
        QCOMPARE(valuesIn(*dm, kTables[0], a), QStringLiteral("a\"\"x|99|2"));
        QCOMPARE(valuesIn(*dm, kTables[0], b), QStringLiteral("b|20|2"));
        QCOMPARE(valuesIn(*dm, kTables[1], b), QStringLiteral("b|21|2"));
        QCOMPARE(valuesIn(*dm, kTables[2], b), QStringLiteral("b|20|2"));
        QCOMPARE(values(*dm, c), QStringLiteral("c|30|3"));
    }
};

QTEST_GUILESS_MAIN(TstBatchEdit)
#include "tst_batchedit.moc"
