#include "database/doaccess_skuupdate.h"

#include "database/convert_maps.h"
#include "database/schemadefs.h"
#include "database/tdm.h"

namespace DoAccess {

namespace {

QString keyOf(const QString &table)
{
    const TableDef *def = Schema::Table(table);
    return def ? def->key : QStringLiteral("ID");
}

QString nameOf(const QString &table)
{
    return table == u"BabyData" ? QStringLiteral("宝贝名称") : QStringLiteral("商品名称");
}

} // namespace

QList<SkuRow> ReadSkuRows(TDm &dm, const QString &table, int cID, const QStringList &columns)
{
    QStringList cols{SqlDialect::Id(keyOf(table)), QStringLiteral("\"bID\""), QStringLiteral("\"商家编码\""),
                     SqlDialect::Id(nameOf(table))};
    for (const QString &c : columns)
        cols << SqlDialect::Id(c);
    QList<SkuRow> rows;
    TDm::Cursor q = dm.Select(QStringLiteral("SELECT %1 FROM %2 WHERE \"cID\"=? ORDER BY %3")
                                  .arg(cols.join(u','), table, SqlDialect::Id(keyOf(table))),
                              {cID});
    while (q.Next()) {
        SkuRow r;
        r.key = q.Value(0).toLongLong();
        r.bID = q.Value(1).toInt();
        r.sku = q.Value(2).toString().trimmed();
        r.name = q.Value(3).toString();
        r.values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            r.values << q.Value(4 + i);
        rows << r;
    }
    return rows;
}

QList<SkuRow> ItemsSharingSku(TDm &dm, int cID)
{
    QList<SkuRow> rows;
    TDm::Cursor q = dm.Select(
        QStringLiteral("SELECT \"bID\", TRIM(\"商家编码\"), \"商品名称\" FROM BaseData b WHERE \"cID\"=? AND "
                       "TRIM(\"商家编码\")<>'' AND EXISTS (SELECT 1 FROM BaseData o WHERE o.\"cID\"=b.\"cID\" AND "
                       "o.\"bID\"<>b.\"bID\" AND TRIM(o.\"商家编码\")=TRIM(b.\"商家编码\")) "
                       "ORDER BY TRIM(\"商家编码\"), \"bID\""),
        {cID});
    while (q.Next()) {
        SkuRow r;
        r.key = r.bID = q.Value(0).toInt();
        r.sku = q.Value(1).toString();
        r.name = q.Value(2).toString();
        rows << r;
    }
    return rows;
}

void LinkRowsToItems(TDm &dm, const QString &table, const QList<QPair<qint64, int>> &links)
{
    constexpr qsizetype kSlice = 250;
    const QString key = SqlDialect::Id(keyOf(table));
    const QString value = QStringLiteral(" WHEN ? THEN CAST(? AS %1)").arg(dm.Dialect().IntegerType());
    for (qsizetype from = 0; from < links.size(); from += kSlice) {
        QString cases;
        QStringList keys;
        QVariantList binds;
        for (qsizetype i = from; i < std::min(links.size(), from + kSlice); ++i) {
            cases += value;
            binds << links.at(i).first << links.at(i).second;
            keys << QString::number(links.at(i).first);
        }
        dm.Run(QStringLiteral("UPDATE %1 SET \"bID\"=CASE %2%3 END WHERE %2 IN (%4)")
                   .arg(table, key, cases, keys.join(u',')),
               binds);
    }
}

void DeleteRowsByKey(TDm &dm, const QString &table, const QList<qint64> &keys)
{
    // In slices: a statement takes a bounded number of keys.
    constexpr qsizetype kSlice = 500;
    for (qsizetype from = 0; from < keys.size(); from += kSlice) {
        QStringList parts;
        for (qsizetype i = from; i < std::min(keys.size(), from + kSlice); ++i)
            parts << QString::number(keys.at(i));
        dm.Run(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                   .arg(table, SqlDialect::Id(keyOf(table)), parts.join(u',')));
    }
}

QStringList TaobaoColumnsFromNew(const QStringList &columns)
{
    QStringList out;
    for (const ConvertMaps::Entry &e : ConvertMaps::NewToOld().entries)
        for (const QString &src : ConvertMaps::SourcesOf(e))
            if (columns.contains(src) && !out.contains(e.target)) {
                out << e.target;
                break;
            }
    return out;
}

} // namespace DoAccess
