#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QSqlQuery;
class TDm;

// The INSERT of item rows into an item table, reused for every row of an
// import: values are bound by column position and stay bound between rows
// until they are bound again. On a file each row is one execution of one
// prepared statement. On a server, where every execution is a round trip
// and every literal is parsed, rows are held and sent many at a time as one
// array per column, which the server unpacks into rows. Errors throw DbError.
class ItemInsert {
public:
    ItemInsert(TDm &dm, const QString &table, const QStringList &columns);
    ~ItemInsert();
    ItemInsert(const ItemInsert &) = delete;
    ItemInsert &operator=(const ItemInsert &) = delete;

    void Bind(int column, const QVariant &value);
    // Stores the row bound now (on a server perhaps only at a later Exec or
    // at Finish).
    void Exec();
    // Writes the rows still held and lets go of the statement's read state:
    // before a commit.
    void Finish();

    // Rows held before they are sent to a server.
    static constexpr int kRowsPerStatement = 500;

    // A value as an element of an array literal of the server: NULL, or the
    // text in double quotes with quotes and backslashes escaped.
    static void AppendArrayElement(QString &literal, const QVariant &value);

private:
    void flush();

    std::unique_ptr<QSqlQuery> q_;
    bool held_ = false;         // rows are held (server)
    int columns_ = 0;
    int rows_ = 0;              // rows held
    QVector<QVariant> current_; // the row bound now
    QVector<QString> arrays_;   // per column: the elements of the held rows
};
