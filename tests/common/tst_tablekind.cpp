/*
 * Table-driven checks of the table-kind helpers. Each row's kind number goes through
 * TableKindFromNumber, and the resulting kind must give the expected table, name column and key
 * column. View types and export indexes are checked the same way against fixed kinds.
 * selectColumns parses the SELECT head from SelectColumnsOfKind into bare column names and checks
 * its size, last column, flash and picture columns and distinctness, then checks that the export
 * head keeps the open head's order.
 */
#include <QTest>

#include "common/tablekind.h"
#include "database/select_heads.h"

using namespace Qt::StringLiterals;

class TstTableKind : public QObject {
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void viewAndExportIndex();
    void selectColumns_data();
    void selectColumns();
};

void TstTableKind::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("0") << 0 << u"BaseData"_s << u"商品名称"_s << u"bID"_s;
    QTest::newRow("1") << 1 << u"BabyData"_s << u"宝贝名称"_s << u"ID"_s;
    QTest::newRow("2") << 2 << u"BabyNewData"_s << u"宝贝名称"_s << u"bID"_s;
    QTest::newRow("3") << 3 << u"PPData"_s << u"商品名称"_s << u"pID"_s;
    QTest::newRow("4") << 4 << u"YaData"_s << u"宝贝名称"_s << u"ID"_s;
    // Rows 9 and -1 expect YaData with 商品名称 and bID, unlike row 4's 宝贝名称 and ID, so a number
    // outside 0..4 must not resolve to kind 4's columns.
    QTest::newRow("9") << 9 << u"YaData"_s << u"商品名称"_s << u"bID"_s;
    QTest::newRow("-1") << -1 << u"YaData"_s << u"商品名称"_s << u"bID"_s;
}

void TstTableKind::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(TableNameOfKind(TableKindFromNumber(kind)), table);
    QCOMPARE(NameColumnOfKind(TableKindFromNumber(kind)), name);
    QCOMPARE(KeyColumnOfKind(TableKindFromNumber(kind)), key);
}

void TstTableKind::viewAndExportIndex()
{
    // View type to key column, as the main window combines them.
    QCOMPARE(KeyColumnOfKind(TableKindOfType(1)), u"bID"_s);
    QCOMPARE(KeyColumnOfKind(TableKindOfType(2)), u"ID"_s);
    QCOMPARE(KeyColumnOfKind(TableKindOfType(3)), u"pID"_s);
    // Types 0 and 7 both expect Youa, while types 1 to 3 map to the kinds whose key columns are
    // bID, ID and pID.
    QCOMPARE(TableKindOfType(0), TableKind::Youa);
    QCOMPARE(TableKindOfType(7), TableKind::Youa);

    // Indexes 3 and 4 both expect Generic, and index -1 is checked to fall back to Generic as
    // well.
    const TableKind exportKinds[] = {TableKind::Taobao4, TableKind::Taobao5, TableKind::Paipai,
                                     TableKind::Generic, TableKind::Generic};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(ExportKindOfIndex(i), exportKinds[i]);
    QCOMPARE(ExportKindOfIndex(-1), TableKind::Generic);
}

void TstTableKind::selectColumns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("forExport");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("hasFlash");    // 闪电发货
    QTest::addColumn<int>("pictures");   // how many of 图片1 .. 图片5
    QTest::newRow("1 open") << 1 << false << 52 << u"图片5"_s << true << 5;
    // Kind 1's export drops six of its 52 columns, among them the flash column and all five
    // pictures. Kind 2 drops five but keeps the flash column, while kinds 3 and 0 export exactly
    // the columns they open with.
    QTest::newRow("1 export") << 1 << true << 46 << u"宝贝链接"_s << false << 0;
    QTest::newRow("2 open") << 2 << false << 49 << u"图片5"_s << true << 5;
    QTest::newRow("2 export") << 2 << true << 44 << u"食品专项"_s << true << 0;
    QTest::newRow("3 open") << 3 << false << 42 << u"版本"_s << false << 4;
    QTest::newRow("3 export") << 3 << true << 42 << u"版本"_s << false << 4;
    QTest::newRow("0 open") << 0 << false << 27 << u"商家编码"_s << false << 5;
    QTest::newRow("0 export") << 0 << true << 27 << u"商家编码"_s << false << 5;
    QTest::newRow("4 export") << 4 << true << 27 << u"商家编码"_s << false << 5;
}

void TstTableKind::selectColumns()
{
    QFETCH(int, kind);
    QFETCH(bool, forExport);
    QFETCH(int, columns);
    QFETCH(QString, last);
    QFETCH(bool, hasFlash);
    QFETCH(int, pictures);
    const QString head = SelectColumnsOfKind(TableKindFromNumber(kind), forExport);
    QVERIFY(head.startsWith(u"select "_s, Qt::CaseInsensitive));
    // mid(7) skips the seven characters of "select "; splitting on commas holds only while no
    // column name contains a comma.
    QStringList cols = head.mid(7).split(u',');
    for (QString &c : cols)
        c = c.trimmed().remove(u'"'); // names are quoted for both engines
    QCOMPARE(cols.size(), columns);
    QCOMPARE(cols.last(), last);
    QCOMPARE(cols.contains(u"闪电发货"_s), hasFlash);
    int found = 0;
    for (int k = 1; k <= 5; ++k)
        found += cols.contains(u"图片"_s + QString::number(k)) ? 1 : 0;
    QCOMPARE(found, pictures);
    // removeDuplicates returns how many entries it dropped, so 0 means every column name is
    // distinct.
    QCOMPARE(cols.removeDuplicates(), qsizetype(0));
    // The export head is the open head with columns left out, order kept.
    const QString open = SelectColumnsOfKind(TableKindFromNumber(kind), false);
    QStringList openCols = open.mid(7).split(u',');
    for (QString &c : openCols)
        c = c.trimmed().remove(u'"');
    qsizetype at = 0;
    for (const QString &c : cols) {
        // Searching from the previous match means each export column must sit at or after the one
        // before it in the open list, which checks order. Because duplicates were already ruled
        // out, reusing the same position cannot match one column twice.
        at = openCols.indexOf(c, at);
        QVERIFY2(at >= 0, qPrintable(c));
    }
}

QTEST_GUILESS_MAIN(TstTableKind)
#include "tst_tablekind.moc"
