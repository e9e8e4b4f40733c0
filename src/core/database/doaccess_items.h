#pragma once
#include <QString>

#include "common/tablekind.h"
#include "common/types.h"
#include "database/item_search.h"
#include "database/tdm.h"

// Item store: check marks, deletion and counts across the item tables.
// Each change of the four tables runs in one transaction: all or nothing.
// An empty id list changes nothing and succeeds.
namespace DoAccess {

// Unchecks every item of the category in the four tables.
bool ClearCategoryChecks(TDm &dm, int cID, QString *message);
// mode 0 checks, 1 toggles, 2 unchecks the items with these bIDs in the
// four tables (BaseData, BabyData, PPData, YAData).
bool SetItemChecks(TDm &dm, TableKind kind, const TIntegerArray &bIDs, int mode, QString *message);
bool DeleteItems(TDm &dm, TableKind kind, const TIntegerArray &bIDs, QString *message);
// Whether the table of that kind holds at least one row of the category
// (Taobao5, the 5.x transit table, asks the 4.x table). Throws DbError.
bool CategoryHasItems(TDm &dm, TableKind kind, int cID);
// Every row and column of the category in the table of that kind, in key
// order; with a search only the rows it finds. Throws DbError.
TDm::Cursor SelectCategoryRows(TDm &dm, TableKind kind, int cID, const ItemSearch &search = {});
// The bIDs of the list that have a row in none of the four tables.
TIntegerArray MissingItemIds(TDm &dm, const TIntegerArray &bIDs);

} // namespace DoAccess
