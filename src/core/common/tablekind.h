#pragma once
#include <QString>

// The small number that names an item table: 0 BaseData (generic),
// 1 BabyData (Taobao 4.x), 2 BabyNewData (Taobao 5.x, transit only),
// 3 PPData (Paipai), any other YAData (Youa).
using TableKind = int;

QString TableNameOfKind(TableKind kind);
// The column that holds an item's name.
QString NameColumnOfKind(TableKind kind);
// The column by which a grid of that kind is re-positioned.
QString KeyColumnOfKind(TableKind kind);
// A category record's view (tID) as a TableKind: 1->0, 2->1, 3->3, else 4.
TableKind TableKindOfType(int tID);
// Position in the export format list (4.x, 5.x, Paipai, generic) as a kind.
TableKind ExportKindOfIndex(int index);
