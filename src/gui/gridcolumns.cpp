/*
 * Keeps the three grid layouts as function-local statics built on first use, and returns one by
 * view. Also gives the fixed pixel widths of known column names. Each column list is written as
 * one comma-separated UTF-16 literal that is split into names.
 */
#include "gridcolumns.h"

namespace {

QStringList split(const char16_t *text)
{
    // Splits on every comma. The literals hold no spaces, so each name comes out exactly as
    // written.
    return QString::fromUtf16(text).split(u',');
}

} // namespace

const GridLayoutDef &GridLayoutOf(DoAccess::GridQuery which)
{
    using DoAccess::GridQuery;
    // Fields go in declaration order: view, the object names of the view and its level, the
    // columns, the footer column, the selection colour, then editableDescription and
    // enterMovesCell. Base sets only enterMovesCell, and its selection colour is green.
    static const GridLayoutDef base{
        GridQuery::Base,
        QStringLiteral("cxgrdbtblvw_Base"),
        QStringLiteral("cxgrdlvl_Base"),
        split(u"选择,商品名称,商品数量,商品价格,图片1,图片2,图片3,图片4,图片5,商品描述,新旧程度,出售方式,"
              u"加价幅度,省,市,有效期,运费承担,平邮,EMS,快递,付款方式,发票,保修,自动重发,橱窗,上架选项,"
              u"上架时间,商家编码"),
        QStringLiteral("商品名称"),
        QColor(0, 160, 0),
        false,
        true};
    static const GridLayoutDef baby{
        GridQuery::Baby,
        QStringLiteral("cxgrdbtblvw_Baby"),
        QStringLiteral("cxgrdlvl_Baby"),
        split(u"选择,宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,"
              u"运费承担,平邮,EMS,快递,付款方式,支付宝,发票,保修,自动重发,放入仓库,橱窗推荐,心情故事,"
              u"宝贝描述,宝贝图片,宝贝属性,团购价,最小团购件数,邮费模版ID,会员打折,修改时间,上传状态,图片状态,"
              u"返点比例,新图片,视频,销售属性组合,用户输入ID串,用户输入名值对,商家编码,销售属性别名,代充类型,"
              u"宝贝编号,数字ID,宝贝链接"),
        QStringLiteral("宝贝名称"),
        QColor(),
        true,
        false};
    // Pink: red and blue full, green half (colour value 16744703).
    static const GridLayoutDef pp{
        GridQuery::PP,
        QStringLiteral("cxgrdbtblvw_PP"),
        QStringLiteral("cxgrdlvl_PP"),
        split(u"选择,id,商品名称,出售方式,商品类目,店铺类目,商品数量,商品重量,有效期,定时上架,新旧程度,价格,"
              u"加价幅度,省,市,运费承担,平邮,快递,EMS,购买限制,付款方式,有发票,有保修,支持财付通,自动重发,"
              u"错误原因,图片,图片2,图片3,图片4,图片5,商品详情,上架选项,皮肤风格,属性,诚保,假一陪三,橱窗,"
              u"库存属性,产品ID,商家编码,尺码对照表,版本"),
        QStringLiteral("商品名称"),
        QColor(255, 128, 255),
        false,
        false};
    // Base falls out of the switch to the generic layout at the end.
    switch (which) {
    case GridQuery::Baby: return baby;
    case GridQuery::PP: return pp;
    case GridQuery::Base: break;
    }
    return base;
}

// Columns not listed get 100 pixels. For example, 宝贝描述 gets 500, 商品名称 gets 400 and the id column
// gets 25.
int GridColumnWidth(const QString &c)
{
    if (c == u"选择" || c == u"bID" || c == u"cID" || c == u"pID")
        return 50;
    if (c == u"id")
        return 25;
    if (c == u"商品名称" || c == u"宝贝名称" || c == u"商品描述")
        return 400;
    if (c == u"宝贝描述")
        return 500;
    if (c == u"商品详情" || c == u"宝贝图片" || c == u"新图片" || c == u"图片")
        return 300;
    if (c == u"宝贝属性")
        return 200;
    return 100;
}
