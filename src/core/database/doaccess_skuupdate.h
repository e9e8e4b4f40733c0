#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/types.h"

class TDm;

// What an update by 商家编码 reads of the item tables, and the rows it takes
// away again. Throw DbError.
namespace DoAccess {

// One row of an item table as the update compares it.
struct SkuRow {
    qint64 key = 0;     // the table's own key (ID, pID)
    int bID = 0;        // 0: not linked to an item yet
    QString sku;        // 商家编码, trimmed
    QString name;       // the item's name in that table
};

// The rows of `table` (BabyData or PPData) in the category, in key order:
// key, bID, 商家编码 and name.
QList<SkuRow> ReadSkuRows(TDm &dm, const QString &table, int cID);
// Of the pairs of rows of `table` (by key), those whose `columns` do not
// all hold the same values (an empty text and NULL are the same), by their
// index in `pairs`. Compared by the engine.
QList<qsizetype> DifferingPairs(TDm &dm, const QString &table, const QList<QPair<qint64, qint64>> &pairs,
                                const QStringList &columns);
// The values of `columns` of the rows of `table` with these keys.
QHash<qint64, QVariantList> ReadRowsByKey(TDm &dm, const QString &table, const QList<qint64> &keys,
                                          const QStringList &columns);

// The items of the category (their generic rows) whose trimmed 商家编码 is
// not empty and is shared with another item of it, by 商家编码 and bID.
QList<SkuRow> ItemsSharingSku(TDm &dm, int cID);

// Links rows of `table` to items: each pair is a row's key and the bID it
// takes.
void LinkRowsToItems(TDm &dm, const QString &table, const QList<QPair<qint64, int>> &links);

// Removes rows of `table` by its key.
void DeleteRowsByKey(TDm &dm, const QString &table, const QList<qint64> &keys);

// The columns of BabyData that the 5.x columns `columns` of BabyNewData
// fill when a 5.x package passes into 4.x rows.
QStringList TaobaoColumnsFromNew(const QStringList &columns);

} // namespace DoAccess
