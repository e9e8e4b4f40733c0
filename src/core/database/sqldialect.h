#pragma once
#include <QString>
#include <QStringList>

#include "database/schemadefs.h"

class QSqlDatabase;

// Everything that differs between the database engines lives here: the
// driver, the DDL type words, the auto key, the pragmas, the text-to-number
// expression. Statements elsewhere are written in the SQL both engines share.
class SqlDialect {
public:
    QString DriverName() const;

    // CREATE TABLE statement for one table definition.
    QString CreateTableSql(const TableDef &table) const;

    // CREATE INDEX statements for the looked-up columns of a table; they do
    // nothing when the index exists.
    QStringList CreateIndexSql(const TableDef &table) const;

    // Statements run right after the connection opens; without the ones
    // that write when the file is opened for reading only.
    QStringList OpenStatements(bool readOnly = false) const;

    // An expression that turns any value into a number, or NULL when it is
    // not one; Decimal rounds to two places.
    QString NumberExpr(const QString &expr) const;
    QString DecimalExpr(const QString &expr) const;

    // Quoted identifier (column names are Chinese words; some clash with
    // nothing, but quoting keeps every name safe).
    static QString Id(const QString &name) { return u'"' + name + u'"'; }

    // Registers the helper functions the statements use on a freshly opened
    // connection. False with a message when that is impossible.
    bool RegisterFunctions(QSqlDatabase &db, QString *error) const;
};
