/*
 * Builds the fixed list of table definitions from column text written in the desktop database's
 * type words, adds the index lists, and answers lookups on them. parseColumns splits a column list
 * and maps each type word to a ColType and text width. buildTables assembles the tables in
 * creation order, and Tables caches the result in a function-local static. Table and
 * TableDef::Column both match names without regard to case. AddedColumns and DataTypeRows are
 * fixed lists.
 */
#include "database/schemadefs.h"

#include <QRegularExpression>

namespace {

// Parses "name type, name type, ..." as the tables are written in the
// desktop database's DDL.
QList<ColumnDef> parseColumns(const QString &columnText)
{
    // Matches a whole type of the form text(n) in any case and captures n. For example, "text(50)"
    // gives a width of 50.
    static const QRegularExpression textN(QStringLiteral(R"(^text\((\d+)\)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<ColumnDef> cols;
    // Split on the commas outside parentheses: DECIMAL(14,2) is one type.
    QStringList parts;
    // depth counts open parentheses, so only top-level commas split the text.
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < columnText.size(); ++i) {
        const QChar c = columnText.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            parts << columnText.mid(from, i - from);
            from = i + 1;
        }
    }
    // The text after the last top-level comma is the final column.
    parts << columnText.mid(from);
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        // The name runs up to the first space and the type is the rest. For example, "商品价格
        // DECIMAL(14,2)" gives name 商品价格 and type DECIMAL(14,2).
        const qsizetype sp = part.indexOf(u' ');
        const QString name = part.left(sp);
        const QString type = part.mid(sp + 1).trimmed();
        ColumnDef c{name, ColType::Text, 255};
        // Type words are compared in lower case, so INTEGER, Integer and integer are all the same
        // type.
        const QString t = type.toLower();
        // A type word not listed here stops the program with qFatal on the first call to Tables().
        if (t == u"autoincrement")
            c = {name, ColType::AutoKey, 0};
        else if (t == u"integer")
            c = {name, ColType::Integer, 0};
        else if (t == u"memo")
            c = {name, ColType::Memo, 0};
        else if (t == u"bit")
            c = {name, ColType::Bit, 0};
        else if (t.startsWith(u"decimal"))
            c = {name, ColType::Decimal, 0};
        else if (auto m = textN.match(type); m.hasMatch())
            c = {name, ColType::Text, m.captured(1).toInt()};
        else if (t == u"text")
            c = {name, ColType::Text, 255};
        else
            qFatal("unknown column type %s", qPrintable(type));
        cols.append(c);
    }
    return cols;
}

// The five picture columns are shared. BaseData places them after the price, and the two Taobao
// tables place them last.
const QString kPictures = QStringLiteral(
    "图片1 text, 图片2 text, 图片3 text, 图片4 text, 图片5 text");

