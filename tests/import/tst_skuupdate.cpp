// An import that updates a category's items by 商家编码: the outcomes
// (new, changed, unchanged, missing, removed) in every layout, every view
// and the export showing the new values, the dry run that changes nothing,
// and the refusals of a 商家编码 given twice.
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/messages.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "import/importrun.h"
#include "importtestutil.h"
#include "testhome.h"

namespace {

QString readPackage(const QString &path)
{
    const QByteArray b = ReadAll(path);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData() + 2), (b.size() - 2) / 2);
}

// Rewrites a package's text (the generator writes UTF-16 with a BOM).
void editPackage(const QString &path, const QList<QPair<QString, QString>> &replacements)
{
    QString text = readPackage(path);
    for (const auto &r : replacements) {
        QVERIFY2(text.contains(r.first), qPrintable(r.first));
        text.replace(r.first, r.second);
    }
    QVERIFY(WriteAll(path, importtest::Utf16Package(text)));
}

// Every row of the tables an import touches, and the files of the stores:
// what a dry run or a refused run must leave exactly as it was.
QStringList snapshot(TDm &dm, const TestHome &home)
{
    QStringList out;
    for (const char *t : {"Category", "BaseData", "BabyData", "BabyNewData", "PPData", "StoreFile"}) {
        QStringList rows;
        for (const QVariantHash &row : importtest::Rows(dm, QLatin1String(t), QStringLiteral("1"))) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << it.key() + u'=' + it.value().toString();
            cells.sort();
            rows << cells.join(u'|');
        }
        rows.sort();
        out << QLatin1String(t) + u':' + rows.join(u'\n');
    }
    out << QStringLiteral("live runs: ") + dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM Run")).toString();
    for (const QString &store : {QStringLiteral("images"), QStringLiteral("desc")})
        for (auto [name, bytes] : FilesUnder(home.Path(store)).asKeyValueRange())
            out << store + u'/' + name + u' ' + QString::number(qHash(bytes));
    return out;
}

struct Layout {
    QString generator; // mkpackage layout
    TableKind kind;    // what the import is asked for
    QString table;     // the item table of the layout
    QString price;     // its price column
    QString other;     // the table of the other layout
    QString otherPrice;
};

Layout layoutOf(const QString &generator)
{
    if (generator.startsWith(u"pp"))
        return {generator, TableKind::Paipai, QStringLiteral("PPData"), QStringLiteral("价格"),
                QStringLiteral("BabyData"), QStringLiteral("宝贝价格")};
    return {generator, TableKind::Taobao4, QStringLiteral("BabyData"), QStringLiteral("宝贝价格"),
            QStringLiteral("PPData"), QStringLiteral("价格")};
}

class Fixture {
public:
    // A category of the supplier's first package: items 1 to 6 of the seed.
    explicit Fixture(const Layout &l) : layout(l), dm(home.OpenDb())
    {
        first = home.Path(QStringLiteral("first/shop.csv"));
        next = home.Path(QStringLiteral("next/shop.csv"));
        const QStringList common{QStringLiteral("--desc-chars"), QStringLiteral("60"), QStringLiteral("--pictures"),
                                 QStringLiteral("2")};
        ok = MakePackage(QStringList{l.generator, QStringLiteral("6"), first} + common)
             // The next one: items 3 to 8, every third (3 and 6) at a new price.
             && MakePackage(QStringList{l.generator, QStringLiteral("6"), next, QStringLiteral("--skip"),
                                        QStringLiteral("2"), QStringLiteral("--change-every"), QStringLiteral("3")}
                            + common);
        if (!ok)
            return;
        SingleImportOptions o;
        o.filePath = first;
        o.pictureDir = DefaultPictureDir(first);
        TableKind kind = l.kind;
        QString msg;
        ok = RunSingleImport(*dm, kind, o, &category, &msg);
        if (!ok)
            qWarning("%s", qPrintable(msg));
    }

    bool Update(bool dryRun, bool removeMissing, SkuUpdateReport *report, QString *msg,
                const QString &package = {})
    {
        SingleImportOptions o;
        o.filePath = package.isEmpty() ? next : package;
        o.pictureDir = DefaultPictureDir(o.filePath);
        o.newCategory = false;
        o.existingCategory = category;
        o.update.enabled = true;
        o.update.dryRun = dryRun;
        o.update.removeMissing = removeMissing;
        o.update.report = report;
        TableKind kind = layout.kind;
        return RunSingleImport(*dm, kind, o, nullptr, msg);
    }

