/*
 * Updates rows by integer key. Engines other than Postgres run one UPDATE per row. Postgres
 * updates up to 500 rows per statement by joining the table to a VALUES list of bound tuples.
 */
#include "database/row_updates.h"

#include <algorithm>

#include "database/sqldialect.h"
#include "database/tdm.h"

namespace DoAccess {

void UpdateRowsByKey(TDm &dm, const QString &table, const QString &key, const QStringList &columns,
                const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return;
    if (!dm.Dialect().IsPostgres()) {
        QStringList sets;
        for (const QString &c : columns)
            sets << SqlDialect::Id(c) + QStringLiteral("=?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                .arg(table, sets.join(u','), SqlDialect::Id(key));
        for (const QVariantList &r : rows) {
            // Each row comes key first, but the statement binds the SET values first and the key
            // last. For example, {7, "a", "b"} binds "a", "b", 7.
            QVariantList values = r.mid(1);
            values << r.first();
            dm.Run(sql, values);
        }
        return;
    }
    // For example, 1201 rows run as three statements of 500, 500 and 201 rows.
    constexpr qsizetype kRowsPerUpdate = 500;
    QStringList sets, names{QStringLiteral("k")};
    for (qsizetype i = 0; i < columns.size(); ++i) {
        sets << QStringLiteral("%1=v.c%2").arg(SqlDialect::Id(columns.at(i))).arg(i);
        names << QStringLiteral("c%1").arg(i);
    }
    // The casts give the VALUES columns types: BIGINT for the key and TEXT for each value, so a
    // NULL value still has a type.
    QStringList casts{QStringLiteral("CAST(? AS BIGINT)")};
    for (qsizetype i = 0; i < columns.size(); ++i)
        casts << QStringLiteral("CAST(? AS TEXT)");
    const QString tuple = u'(' + casts.join(u',') + u')';
    for (qsizetype from = 0; from < rows.size(); from += kRowsPerUpdate) {
        const qsizetype n = std::min(kRowsPerUpdate, rows.size() - from);
        QStringList tuples;
        QVariantList values;
        for (qsizetype i = 0; i < n; ++i) {
            tuples << tuple;
            // Appending the row list adds its elements, key then values, in the order of the
            // placeholders in that row's tuple.
            values << rows.at(from + i);
        }
        // The VALUES columns are named k, c0, c1, …, and each SET takes column i from v.c<i>.
        dm.Run(QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v(%4) WHERE %1.%5=v.k")
                   .arg(table, sets.join(u','), tuples.join(u','), names.join(u','), SqlDialect::Id(key)),
               values);
    }
}

} // namespace DoAccess
