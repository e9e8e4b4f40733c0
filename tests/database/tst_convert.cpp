// Conversions between the item tables: every value code both ways, the
// picture field rewrites, the link to the master copies and all-or-nothing
// failure.
#include <QSqlQuery>
#include <QTest>

#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {

using Values = QVariantMap;

// Inserts one row into the named table and returns its new key, which later tests compare against
// the ID column and against the bID a conversion carries.
qint64 insertRow(TDm &dm, const QString &table, const QVariantMap &values)
{
    return InsertRow(dm, table, values);
}

// Reads one column of the first matching row: the column name is quoted so the Chinese and
// mixed-case names survive, while the table and the WHERE text are spliced in as given and only
// the binds fill its placeholders.
QVariant valueOf(TDm &dm, const QString &table, const QString &column, const QString &where,
                 const QVariantList &binds)
{
    return dm.Scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE %3").arg(column, table, where), binds);
}

// Counts the rows a table holds for one category, e.g. 1 after a conversion copied the single
// source row.
qint64 count(TDm &dm, const QString &table, int cID)
{
    return dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"cID\"=?").arg(table), {cID})
        .toLongLong();
}

// Runs the conversion named by `direction` on one category.
bool convert(TDm &dm, const QString &direction, int cID, QString *msg)
{
    // The conversions take a list of categories; each test converts just one.
    const TIntegerArray ids{cID};
    if (direction == u"baby>base")
        return DoAccess::ConvertToBaseData(dm, TableKind::Taobao4, ids, msg);
    if (direction == u"pp>base")
        return DoAccess::ConvertToBaseData(dm, TableKind::Paipai, ids, msg);
    if (direction == u"base>baby")
        return DoAccess::ConvertFromBaseData(dm, TableKind::Taobao4, ids, msg);
    if (direction == u"base>pp")
        return DoAccess::ConvertFromBaseData(dm, TableKind::Paipai, ids, msg);
    if (direction == u"new>old")
        return DoAccess::ConvertNewToOld(dm, ids, msg);
    if (direction == u"old>new")
        return DoAccess::ConvertOldToNew(dm, ids, msg);
    // Any other direction aborts the whole run, so a misspelled data row cannot pass silently.
    qFatal("unknown direction");
}

// Picks the table the rows come from by the direction's first word: "baby>base" and "old>new" read
// BabyData, "pp>base" reads PPData, "new>old" reads BabyNewData and every "base>..." reads
// BaseData.
QString sourceOf(const QString &d) { return d.startsWith(u"baby") || d.startsWith(u"old") ? QStringLiteral("BabyData") : d.startsWith(u"pp") ? QStringLiteral("PPData") : d.startsWith(u"new") ? QStringLiteral("BabyNewData") : QStringLiteral("BaseData"); }
// Picks the table the conversion writes by the direction's last word; "new>old", "base>baby" and
// anything else unmatched fall through to BabyData.
QString targetOf(const QString &d)
{
    if (d.endsWith(u"base"))
        return QStringLiteral("BaseData");
    if (d.endsWith(u"pp"))
        return QStringLiteral("PPData");
    if (d.endsWith(u"new"))
        return QStringLiteral("BabyNewData");
    return QStringLiteral("BabyData");
}

// Every table counted in the database, to compare before and after.
QString snapshot(TDm &dm)
{
    QString s;
    for (const char *t : {"Category", "BaseData", "BabyData", "BabyNewData", "PPData", "YAData"}) {
        // ORDER BY 1 sorts by the first column, so two snapshots of the same data list the rows in
        // the same order and compare equal as strings.
        TDm::Cursor q = dm.Select(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t));
        while (q.Next()) {
            QStringList cells;
            // Reads at most 60 cells per row and stops at the first invalid value, which is taken
            // as being past the row's last column.
            for (int i = 0; i < 60; ++i) {
                const QVariant v = q.Value(i);
                if (!v.isValid())
                    break;
                // Marks NULL apart from an empty string, so a cell that goes from NULL to '' still
                // changes the snapshot.
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            // The table-name prefix keeps rows of different tables from being mistaken for each
            // other.
            s += QString::fromUtf8(t) + u':' + cells.join(u'|') + u'\n';
        }
    }
    return s;
}

// A null QVariant that still carries the QString type; valueCodes checks isNull before the type,
// so this value always selects the NULL branch rather than the string comparison.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

} // namespace

