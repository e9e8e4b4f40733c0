#include "database/sqldialect.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/numbers.h"

namespace {

QString columnType(const ColumnDef &c)
{
    switch (c.type) {
    case ColType::AutoKey:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColType::Integer:
    case ColType::Bit:
        return QStringLiteral("INTEGER");
    case ColType::Decimal:
        return QStringLiteral("REAL");
    case ColType::Text:
    case ColType::Memo:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

// fw_num(x): x as a number, or NULL when x is not one. Text is read with "."
// as decimal point; exponent forms are numbers too.
void sqlNum(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(v));
        return;
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const int len = sqlite3_value_bytes(v);
        double d = 0;
        if (ParseNumberUtf8(text, len, &d)) {
            if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
                sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
            else
                sqlite3_result_double(ctx, d);
            return;
        }
        sqlite3_result_null(ctx);
        return;
    }
    default:
        sqlite3_result_null(ctx);
    }
}

// fw_dec(x): like fw_num, rounded to two decimal places.
void sqlDec(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    double d = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        if (!ParseNumberUtf8(text, sqlite3_value_bytes(v), &d)) {
            sqlite3_result_null(ctx);
            return;
        }
        break;
    }
    default:
        sqlite3_result_null(ctx);
        return;
    }
    (void)argc;
    sqlite3_result_double(ctx, RoundTo2(d));
}

} // namespace

QString SqlDialect::DriverName() const
{
    return QStringLiteral("QSQLITE");
}

QString SqlDialect::CreateTableSql(const TableDef &table) const
{
    QStringList cols;
    for (const ColumnDef &c : table.columns) {
        QString col = Id(c.name) + u' ' + columnType(c);
        cols << col;
    }
    // An auto key carries its PRIMARY KEY in its column; other keys get it
    // at the end.
    const ColumnDef *key = table.Column(table.key);
    if (key && key->type != ColType::AutoKey)
        cols << QStringLiteral("PRIMARY KEY(%1)").arg(Id(key->name));
    return QStringLiteral("CREATE TABLE %1(%2)").arg(table.name, cols.join(QStringLiteral(", ")));
}

QStringList SqlDialect::CreateIndexSql(const TableDef &table) const
{
    QStringList out;
    for (const QString &col : table.indexed)
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                   .arg(Id(QStringLiteral("ix_%1_%2").arg(table.name, col)), table.name, Id(col));
    return out;
}

QStringList SqlDialect::OpenStatements(bool readOnly) const
{
    if (readOnly)
        return {QStringLiteral("PRAGMA foreign_keys=OFF"), QStringLiteral("PRAGMA busy_timeout=120000")};
    // WAL lets other processes read the file while we hold it open; NORMAL
    // sync is safe with WAL and keeps bulk imports fast. A writer waits up
    // to two minutes for another program's writer: a long import holds the
    // write lock batch after batch.
    return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL"),
            QStringLiteral("PRAGMA foreign_keys=OFF"), QStringLiteral("PRAGMA busy_timeout=120000")};
}

QString SqlDialect::NumberExpr(const QString &expr) const
{
    return QStringLiteral("fw_num(%1)").arg(expr);
}

QString SqlDialect::DecimalExpr(const QString &expr) const
{
    return QStringLiteral("fw_dec(%1)").arg(expr);
}

bool SqlDialect::RegisterFunctions(QSqlDatabase &db, QString *error) const
{
    const QVariant handle = db.driver()->handle();
    sqlite3 *h = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        h = *static_cast<sqlite3 *const *>(handle.data());
    if (!h) {
        if (error)
            *error = QStringLiteral("SQLite handle not available");
        return false;
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(h, "fw_num", 1, flags, nullptr, sqlNum, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function(h, "fw_dec", 1, flags, nullptr, sqlDec, nullptr, nullptr)
               != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        return false;
    }
    return true;
}
