/*
 * Reads, compares, relinks and deletes rows of the item tables for updates by merchant code,
 * addressing each row by its table's key column. ReadSkuRows and ItemsSharingSku read code rows of
 * a category, DifferingPairs finds which source/target row pairs differ in given columns,
 * ReadRowsByKey fetches their values, and LinkRowsToItems and DeleteRowsByKey write them back.
 * Long key lists are cut into fixed slices so that each statement carries a bounded number of keys
 * or binds. The only shared state is the connection in dm.
 */
#include "database/doaccess_skuupdate.h"

#include "database/convert_maps.h"
#include "database/schemadefs.h"
#include "database/tdm.h"

namespace DoAccess {

namespace {

QString keyOf(const QString &table)
{
    // A table without a schema definition falls back to the key column "ID".
    const TableDef *def = Schema::Table(table);
    return def ? def->key : QStringLiteral("ID");
}

QString nameOf(const QString &table)
{
    // BabyData names its item column differently; every other table uses the BaseData name.
    return table == u"BabyData" ? QStringLiteral("宝贝名称") : QStringLiteral("商品名称");
}

} // namespace

QList<SkuRow> ReadSkuRows(TDm &dm, const QString &table, int cID)
{
    const QString key = SqlDialect::Id(keyOf(table));
    QList<SkuRow> rows;
    TDm::Cursor q = dm.Select(QStringLiteral("SELECT %1, \"bID\", \"商家编码\", %2 FROM %3 WHERE \"cID\"=? ORDER BY %1")
                                  .arg(key, SqlDialect::Id(nameOf(table)), table),
                              {cID});
    while (q.Next()) {
        SkuRow r;
        r.key = q.Value(0).toLongLong();
        r.bID = q.Value(1).toInt();
        // The code is trimmed, so codes that differ only in surrounding spaces read the same.
        r.sku = q.Value(2).toString().trimmed();
        r.name = q.Value(3).toString();
        rows << r;
    }
    return rows;
}

QList<qsizetype> DifferingPairs(TDm &dm, const QString &table, const QList<QPair<qint64, qint64>> &pairs,
                                const QStringList &columns)
{
    QList<qsizetype> differ;
    const TableDef *def = Schema::Table(table);
    QStringList same;
    for (const QString &c : columns) {
        const QString s = QStringLiteral("s.") + SqlDialect::Id(c);
        const QString t = QStringLiteral("t.") + SqlDialect::Id(c);
        const ColumnDef *cd = def ? def->Column(c) : nullptr;
        // For text and memo columns NULL and '' count as equal; other types use the dialect's own
        // equality expression.
        if (cd && (cd->type == ColType::Text || cd->type == ColType::Memo))
            same << QStringLiteral("COALESCE(%1,'')=COALESCE(%2,'')").arg(s, t);
        else
            same << dm.Dialect().SameValueExpr(s, t);
    }
    // With no columns there is nothing to compare, so no pair is reported.
    if (same.isEmpty())
        return differ;
    const QString key = SqlDialect::Id(keyOf(table));
    // Each pair is bound as its index, source key and target key; the casts give the VALUES list
    // typed columns.
    const QString pair = QStringLiteral("(CAST(? AS BIGINT),CAST(? AS BIGINT),CAST(? AS BIGINT))");
    // By slices, the pairs given as a list of values: every look is by key.
    constexpr qsizetype kSlice = 300;
    // Slices of 300 pairs take 900 binds; 700 pairs run as 0–299, 300–599 and 600–699.
    for (qsizetype from = 0; from < pairs.size(); from += kSlice) {
        QStringList tuples;
        QVariantList binds;
        for (qsizetype i = from; i < std::min(pairs.size(), from + kSlice); ++i) {
            tuples << pair;
            binds << i << pairs.at(i).first << pairs.at(i).second;
        }
        // The result holds indexes into pairs, not keys; a pair whose source or target row is
        // missing falls out of the joins and is not reported.
        TDm::Cursor q = dm.Select(QStringLiteral("WITH p(n, sk, tk) AS (VALUES %1) SELECT p.n FROM p JOIN %2 s ON "
                                                 "s.%3=p.sk JOIN %2 t ON t.%3=p.tk WHERE NOT (%4) ORDER BY p.n")
                                      .arg(tuples.join(u','), table, key, same.join(QStringLiteral(" AND "))),
                                  binds);
        while (q.Next())
            differ << q.Value(0).toLongLong();
    }
    return differ;
}

QHash<qint64, QVariantList> ReadRowsByKey(TDm &dm, const QString &table, const QList<qint64> &keys,
                                          const QStringList &columns)
{
    QHash<qint64, QVariantList> rows;
    const QString key = SqlDialect::Id(keyOf(table));
    QStringList cols{key};
    for (const QString &c : columns)
        cols << SqlDialect::Id(c);
    constexpr qsizetype kSlice = 500;
    for (qsizetype from = 0; from < keys.size(); from += kSlice) {
        QStringList list;
        for (qsizetype i = from; i < std::min(keys.size(), from + kSlice); ++i)
            list << QString::number(keys.at(i));
        TDm::Cursor q = dm.Select(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)").arg(cols.join(u','), table, key, list.join(u',')));
        while (q.Next()) {
            QVariantList values;
            values.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                values << q.Value(1 + i);
            rows.insert(q.Value(0).toLongLong(), values);
        }
    }
    return rows;
}

QList<SkuRow> ItemsSharingSku(TDm &dm, int cID)
{
    QList<SkuRow> rows;
    TDm::Cursor q = dm.Select(
        // The repeated codes are found once (grouped), then their items:
        // a look that grows with the category, not with its square.
        QStringLiteral("SELECT \"bID\", TRIM(\"商家编码\"), \"商品名称\" FROM BaseData WHERE \"cID\"=? AND "
                       "TRIM(\"商家编码\") IN (SELECT TRIM(\"商家编码\") FROM BaseData WHERE \"cID\"=? AND "
                       "TRIM(\"商家编码\")<>'' GROUP BY TRIM(\"商家编码\") HAVING COUNT(*)>1) "
                       "ORDER BY TRIM(\"商家编码\"), \"bID\""),
        {cID, cID});
    while (q.Next()) {
        SkuRow r;
        // key is set to bID, the same value as the bID field.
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
    // For links (5,10) and (6,11) a slice becomes CASE key WHEN ? THEN CAST(? AS int) WHEN ? THEN
    // CAST(? AS int) END with binds 5,10,6,11 and WHERE key IN (5,6).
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
        // The IN list limits the update to the linked keys, so no other row gets the CASE's null
        // result.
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
    // A target is added once, at the first entry whose sources meet columns, so out follows the
    // map's entry order.
    for (const ConvertMaps::Entry &e : ConvertMaps::NewToOld().entries)
        for (const QString &src : ConvertMaps::SourcesOf(e))
            if (columns.contains(src) && !out.contains(e.target)) {
                out << e.target;
                break;
            }
    return out;
}

} // namespace DoAccess
