/*
 * Builds the four export layouts and their header blocks once, on first use, and hands them out by
 * table kind. Each layout's columns come from one comma-separated text, where a trailing # marks a
 * number column, and a per-layout map gives the description and picture columns their own rule.
 * Each header block is built from the same column list as its layout, so header names and cell
 * order agree. CsvLayoutOf and CsvHeaderBlock both index the shared table by TableKindNumber.
 */
#include "export/csvlayout.h"

#include <QHash>
#include <QStringList>

namespace {

using R = CellRule;

// Columns are written "name" for a text column, "name#" for a number column;
// the special columns get their rule afterwards.
QList<CsvColumn> columnsOf(const QString &columnText, const QHash<QString, CellRule> &special = {})
{
    QList<CsvColumn> out;
    const QStringList parts = columnText.split(u',');
    for (const QString &part : parts) {
        CsvColumn c;
        c.name = part;
        c.rule = R::Text;
        // The # is cut off before the special map is looked up, so map entries use the bare name:
        // "宝贝价格#" becomes 宝贝价格 with Number, and 宝贝描述 stays Text until the map makes it
        // InlineDescription.
        if (c.name.endsWith(u'#')) {
            c.name.chop(1);
            c.rule = R::Number;
        }
        if (auto it = special.find(c.name); it != special.end())
            c.rule = *it;
        out.append(c);
    }
    return out;
}

CsvLayout taobao4()
{
    return {TableKind::Taobao4, QStringLiteral("BabyData"),
            columnsOf(QStringLiteral(
                          "宝贝名称,宝贝类目#,店铺类目,新旧程度#,省,城市,出售方式,宝贝价格#,加价幅度#,"
                          "宝贝数量#,有效期#,运费承担#,平邮#,EMS#,快递#,付款方式#,支付宝#,发票#,保修#,"
                          "自动重发#,放入仓库#,橱窗推荐#,开始时间,心情故事,宝贝描述,宝贝图片,宝贝属性,"
                          "团购价#,最小团购件数#,邮费模版ID#,会员打折#,修改时间,上传状态,图片状态,返点比例#,"
                          "新图片,视频,销售属性组合,用户输入ID串,用户输入名值对,商家编码,销售属性别名,"
                          "代充类型#,宝贝编号,数字ID,宝贝链接"),
                      {{QStringLiteral("宝贝描述"), R::InlineDescription},
                       {QStringLiteral("新图片"), R::TaobaoPictures}})};
}

CsvLayout taobao5()
{
    CsvLayout l{TableKind::Taobao5, QStringLiteral("BabyNewData"),
                columnsOf(QStringLiteral(
                              "宝贝名称,宝贝类目#,店铺类目,新旧程度#,省,城市,出售方式#,宝贝价格#,加价幅度#,"
                              "宝贝数量#,有效期#,运费承担#,平邮#,EMS#,快递#,发票#,保修#,放入仓库#,橱窗推荐#,"
                              "开始时间,宝贝描述,宝贝属性,邮费模版ID#,会员打折#,修改时间,上传状态,图片状态,"
                              "返点比例#,新图片,视频,销售属性组合,用户输入ID串,用户输入名值对,商家编码,"
                              "销售属性别名,代充类型#,数字ID,本地ID#,宝贝分类#,账户名称,宝贝状态#,闪电发货#,"
                              "新品#,食品专项#"),
                          {{QStringLiteral("宝贝描述"), R::InlineDescription},
                           {QStringLiteral("新图片"), R::TaobaoPictures}})};
    // The English names pair with the columns by position: the n-th name goes to the n-th column,
    // so this list must keep the same order and length as the column text above.
    const QStringList english = QStringLiteral(
        "title,cid,seller_cids,stuff_status,location_state,location_city,item_type,price,"
        "auction_increment,num,valid_thru,freight_payer,post_fee,ems_fee,express_fee,has_invoice,"
        "has_warranty,approve_status,has_showcase,list_time,description,cateProps,postage_id,"
        "has_discount,modified,upload_fail_msg,picture_status,auction_point,picture,video,skuProps,"
        "inputPids,inputValues,outer_id,propAlias,auto_fill,num_id,local_cid,navigation_type,"
        "user_name,syncStatus,is_lighting_consigment,is_xinpin,foodparame").split(u',');
    // Q_ASSERT checks the lengths only in debug builds, so a name added to one list but not the
    // other is caught there and not in a release build.
    Q_ASSERT(english.size() == l.columns.size());
    for (qsizetype i = 0; i < l.columns.size(); ++i)
        l.columns[i].english = english.at(i);
    return l;
}

CsvLayout paipai()
{
    return {TableKind::Paipai, QStringLiteral("PPData"),
            columnsOf(QStringLiteral(
                          "id#,商品名称,出售方式,商品类目,店铺类目,商品数量#,商品重量,有效期,定时上架,"
                          "新旧程度,价格#,加价幅度#,省,市,运费承担,平邮,快递,EMS,购买限制,付款方式,有发票,"
                          "有保修,支持财付通,自动重发,错误原因,图片,图片2,图片3,图片4,图片5,商品详情,"
                          "上架选项,皮肤风格,属性,诚保,假一陪三,橱窗,库存属性,产品ID,商家编码,尺码对照表,版本"),
                      {{QStringLiteral("图片"), R::PaipaiPicture},
                       {QStringLiteral("图片2"), R::PaipaiPicture},
                       {QStringLiteral("图片3"), R::PaipaiPicture},
                       {QStringLiteral("图片4"), R::PaipaiPicture},
                       {QStringLiteral("图片5"), R::PaipaiPicture},
                       {QStringLiteral("商品详情"), R::DescriptionFile},
                       {QStringLiteral("版本"), R::PaipaiVersion}})};
}

CsvLayout generic()
{
    return {TableKind::Generic, QStringLiteral("BaseData"),
            columnsOf(QStringLiteral(
                          "商品名称,商品数量#,商品价格#,图片1,图片2,图片3,图片4,图片5,商品描述,新旧程度,"
                          "出售方式,加价幅度#,省,市,有效期#,运费承担,平邮#,EMS#,快递#,付款方式#,发票#,"
                          "保修#,自动重发#,橱窗#,上架选项,上架时间,商家编码"),
                      {{QStringLiteral("商品描述"), R::GenericDescription}})};
}

QString headerBlockOf(const CsvLayout &layout)
{
    QString out;
    // Only Taobao5 gets the two extra lines, each ended by a bare LF; the Chinese line of every
    // layout ends in CR LF, like the records.
    if (layout.kind == TableKind::Taobao5) {
        out += QStringLiteral("version 1.00\n");
        QStringList english;
        for (const CsvColumn &c : layout.columns)
            english << c.english;
        out += english.join(u'\t') + u'\n';
    }
    QStringList names;
    for (const CsvColumn &c : layout.columns)
        names << CsvHeaderName(c.name);
    out += names.join(u'\t') + QStringLiteral("\r\n");
    return out;
}

struct Layouts {
    // The array order must follow TableKindNumber, since CsvLayoutOf and CsvHeaderBlock index both
    // arrays with it; headers is declared after all, so all is already built when each header
    // block is made from it.
    CsvLayout all[4] = {generic(), taobao4(), taobao5(), paipai()};
    QString headers[4] = {headerBlockOf(all[0]), headerBlockOf(all[1]), headerBlockOf(all[2]),
                          headerBlockOf(all[3])};
};

const Layouts &layouts()
{
    // A function-local static is built on the first call, once even when threads race, so the
    // pointers and references handed out stay valid for the rest of the program.
    static const Layouts l;
    return l;
}

} // namespace

const CsvLayout *CsvLayoutOf(TableKind kind)
{
    const int k = TableKindNumber(kind);
    // Kinds numbered outside 0..3 get null, so callers must check the result before use.
    if (k < 0 || k > 3)
        return nullptr;
    return &layouts().all[k];
}

QString CsvHeaderName(const QString &column)
{
    if (column == u"用户输入名值对")
        return QStringLiteral("用户输入名-值对");
    return column;
}

const QString &CsvHeaderBlock(const CsvLayout &layout)
{
    const int n = TableKindNumber(layout.kind);
    // An out-of-range kind falls back to index 0, the Generic block, so a reference is always
    // returned.
    const int k = (n >= 0 && n <= 3) ? n : 0;
    return layouts().headers[k];
}
