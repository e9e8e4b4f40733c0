/*
 * Supplies what the clean-up of unfinished imports needs. It lists hidden categories together with
 * the live run that owns each one, counts and removes leftover rows, and visits every cell of the
 * item tables that names a picture or description file. storeColumns pairs each such column with
 * the way its value names files. ForEachStoreCell queries those columns one at a time and passes
 * each value to a callback. Live ownership comes from LiveOwnerCondition, and in HiddenCategories
 * from a join on Run rows whose lease has not expired.
 */
#include "database/doaccess_cleanup.h"

#include "database/idlist.h"
#include "database/tdm.h"

namespace {

// One item-table column holding store file names, with its table name, column name and kind; the
// names are UTF-8 text, converted when the SQL is built.
struct CellColumn {
    const char *table;
    const char *column;
    DoAccess::StoreCell kind;
};

// Every column of the item tables that names a file of a store.
const QList<CellColumn> &storeColumns()
{
    using K = DoAccess::StoreCell;
    // BabyNewData columns are listed too, so ForEachStoreCell also visits transit rows.
    static const QList<CellColumn> c = {
        {"BaseData", "图片1", K::PictureName},   {"BaseData", "图片2", K::PictureName},
        {"BaseData", "图片3", K::PictureName},   {"BaseData", "图片4", K::PictureName},
        {"BaseData", "图片5", K::PictureName},   {"BaseData", "商品描述", K::Description},
        {"BabyData", "新图片", K::PictureList},  {"BabyData", "宝贝图片", K::PictureName},
        {"BabyData", "图片1", K::PictureName},   {"BabyData", "图片2", K::PictureName},
        {"BabyData", "图片3", K::PictureName},   {"BabyData", "图片4", K::PictureName},
        {"BabyData", "图片5", K::PictureName},   {"BabyData", "宝贝描述", K::Description},
        {"BabyNewData", "新图片", K::PictureList}, {"BabyNewData", "图片1", K::PictureName},
        {"BabyNewData", "图片2", K::PictureName}, {"BabyNewData", "图片3", K::PictureName},
        {"BabyNewData", "图片4", K::PictureName}, {"BabyNewData", "图片5", K::PictureName},
        {"BabyNewData", "宝贝描述", K::Description},
        {"PPData", "图片", K::PictureName},      {"PPData", "图片2", K::PictureName},
        {"PPData", "图片3", K::PictureName},     {"PPData", "图片4", K::PictureName},
        {"PPData", "图片5", K::PictureName},     {"PPData", "商品详情", K::Description},
        {"YAData", "图片", K::PictureName},      {"YAData", "图片2", K::PictureName},
        {"YAData", "图片3", K::PictureName},     {"YAData", "图片4", K::PictureName},
        {"YAData", "图片5", K::PictureName},     {"YAData", "商品详情", K::Description},
    };
    return c;
}

} // namespace

namespace DoAccess {

QList<HiddenCategory> HiddenCategories(TDm &dm)
{
    QList<HiddenCategory> list;
    // Without the run tables there are no owner columns and no join, so every hidden category
    // comes back with rID 0.
    const bool runs = HasRunTables(dm);
    // The owner is joined only while its lease lasts.
    TDm::Cursor q = dm.Select(
        QStringLiteral("SELECT c.\"cID\", c.\"pID\", c.\"cName\", c.\"cImPath\"%1 FROM Category c%2 "
                       "WHERE c.\"isVisible\" IS NULL OR c.\"isVisible\" <> -1 ORDER BY c.\"cID\"")
            .arg(runs ? QStringLiteral(", r.\"rID\", r.\"rKind\", r.\"rHost\", r.\"rPid\", r.\"rStarted\"")
                      : QString(),
                 runs ? QStringLiteral(" LEFT JOIN Run r ON r.\"rID\"=c.\"rID\" AND r.\"rExpires\" > %1")
                            .arg(dm.Dialect().NowMsExpr())
                      : QString()));
    while (q.Next()) {
        HiddenCategory h{q.Value(0).toInt(), q.Value(1).toInt(), q.Value(2).toString(),
                         q.Value(3).toString(), {}};
        // A null rID means no unexpired run owns the category, so the record keeps rID 0.
        if (runs && !q.Value(4).isNull()) {
            h.run.rID = q.Value(4).toInt();
            h.run.kind = q.Value(5).toString();
            h.run.host = q.Value(6).toString();
            h.run.pid = q.Value(7).toLongLong();
            h.run.started = q.Value(8).toString();
        }
        list.append(h);
    }
    return list;
}

qint64 CountCategoryItems(TDm &dm, const TIntegerArray &ids)
{
    // An empty list returns 0 without a query, which also avoids an invalid "IN ()".
    if (ids.isEmpty())
        return 0;
    const QString in = IdListText(ids);
    // BaseData rows all count, but the other tables count only rows without a bID, so an item that
    // already has a master copy is not counted twice. For example, 3 BaseData rows plus 2 PPData
    // rows without bID gives 5.
    return dm.Scalar(QStringLiteral(
                         "SELECT (SELECT count(*) FROM BaseData WHERE \"cID\" IN (%1))"
                         " + (SELECT count(*) FROM BabyData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)"
                         " + (SELECT count(*) FROM BabyNewData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)"
                         " + (SELECT count(*) FROM PPData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)"
                         " + (SELECT count(*) FROM YAData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)")
                         .arg(in))
        .toLongLong();
}

namespace {

// The transit rows of no category that a live run owns.
QString leftTransitRows(TDm &dm)
{
    // A transit row is left behind when no live-owned category has its cID, and that includes rows
    // whose category no longer exists.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM Category c WHERE c.\"cID\"=BabyNewData.\"cID\" AND %1)")
        .arg(LiveOwnerCondition(dm, QStringLiteral("c")));
}

} // namespace

qint64 CountTransitRows(TDm &dm)
{
    return dm.Scalar(QStringLiteral("SELECT count(*) FROM BabyNewData WHERE ") + leftTransitRows(dm)).toLongLong();
}

// This deletes exactly the rows CountTransitRows counts, since both use the same condition.
void ClearTransitRows(TDm &dm) { dm.Run(QStringLiteral("DELETE FROM BabyNewData WHERE ") + leftTransitRows(dm)); }

void DeleteImportPlanRowsOf(TDm &dm, const TIntegerArray &ids)
{
    if (ids.isEmpty())
        return;
    dm.Run(QStringLiteral("DELETE FROM ImFile WHERE \"cID\" IN (%1)").arg(IdListText(ids)));
}

void ForEachStoreCell(TDm &dm, const TIntegerArray &exceptCategories,
                      const std::function<void(StoreCell kind, const QString &value)> &cell)
{
    // A NULL cID is kept explicitly because "NOT IN" on NULL is unknown and would drop the row.
    const QString except = exceptCategories.isEmpty()
                               ? QString()
                               : QStringLiteral(" AND (\"cID\" IS NULL OR \"cID\" NOT IN (%1))")
                                     .arg(IdListText(exceptCategories));
    for (const CellColumn &c : storeColumns()) {
        const QString column = QString::fromUtf8(c.column);
        // NULL and empty cells are skipped; each column's cursor is read to its end before the
        // next column is queried.
        TDm::Cursor q = dm.Select(QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"%1\" IS NOT NULL "
                                                 "AND \"%1\" <> ''%3")
                                      .arg(column, QString::fromUtf8(c.table), except));
        while (q.Next())
            cell(c.kind, q.Value(0).toString());
    }
}

} // namespace DoAccess
