#include "database/doaccess_cleanup.h"

#include "database/idlist.h"
#include "database/tdm.h"

namespace {

struct CellColumn {
    const char *table;
    const char *column;
    DoAccess::StoreCell kind;
};

// Every column of the item tables that names a file of a store.
const QList<CellColumn> &storeColumns()
{
    using K = DoAccess::StoreCell;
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
    TDm::Cursor q = dm.Select(QStringLiteral(
        "SELECT \"cID\", \"pID\", \"cName\", \"cImPath\" FROM Category "
        "WHERE \"isVisible\" IS NULL OR \"isVisible\" <> -1 ORDER BY \"cID\""));
    while (q.Next())
        list.append({q.Value(0).toInt(), q.Value(1).toInt(), q.Value(2).toString(),
                     q.Value(3).toString()});
    return list;
}

qint64 CountCategoryItems(TDm &dm, const TIntegerArray &ids)
{
    if (ids.isEmpty())
        return 0;
    const QString in = IdListText(ids);
    return dm.Scalar(QStringLiteral(
                         "SELECT (SELECT count(*) FROM BaseData WHERE \"cID\" IN (%1))"
                         " + (SELECT count(*) FROM BabyData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)"
                         " + (SELECT count(*) FROM BabyNewData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)"
                         " + (SELECT count(*) FROM PPData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)"
                         " + (SELECT count(*) FROM YAData WHERE \"cID\" IN (%1) AND \"bID\" IS NULL)")
                         .arg(in))
        .toLongLong();
}

qint64 CountTransitRows(TDm &dm)
{
    return dm.Scalar(QStringLiteral("SELECT count(*) FROM BabyNewData")).toLongLong();
}

void ClearTransitRows(TDm &dm) { dm.Run(QStringLiteral("DELETE FROM BabyNewData")); }

void DeleteImportPlanRowsOf(TDm &dm, const TIntegerArray &ids)
{
    if (ids.isEmpty())
        return;
    dm.Run(QStringLiteral("DELETE FROM ImFile WHERE \"cID\" IN (%1)").arg(IdListText(ids)));
}

void ForEachStoreCell(TDm &dm, const TIntegerArray &exceptCategories,
                      const std::function<void(StoreCell kind, const QString &value)> &cell)
{
    const QString except = exceptCategories.isEmpty()
                               ? QString()
                               : QStringLiteral(" AND (\"cID\" IS NULL OR \"cID\" NOT IN (%1))")
                                     .arg(IdListText(exceptCategories));
    for (const CellColumn &c : storeColumns()) {
        const QString column = QString::fromUtf8(c.column);
        TDm::Cursor q = dm.Select(QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"%1\" IS NOT NULL "
                                                 "AND \"%1\" <> ''%3")
                                      .arg(column, QString::fromUtf8(c.table), except));
        while (q.Next())
            cell(c.kind, q.Value(0).toString());
    }
}

} // namespace DoAccess
