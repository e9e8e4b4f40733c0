/*
 * Gives the fixed SELECT heads for each table kind, with every column name quoted by
 * SqlDialect::Id, and reads a head back into its column names. For export, the Taobao heads drop
 * everything from ",图片1" on, and Taobao4 also drops 闪电发货. Paipai and generic heads are the same
 * for open and export.
 */
#include "database/select_heads.h"

#include <QStringList>

#include "database/sqldialect.h"

namespace {

// "select a,b" -> "select "a","b"": names such as EMS or 数字ID keep their
// letter case on every engine only when quoted.
QString quotedHead(const QString &head)
{
    // The head is split at its first space: the keyword stays as written, and each comma-separated
    // name is trimmed and quoted. For example, "select a, b" becomes "select " + Id("a") + "," +
    // Id("b").
    const qsizetype space = head.indexOf(u' ');
    QStringList names;
    for (const QString &part : head.mid(space + 1).split(u','))
        names << SqlDialect::Id(part.trimmed());
    return head.left(space + 1) + names.join(u',');
}

} // namespace

QString SelectColumnsOfKind(TableKind kind, bool forExport)
{
    static const QString k1 = QStringLiteral(
        "select 宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,"
        "运费承担,平邮,EMS,快递,付款方式,支付宝,发票,保修,闪电发货,自动重发,放入仓库,橱窗推荐,开始时间,"
        "心情故事,宝贝描述,宝贝图片,宝贝属性,团购价,最小团购件数,邮费模版ID,会员打折,修改时间,上传状态,"
        "图片状态,返点比例,新图片,视频,销售属性组合,用户输入ID串,用户输入名值对,商家编码,销售属性别名,"
        "代充类型,宝贝编号,数字ID,宝贝链接,图片1,图片2,图片3,图片4,图片5");
    static const QString k2 = QStringLiteral(
        "select 宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,"
        "运费承担,平邮,EMS,快递,发票,保修,放入仓库,橱窗推荐,开始时间,宝贝描述,宝贝属性,邮费模版ID,"
        "会员打折,修改时间,上传状态,图片状态,返点比例,新图片,视频,销售属性组合,用户输入ID串,"
        "用户输入名值对,商家编码,销售属性别名,代充类型,数字ID,本地ID,宝贝分类,账户名称,宝贝状态,"
        "闪电发货,新品,食品专项,图片1,图片2,图片3,图片4,图片5");
    static const QString k3 = QStringLiteral(
        "SELECT id, 商品名称, 出售方式, 商品类目, 店铺类目, 商品数量, 商品重量, 有效期, 定时上架, "
        "新旧程度, 价格, 加价幅度, 省, 市, 运费承担, 平邮, 快递, EMS, 购买限制, 付款方式, 有发票, "
        "有保修, 支持财付通, 自动重发, 错误原因, 图片, 图片2, 图片3, 图片4, 图片5, 商品详情, 上架选项, "
        "皮肤风格, 属性, 诚保, 假一陪三, 橱窗, 库存属性, 产品ID, 商家编码, 尺码对照表, 版本");
    static const QString kBase = QStringLiteral(
        "SELECT 商品名称,商品数量,商品价格,图片1,图片2,图片3,图片4,图片5,商品描述,新旧程度,出售方式,"
        "加价幅度,省,市,有效期,运费承担,平邮,EMS,快递,付款方式,发票,保修,自动重发,橱窗,上架选项,上架时间,"
        "商家编码");
    const auto cutPictures = [](const QString &s) {
        // The picture columns close k1 and k2, so cutting at ",图片1" removes all five. A head
        // without it is returned whole.
        const qsizetype at = s.indexOf(QStringLiteral(",图片1"));
        return at < 0 ? s : s.left(at);
    };
    switch (kind) {
    case TableKind::Taobao4:
        // 闪电发货 is removed with its trailing comma, so the Taobao4 export list closes up around it.
        return quotedHead(forExport ? QString(cutPictures(k1)).remove(QStringLiteral("闪电发货,")) : k1);
    case TableKind::Taobao5:
        return quotedHead(forExport ? cutPictures(k2) : k2);
    case TableKind::Paipai:
        return quotedHead(k3);
    // Base and any other kind get the generic head.
    default:
        return quotedHead(kBase);
    }
}

QStringList ColumnsOfSelectHead(const QString &head)
{
    QStringList names;
    // A head with no space has indexOf −1, so the whole string is read as the list.
    const QString list = head.mid(head.indexOf(u' ') + 1); // after the select keyword
    for (const QString &part : list.split(u',')) {
        QString name = part.trimmed();
        // One pair of surrounding double quotes is removed, which undoes quotedHead for the plain
        // names these heads use.
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        names << name;
    }
    return names;
}
