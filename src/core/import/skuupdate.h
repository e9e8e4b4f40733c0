#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/tablekind.h"

class TDm;

// An import into an existing category that updates its items by 商家编码
// instead of adding the package's rows beside them: a package row whose
// trimmed 商家编码 is that of an item of the category gives the item its
// values (keeping its bID and check mark); the other rows are added; items
// the package lacks stay, or go when asked.

// The 商家编码 of one row of a package and the number of its record.
struct SkuOfRecord {
    QString sku;
    int record = 0;
};

// The 商家编码 of every row the import of the package would store, with the
// record numbers of its messages, read before anything is stored (the
// package's header read as the import reads it; a package the import
// refuses gives what was read before the refusal).
QList<SkuOfRecord> ReadPackageSkus(const QString &path, TableKind kind);

// One changed value of an item.
struct SkuChange {
    QString item;    // 商家编码
    int bID = 0;
    QString name;    // the item's name before the update
    QString column;  // the column of the package's table (BabyData, PPData)
    QVariant oldValue;
    QVariant newValue;
};

// What an update did, or with a dry run would do.
struct SkuUpdateReport {
    qint64 added = 0;     // package rows with no item of that 商家编码 (or none at all)
    qint64 changed = 0;   // items with at least one new value
    qint64 unchanged = 0; // items the package gives the values they have
    qint64 missing = 0;   // items with a 商家编码 the package lacks
    qint64 removed = 0;   // of those, removed (removeMissing)
    bool dryRun = false;
    QList<SkuChange> changes; // in package order, then column order
};

struct SkuUpdateOptions {
    bool enabled = false;
    bool removeMissing = false; // "删除新数据包中没有的宝贝"
    // Everything is worked out and nothing changes: no row, no category,
    // no file of the stores, no entry of them.
    bool dryRun = false;
    SkuUpdateReport *report = nullptr; // receives the counts and the changes; may be null
};

// The refusal when the category's items share a 商家编码 (naming the items),
// or empty. Throws DbError.
QString CheckCategorySkus(TDm &dm, int cID);
// The refusal when rows of the package share a 商家编码 (naming the
// records), or empty.
QString CheckPackageSkus(const QList<SkuOfRecord> &skus);

// The update itself, inside the run's finishing transaction: the rows of
// the package staged in `staging` (in the table of `kind`: Taobao4 or
// Paipai) against the items of `target`, comparing the `carried` columns
// of that table. Matched rows update their items and go; the others stay
// staged to be added. Fills `report`. Throws DbError (a refusal too).
void ApplySkuUpdate(TDm &dm, TableKind kind, int staging, int target, const QStringList &carried,
                    const SkuUpdateOptions &options, SkuUpdateReport *report);
