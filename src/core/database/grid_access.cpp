#include "database/grid_access.h"

#include <QSqlError>
#include <QSqlQuery>

#include "database/doaccess_items.h"
#include "database/sqldialect.h"
#include "database/tdm.h"

namespace {

const QStringList &itemTables()
{
    static const QStringList t = {QStringLiteral("BaseData"), QStringLiteral("BabyData"),
                                  QStringLiteral("PPData"), QStringLiteral("YAData")};
    return t;
}

QString checkValue(int mode)
{
    switch (mode) {
    case 0: return QStringLiteral("-1");
    case 1: return QStringLiteral("CASE WHEN 选择<>0 THEN 0 ELSE -1 END");
    default: return QStringLiteral("0");
    }
}

// The items of a category as one view shows them: the bIDs of the
// category's rows in the view's table. The table name comes from the fixed
// grid definitions, never from input.
QString itemsOfCategory(DoAccess::GridQuery which)
{
    return QStringLiteral("\"bID\" IN (SELECT \"bID\" FROM %1 WHERE \"cID\"=? AND \"bID\" IS NOT NULL)")
        .arg(DoAccess::GridQueryOf(which).table);
}

TableKind kindOf(DoAccess::GridQuery which)
{
    switch (which) {
    case DoAccess::GridQuery::Baby: return TableKind::Taobao4;
    case DoAccess::GridQuery::PP: return TableKind::Paipai;
    case DoAccess::GridQuery::Base: break;
    }
    return TableKind::Generic;
}

// The grid query's statement; with a search, the rows whose keys the search
// finds among the category's: the search reads only the index of titles and
// codes, and the grid's first rows are read by key.
QString searchedSql(TDm &dm, DoAccess::GridQuery which, const DoAccess::ItemSearch &search)
{
    const DoAccess::GridQueryDef &def = DoAccess::GridQueryOf(which);
    if (search.IsEmpty())
        return def.sql;
    const QString key = SqlDialect::Id(DoAccess::GridKeyColumn(which));
    QString sql = def.sql;
    sql.replace(QStringLiteral("WHERE \"cID\"=?"),
                QStringLiteral("WHERE %1 IN (SELECT %1 FROM %2 WHERE \"cID\"=?%3)")
                    .arg(key, def.table, search.AndCondition(dm.Dialect(), kindOf(which))));
    return sql;
}

} // namespace

namespace DoAccess {

QString GridKeyColumn(GridQuery which) { return GridQueryOf(which).refreshKeyColumn; }

QString GridDescriptionColumn(GridQuery which)
{
    switch (which) {
    case GridQuery::Baby: return QStringLiteral("宝贝描述");
    case GridQuery::PP: return QStringLiteral("商品详情");
    case GridQuery::Base: break;
    }
    return QStringLiteral("商品描述");
}

std::unique_ptr<QSqlQuery> OpenGridQuery(TDm &dm, GridQuery which, int cID, const ItemSearch &search)
{
    auto q = std::make_unique<QSqlQuery>(dm.Adc());
    // The embedded engine reads a forward-only query row by row while other
    // statements run beside it. A server connection streams only one such
    // query at a time and drops the rest of its rows when another statement
    // runs, so there the grid's rows arrive whole.
    q->setForwardOnly(!dm.Dialect().IsPostgres());
    if (!q->prepare(searchedSql(dm, which, search)))
        throw DbError(DbErrorText(q->lastError()));
    q->bindValue(0, cID);
    const QVariantList found = search.Values();
    for (qsizetype i = 0; i < found.size(); ++i)
        q->bindValue(int(i) + 1, found.at(i));
    if (!q->exec())
        throw DbError(DbErrorText(q->lastError()));
    return q;
}

qint64 CountGridRows(TDm &dm, GridQuery which, int cID, const ItemSearch &search)
{
    return dm.Scalar(QStringLiteral("SELECT COUNT(0) FROM %1 WHERE \"cID\"=?%2")
                         .arg(GridQueryOf(which).table, search.AndCondition(dm.Dialect(), kindOf(which))),
                     QVariantList{cID} + search.Values())
        .toLongLong();
}

qint64 CountGridChecked(TDm &dm, GridQuery which, int cID)
{
    return dm
        .Scalar(QStringLiteral("SELECT COUNT(0) FROM %1 WHERE \"cID\"=? AND 选择<>0").arg(GridQueryOf(which).table),
                {cID})
        .toLongLong();
}

TIntegerArray GridItemIds(TDm &dm, GridQuery which, int cID)
{
    const GridQueryDef &def = GridQueryOf(which);
    QString sql = def.sql;
    sql.replace(QStringLiteral("SELECT *"), QStringLiteral("SELECT \"bID\""));
    TIntegerArray ids;
    for (const QVariant &v : dm.Column(sql, {cID}))
        if (!v.isNull())
            ids << v.toInt();
    return ids;
}

bool SetGridCategoryChecks(TDm &dm, GridQuery which, int cID, int mode, QString *message)
{
    const QString sql = QStringLiteral("UPDATE %1 SET 选择=") + checkValue(mode)
                        + QStringLiteral(" WHERE ") + itemsOfCategory(which);
    return RunAtomically(dm, message, [&] {
        for (const QString &table : itemTables())
            dm.Run(sql.arg(table), {cID});
    });
}

bool DeleteGridCategoryItems(TDm &dm, GridQuery which, int cID, QString *message)
{
    // The view's own table goes last: its rows name the items to delete.
    const QString own = GridQueryOf(which).table;
    QStringList order;
    for (const QString &table : itemTables())
        if (table != own)
            order << table;
    order << own;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE ") + itemsOfCategory(which);
    return RunAtomically(dm, message, [&] {
        for (const QString &table : order)
            dm.Run(sql.arg(table), {cID});
    });
}

bool PostGridCheck(TDm &dm, GridQuery which, const QVariant &rowKey, bool checked, QString *message)
{
    const GridQueryDef &def = GridQueryOf(which);
    const QString key = SqlDialect::Id(GridKeyColumn(which));
    return RunAtomically(dm, message, [&] {
        const QVariant bID = dm.Scalar(
            QStringLiteral("SELECT \"bID\" FROM %1 WHERE %2=?").arg(def.table, key), {rowKey});
        if (!bID.isNull()) {
            QString inner;
            if (!SetItemChecks(dm, TableKind::Generic, {bID.toInt()}, checked ? 0 : 2, &inner))
                throw DbError(inner);
        } else {
            dm.Run(QStringLiteral("UPDATE %1 SET 选择=? WHERE %2=?").arg(def.table, key),
                   {checked ? -1 : 0, rowKey});
        }
    });
}

bool PostTaobaoDescription(TDm &dm, const QVariant &id, const QString &text, QString *message)
{
    return RunAtomically(dm, message, [&] {
        dm.Run(QStringLiteral("UPDATE BabyData SET 宝贝描述=? WHERE \"ID\"=?"), {text, id});
    });
}

} // namespace DoAccess
