#pragma once
#include <QString>
#include <QStringList>

#include "database/dbconnection.h"
#include "database/schemadefs.h"

class QSqlDatabase;

// Everything that differs between the database engines lives here: the
// driver, the DDL type words, the auto key, the pragmas, the text-to-number
// expression, the transaction's write lock, the temporary tables.
// Statements elsewhere are written in the SQL both engines share, with every
// column name quoted (PostgreSQL keeps the case of quoted names only).
class SqlDialect {
public:
    explicit SqlDialect(DbEngine engine = DbEngine::SQLite) : engine_(engine) {}
    DbEngine Engine() const { return engine_; }
    bool IsPostgres() const { return engine_ == DbEngine::PostgreSQL; }

    QString DriverName() const;
    static QString DriverNameOf(DbEngine engine);

    // CREATE TABLE statement for one table definition.
    QString CreateTableSql(const TableDef &table) const;

    // Statements that take the size limit off the amount columns of the
    // item tables, as earlier versions made them (a server only).
    QStringList UnlimitedDecimalSql() const;

    // CREATE INDEX statements for the looked-up columns of a table; they do
    // nothing when the index exists.
    QStringList CreateIndexSql(const TableDef &table) const;
    // After many rows were added to a table: lets the engine see its new
    // size before statements that look rows up in it. A server plans with
    // figures it gathered earlier (an empty table would be scanned for
    // every lookup); a file needs nothing.
    // Only the named columns are looked at.
    QStringList RefreshStatisticsSql(const QString &table, const QStringList &columns) const;

    // Statements run right after the connection opens; without the ones
    // that write when the file is opened for reading only.
    QStringList OpenStatements(bool readOnly = false) const;

    // An expression that turns any value into a number, or NULL when it is
    // not one, by the program's rules (common/numbers.h) on both engines:
    // Number as it is, Decimal rounded to two places, Integer to a whole
    // number within the integer columns' range.
    QString NumberExpr(const QString &expr) const;
    QString DecimalExpr(const QString &expr) const;
    QString IntegerExpr(const QString &expr) const;
    // The text value folded for finding (common/searchtext.h): the same
    // characters fold on both engines, whatever the server's locale.
    QString FoldExpr(const QString &expr) const;
    // A condition that the text value holds the bound text (one `?`); a
    // NULL value holds nothing.
    QString ContainsExpr(const QString &expr) const;
    // ContainsExpr(FoldExpr(expr)) with the bound text folded already: one
    // pass over the value on the embedded engine.
    QString FoldedContainsExpr(const QString &expr) const;

    // The type an integer value is cast to (64 bits on both engines).
    QString IntegerType() const;
    // a and b hold the same value, NULL the same as NULL.
    QString SameValueExpr(const QString &a, const QString &b) const;
    // The type of a column's values without size or key, as a cast names it
    // ("bigint", "numeric", "text", ...); text for an unknown column.
    QString ValueTypeOf(const ColumnDef *column) const;

    // Statements that begin a transaction; with `takeWriteLock` the one
    // writer lock of the database is taken at once (other programs' writers
    // wait for it), as one embedded file has it.
    QStringList BeginStatements(bool takeWriteLock) const;

    // A temporary table of this connection alone: its CREATE statement
    // (nothing happens when it exists) and the statement that drops it
    // (nothing happens when it is gone).
    QString CreateTempTableSql(const TableDef &table) const;
    QString DropTempTableSql(const QString &name) const;

    // Item rows go to a server in batches (every execution is a round
    // trip): one array per column, which the server unpacks into rows. A
    // file takes one row per execution.
    bool InsertsRowsInBatches() const { return IsPostgres(); }
    // The INSERT of item rows into the named columns of a table: one `?`
    // per column, or, in batches, one `?` array per column of the column's
    // value type (ValueTypeOf).
    QString InsertRowsSql(const QString &table, const QStringList &columns) const;

    // The database's clock in milliseconds since 1970 (as an integer
    // expression): run leases are measured on it, so that programs on
    // several desks compare their times on one clock.
    QString NowMsExpr() const;
    // Statements for a connection that must never wait long for a lock
    // (the heartbeat of a run): a write that cannot get its lock within
    // `waitMs` fails and is tried again later.
    QStringList ShortWaitStatements(int waitMs) const;
    // The names of a table's columns in order (one column of rows, the table
    // name bound), and the statement that adds a column of a definition.
    QString ColumnNamesSql() const;
    QString AddColumnSql(const QString &table, const ColumnDef &column) const;

    // The key the last INSERT gave, asked of the engine.
    QString LastKeySql() const;

    // A query that reads the schema once, so that a connection that cannot
    // be used fails when it opens.
    QString ProbeSql() const;
    // A query for the names of the tables in the schema the connection
    // works in; empty where the driver lists them (a file).
    QString SchemaTablesSql() const;

    // Statements that make a new database file exist on disk at once; the
    // last one returns a row. A second program making the same file at the
    // same moment is waited for. (A file only.)
    QStringList CreateFileStatements() const;

    // Statements run once on a database before its tables are created:
    // the helper functions the statements use, where the engine keeps them
    // in the database.
    QStringList BootstrapStatements() const;

    // Quoted identifier (column names are Chinese words; some clash with
    // nothing, but quoting keeps every name safe).
    static QString Id(const QString &name) { return u'"' + name + u'"'; }

    // Registers the helper functions the statements use on a freshly opened
    // connection. False with a message when that is impossible.
    bool RegisterFunctions(QSqlDatabase &db, QString *error) const;

private:
    // `head` ("CREATE TABLE", ...) followed by the table's name and columns.
    QString createTableSql(const QString &head, const TableDef &table) const;

    DbEngine engine_;
};