// Each test slot opens its own database through TestHome, so no slot sees rows left by another
// slot or by an earlier data row.
class TstConvert : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One source value, one converted value: the value-code table both ways,
    // with NULL and unexpected codes taking the expressions' last branch.
    void valueCodes_data()
    {
        // The direction names the conversion, source holds the values of the single source row,
        // column is the target column read back and expected is the value it must hold.
        QTest::addColumn<QString>("direction");
        QTest::addColumn<Values>("source");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("expected");
        // Takes the source map by value so each braced list builds a fresh row; the category key
        // is added later in valueCodes.
        auto row = [](const char *name, const char *dir, Values src, const char *col, QVariant exp) {
            QTest::newRow(name) << QString::fromUtf8(dir) << src << QString::fromUtf8(col) << exp;
        };
        const QVariant N = kNull;
        // 4.x -> generic
        row("baby>base 新旧 0", "baby>base", {{"新旧程度", 0}}, "新旧程度", "全新");
        row("baby>base 新旧 1", "baby>base", {{"新旧程度", 1}}, "新旧程度", "二手");
        row("baby>base 新旧 2", "baby>base", {{"新旧程度", 2}}, "新旧程度", "闲置");
        row("baby>base 新旧 9", "baby>base", {{"新旧程度", 9}}, "新旧程度", "闲置");
        row("baby>base 新旧 null", "baby>base", {{"新旧程度", N}}, "新旧程度", "闲置");
        row("baby>base 出售 b", "baby>base", {{"出售方式", "b"}}, "出售方式", "一口价");
        row("baby>base 出售 B", "baby>base", {{"出售方式", "B"}}, "出售方式", "一口价");
        row("baby>base 出售 a", "baby>base", {{"出售方式", "a"}}, "出售方式", "拍卖");
        row("baby>base 出售 null", "baby>base", {{"出售方式", N}}, "出售方式", "拍卖");
        // For 4.x rows the freight code alone is not enough: code 2 gives 卖家 whatever the template
        // ID, while code 1 or NULL gives 买家 with template ID 0 and 模板 with any other ID or NULL.
        row("baby>base 运费 2", "baby>base", {{"运费承担", 2}, {"邮费模版ID", 5}}, "运费承担", "卖家");
        row("baby>base 运费 1/0", "baby>base", {{"运费承担", 1}, {"邮费模版ID", 0}}, "运费承担", "买家");
        row("baby>base 运费 1/7", "baby>base", {{"运费承担", 1}, {"邮费模版ID", 7}}, "运费承担", "模板");
        row("baby>base 运费 null/null", "baby>base", {{"运费承担", N}, {"邮费模版ID", N}}, "运费承担", "模板");
        row("baby>base 运费 null/0", "baby>base", {{"运费承担", N}, {"邮费模版ID", 0}}, "运费承担", "买家");
        row("baby>base 仓库 0", "baby>base", {{"放入仓库", 0}}, "上架选项", "立即");
        row("baby>base 仓库 -2", "baby>base", {{"放入仓库", -2}}, "上架选项", "仓库");
        row("baby>base 仓库 -1010", "baby>base", {{"放入仓库", -1010}}, "上架选项", "定时");
        row("baby>base 仓库 7", "baby>base", {{"放入仓库", 7}}, "上架选项", "定时");
        row("baby>base 仓库 null", "baby>base", {{"放入仓库", N}}, "上架选项", "定时");
        // A money value is expected rounded to two places: 12.345 comes back as 12.35.
        row("baby>base 价格", "baby>base", {{"宝贝价格", 12.345}}, "商品价格", 12.35);
        row("baby>base 城市", "baby>base", {{"城市", "杭州"}}, "市", "杭州");
        row("baby>base 橱窗", "baby>base", {{"橱窗推荐", 1}}, "橱窗", 1);
        row("baby>base 选择", "baby>base", {{"选择", -1}}, "选择", -1);
        // Paipai -> generic
        row("pp>base 新旧 1", "pp>base", {{"新旧程度", "1"}}, "新旧程度", "全新");
        row("pp>base 新旧 2", "pp>base", {{"新旧程度", "2"}}, "新旧程度", "二手");
        row("pp>base 新旧 x", "pp>base", {{"新旧程度", "x"}}, "新旧程度", "二手");
        row("pp>base 新旧 null", "pp>base", {{"新旧程度", N}}, "新旧程度", "二手");
        row("pp>base 出售 b", "pp>base", {{"出售方式", "b"}}, "出售方式", "一口价");
        row("pp>base 出售 a", "pp>base", {{"出售方式", "a"}}, "出售方式", "拍卖");
        row("pp>base 运费 1", "pp>base", {{"运费承担", "1"}}, "运费承担", "卖家");
        row("pp>base 运费 2", "pp>base", {{"运费承担", "2"}}, "运费承担", "买家");
        row("pp>base 运费 3", "pp>base", {{"运费承担", "3"}}, "运费承担", "模板");
        row("pp>base 运费 null", "pp>base", {{"运费承担", N}}, "运费承担", "模板");
        row("pp>base 上架 1", "pp>base", {{"上架选项", "1"}}, "上架选项", "立即");
        row("pp>base 上架 2", "pp>base", {{"上架选项", "2"}}, "上架选项", "仓库");
        row("pp>base 上架 3", "pp>base", {{"上架选项", "3"}}, "上架选项", "定时");
        row("pp>base 上架 null", "pp>base", {{"上架选项", N}}, "上架选项", "定时");
        row("pp>base 平邮 text", "pp>base", {{"平邮", "8.5"}}, "平邮", 8.5);
        // Paipai keeps numbers as text; text that does not read as a number becomes NULL in the
        // generic table, and 付款方式 "2.6" is expected rounded to 3.
        row("pp>base 平邮 not a number", "pp>base", {{"平邮", "包邮"}}, "平邮", N);
        row("pp>base 有效期 not a number", "pp>base", {{"有效期", "7天"}}, "有效期", N);
        row("pp>base 有效期 text", "pp>base", {{"有效期", "14"}}, "有效期", 14);
        row("pp>base 付款方式 fraction", "pp>base", {{"付款方式", "2.6"}}, "付款方式", 3);
        row("pp>base 价格 text", "pp>base", {{"价格", "abc"}}, "商品价格", N);
        row("pp>base 图片", "pp>base", {{"图片", "p1"}}, "图片1", "p1");
        row("pp>base 有发票", "pp>base", {{"有发票", "1"}}, "发票", 1);
        // generic -> 4.x
        row("base>baby 新旧 全新", "base>baby", {{"新旧程度", "全新"}}, "新旧程度", 0);
        row("base>baby 新旧 二手", "base>baby", {{"新旧程度", "二手"}}, "新旧程度", 1);
        row("base>baby 新旧 闲置", "base>baby", {{"新旧程度", "闲置"}}, "新旧程度", 2);
        row("base>baby 新旧 null", "base>baby", {{"新旧程度", N}}, "新旧程度", 2);
        row("base>baby 出售 一口价", "base>baby", {{"出售方式", "一口价"}}, "出售方式", "b");
        row("base>baby 出售 拍卖", "base>baby", {{"出售方式", "拍卖"}}, "出售方式", "a");
        row("base>baby 出售 null", "base>baby", {{"出售方式", N}}, "出售方式", "a");
        row("base>baby 运费 卖家", "base>baby", {{"运费承担", "卖家"}}, "运费承担", 2);
        row("base>baby 运费 买家", "base>baby", {{"运费承担", "买家"}}, "运费承担", 1);
        row("base>baby 运费 模板", "base>baby", {{"运费承担", "模板"}}, "运费承担", 1);
        row("base>baby 运费 null", "base>baby", {{"运费承担", N}}, "运费承担", 1);
        // The reverse direction sets the template ID from the freight text: 模板 gives 1, while 买家
        // or NULL give 0.
        row("base>baby 模版ID 模板", "base>baby", {{"运费承担", "模板"}}, "邮费模版ID", 1);
        row("base>baby 模版ID 买家", "base>baby", {{"运费承担", "买家"}}, "邮费模版ID", 0);
        row("base>baby 模版ID null", "base>baby", {{"运费承担", N}}, "邮费模版ID", 0);
        row("base>baby 仓库 立即", "base>baby", {{"上架选项", "立即"}}, "放入仓库", 0);
        row("base>baby 仓库 仓库", "base>baby", {{"上架选项", "仓库"}}, "放入仓库", -2);
        row("base>baby 仓库 定时", "base>baby", {{"上架选项", "定时"}}, "放入仓库", -1010);
        row("base>baby 仓库 null", "base>baby", {{"上架选项", N}}, "放入仓库", -1010);
        row("base>baby 城市", "base>baby", {{"市", "杭州"}}, "城市", "杭州");
        row("base>baby 橱窗", "base>baby", {{"橱窗", 1}}, "橱窗推荐", 1);
        // generic -> Paipai
        row("base>pp id", "base>pp", {{"商品名称", "n"}}, "id", -1);
        row("base>pp 新旧 全新", "base>pp", {{"新旧程度", "全新"}}, "新旧程度", "1");
        row("base>pp 新旧 二手", "base>pp", {{"新旧程度", "二手"}}, "新旧程度", "2");
        row("base>pp 新旧 闲置", "base>pp", {{"新旧程度", "闲置"}}, "新旧程度", "2");
        row("base>pp 新旧 null", "base>pp", {{"新旧程度", N}}, "新旧程度", "2");
        row("base>pp 出售 一口价", "base>pp", {{"出售方式", "一口价"}}, "出售方式", "b");
        row("base>pp 出售 拍卖", "base>pp", {{"出售方式", "拍卖"}}, "出售方式", "a");
        row("base>pp 运费 卖家", "base>pp", {{"运费承担", "卖家"}}, "运费承担", "1");
        row("base>pp 运费 买家", "base>pp", {{"运费承担", "买家"}}, "运费承担", "2");
        row("base>pp 运费 模板", "base>pp", {{"运费承担", "模板"}}, "运费承担", "3");
        row("base>pp 运费 null", "base>pp", {{"运费承担", N}}, "运费承担", "3");
        row("base>pp 上架 立即", "base>pp", {{"上架选项", "立即"}}, "上架选项", "1");
        row("base>pp 上架 仓库", "base>pp", {{"上架选项", "仓库"}}, "上架选项", "2");
        row("base>pp 上架 定时", "base>pp", {{"上架选项", "定时"}}, "上架选项", "3");
        row("base>pp 上架 null", "base>pp", {{"上架选项", N}}, "上架选项", "3");
        // Going into Paipai's text columns, a whole amount is written without decimals, so 12.0
        // becomes "12", while 12.5 keeps its fraction.
        row("base>pp 平邮 whole", "base>pp", {{"平邮", 12.0}}, "平邮", "12");
        row("base>pp 平邮 fraction", "base>pp", {{"平邮", 12.5}}, "平邮", "12.5");
        row("base>pp 平邮 null", "base>pp", {{"平邮", N}}, "平邮", N);
        row("base>pp 有效期", "base>pp", {{"有效期", 7}}, "有效期", "7");
        row("base>pp 图片", "base>pp", {{"图片1", "p1"}}, "图片", "p1");
        row("base>pp 发票", "base>pp", {{"发票", 1}}, "有发票", "1");
        // 5.x -> 4.x
        row("new>old 新旧 1", "new>old", {{"新旧程度", 1}}, "新旧程度", 0);
        row("new>old 新旧 2", "new>old", {{"新旧程度", 2}}, "新旧程度", 2);
        row("new>old 新旧 3", "new>old", {{"新旧程度", 3}}, "新旧程度", 1);
        row("new>old 新旧 null", "new>old", {{"新旧程度", N}}, "新旧程度", 1);
        row("new>old 出售 1", "new>old", {{"出售方式", 1}}, "出售方式", "b");
        row("new>old 出售 2", "new>old", {{"出售方式", 2}}, "出售方式", "a");
        row("new>old 出售 null", "new>old", {{"出售方式", N}}, "出售方式", "a");
        row("new>old 运费 1", "new>old", {{"运费承担", 1}}, "运费承担", 2);
        row("new>old 运费 2", "new>old", {{"运费承担", 2}}, "运费承担", 1);
        row("new>old 运费 null", "new>old", {{"运费承担", N}}, "运费承担", 1);
        row("new>old 仓库 1", "new>old", {{"放入仓库", 1}}, "放入仓库", 0);
        row("new>old 仓库 2", "new>old", {{"放入仓库", 2}}, "放入仓库", -2);
        // Any 5.x warehouse code other than 2, including 9 and NULL, gives 0 in 4.x.
        row("new>old 仓库 9", "new>old", {{"放入仓库", 9}}, "放入仓库", 0);
        row("new>old 仓库 null", "new>old", {{"放入仓库", N}}, "放入仓库", 0);
        row("new>old 模版ID carried", "new>old", {{"邮费模版ID", 44}}, "邮费模版ID", 44);
        row("new>old 宝贝类目", "new>old", {{"宝贝类目", 50012}}, "宝贝类目", 50012);
        // 4.x -> 5.x
        row("old>new 新旧 0", "old>new", {{"新旧程度", 0}}, "新旧程度", 1);
        row("old>new 新旧 1", "old>new", {{"新旧程度", 1}}, "新旧程度", 3);
        row("old>new 新旧 2", "old>new", {{"新旧程度", 2}}, "新旧程度", 2);
        row("old>new 新旧 null", "old>new", {{"新旧程度", N}}, "新旧程度", 3);
        row("old>new 出售 b", "old>new", {{"出售方式", "b"}}, "出售方式", 1);
        row("old>new 出售 a", "old>new", {{"出售方式", "a"}}, "出售方式", 2);
        row("old>new 出售 null", "old>new", {{"出售方式", N}}, "出售方式", 2);
        row("old>new 运费 1", "old>new", {{"运费承担", 1}}, "运费承担", 2);
        row("old>new 运费 2", "old>new", {{"运费承担", 2}}, "运费承担", 1);
        row("old>new 运费 null", "old>new", {{"运费承担", N}}, "运费承担", 1);
        row("old>new 仓库 0", "old>new", {{"放入仓库", 0}}, "放入仓库", 1);
        row("old>new 仓库 -2", "old>new", {{"放入仓库", -2}}, "放入仓库", 2);
        row("old>new 仓库 -1010", "old>new", {{"放入仓库", -1010}}, "放入仓库", 1);
        row("old>new 仓库 null", "old>new", {{"放入仓库", N}}, "放入仓库", 1);
    }

    void valueCodes()
    {
        QFETCH(QString, direction);
        QFETCH(Values, source);
        QFETCH(QString, column);
        QFETCH(QVariant, expected);
        TestHome home;
        auto dm = home.OpenDb();
        const int cat = DoAccess::InsertCategory(*dm, QStringLiteral("c"), {}, 0, true);
        // Tags the row with the new category so that the conversion, which works per category,
        // picks it up.
        source.insert(QStringLiteral("cID"), cat);
        try {
            insertRow(*dm, sourceOf(direction), source);
        } catch (const DbError &e) {
            // Only the embedded engine lets text into a number column.
            if (OnPostgres())
                QSKIP(qPrintable(QStringLiteral("the server keeps number columns numeric: %1").arg(e.message())));
            // Any error on the embedded engine, and any error that is not skipped on the server,
            // still fails the test.
            throw;
        }
        QString msg;
        QVERIFY2(convert(*dm, direction, cat, &msg), qPrintable(msg));
        const QString target = targetOf(direction);
        // Exactly one row must arrive, so a conversion that duplicated or dropped the row fails
        // here before the value is read.
        QCOMPARE(count(*dm, target, cat), 1);
        const QVariant got = valueOf(*dm, target, column, QStringLiteral("\"cID\"=?"), {cat});
        // The branch follows the expected value: NULL must stay NULL, a string must come back as
        // text with the same characters, and a number must come back non-null, not as text, and
        // equal when both are read as doubles, so 14 matches 14.0.
        if (expected.isNull()) {
            QVERIFY2(got.isNull(), qPrintable(got.toString()));
        } else if (expected.typeId() == QMetaType::QString) {
            QCOMPARE(got.typeId(), QMetaType::QString);
            QCOMPARE(got.toString(), expected.toString());
        } else {
            QVERIFY2(!got.isNull() && got.typeId() != QMetaType::QString,
                     qPrintable(got.toString()));
            QCOMPARE(got.toDouble(), expected.toDouble());
        }
    }

    // Values that survive a trip out of a format into the generic table and
    // back, as the export relies on.
    void roundTrips()
    {
        TestHome home;
        auto dm = home.OpenDb();
        QString msg;
        const int a = DoAccess::InsertCategory(*dm, QStringLiteral("a"), {}, 0, true);
        insertRow(*dm, QStringLiteral("PPData"),
                  {{"cID", a}, {"新旧程度", "1"}, {"运费承担", "3"}, {"上架选项", "2"}});
        QVERIFY(DoAccess::ConvertToBaseData(*dm, TableKind::Paipai, {a}, &msg));
        // Emptying PPData makes sure the values read afterwards come from the generic copies and
        // not from the original row.
        dm->Run(QStringLiteral("DELETE FROM PPData"));
        QVERIFY(DoAccess::ConvertFromBaseData(*dm, TableKind::Paipai, {a}, &msg));
        // The codes "1", "3" and "2" pass through 全新, 模板 and 仓库 in the generic table and come back
        // as the same codes.
        QCOMPARE(valueOf(*dm, "PPData", "新旧程度", "\"cID\"=?", {a}).toString(), QStringLiteral("1"));
        QCOMPARE(valueOf(*dm, "PPData", "运费承担", "\"cID\"=?", {a}).toString(), QStringLiteral("3"));
        QCOMPARE(valueOf(*dm, "PPData", "上架选项", "\"cID\"=?", {a}).toString(), QStringLiteral("2"));

        const int b = DoAccess::InsertCategory(*dm, QStringLiteral("b"), {}, 0, true);
        // The 5.x code 3 becomes 4.x 1 on the way out and must be 3 again after the way back.
        insertRow(*dm, QStringLiteral("BabyNewData"), {{"cID", b}, {"新旧程度", 3}});
        QVERIFY(DoAccess::ConvertNewToOld(*dm, {b}, &msg));
        QCOMPARE(valueOf(*dm, "BabyData", "新旧程度", "\"cID\"=?", {b}).toInt(), 1);
        // ConvertOldToNew reads the BabyData rows of category b, which now hold only the converted
        // row.
        QVERIFY(DoAccess::ConvertOldToNew(*dm, {b}, &msg));
        QCOMPARE(valueOf(*dm, "BabyNewData", "新旧程度", "\"cID\"=?", {b}).toInt(), 3);
    }

    // The picture field is a list of entries, each ending in ';' with fields split by ':'; the
    // rows expect the second field rewritten, 5.x 1 and 2 to 4.x 0 and 1 and 4.x 0 and 1 to 5.x 1
    // and 2, while an unknown code 7 and the entry with the two-digit third field 12 stay exactly
    // as they are.
    void pictureRewrites_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("5.x kinds to 4.x") << "new>old" << "x:1:0:|;y:2:0:|;" << "x:0:0:|;y:1:0:|;";
        QTest::newRow("5.x single") << "new>old" << "a:1:0:|;" << "a:0:0:|;";
        QTest::newRow("4.x kinds to 5.x") << "old>new" << "a:0:0:|;b:1:3:|;" << "a:1:0:|;b:2:3:|;";
        QTest::newRow("unknown kind kept") << "old>new" << "a:7:0:|;" << "a:7:0:|;";
        QTest::newRow("two-digit position kept") << "old>new" << "a:0:12:|;" << "a:0:12:|;";
        QTest::newRow("empty") << "old>new" << "" << "";
        // Fields after the third, such as "extra", pass through untouched: "n:2:4:extra;" becomes
        // "n:1:4:extra;".
        QTest::newRow("tail after colons kept") << "new>old" << "n:2:4:extra;" << "n:1:4:extra;";
    }

    void pictureRewrites()
    {
        QFETCH(QString, direction);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        TestHome home;
        auto dm = home.OpenDb();
        const int c = DoAccess::InsertCategory(*dm, QStringLiteral("c"), {}, 0, true);
        // The source row only needs a category and the picture field.
        insertRow(*dm, sourceOf(direction), {{"cID", c}, {"新图片", value}});
        QString msg;
        QVERIFY2(convert(*dm, direction, c, &msg), qPrintable(msg));
        QCOMPARE(valueOf(*dm, targetOf(direction), "新图片", "\"cID\"=?", {c}).toString(), expected);
        // After old>new, BabyData is emptied so the backward conversion is the only source of its
        // row.
        if (direction == u"old>new") { // and back again
            dm->Run(QStringLiteral("DELETE FROM BabyData"));
            QVERIFY(DoAccess::ConvertNewToOld(*dm, {c}, &msg));
            // Entries the forward step kept as they were also come back unchanged, so those rows
            // expect the same text both ways; every other value must reappear exactly as it
            // started.
            QCOMPARE(valueOf(*dm, "BabyData", "新图片", "\"cID\"=?", {c}).toString(), value.contains(u":7:") || value.contains(u":12:") ? expected : value);
            // ConvertNewToOld leaves no BabyNewData rows behind for the category it converted.
            QCOMPARE(count(*dm, "BabyNewData", c), 0);
        }
    }

    // Only the rows a conversion copied are rewritten.
    void pictureRewriteSparesOlderRows()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int c = DoAccess::InsertCategory(*dm, QStringLiteral("c"), {}, 0, true);
        const qint64 old = insertRow(*dm, "BabyData", {{"cID", c}, {"新图片", "o:1:0:|;"}});
        insertRow(*dm, "BabyNewData", {{"cID", c}, {"新图片", "n:1:0:|;"}});
        QString msg;
        QVERIFY(DoAccess::ConvertNewToOld(*dm, {c}, &msg));
        // The row that was already in BabyData keeps its kind 1, because only the copied row is
        // rewritten.
        QCOMPARE(valueOf(*dm, "BabyData", "新图片", "\"ID\"=?", {old}).toString(), QStringLiteral("o:1:0:|;"));
        // The copy gets a key above the older row's, so "ID">? finds it; its kind 1 became 0.
        QCOMPARE(valueOf(*dm, "BabyData", "新图片", "\"ID\">?", {old}).toString(), QStringLiteral("n:0:0:|;"));
    }

    void picturesFromGenericRow_data()
    {
        // Generic rows hold up to five picture slots; conversion builds one 新图片 entry per filled
        // slot with kind 0 and the slot number less one as the third field, so an empty 图片2 is
        // skipped and 图片3 still gets 2.
        QTest::addColumn<Values>("pictures");
        QTest::addColumn<QString>("expected");
        // With no pictures the field must still be a non-null empty string, which the isNull check
        // below enforces.
        QTest::newRow("none") << Values{} << "";
        QTest::newRow("gap keeps slots") << Values{{"图片1", "x"}, {"图片2", ""}, {"图片3", "y"}}
                                         << "x:0:0:|;y:0:2:|;";
        QTest::newRow("all five") << Values{{"图片1", "a"}, {"图片2", "b"}, {"图片3", "c"}, {"图片4", "d"}, {"图片5", "e"}}
                                  << "a:0:0:|;b:0:1:|;c:0:2:|;d:0:3:|;e:0:4:|;";
    }

    void picturesFromGenericRow()
    {
        QFETCH(Values, pictures);
        QFETCH(QString, expected);
        TestHome home;
        auto dm = home.OpenDb();
        const int c = DoAccess::InsertCategory(*dm, QStringLiteral("c"), {}, 0, true);
        pictures.insert(QStringLiteral("cID"), c);
        insertRow(*dm, "BaseData", pictures);
        QString msg;
        QVERIFY(DoAccess::ConvertFromBaseData(*dm, TableKind::Taobao5, {c}, &msg)); // kind 2 goes to BabyData
        const QVariant v = valueOf(*dm, "BabyData", "新图片", "\"cID\"=?", {c});
        QVERIFY(!v.isNull());
        QCOMPARE(v.toString(), expected);
        // The separate picture columns are left NULL in the converted row.
        QVERIFY(valueOf(*dm, "BabyData", "图片1", "\"cID\"=?", {c}).isNull());
    }

    // Every source row gets the bID of its own copy, also when its key
    // equals the TmpID of master copies of another table or category.
    void linkWithCoincidingKeys()
    {
        TestHome home;
        auto dm = home.OpenDb();
        QString msg;
        const int pp = DoAccess::InsertCategory(*dm, QStringLiteral("pp"), {}, 0, true);
        const int tb = DoAccess::InsertCategory(*dm, QStringLiteral("tb"), {}, 0, true);
        const int tb2 = DoAccess::InsertCategory(*dm, QStringLiteral("tb2"), {}, 0, true);
        // PPData key 1 and 2, BabyData keys 1 and 2: the keys coincide.
        insertRow(*dm, "PPData", {{"cID", pp}, {"商品名称", "p1"}});
        insertRow(*dm, "PPData", {{"cID", pp}, {"商品名称", "p2"}});
        insertRow(*dm, "BabyData", {{"cID", tb}, {"宝贝名称", "t1"}});
        insertRow(*dm, "BabyData", {{"cID", tb}, {"宝贝名称", "t2"}});
        insertRow(*dm, "BabyData", {{"cID", tb2}, {"宝贝名称", "u1"}});
        QVERIFY(DoAccess::ConvertToBaseData(*dm, TableKind::Paipai, {pp}, &msg));
        QVERIFY(DoAccess::ConvertToBaseData(*dm, TableKind::Taobao4, {tb}, &msg));
        QVERIFY(DoAccess::ConvertToBaseData(*dm, TableKind::Taobao4, {tb2}, &msg));
        // Rebuilding one category again must relink only its rows.
        QVERIFY(DoAccess::ConvertToBaseData(*dm, TableKind::Taobao4, {tb}, &msg));
        // Two Paipai copies, two of tb and one of tb2 make 5, so converting tb a second time
        // replaced its two copies instead of adding two more.
        QCOMPARE(dm->Scalar("SELECT COUNT(*) FROM BaseData").toInt(), 5);
        // Per source row: its own name, its copy's name, both categories.
        const auto links = [&](const QString &table, const QString &nameCol) {
            QList<QStringList> rows;
            // The LEFT JOIN keeps a source row whose bID matches no copy; its copy name then reads
            // as an empty string and the checks below fail.
            TDm::Cursor q = dm->Select(QStringLiteral("SELECT s.\"%2\", b.商品名称, s.\"cID\", b.\"cID\" FROM %1 s "
                                                      "LEFT JOIN BaseData b ON b.\"bID\"=s.\"bID\"").arg(table, nameCol));
            while (q.Next())
                rows << QStringList{q.Value(0).toString(), q.Value(1).toString(), q.Value(2).toString(),
                                    q.Value(3).toString()};
            return rows;
        };
        // Every name is unique, so equal names mean each row points at its own copy, and equal
        // categories mean that copy sits in the row's own category.
        const QList<QStringList> all = links("PPData", "商品名称") + links("BabyData", "宝贝名称");
        QCOMPARE(all.size(), 5);
        for (const QStringList &r : all) {
            QCOMPARE(r.at(1), r.at(0));
            QCOMPARE(r.at(3), r.at(2));
        }
    }

    void fromBaseCarriesBid()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int c = DoAccess::InsertCategory(*dm, QStringLiteral("c"), {}, 0, true);
        // 选择 -1 shows that a plain column is copied as it is.
        const qint64 bid = insertRow(*dm, "BaseData", {{"cID", c}, {"商品名称", "n"}, {"选择", -1}});
        QString msg;
        QVERIFY(DoAccess::ConvertFromBaseData(*dm, TableKind::Paipai, {c}, &msg));
        // The Paipai row keeps, in bID, the key of the generic row it came from.
        QCOMPARE(valueOf(*dm, "PPData", "bID", "\"cID\"=?", {c}).toLongLong(), bid);
        QCOMPARE(valueOf(*dm, "PPData", "选择", "\"cID\"=?", {c}).toInt(), -1);
        // Kinds without a format table do nothing and succeed.
        QVERIFY(DoAccess::ConvertFromBaseData(*dm, TableKind::Generic, {c}, &msg));
        QVERIFY(DoAccess::ConvertFromBaseData(*dm, TableKind::Youa, {c}, &msg));
        // Neither call writes a row, and the generic row stays the only one.
        QCOMPARE(dm->Scalar("SELECT COUNT(*) FROM YAData").toInt(), 0);
        QCOMPARE(dm->Scalar("SELECT COUNT(*) FROM BaseData").toInt(), 1);
    }

    void clearBabyNewData()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // Rows are inserted without creating categories; only cID matters to the clean-up.
        insertRow(*dm, "BabyNewData", {{"cID", 1}});
        insertRow(*dm, "BabyNewData", {{"cID", 2}});
        insertRow(*dm, "BabyNewData", {{"cID", 3}});
        // Only the rows of the categories named: the others may belong to a
        // run in another program.
        QVERIFY(DoAccess::ClearBabyNewData(*dm, {1, 3}));
        // Categories 1 and 3 are gone and only 2 is left.
        QCOMPARE(dm->Column("SELECT \"cID\" FROM BabyNewData"), QVariantList{2});
    }

    // The export's transit table is this connection's own: filled with the
    // 5.x form of the listed categories' 4.x rows, unseen by another
    // connection, and gone after the clean-up (a second clean-up is
    // harmless).
    void exportTransitIsDroppedAfterUse()
    {
        TestHome home;
        auto dm = home.OpenDb();
        // A second connection to the same database, used to show that the transit table is not
        // visible outside dm.
        auto other = home.OpenDb();
        const int c = DoAccess::InsertCategory(*dm, QStringLiteral("c"), {}, 0, true);
        insertRow(*dm, "BabyData", {{"cID", c}, {"宝贝名称", "a"}, {"新图片", "p:0:0:|;"}});
        // A row of another category, which must not enter the transit table.
        insertRow(*dm, "BabyData", {{"cID", c + 1}, {"宝贝名称", "elsewhere"}});
        QString msg;
        // The second round shows the table can be filled again after a clean-up.
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(DoAccess::FillExportTransit(*dm, {c}, &msg), qPrintable(msg));
            QCOMPARE(dm->Column(QStringLiteral("SELECT 宝贝名称 FROM %1").arg(DoAccess::kExportTransitTable)),
                     QVariantList{QStringLiteral("a")});
            QString otherError;
            // Exec returns false when the statement fails; here the other connection must fail to
            // find the table.
            QVERIFY(!other->Exec(QStringLiteral("SELECT 1 FROM %1").arg(DoAccess::kExportTransitTable), {},
                                 &otherError));
            for (int clear = 0; clear < 2; ++clear)
                QVERIFY2(DoAccess::ClearExportTransit(*dm, &msg), qPrintable(msg));
            QString error;
            // After the clean-up even the owning connection can no longer query the table, and the
            // error text is set.
            QVERIFY(!dm->Exec(QStringLiteral("SELECT 1 FROM %1").arg(DoAccess::kExportTransitTable), {}, &error));
            QVERIFY(!error.isEmpty());
        }
    }

    // A statement that fails inside a conversion leaves every table as it
    // was before: the master copies are not lost.
    void failureLeavesDatabaseUnchanged_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("trigger");
        // Each trigger raises 'boom' at one step of a conversion; this one fires when the BabyData
        // row named boom is copied, since its name lands in 商品名称.
        QTest::newRow("rebuild of master copies: copy fails")
            << "baby>base"
            << "CREATE TRIGGER t BEFORE INSERT ON BaseData WHEN NEW.商品名称='boom' BEGIN SELECT RAISE(ABORT,'boom'); END";
        // Fires on any update of bID in PPData, that is, on the linking step after the copy.
        QTest::newRow("rebuild of master copies: link fails")
            << "pp>base"
            << "CREATE TRIGGER t BEFORE UPDATE OF \"bID\" ON PPData BEGIN SELECT RAISE(ABORT,'boom'); END";
        // Fires when the copied row's picture field is rewritten, after the copy itself went
        // through.
        QTest::newRow("5.x to 4.x: picture rewrite fails")
            << "new>old"
            << "CREATE TRIGGER t BEFORE UPDATE OF 新图片 ON BabyData BEGIN SELECT RAISE(ABORT,'boom'); END";
        QTest::newRow("4.x to 5.x: copy fails")
            << "old>new"
            << "CREATE TRIGGER t BEFORE INSERT ON BabyNewData BEGIN SELECT RAISE(ABORT,'boom'); END";
        QTest::newRow("generic to Paipai: copy fails")
            << "base>pp"
            << "CREATE TRIGGER t BEFORE INSERT ON PPData BEGIN SELECT RAISE(ABORT,'boom'); END";
    }

    void failureLeavesDatabaseUnchanged()
    {
        QFETCH(QString, direction);
        QFETCH(QString, trigger);
        TestHome home;
        auto dm = home.OpenDb();
        const int c = DoAccess::InsertCategory(*dm, QStringLiteral("c"), {}, 0, true);
        // Two generic rows exist beforehand, so a rebuild that deleted them and then failed would
        // show in the snapshot.
        insertRow(*dm, "BaseData", {{"cID", c}, {"商品名称", "master"}});
        insertRow(*dm, "BaseData", {{"cID", c}, {"商品名称", "master2"}});
        // The name reaches the first trigger; the picture fields give the rewrite steps something
        // to change.
        insertRow(*dm, "BabyData", {{"cID", c}, {"宝贝名称", "boom"}, {"新图片", "a:0:0:|;"}});
        insertRow(*dm, "BabyNewData", {{"cID", c}, {"宝贝名称", "n"}, {"新图片", "a:1:0:|;"}});
        insertRow(*dm, "PPData", {{"cID", c}, {"商品名称", "p"}});
        AddFailingTrigger(*dm, trigger);
        // The snapshot is taken after the trigger is in place, so only the effect of the
        // conversion is compared.
        const QString before = snapshot(*dm);
        QString msg;
        QVERIFY(!convert(*dm, direction, c, &msg));
        // The trigger's message has to reach msg, showing the failure is reported and not
        // swallowed.
        QVERIFY(msg.contains(QStringLiteral("boom")));
        QCOMPARE(snapshot(*dm), before);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstConvert)
#include "tst_convert.moc"
