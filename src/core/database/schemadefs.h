#pragma once
#include <QString>
#include <QStringList>
#include <QList>

// The tables of the database, each with its columns in order: the nine
// tables of the items, categories and plans, the table of the runs and the
// table of the stored files. The
// definitions are kept in the desktop database's own type words (text(n),
// Memo, DECIMAL(14,2), bit, AutoIncrement); SqlDialect turns them into the
// engine's DDL.

enum class ColType { AutoKey, Integer, Text, Memo, Decimal, Bit };

struct ColumnDef {
    QString name;
    ColType type;
    int width = 0; // declared text width in characters (0 for other types)
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns;
    QString key;
    // Columns looked up by the stores (category, item identity, the copy
    // link); each gets an index of its own. An entry of several columns
    // ("cID,商品名称,商家编码") is one index over them for finding items.
    QStringList indexed;
    bool IsNumeric(const QString &column) const;
    const ColumnDef *Column(const QString &column) const; // case-insensitive
    QStringList ColumnNames() const;
};

namespace Schema {

// The tables in the order in which they are checked and created.
const QList<TableDef> &Tables();

// The definition of one table, looked up without regard to case; null if
// there is no such table.
const TableDef *Table(const QString &name);

// Columns that later versions added to existing tables: a database made
// by an earlier version gets them at start-up.
struct AddedColumn {
    QString table;
    QString column;
};
const QList<AddedColumn> &AddedColumns();

// The rows inserted into DataType right after it is created:
// tID, tName, tTableName.
struct DataTypeRow {
    int tID;
    QString tName;
    QString tTableName;
};
const QList<DataTypeRow> &DataTypeRows();

} // namespace Schema