QList<TableDef> buildTables()
{
    QList<TableDef> t;
    // Each entry is name, columns, key column and an index list. The index lists are filled in
    // after all tables are built.
    t.append({QStringLiteral("Category"),
              parseColumns(QStringLiteral(
                  "cID AutoIncrement, cName text, cImPath text, pID INTEGER, tID INTEGER, "
                  "isVisible bit, rID Integer")),
              QStringLiteral("cID"), {}});
    t.append({QStringLiteral("DataType"),
              parseColumns(QStringLiteral("tID INTEGER, tName text(50), tTableName text(50)")),
              QStringLiteral("tID"), {}});
    t.append({QStringLiteral("BaseData"),
              parseColumns(QStringLiteral(
                  "商品名称 text, 商品数量 INTEGER, 商品价格 DECIMAL(14,2), ")
                  + kPictures + QStringLiteral(
                  ", 商品描述 text, 新旧程度 text(10), 出售方式 text(10), "
                  "加价幅度 DECIMAL(14,2), 省 text(20), 市 text(20), 有效期 INTEGER, "
                  "运费承担 text(10), 平邮 DECIMAL(14,2), EMS DECIMAL(14,2), 快递 DECIMAL(14,2), "
                  "付款方式 INTEGER, 发票 INTEGER, 保修 INTEGER, 自动重发 INTEGER, 橱窗 INTEGER, "
                  "上架选项 text(10), 上架时间 text(40), 商家编码 text, bID AutoIncrement, "
                  "cID Integer, 选择 bit, TmpID Integer")),
              QStringLiteral("bID"), {}});
    t.append({QStringLiteral("BabyData"),
              parseColumns(QStringLiteral(
                  "宝贝名称 text(150), 宝贝类目 Integer, 店铺类目 text(50), 新旧程度 INTEGER, "
                  "省 text(20), 城市 text(20), 出售方式 text(10), 宝贝价格 DECIMAL(14,2), "
                  "加价幅度 DECIMAL(14,2), 宝贝数量 INTEGER, 有效期 INTEGER, 运费承担 INTEGER, "
                  "平邮 DECIMAL(14,2), EMS DECIMAL(14,2), 快递 DECIMAL(14,2), 付款方式 INTEGER, "
                  "支付宝 INTEGER, 发票 INTEGER, 保修 INTEGER, 闪电发货 INTEGER, 自动重发 INTEGER, "
                  "放入仓库 INTEGER, 橱窗推荐 INTEGER, 开始时间 text(40), 心情故事 text(10), "
                  "宝贝描述 Memo, 宝贝图片 text, 宝贝属性 Memo, 团购价 INTEGER, "
                  "最小团购件数 INTEGER, 邮费模版ID INTEGER, 会员打折 INTEGER, 修改时间 text(40), "
                  "上传状态 text(100), 图片状态 text(20), 返点比例 INTEGER, 新图片 Memo, 视频 text, "
                  "销售属性组合 text, 用户输入ID串 text, 用户输入名值对 text, 商家编码 text, "
                  "销售属性别名 text, 代充类型 INTEGER, 宝贝编号 text, 数字ID text, 宝贝链接 text, "
                  "ID AutoIncrement, bID Integer, cID Integer, 选择 bit, ") + kPictures),
              QStringLiteral("ID"), {}});
    t.append({QStringLiteral("BabyNewData"),
              parseColumns(QStringLiteral(
                  "宝贝名称 text(150), 宝贝类目 Integer, 店铺类目 text(50), 新旧程度 INTEGER, "
                  "省 text(20), 城市 text(20), 出售方式 INTEGER, 宝贝价格 DECIMAL(14,2), "
                  "加价幅度 DECIMAL(14,2), 宝贝数量 INTEGER, 有效期 INTEGER, 运费承担 INTEGER, "
                  "平邮 DECIMAL(14,2), EMS DECIMAL(14,2), 快递 DECIMAL(14,2), 发票 INTEGER, "
                  "保修 INTEGER, 放入仓库 INTEGER, 橱窗推荐 INTEGER, 开始时间 text(40), "
                  "宝贝描述 Memo, 宝贝属性 Memo, 邮费模版ID INTEGER, 会员打折 INTEGER, "
                  "修改时间 text(40), 上传状态 text(100), 图片状态 text(20), 返点比例 INTEGER, "
                  "新图片 Memo, 视频 text, 销售属性组合 text, 用户输入ID串 text, "
                  "用户输入名值对 text, 商家编码 text, 销售属性别名 text, 代充类型 INTEGER, "
                  "数字ID text, 本地ID INTEGER, 宝贝分类 INTEGER, 账户名称 text, 宝贝状态 INTEGER, "
                  "闪电发货 INTEGER, 新品 INTEGER, 食品专项 INTEGER, ID AutoIncrement, "
                  "bID Integer, cID Integer, 选择 bit, ") + kPictures),
              QStringLiteral("ID"), {}});
    // PPData and YAData share the head, middle and tail of their column text.
    const QString ppHead = QStringLiteral(
        "id Integer, 商品名称 text, 出售方式 text(10), 商品类目 text(10), 店铺类目 text(10), ");
    // %1 is the price pair and %2 is the type of 属性. YAData fills both with text(10) types and has
    // no 尺码对照表.
    const QString ppMid = QStringLiteral(
        "新旧程度 text(10), %1, 省 text(10), 市 text(10), 运费承担 text(10), 平邮 text(10), "
        "快递 text(10), EMS text(10), 购买限制 text(10), 付款方式 text(10), 有发票 text(10), "
        "有保修 text(10), 支持财付通 text(10), 自动重发 text(10), 错误原因 text(10), 图片 text, "
        "图片2 text, 图片3 text, 图片4 text, 图片5 text, 商品详情 text, 上架选项 text(10), "
        "皮肤风格 text(10), 属性 %2, 诚保 text(10), 假一陪三 text(10), 橱窗 text(10), "
        "库存属性 text(10), 产品ID text(10), 商家编码 text, ");
    // pID is the key of both Paipai-layout tables, and it comes after the file's own id column.
    const QString ppTail = QStringLiteral(
        "版本 text(100), pID AutoIncrement, bID Integer, cID Integer, 选择 bit");
    t.append({QStringLiteral("PPData"),
              parseColumns(ppHead + QStringLiteral(
                  "商品数量 INTEGER, 商品重量 text(10), 有效期 text(10), 定时上架 text(40), ")
                  + ppMid.arg(QStringLiteral("价格 DECIMAL(14,2), 加价幅度 DECIMAL(14,2)"),
                              QStringLiteral("text"))
                  + QStringLiteral("尺码对照表 text(10), ") + ppTail),
              QStringLiteral("pID"), {}});
    t.append({QStringLiteral("YAData"),
              parseColumns(ppHead + QStringLiteral(
                  "商品数量 text(10), 商品重量 text(10), 有效期 text(10), 定时上架 text(10), ")
                  + ppMid.arg(QStringLiteral("价格 text(10), 加价幅度 text(10)"),
                              QStringLiteral("text(10)"))
                  + ppTail),
              QStringLiteral("pID"), {}});
    // ImFile and ExFile differ only in the name of the bit column.
    const QString planCols = QStringLiteral(
        "id AutoIncrement, 文件路径 text, %1 bit, 图片路径 text, 分类 text, 上层分类 text, "
        "cID INTEGER");
    t.append({QStringLiteral("ImFile"), parseColumns(planCols.arg(QStringLiteral("导入图片"))),
              QStringLiteral("id"), {}});
    t.append({QStringLiteral("ExFile"), parseColumns(planCols.arg(QStringLiteral("导出图片"))),
              QStringLiteral("id"), {}});
    // The runs going on now (imports, conversions, clean-ups), wherever they
    // run: what a run owns is named by its key (Category.rID); rExpires is
    // the end of its lease in milliseconds of the database's clock.
    t.append({QStringLiteral("Run"),
              parseColumns(QStringLiteral("rID AutoIncrement, rKind text(20), rHost text, rPid Integer, "
                                          "rStarted text(40), rExpires Integer")),
              QStringLiteral("rID"), {}});
    // The files of the picture store and the description store, by the
    // name the rows use for them ("images/" + picture name, "desc/" + file
    // name): the file that name stands for ("images/name.jpg"), relative
    // to the application folder, with the SHA-256 of its bytes and its
    // size. Two different files never share a name.
    t.append({QStringLiteral("StoreFile"),
              parseColumns(QStringLiteral("sName text, sFile text, sHash text(64), sSize Integer")),
              QStringLiteral("sName"), {}});
    // Each plain name in `indexed` gets its own index. The comma-joined entries added below are
    // one index each over several columns.
    for (TableDef &def : t) {
        if (def.name == u"BaseData")
            def.indexed = {QStringLiteral("cID"), QStringLiteral("TmpID")};
        else if (def.name == u"BabyNewData")
            def.indexed = {QStringLiteral("cID")};
        else if (def.name == u"BabyData" || def.name == u"PPData" || def.name == u"YAData")
            def.indexed = {QStringLiteral("cID"), QStringLiteral("bID")};
        // Finding items of a category by title or 商家编码 reads these
        // columns alone instead of the whole rows with their descriptions.
        if (def.name == u"BabyData")
            def.indexed << QStringLiteral("cID,宝贝名称,商家编码");
        else if (def.name == u"BaseData" || def.name == u"PPData")
            def.indexed << QStringLiteral("cID,商品名称,商家编码");
    }
    return t;
}

} // namespace

