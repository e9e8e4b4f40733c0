// Finding items by a word of the title or by 商家编码: the same rows on both
// engines, letters in any case, full-width letters and digits as plain
// ones, a typed quote matching the doubled quote a package stores.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include "common/searchtext.h"
#include "database/doaccess_items.h"
#include "database/grid_access.h"
#include "database/tdm.h"
#include "testhome.h"

using namespace DoAccess;

namespace {

// The titles and codes of the category, as the packages store them.
struct Stored {
    const char *title;
    const char *code;
};
const Stored kItems[] = {
    {"Nike 运动鞋 AIR", "SKU-001"},        // 1
    {"ＮＩＫＥ 全角 ａｉｒ ２０２６", "x"}, // 2: full-width letters and digits
    {"17\"\" 显示器", "MON-17"},            // 3: a quote, doubled as stored
    {"百分 100% 纯棉_T恤", nullptr},        // 4: LIKE's wild cards are plain text
    {nullptr, "ｓｋｕ-９９"},               // 5: no title, full-width code
    {"Ä umlaut", "é"},                       // 6: letters beyond ASCII are not folded
};

QList<int> bIDs(TDm::Cursor rows)
{
    QList<int> out;
    const int col = rows.Query().record().indexOf(QStringLiteral("bID"));
    while (rows.Next())
        out << rows.Value(col).toInt();
    return out;
}

// The category 1 with the items above, each with a Taobao and a Paipai
// copy; category 2 holds one more "nike" that no search of 1 finds. The
// bIDs of the items, in the order above.
QList<int> fill(TDm &dm)
{
    QList<int> ids;
    for (const Stored &s : kItems) {
        const QVariant title = s.title ? QVariant(QString::fromUtf8(s.title)) : QVariant();
        const QVariant code = s.code ? QVariant(QString::fromUtf8(s.code)) : QVariant();
        const int bID = int(InsertRow(dm, "BaseData", {{"cID", 1}, {"商品名称", title}, {"商家编码", code}}));
        ids << bID;
        InsertRow(dm, "BabyData", {{"bID", bID}, {"cID", 1}, {"宝贝名称", title}, {"商家编码", code}});
        InsertRow(dm, "PPData", {{"bID", bID}, {"cID", 1}, {"商品名称", title}, {"商家编码", code}});
    }
    InsertRow(dm, "BaseData", {{"cID", 2}, {"商品名称", "nike"}});
    return ids;
}

} // namespace

class TstItemSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folding()
    {
        QCOMPARE(FoldForSearch(u"AbＡｂ０９Ｚｚ-Ä"), QStringLiteral("abab09zz-Ä"));
        const QByteArray utf8 = QStringLiteral("AbＡｂ０９Ｚｚ-Ä\"").toUtf8();
        QCOMPARE(QString::fromStdString(FoldForSearchUtf8(utf8.constData(), utf8.size())),
                 QStringLiteral("abab09zz-Ä\""));
        QCOMPARE(FoldedFromCharacters().size(), FoldedToCharacters().size());
        QCOMPARE(ReadStoredText(QStringLiteral("17\"\" x \"\"\"\"")), QStringLiteral("17\" x \"\""));
        QCOMPARE(StoredFormOf(QStringLiteral("17\" x")), QStringLiteral("17\"\" x"));
    }

    void finds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("found"); // places in kItems, from 1
        QTest::newRow("empty: every row") << QString() << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("case") << "nike" << QList<int>{1, 2};
        QTest::newRow("full-width typed") << "ＡＩＲ" << QList<int>{1, 2};
        QTest::newRow("full-width digits stored") << "2026" << QList<int>{2};
        QTest::newRow("code") << "sku" << QList<int>{1, 5};
        QTest::newRow("full-width code") << "SKU-99" << QList<int>{5};
        QTest::newRow("Chinese word") << "显示器" << QList<int>{3};
        QTest::newRow("one quote as read") << "17\" 显" << QList<int>{3};
        QTest::newRow("doubled quote as stored is not read") << "17\"\"" << QList<int>{};
        QTest::newRow("percent is plain") << "0%" << QList<int>{4};
        QTest::newRow("underscore is plain") << "_t" << QList<int>{4};
        QTest::newRow("percent finds no other") << "%" << QList<int>{4};
        QTest::newRow("no umlaut folding") << "ä" << QList<int>{};
        QTest::newRow("umlaut as stored") << "Ä" << QList<int>{6};
        QTest::newRow("nothing") << "absent" << QList<int>{};
    }
    void finds()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, found);
        TestHome home;
        auto dm = home.OpenDb();
        const QList<int> ids = fill(*dm);
        for (int &n : found)
            n = ids.at(n - 1);
        const ItemSearch search(typed);
        // Every table the views and the item listing read, and the grids
        // with their footer count.
        for (TableKind kind : {TableKind::Generic, TableKind::Taobao4, TableKind::Paipai})
            QCOMPARE(bIDs(SelectCategoryRows(*dm, kind, 1, search)), found);
        for (GridQuery which : {GridQuery::Base, GridQuery::Baby, GridQuery::PP}) {
            auto q = OpenGridQuery(*dm, which, 1, search);
            QList<int> grid;
            while (q->next())
                grid << q->value(QStringLiteral("bID")).toInt();
            QCOMPARE(grid, found);
            QCOMPARE(CountGridRows(*dm, which, 1, search), qint64(found.size()));
        }
    }
};

QTEST_GUILESS_MAIN(TstItemSearch)
#include "tst_itemsearch.moc"
