#include "database/convert_maps.h"

#include "database/schemadefs.h"
#include "database/sqldialect.h"

namespace ConvertMaps {

namespace {

QString q(const QString &column) { return SqlDialect::Id(column); }

Entry col(const QString &target, const QString &source = {})
{
    return {target, source.isEmpty() ? target : source, false};
}

Entry expr(const QString &target, const QString &expression) { return {target, expression, true}; }

// CASE WHEN <cond> THEN a ... ELSE z END. A condition that is NULL (a NULL
// column) is not true, so it falls through to the next branch and finally
// to ELSE, as a nested IIf takes its false branch.
QString caseOf(const QList<QPair<QString, QString>> &branches, const QString &otherwise)
{
    QString s = QStringLiteral("CASE");
    for (const auto &b : branches)
        s += QStringLiteral(" WHEN %1 THEN %2").arg(b.first, b.second);
    return s + QStringLiteral(" ELSE %1 END").arg(otherwise);
}

QString eq(const QString &column, const QString &literal)
{
    return q(column) + u'=' + literal;
}

// The sale-mode code 'b' of the Taobao and Paipai formats, matched without
// regard to letter case as the desktop engine compares text.
QString isFixedPrice(const QString &column)
{
    return QStringLiteral("LOWER(%1)='b'").arg(q(column));
}

// "图片n + ':0:<n-1>:|;'" for every non-empty picture column, in order.
QString pictureEntries()
{
    QStringList parts;
    for (int n = 1; n <= 5; ++n) {
        const QString c = q(QStringLiteral("图片%1").arg(n));
        parts << QStringLiteral("CASE WHEN %1<>'' THEN %1 || ':0:%2:|;' ELSE '' END").arg(c).arg(n - 1);
    }
    return parts.join(QStringLiteral(" || "));
}

QList<Entry> pictureColumns(const QString &firstSource = QStringLiteral("图片1"),
                            const QString &firstTarget = QStringLiteral("图片1"))
{
    QList<Entry> e{col(firstTarget, firstSource)};
    for (int n = 2; n <= 5; ++n)
        e << col(QStringLiteral("图片%1").arg(n));
    return e;
}

// Whether a copy from `source` into `target` writes a number as text: the
// program writes that text itself (FormatNumber), never the engine.
bool numberIntoText(const ColumnDef *target, const ColumnDef *source)
{
    return target && source && (target->type == ColType::Text || target->type == ColType::Memo)
           && source->type == ColType::Decimal;
}

QString adapt(const SqlDialect &d, const ColumnDef *target, const ColumnDef *source, const QString &x)
{
    if (!target || !source)
        return x;
    const bool srcText = source->type == ColType::Text || source->type == ColType::Memo;
    const bool srcWhole = source->type == ColType::Integer || source->type == ColType::AutoKey
                          || source->type == ColType::Bit;
    // Number columns receive numbers or NULL, whatever a looser engine let
    // into the source column.
    switch (target->type) {
    case ColType::Integer:
    case ColType::AutoKey:
        return srcWhole ? x : d.IntegerExpr(x);
    case ColType::Decimal:
        return d.DecimalExpr(x);
    case ColType::Bit:
        return QStringLiteral("CASE WHEN %1<>0 THEN -1 ELSE 0 END").arg(x);
    case ColType::Text:
    case ColType::Memo:
        if (srcText)
            return x;
        // Whole numbers have one text on every engine; amounts get theirs
        // from the program afterwards (see ProgramFormatted).
        return srcWhole ? QStringLiteral("CAST(%1 AS TEXT)").arg(x) : QStringLiteral("NULL");
    }
    return x;
}

} // namespace

QStringList SelectExpressions(const SqlDialect &dialect, const Mapping &m)
{
    const TableDef *target = Schema::Table(m.target);
    const TableDef *source = Schema::Table(m.source);
    QStringList exprs;
    for (const Entry &e : m.entries) {
        if (e.isExpr)
            exprs << e.source;
        else
            exprs << adapt(dialect, target ? target->Column(e.target) : nullptr,
                           source ? source->Column(e.source) : nullptr, q(e.source));
    }
    return exprs;
}

QStringList SourcesOf(const Entry &e)
{
    if (!e.isExpr)
        return {e.source};
    // Columns are named between double quotes in every expression.
    static const QRegularExpression quoted(QStringLiteral(R"x("([^"]+)")x"));
    QStringList names;
    for (auto it = quoted.globalMatch(e.source); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

QString InsertSelectSql(const SqlDialect &dialect, const Mapping &m, const QString &intoTable)
{
    QStringList cols;
    for (const Entry &e : m.entries)
        cols << q(e.target);
    return QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM %4")
        .arg(intoTable.isEmpty() ? m.target : intoTable, cols.join(u','),
             SelectExpressions(dialect, m).join(u','), m.source);
}

QList<Entry> ProgramFormatted(const Mapping &m)
{
    const TableDef *target = Schema::Table(m.target);
    const TableDef *source = Schema::Table(m.source);
    QList<Entry> out;
    for (const Entry &e : m.entries)
        if (!e.isExpr && target && source && numberIntoText(target->Column(e.target), source->Column(e.source)))
            out << e;
    return out;
}

const Mapping &BabyToBase()
{
    static const Mapping m = [] {
        Mapping r{QStringLiteral("BaseData"), QStringLiteral("BabyData"), {}};
        r.entries << col(QStringLiteral("商品名称"), QStringLiteral("宝贝名称"))
                  << col(QStringLiteral("商品数量"), QStringLiteral("宝贝数量"))
                  << col(QStringLiteral("商品价格"), QStringLiteral("宝贝价格"))
                  << pictureColumns()
                  << col(QStringLiteral("商品描述"), QStringLiteral("宝贝描述"))
                  << expr(QStringLiteral("新旧程度"),
                          caseOf({{eq(QStringLiteral("新旧程度"), QStringLiteral("0")), QStringLiteral("'全新'")},
                                  {eq(QStringLiteral("新旧程度"), QStringLiteral("1")), QStringLiteral("'二手'")}},
                                 QStringLiteral("'闲置'")))
                  << expr(QStringLiteral("出售方式"),
                          caseOf({{isFixedPrice(QStringLiteral("出售方式")), QStringLiteral("'一口价'")}},
                                 QStringLiteral("'拍卖'")))
                  << col(QStringLiteral("加价幅度")) << col(QStringLiteral("省"))
                  << col(QStringLiteral("市"), QStringLiteral("城市")) << col(QStringLiteral("有效期"))
                  << expr(QStringLiteral("运费承担"),
                          caseOf({{eq(QStringLiteral("运费承担"), QStringLiteral("2")), QStringLiteral("'卖家'")},
                                  {eq(QStringLiteral("邮费模版ID"), QStringLiteral("0")), QStringLiteral("'买家'")}},
                                 QStringLiteral("'模板'")))
                  << col(QStringLiteral("平邮")) << col(QStringLiteral("EMS")) << col(QStringLiteral("快递"))
                  << col(QStringLiteral("付款方式")) << col(QStringLiteral("发票")) << col(QStringLiteral("保修"))
                  << col(QStringLiteral("自动重发")) << col(QStringLiteral("橱窗"), QStringLiteral("橱窗推荐"))
                  << expr(QStringLiteral("上架选项"),
                          caseOf({{eq(QStringLiteral("放入仓库"), QStringLiteral("0")), QStringLiteral("'立即'")},
                                  {eq(QStringLiteral("放入仓库"), QStringLiteral("-2")), QStringLiteral("'仓库'")}},
                                 QStringLiteral("'定时'")))
                  << col(QStringLiteral("上架时间"), QStringLiteral("开始时间")) << col(QStringLiteral("商家编码"))
                  << col(QStringLiteral("cID")) << col(QStringLiteral("选择"))
                  << col(QStringLiteral("TmpID"), QStringLiteral("ID"));
        return r;
    }();
    return m;
}

const Mapping &PPToBase()
{
    static const Mapping m = [] {
        Mapping r{QStringLiteral("BaseData"), QStringLiteral("PPData"), {}};
        r.entries << col(QStringLiteral("商品名称")) << col(QStringLiteral("商品数量"))
                  << col(QStringLiteral("商品价格"), QStringLiteral("价格"))
                  << pictureColumns(QStringLiteral("图片"))
                  << col(QStringLiteral("商品描述"), QStringLiteral("商品详情"))
                  << expr(QStringLiteral("新旧程度"),
                          caseOf({{eq(QStringLiteral("新旧程度"), QStringLiteral("'1'")), QStringLiteral("'全新'")}},
                                 QStringLiteral("'二手'")))
                  << expr(QStringLiteral("出售方式"),
                          caseOf({{isFixedPrice(QStringLiteral("出售方式")), QStringLiteral("'一口价'")}},
                                 QStringLiteral("'拍卖'")))
                  << col(QStringLiteral("加价幅度")) << col(QStringLiteral("省")) << col(QStringLiteral("市"))
                  << col(QStringLiteral("有效期"))
                  << expr(QStringLiteral("运费承担"),
                          caseOf({{eq(QStringLiteral("运费承担"), QStringLiteral("'1'")), QStringLiteral("'卖家'")},
                                  {eq(QStringLiteral("运费承担"), QStringLiteral("'2'")), QStringLiteral("'买家'")}},
                                 QStringLiteral("'模板'")))
                  << col(QStringLiteral("平邮")) << col(QStringLiteral("EMS")) << col(QStringLiteral("快递"))
                  << col(QStringLiteral("付款方式")) << col(QStringLiteral("发票"), QStringLiteral("有发票"))
                  << col(QStringLiteral("保修"), QStringLiteral("有保修")) << col(QStringLiteral("自动重发"))
                  << col(QStringLiteral("橱窗"))
                  << expr(QStringLiteral("上架选项"),
                          caseOf({{eq(QStringLiteral("上架选项"), QStringLiteral("'1'")), QStringLiteral("'立即'")},
                                  {eq(QStringLiteral("上架选项"), QStringLiteral("'2'")), QStringLiteral("'仓库'")}},
                                 QStringLiteral("'定时'")))
                  << col(QStringLiteral("上架时间"), QStringLiteral("定时上架")) << col(QStringLiteral("商家编码"))
                  << col(QStringLiteral("cID")) << col(QStringLiteral("选择"))
                  << col(QStringLiteral("TmpID"), QStringLiteral("pID"));
        return r;
    }();
    return m;
}

const Mapping &BaseToBaby()
{
    static const Mapping m = [] {
        Mapping r{QStringLiteral("BabyData"), QStringLiteral("BaseData"), {}};
        r.entries << col(QStringLiteral("宝贝名称"), QStringLiteral("商品名称"))
                  << col(QStringLiteral("宝贝数量"), QStringLiteral("商品数量"))
                  << col(QStringLiteral("宝贝价格"), QStringLiteral("商品价格"))
                  << expr(QStringLiteral("新图片"), pictureEntries())
                  << col(QStringLiteral("宝贝描述"), QStringLiteral("商品描述"))
                  << expr(QStringLiteral("新旧程度"),
                          caseOf({{eq(QStringLiteral("新旧程度"), QStringLiteral("'全新'")), QStringLiteral("0")},
                                  {eq(QStringLiteral("新旧程度"), QStringLiteral("'二手'")), QStringLiteral("1")}},
                                 QStringLiteral("2")))
                  << expr(QStringLiteral("出售方式"),
                          caseOf({{eq(QStringLiteral("出售方式"), QStringLiteral("'一口价'")), QStringLiteral("'b'")}},
                                 QStringLiteral("'a'")))
                  << col(QStringLiteral("加价幅度")) << col(QStringLiteral("省"))
                  << col(QStringLiteral("城市"), QStringLiteral("市")) << col(QStringLiteral("有效期"))
                  << expr(QStringLiteral("运费承担"),
                          caseOf({{eq(QStringLiteral("运费承担"), QStringLiteral("'卖家'")), QStringLiteral("2")}},
                                 QStringLiteral("1")))
                  << col(QStringLiteral("平邮")) << col(QStringLiteral("EMS")) << col(QStringLiteral("快递"))
                  << col(QStringLiteral("付款方式")) << col(QStringLiteral("发票")) << col(QStringLiteral("保修"))
                  << col(QStringLiteral("自动重发")) << col(QStringLiteral("橱窗推荐"), QStringLiteral("橱窗"))
                  << expr(QStringLiteral("放入仓库"),
                          caseOf({{eq(QStringLiteral("上架选项"), QStringLiteral("'立即'")), QStringLiteral("0")},
                                  {eq(QStringLiteral("上架选项"), QStringLiteral("'仓库'")), QStringLiteral("-2")}},
                                 QStringLiteral("-1010")))
                  << col(QStringLiteral("开始时间"), QStringLiteral("上架时间")) << col(QStringLiteral("商家编码"))
                  << expr(QStringLiteral("邮费模版ID"),
                          caseOf({{eq(QStringLiteral("运费承担"), QStringLiteral("'模板'")), QStringLiteral("1")}},
                                 QStringLiteral("0")))
                  << col(QStringLiteral("bID")) << col(QStringLiteral("cID")) << col(QStringLiteral("选择"));
        return r;
    }();
    return m;
}

const Mapping &BaseToPP()
{
    static const Mapping m = [] {
        Mapping r{QStringLiteral("PPData"), QStringLiteral("BaseData"), {}};
        r.entries << expr(QStringLiteral("id"), QStringLiteral("-1"))
                  << col(QStringLiteral("商品名称")) << col(QStringLiteral("商品数量"))
                  << col(QStringLiteral("价格"), QStringLiteral("商品价格"))
                  << pictureColumns(QStringLiteral("图片1"), QStringLiteral("图片"))
                  << col(QStringLiteral("商品详情"), QStringLiteral("商品描述"))
                  << expr(QStringLiteral("新旧程度"),
                          caseOf({{eq(QStringLiteral("新旧程度"), QStringLiteral("'全新'")), QStringLiteral("'1'")}},
                                 QStringLiteral("'2'")))
                  << expr(QStringLiteral("出售方式"),
                          caseOf({{eq(QStringLiteral("出售方式"), QStringLiteral("'一口价'")), QStringLiteral("'b'")}},
                                 QStringLiteral("'a'")))
                  << col(QStringLiteral("加价幅度")) << col(QStringLiteral("省")) << col(QStringLiteral("市"))
                  << col(QStringLiteral("有效期"))
                  << expr(QStringLiteral("运费承担"),
                          caseOf({{eq(QStringLiteral("运费承担"), QStringLiteral("'卖家'")), QStringLiteral("'1'")},
                                  {eq(QStringLiteral("运费承担"), QStringLiteral("'买家'")), QStringLiteral("'2'")}},
                                 QStringLiteral("'3'")))
                  << col(QStringLiteral("平邮")) << col(QStringLiteral("EMS")) << col(QStringLiteral("快递"))
                  << col(QStringLiteral("付款方式")) << col(QStringLiteral("有发票"), QStringLiteral("发票"))
                  << col(QStringLiteral("有保修"), QStringLiteral("保修")) << col(QStringLiteral("自动重发"))
                  << col(QStringLiteral("橱窗"))
                  << expr(QStringLiteral("上架选项"),
                          caseOf({{eq(QStringLiteral("上架选项"), QStringLiteral("'立即'")), QStringLiteral("'1'")},
                                  {eq(QStringLiteral("上架选项"), QStringLiteral("'仓库'")), QStringLiteral("'2'")}},
                                 QStringLiteral("'3'")))
                  << col(QStringLiteral("定时上架"), QStringLiteral("上架时间")) << col(QStringLiteral("商家编码"))
                  << col(QStringLiteral("bID")) << col(QStringLiteral("cID")) << col(QStringLiteral("选择"));
        return r;
    }();
    return m;
}

namespace {

// The columns the two Taobao tables share, in statement order; the four
// coded ones are given by expressions.
const QStringList &taobaoColumns()
{
    static const QStringList c = QStringLiteral(
        "宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,有效期,运费承担,"
        "平邮,EMS,快递,发票,保修,放入仓库,橱窗推荐,开始时间,宝贝描述,宝贝属性,邮费模版ID,会员打折,"
        "修改时间,上传状态,图片状态,返点比例,新图片,视频,销售属性组合,用户输入ID串,用户输入名值对,"
        "商家编码,销售属性别名,代充类型,数字ID,图片1,图片2,图片3,图片4,图片5,bID,cID,选择")
                                     .split(u',');
    return c;
}

Mapping taobaoMapping(const QString &target, const QString &source,
                      const QList<QPair<QString, QString>> &coded)
{
    Mapping r{target, source, {}};
    for (const QString &c : taobaoColumns()) {
        bool done = false;
        for (const auto &e : coded)
            if (e.first == c) {
                r.entries << expr(c, e.second);
                done = true;
            }
        if (!done)
            r.entries << col(c);
    }
    return r;
}

} // namespace

const Mapping &NewToOld()
{
    static const Mapping m = taobaoMapping(
        QStringLiteral("BabyData"), QStringLiteral("BabyNewData"),
        {{QStringLiteral("新旧程度"),
          caseOf({{eq(QStringLiteral("新旧程度"), QStringLiteral("1")), QStringLiteral("0")},
                  {eq(QStringLiteral("新旧程度"), QStringLiteral("2")), QStringLiteral("2")}},
                 QStringLiteral("1"))},
         {QStringLiteral("出售方式"),
          caseOf({{eq(QStringLiteral("出售方式"), QStringLiteral("1")), QStringLiteral("'b'")}},
                 QStringLiteral("'a'"))},
         {QStringLiteral("运费承担"),
          caseOf({{eq(QStringLiteral("运费承担"), QStringLiteral("1")), QStringLiteral("2")}},
                 QStringLiteral("1"))},
         {QStringLiteral("放入仓库"),
          caseOf({{eq(QStringLiteral("放入仓库"), QStringLiteral("2")), QStringLiteral("-2")}},
                 QStringLiteral("0"))}});
    return m;
}

const Mapping &OldToNew()
{
    static const Mapping m = taobaoMapping(
        QStringLiteral("BabyNewData"), QStringLiteral("BabyData"),
        {{QStringLiteral("新旧程度"),
          caseOf({{eq(QStringLiteral("新旧程度"), QStringLiteral("0")), QStringLiteral("1")},
                  {eq(QStringLiteral("新旧程度"), QStringLiteral("2")), QStringLiteral("2")}},
                 QStringLiteral("3"))},
         {QStringLiteral("出售方式"),
          caseOf({{isFixedPrice(QStringLiteral("出售方式")), QStringLiteral("1")}}, QStringLiteral("2"))},
         {QStringLiteral("运费承担"),
          caseOf({{eq(QStringLiteral("运费承担"), QStringLiteral("1")), QStringLiteral("2")}},
                 QStringLiteral("1"))},
         {QStringLiteral("放入仓库"),
          caseOf({{eq(QStringLiteral("放入仓库"), QStringLiteral("0")), QStringLiteral("1")},
                  {eq(QStringLiteral("放入仓库"), QStringLiteral("-2")), QStringLiteral("2")}},
                 QStringLiteral("1"))}});
    return m;
}

const QList<PictureStep> &NewToOldPictures()
{
    static const QList<PictureStep> s = {
        {QRegularExpression(QStringLiteral(R"(([^;:]*?:)1(:\d:))")), QStringLiteral(R"($1\0$2)")},
        {QRegularExpression(QStringLiteral(R"(([^;:]*?:)2(:\d:))")), QStringLiteral(R"($1\1$2)")},
    };
    return s;
}

const QList<PictureStep> &OldToNewPictures()
{
    static const QList<PictureStep> s = {
        {QRegularExpression(QStringLiteral(R"(([^;:]*?:)1(:\d:))")), QStringLiteral(R"($1\2$2)")},
        {QRegularExpression(QStringLiteral(R"(([^;:]*?:)0(:\d:))")), QStringLiteral(R"($1\1$2)")},
    };
    return s;
}

} // namespace ConvertMaps