// An unknown column counts as not numeric. AutoKey, Integer, Decimal and Bit count as numeric.
bool TableDef::IsNumeric(const QString &column) const
{
    const ColumnDef *c = Column(column);
    return c && c->type != ColType::Text && c->type != ColType::Memo;
}

const ColumnDef *TableDef::Column(const QString &column) const
{
    // Returns the first case-insensitive match, as a pointer into this definition's column list.
    for (const ColumnDef &c : columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TableDef::ColumnNames() const
{
    QStringList names;
    for (const ColumnDef &c : columns)
        names << c.name;
    return names;
}

namespace Schema {

const QList<TableDef> &Tables()
{
    // The function-local static is built on first use, and C++ makes that initialisation
    // thread-safe. Later calls return the same list.
    static const QList<TableDef> tables = buildTables();
    return tables;
}

const TableDef *Table(const QString &name)
{
    // Searches in creation order and returns the first case-insensitive match, or null for an
    // unknown name.
    for (const TableDef &t : Tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const QList<AddedColumn> &AddedColumns()
{
    // A single entry: Category.rID, the column that names the run owning a category.
    static const QList<AddedColumn> columns = {{QStringLiteral("Category"), QStringLiteral("rID")}};
    return columns;
}

const QList<DataTypeRow> &DataTypeRows()
{
    // tID runs 0 to 5, and each row pairs a file kind with the table its rows go to.
    static const QList<DataTypeRow> rows = {
        {0, QStringLiteral("自定义CSV文件"), QStringLiteral("BaseData")},
        {1, QStringLiteral("淘宝助理CSV文件"), QStringLiteral("BabyData")},
        {2, QStringLiteral("拍拍助理CSV文件"), QStringLiteral("PPData")},
        {3, QStringLiteral("有啊助理CSV文件"), QStringLiteral("YAData")},
        {4, QStringLiteral("ShopEx数据文件"), QStringLiteral("SEData")},
        {5, QStringLiteral("EcShop数据文件"), QStringLiteral("ESData")},
    };
    return rows;
}

} // namespace Schema
