/*
 * Checks the CSV export layouts and cell writers against literal expectations. For each kind with
 * a layout it compares the header block text and the column count. It then requires the layout's
 * column names to equal the export select's columns in order and to exist in the schema, with
 * number cells on exactly the numeric columns. Further cases write single number, text and inline
 * description cells into a Utf16Out and compare its bytes, check the byte-order mark and
 * truncation, and confirm that kinds without a layout give none.
 */
#include <QtTest>

#include "common/tablekind.h"
#include "database/select_heads.h"
#include "database/schemadefs.h"
#include "export/csvcells.h"
#include "export/csvlayout.h"
#include "export/utf16out.h"

namespace {

// UTF-16LE bytes of a text, as the files hold it.
QByteArray le(const QString &s)
{
    // Each QChar is one UTF-16 code unit, written low byte first: 'a' (0x0061) gives 0x61 then
    // 0x00. A character outside the BMP is two QChars in the string, so its surrogate pair is
    // written unit by unit.
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// Every comma becomes a TAB, so a name in these lists cannot itself hold a comma.
QString tabs(const QString &commaList) { return QString(commaList).replace(u',', u'\t'); }

} // namespace

class TstCsvLayout : public QObject {
    Q_OBJECT

private slots:
    void headerBlock_data();
    void headerBlock();
    void layoutsMatchExportSelectAndSchema_data();
    void layoutsMatchExportSelectAndSchema();
    void plainCells_data();
    void plainCells();
    void inlineDescriptionDropsTabsOnly();
    void byteOrderMarkAndAppendKeepEveryCharacter();
    void unknownKindHasNoLayout();
};

void TstCsvLayout::headerBlock_data()
{
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<QString>("expected");

    const QString t4 = tabs(QStringLiteral(
        "宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,运费承担,"
        "平邮,EMS,快递,付款方式,支付宝,发票,保修,自动重发,放入仓库,橱窗推荐,开始时间,心情故事,宝贝描述,"
        "宝贝图片,宝贝属性,团购价,最小团购件数,邮费模版ID,会员打折,修改时间,上传状态,图片状态,返点比例,"
        "新图片,视频,销售属性组合,用户输入ID串,用户输入名-值对,商家编码,销售属性别名,代充类型,宝贝编号,"
        "数字ID,宝贝链接")) + QStringLiteral("\r\n");
    // Only this block has three lines: the version line and the field-name line end in LF alone,
    // and only the last line, of display names, ends in CRLF.
    const QString t5 =
        QStringLiteral("version 1.00\n")
        + tabs(QStringLiteral(
            "title,cid,seller_cids,stuff_status,location_state,location_city,item_type,price,"
            "auction_increment,num,valid_thru,freight_payer,post_fee,ems_fee,express_fee,has_invoice,"
            "has_warranty,approve_status,has_showcase,list_time,description,cateProps,postage_id,"
            "has_discount,modified,upload_fail_msg,picture_status,auction_point,picture,video,skuProps,"
            "inputPids,inputValues,outer_id,propAlias,auto_fill,num_id,local_cid,navigation_type,"
            "user_name,syncStatus,is_lighting_consigment,is_xinpin,foodparame"))
        + u'\n'
        + tabs(QStringLiteral(
            "宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,"
            "运费承担,平邮,EMS,快递,发票,保修,放入仓库,橱窗推荐,开始时间,宝贝描述,宝贝属性,邮费模版ID,"
            "会员打折,修改时间,上传状态,图片状态,返点比例,新图片,视频,销售属性组合,用户输入ID串,"
            "用户输入名-值对,商家编码,销售属性别名,代充类型,数字ID,本地ID,宝贝分类,账户名称,宝贝状态,"
            "闪电发货,新品,食品专项"))
        + QStringLiteral("\r\n");
    const QString pp = tabs(QStringLiteral(
        "id,商品名称,出售方式,商品类目,店铺类目,商品数量,商品重量,有效期,定时上架,新旧程度,价格,加价幅度,"
        "省,市,运费承担,平邮,快递,EMS,购买限制,付款方式,有发票,有保修,支持财付通,自动重发,错误原因,图片,"
        "图片2,图片3,图片4,图片5,商品详情,上架选项,皮肤风格,属性,诚保,假一陪三,橱窗,库存属性,产品ID,"
        "商家编码,尺码对照表,版本")) + QStringLiteral("\r\n");
    const QString base = tabs(QStringLiteral(
        "商品名称,商品数量,商品价格,图片1,图片2,图片3,图片4,图片5,商品描述,新旧程度,出售方式,加价幅度,"
        "省,市,有效期,运费承担,平邮,EMS,快递,付款方式,发票,保修,自动重发,橱窗,上架选项,上架时间,"
        "商家编码")) + QStringLiteral("\r\n");

    QTest::newRow("taobao 4.x") << TableKind::Taobao4 << t4;
    QTest::newRow("taobao 5.x") << TableKind::Taobao5 << t5;
    QTest::newRow("paipai") << TableKind::Paipai << pp;
    QTest::newRow("generic") << TableKind::Generic << base;
}

void TstCsvLayout::headerBlock()
{
    QFETCH(TableKind, kind);
    QFETCH(QString, expected);
    const CsvLayout *l = CsvLayoutOf(kind);
    QVERIFY(l);
    QCOMPARE(CsvHeaderBlock(*l), expected);
    // The counts are indexed by TableKindNumber, so this expects Generic at 0, Taobao 4.x at 1,
    // 5.x at 2 and Paipai at 3. 27, 46, 44 and 42 are the numbers of names in each header row
    // above, and each of the two 5.x name lines holds 44.
    QCOMPARE(l->columns.size(), QList<int>({27, 46, 44, 42}).at(TableKindNumber(kind)));
}

void TstCsvLayout::layoutsMatchExportSelectAndSchema_data()
{
    QTest::addColumn<TableKind>("kind");
    QTest::newRow("generic") << TableKind::Generic;
    QTest::newRow("taobao 4.x") << TableKind::Taobao4;
    QTest::newRow("taobao 5.x") << TableKind::Taobao5;
    QTest::newRow("paipai") << TableKind::Paipai;
}

// The rows are read with the export select: its columns must be the
// layout's, in order, and a plain cell is a number cell exactly when its
// database column is numeric.
void TstCsvLayout::layoutsMatchExportSelectAndSchema()
{
    QFETCH(TableKind, kind);
    const CsvLayout *l = CsvLayoutOf(kind);
    QVERIFY(l);
    QCOMPARE(l->table, TableNameOfKind(kind));

    const QStringList selected = ColumnsOfSelectHead(SelectColumnsOfKind(kind, true));
    QStringList names;
    for (const CsvColumn &c : l->columns)
        names << c.name;
    QCOMPARE(names, selected);

    const TableDef *t = Schema::Table(l->table);
    QVERIFY(t);
    for (const CsvColumn &c : l->columns) {
        QVERIFY2(t->Column(c.name), qPrintable(c.name));
        // Only Text and Number rules are tied to the column's type; columns with other rules, such
        // as an inline description, are only required to exist.
        if (c.rule == CellRule::Text || c.rule == CellRule::Number)
            QVERIFY2((c.rule == CellRule::Number) == t->IsNumeric(c.name), qPrintable(c.name));
    }
}

void TstCsvLayout::plainCells_data()
{
    QTest::addColumn<bool>("number");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");

    // Number cells carry no quotes and drop trailing zeros, so 12.5 gives "12.5" and 8.0 gives
    // "8"; a 64-bit integer is written in full.
    QTest::newRow("price 12.50") << true << QVariant(12.5) << QStringLiteral("12.5");
    QTest::newRow("price 8.00") << true << QVariant(8.0) << QStringLiteral("8");
    QTest::newRow("negative fraction") << true << QVariant(-0.25) << QStringLiteral("-0.25");
    QTest::newRow("integer") << true << QVariant(qint64(1234567)) << QStringLiteral("1234567");
    // The NULL rows build a typed QVariant with no value: a number cell then writes nothing, while
    // a text cell still writes its two quotes.
    QTest::newRow("NULL number") << true << QVariant(QMetaType::fromType<double>())
                                 << QString();
    QTest::newRow("title") << false << QVariant(QStringLiteral("宝贝")) << QStringLiteral("\"宝贝\"");
    QTest::newRow("NULL text") << false << QVariant(QMetaType::fromType<QString>())
                               << QStringLiteral("\"\"");
    // Text is wrapped in quotes with its content unchanged: the inner quote is not doubled, and
    // the TAB and CRLF stay in the cell.
    QTest::newRow("quote, TAB, line break kept as stored")
        << false << QVariant(QStringLiteral("a\"b\tc\r\nd")) << QStringLiteral("\"a\"b\tc\r\nd\"");
    QTest::newRow("characters outside GBK kept")
        << false << QVariant(QStringLiteral("한국 😀 ḿ")) << QStringLiteral("\"한국 😀 ḿ\"");
    // The writer is chosen by the column, not by the value's type, so a double in a text column is
    // written as text and quoted.
    QTest::newRow("number stored in a text column")
        << false << QVariant(7.5) << QStringLiteral("\"7.5\"");
}

void TstCsvLayout::plainCells()
{
    QFETCH(bool, number);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    Utf16Out out;
    if (number)
        AppendNumberCell(out, value);
    else
        AppendTextCell(out, value);
    QCOMPARE(out.Bytes(), le(expected));
}

void TstCsvLayout::inlineDescriptionDropsTabsOnly()
{
    Utf16Out out;
    // Only TAB characters are removed, at the ends as well as inside. The doubled quotes in the
    // input pass through as they are, and the whole is quoted once.
    AppendInlineDescriptionCell(out, QStringLiteral("\t<p class=\"\"x\"\">a\tb</p>\t"));
    QCOMPARE(out.Bytes(), le(QStringLiteral("\"<p class=\"\"x\"\">ab</p>\"")));

    Utf16Out empty;
    AppendInlineDescriptionCell(empty, QString());
    QCOMPARE(empty.Bytes(), le(QStringLiteral("\"\"")));
}

void TstCsvLayout::byteOrderMarkAndAppendKeepEveryCharacter()
{
    Utf16Out out;
    out.AppendBom();
    out.Append(QStringLiteral("a😀"));
    out.Append(u'\t');
    // Ten bytes: two for the byte-order mark, two for 'a', four for the emoji as two UTF-16 units
    // and two for the TAB.
    QCOMPARE(out.Bytes(), QByteArray("\xFF\xFE" "a\0" "\x3D\xD8\x00\xDE" "\t\0", 10));
    // Size() equals that byte count, 10; truncating back to it drops everything appended after the
    // mark.
    const qsizetype mark = out.Size();
    out.Append(QStringLiteral("unfinished"));
    out.Truncate(mark);
    QCOMPARE(out.Size(), 10);
}

void TstCsvLayout::unknownKindHasNoLayout()
{
    // A kind without a layout and the kind made from -1 both give a null pointer, which
    // headerBlock checks before dereferencing.
    QVERIFY(!CsvLayoutOf(TableKind::Youa));
    QVERIFY(!CsvLayoutOf(TableKindFromNumber(-1)));
    // CsvHeaderName adds the hyphen that the 4.x and 5.x header rows show in 用户输入名-值对, and leaves
    // other names such as 用户输入ID串 unchanged.
    QCOMPARE(CsvHeaderName(QStringLiteral("用户输入名值对")), QStringLiteral("用户输入名-值对"));
    QCOMPARE(CsvHeaderName(QStringLiteral("用户输入ID串")), QStringLiteral("用户输入ID串"));
}

QTEST_GUILESS_MAIN(TstCsvLayout)
#include "tst_csvlayout.moc"
