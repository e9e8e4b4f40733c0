#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "database/tdm.h"

class QSqlQuery;

// A row the database refused: the engine's text and the record of the
// package the row came from.
class RowError : public DbError {
public:
    RowError(const QString &message, int record) : DbError(message), record_(record) {}
    int record() const { return record_; }

private:
    int record_;
};

// The INSERT of item rows into an item table, for every row of an import.
// Every value travels as a bound parameter: on a file each row is one
// execution of one prepared statement; on a server, where every execution
// is a round trip, many rows go as one statement with a parameter per
// value. Amounts go to a server as the program writes them (FormatNumber).
// A row the database refuses is named exactly: a refused statement of many
// rows is tried again row by row.
class ItemInsert {
public:
    ItemInsert(TDm &dm, const QString &table, const QStringList &columns);
    ~ItemInsert();
    ItemInsert(const ItemInsert &) = delete;
    ItemInsert &operator=(const ItemInsert &) = delete;

    struct Row {
        QVariantList values; // one per column
        int record = 0;      // the package's record number, for errors
    };

    // Stores the rows in order. A row the database refuses ends the call
    // with RowError; the rows before it are stored, it and those after it
    // are not. Other failures throw DbError.
    void Insert(const QList<Row> &rows);

    // The most rows one statement carries on a server.
    static constexpr int kRowsPerStatement = 500;

private:
    QSqlQuery &statement(int rows);
    void bindRow(QSqlQuery &q, int first, const Row &row);
    void execRows(const QList<Row> &rows, qsizetype from, int count);

    TDm &dm_;
    QString table_;
    QStringList columns_;
    bool manyRows_ = false; // many rows per statement (server)
    QHash<int, std::shared_ptr<QSqlQuery>> statements_; // by rows per statement
};
