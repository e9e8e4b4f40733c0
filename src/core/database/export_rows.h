#pragma once
#include "common/tablekind.h"
#include "common/types.h"
#include "database/tdm.h"

// The rows an export writes: the table of `kind` with the columns in the
// order of the written file (for 5.x the export's transit table, see
// FillExportTransit), the rows of the listed categories (of every
// category when the list is empty), only the checked ones when asked.
// Throws DbError.
namespace DoAccess {

qint64 CountExportRows(TDm &dm, TableKind kind, const TIntegerArray &cIDs, bool checkedOnly);
TDm::Cursor SelectExportRows(TDm &dm, TableKind kind, const TIntegerArray &cIDs, bool checkedOnly);

// The 新图片 texts of the Taobao rows (BabyData) of the items those rows
// stand for: what a layout without colour pictures leaves out.
QStringList TaobaoPictureTextsOfExport(TDm &dm, TableKind kind, const TIntegerArray &cIDs, bool checkedOnly);

} // namespace DoAccess
