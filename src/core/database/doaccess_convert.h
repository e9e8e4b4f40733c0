#pragma once
#include <QString>

#include "common/tablekind.h"
#include "common/types.h"

class TDm;

// Conversions between the item tables, inside the database. Each runs in
// one transaction: on failure the database is as it was before.
namespace DoAccess {

// Gives every row of BabyData (Taobao4) or PPData (Paipai) in the categories
// that has no master copy yet (bID empty: the rows an import stored) its
// BaseData copy and links the row to it by bID. Items that already have a
// master copy are left as they are. With `intoCategory` the copies belong
// to that category instead of their originals' (rows staged for it: the
// caller moves the originals after).
bool ConvertToBaseData(TDm &dm, TableKind kind, const TIntegerArray &cIDs, QString *message,
                       int intoCategory = 0);
// Copies the BaseData rows of the categories that have no row in the table
// of `kind` yet into it (1 and 2 fill BabyData, 3 PPData; anything else does
// nothing and succeeds).
bool ConvertFromBaseData(TDm &dm, TableKind kind, const TIntegerArray &cIDs, QString *message);
// An update of items from a package staged in the category `staging` (in
// BabyData for Taobao4, PPData for Paipai): every staged row whose bID names
// an item of the category `target` gives that item its values. The item's
// row in the same table takes the `carried` columns (those the package
// fills), its BaseData row the columns made from them, and its row in the
// other layout's table (when it has one) the columns made from those, as
// the conversions make them. Keys, check marks and categories stay. Throws
// DbError.
void UpdateItemsFromStaged(TDm &dm, TableKind kind, int staging, int target, const QStringList &carried);
// BabyNewData rows of the categories into BabyData (5.x to 4.x); the
// transit rows of these categories are removed, other rows stay.
bool ConvertNewToOld(TDm &dm, const TIntegerArray &cIDs, QString *message);
// BabyData rows of the categories into BabyNewData (4.x to 5.x).
bool ConvertOldToNew(TDm &dm, const TIntegerArray &cIDs, QString *message);
// The 5.x rows of an export pass through a table of the connection's own
// (temporary, so that no other run sees or deletes them): the 4.x rows of
// the categories converted as ConvertOldToNew does. The table holds the
// rows of one export at a time.
extern const QString kExportTransitTable;
bool FillExportTransit(TDm &dm, const TIntegerArray &cIDs, QString *message);
bool ClearExportTransit(TDm &dm, QString *message = nullptr);
// Removes the transit rows of the categories (left by an import that did
// not finish); the rows of other categories, perhaps of a run going on in
// another program, stay.
bool ClearBabyNewData(TDm &dm, const TIntegerArray &cIDs, QString *message = nullptr);

} // namespace DoAccess