    int ItemOf(const QString &sku)
    {
        return dm->Scalar(QStringLiteral("SELECT \"bID\" FROM BaseData WHERE \"商家编码\"=?"), {sku}).toInt();
    }
    QString Value(const QString &table, const QString &column, int bID)
    {
        return dm->Scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"bID\"=?").arg(column, table), {bID})
            .toString();
    }

    Layout layout;
    TestHome home;
    std::unique_ptr<TDm> dm;
    QString first, next;
    int category = 0;
    bool ok = false;
};

void addLayouts()
{
    QTest::addColumn<QString>("generator");
    for (const char *g : {"tb4", "tb5", "pp", "pp4"})
        QTest::newRow(g) << QString::fromLatin1(g);
}

} // namespace

class TstSkuUpdate : public QObject {
    Q_OBJECT
private slots:
    void outcomesInEveryView_data() { addLayouts(); }
    // The next package of the supplier: 3 and 6 changed, 4 and 5 the same,
    // 7 and 8 new (8 without a 商家编码), 1 and 2 gone. The dry run says so
    // and changes nothing; the update then changes the items in every
    // table, keeps their keys and check marks, adds the new rows, removes
    // the missing items; the export writes the new values; the same package
    // again changes nothing but adds the row without 商家编码 once more.
    void outcomesInEveryView()
    {
        QFETCH(QString, generator);
        const Layout l = layoutOf(generator);
        Fixture f(l);
        QVERIFY(f.ok);
        editPackage(f.next, {{QStringLiteral("SKU-000008"), QString()}});
        TDm &dm = *f.dm;
        QString msg;
        // The items have a copy in the other layout too (the other view was
        // opened), and item 3 is checked.
        QVERIFY(DoAccess::ConvertFromBaseData(dm, l.kind == TableKind::Paipai ? TableKind::Taobao4 : TableKind::Paipai,
                                              {f.category}, &msg));
        const int item3 = f.ItemOf(QStringLiteral("SKU-000003"));
        const int item4 = f.ItemOf(QStringLiteral("SKU-000004"));
        const int item6 = f.ItemOf(QStringLiteral("SKU-000006"));
        QVERIFY(item3 > 0 && item6 > 0);
        QVERIFY(DoAccess::SetItemChecks(dm, TableKind::Generic, {item3}, 0, &msg));
        const double oldPrice = f.Value(QStringLiteral("BaseData"), QStringLiteral("商品价格"), item3).toDouble();

        const QStringList before = snapshot(dm, f.home);
        SkuUpdateReport dry;
        QVERIFY2(f.Update(true, true, &dry, &msg), qPrintable(msg));
        QCOMPARE(snapshot(dm, f.home), before);
        QVERIFY(dry.dryRun);
        QCOMPARE(QList<qint64>({dry.added, dry.changed, dry.unchanged, dry.missing, dry.removed}),
                 QList<qint64>({2, 2, 2, 2, 2}));
        // Price and quantity of items 3 and 6, nothing else.
        QStringList changes;
        for (const SkuChange &c : dry.changes)
            changes << c.item + u' ' + c.column;
        const QString quantity = l.kind == TableKind::Paipai ? QStringLiteral("商品数量") : QStringLiteral("宝贝数量");
        changes.sort();
        QStringList expected{QStringLiteral("SKU-000003 ") + l.price, QStringLiteral("SKU-000003 ") + quantity,
                             QStringLiteral("SKU-000006 ") + l.price, QStringLiteral("SKU-000006 ") + quantity};
        expected.sort();
        QCOMPARE(changes, expected);
        for (const SkuChange &c : dry.changes) {
            if (c.item == u"SKU-000003" && c.column == l.price) {
                QCOMPARE(c.bID, item3);
                QCOMPARE(c.oldValue.toDouble(), oldPrice);
                QCOMPARE(c.newValue.toDouble(), oldPrice + 1);
            }
        }

        SkuUpdateReport done;
        QVERIFY2(f.Update(false, true, &done, &msg), qPrintable(msg));
        QCOMPARE(QList<qint64>({done.added, done.changed, done.unchanged, done.missing, done.removed}),
                 QList<qint64>({2, 2, 2, 2, 2}));
        // Keys and check marks stay; every table shows the new price.
        QCOMPARE(f.ItemOf(QStringLiteral("SKU-000003")), item3);
        QCOMPARE(f.ItemOf(QStringLiteral("SKU-000004")), item4);
        for (const QString &t : {QStringLiteral("BaseData"), l.table, l.other})
            QCOMPARE(f.Value(t, QStringLiteral("选择"), item3).toInt(), -1);
        QCOMPARE(f.Value(QStringLiteral("BaseData"), QStringLiteral("商品价格"), item3).toDouble(), oldPrice + 1);
        QCOMPARE(f.Value(l.table, l.price, item3).toDouble(), oldPrice + 1);
        QCOMPARE(f.Value(l.other, l.otherPrice, item3).toDouble(), oldPrice + 1);
        // Items 1 and 2 are gone from every table; 3 to 8 are there once.
        QStringList skus;
        for (const QVariant &v : dm.Column(QStringLiteral("SELECT COALESCE(\"商家编码\",'') FROM BaseData WHERE "
                                                          "\"cID\"=? ORDER BY \"bID\""),
                                           {f.category}))
            skus << v.toString();
        QCOMPARE(skus, QStringList({QStringLiteral("SKU-000003"), QStringLiteral("SKU-000004"),
                                    QStringLiteral("SKU-000005"), QStringLiteral("SKU-000006"),
                                    QStringLiteral("SKU-000007"), QString()}));
        for (const QString &t : {l.table, l.other})
            QCOMPARE(dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"商家编码\" IN ('SKU-000001','SKU-000002')")
                                   .arg(t))
                         .toInt(),
                     0);
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"cID\"=?").arg(l.table), {f.category}).toInt(), 6);
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM Category")).toInt(), 1); // no staging left
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM BabyNewData")).toInt(), 0);

        // The export of the category, in either layout, writes the new price.
        for (TableKind layout : {TableKind::Generic, TableKind::Taobao4, TableKind::Paipai}) {
            ExportOneOptions eo;
            eo.filePath = f.home.Path(QStringLiteral("out/%1.csv").arg(TableKindNumber(layout)));
            eo.layout = layout;
            eo.categoryIds = {f.category};
            eo.exportPictures = false;
            QVERIFY2(ExportOneCategory(dm, eo, &msg), qPrintable(msg));
            const QString newPrice = f.Value(QStringLiteral("BaseData"), QStringLiteral("商品价格"), item3);
            QString line;
            for (const QString &l3 : readPackage(eo.filePath).split(u'\n'))
                if (l3.contains(QStringLiteral("SKU-000003")))
                    line = l3;
            QVERIFY2(line.split(u'\t').contains(newPrice), qPrintable(line));
        }

        // The same package again: nothing to change; the row without
        // 商家编码 is never matched, so it comes once more.
        SkuUpdateReport again;
        QVERIFY2(f.Update(false, false, &again, &msg), qPrintable(msg));
        QCOMPARE(QList<qint64>({again.added, again.changed, again.unchanged, again.missing, again.removed}),
                 QList<qint64>({1, 0, 5, 0, 0}));
        QVERIFY(again.changes.isEmpty());
    }

    void repeatedSkuRefused_data()
    {
        QTest::addColumn<QString>("generator");
        QTest::addColumn<bool>("inPackage");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("package tb4") << QStringLiteral("tb4") << true
                                     << QStringList{QStringLiteral("商家编码【SKU-000003】：第 1、2 行")};
        QTest::newRow("package pp") << QStringLiteral("pp") << true
                                    << QStringList{QStringLiteral("商家编码【SKU-000003】：第 1、2 行")};
        QTest::newRow("category tb5") << QStringLiteral("tb5") << false
                                      << QStringList{QStringLiteral("商家编码【SKU-000001】"), QStringLiteral("宝贝 1（"),
                                                     QStringLiteral("宝贝 2（")};
    }
    // A 商家编码 twice (after trimming) in the package or among the items is
    // refused before anything changes, naming the rows or the items.
    void repeatedSkuRefused()
    {
        QFETCH(QString, generator);
        QFETCH(bool, inPackage);
        QFETCH(QStringList, named);
        Fixture f(layoutOf(generator));
        QVERIFY(f.ok);
        if (inPackage)
            editPackage(f.next, {{QStringLiteral("\"SKU-000004\""), QStringLiteral("\" SKU-000003\"")}});
        else
            QCOMPARE(f.dm->Run(QStringLiteral("UPDATE BaseData SET \"商家编码\"=' SKU-000001 ' WHERE \"bID\"=2")), 1);
        const QStringList before = snapshot(*f.dm, f.home);
        QString msg;
        SkuUpdateReport report;
        QVERIFY(!f.Update(false, true, &report, &msg));
        for (const QString &n : named)
            QVERIFY2(msg.contains(n), qPrintable(msg));
        QCOMPARE(snapshot(*f.dm, f.home), before);
    }
};

QTEST_GUILESS_MAIN(TstSkuUpdate)
#include "tst_skuupdate.moc"
