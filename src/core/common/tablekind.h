#pragma once
#include <QString>

// The item table a piece of import, export, conversion or helper code works
// on. The values are the numbers the settings, the command line and older
// tests use for the tables; TableKindNumber / TableKindFromNumber convert.
enum class TableKind : int {
    Generic = 0,  // BaseData: the master copy of every item
    Taobao4 = 1,  // BabyData: Taobao assistant 4.x
    Taobao5 = 2,  // BabyNewData: Taobao assistant 5.x, a transit table only
    Paipai = 3,   // PPData: Paipai assistant
    Youa = 4,     // YaData: Youa (any number outside 0..3 names this table)
};

// The number of a kind, where one is written (settings, plan rows, output).
constexpr int TableKindNumber(TableKind kind) { return static_cast<int>(kind); }
// The kind of a number read back. A number outside 0..4 is kept as it is:
// the helpers below treat it as they always have (the table YaData, the
// generic name and key columns).
constexpr TableKind TableKindFromNumber(int number) { return static_cast<TableKind>(number); }

QString TableNameOfKind(TableKind kind);
// The column that holds an item's name.
QString NameColumnOfKind(TableKind kind);
// The column by which a grid of that kind is re-positioned.
QString KeyColumnOfKind(TableKind kind);
// A category record's view (tID) as a TableKind: 1 generic, 2 Taobao 4.x,
// 3 Paipai, else Youa.
TableKind TableKindOfType(int tID);
// Position in the export format list (4.x, 5.x, Paipai, generic) as a kind.
TableKind ExportKindOfIndex(int index);
