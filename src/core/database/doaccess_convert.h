#pragma once
#include <QString>

#include "common/tablekind.h"
#include "common/types.h"

class TDm;

// Conversions between the item tables, inside the database. Each runs in
// one transaction: on failure the database is as it was before.
namespace DoAccess {

// Rebuilds the BaseData rows of the categories from BabyData (kind 1) or
// PPData (kind 3) and links every source row to its copy by bID.
bool ConvertToBaseData(TDm &dm, TableKind kind, const TIntegerArray &cIDs, QString *message);
// Copies the BaseData rows of the categories into the table of `kind`
// (1, 2 or 3; anything else does nothing and succeeds).
bool ConvertFromBaseData(TDm &dm, TableKind kind, const TIntegerArray &cIDs, QString *message);
// BabyNewData rows of the categories into BabyData (5.x to 4.x).
bool ConvertNewToOld(TDm &dm, const TIntegerArray &cIDs, QString *message);
// BabyData rows of the categories into BabyNewData (4.x to 5.x).
bool ConvertOldToNew(TDm &dm, const TIntegerArray &cIDs, QString *message);
// Empties the 5.x transit table.
bool ClearBabyNewData(TDm &dm, QString *message = nullptr);

} // namespace DoAccess
