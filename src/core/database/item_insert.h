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
// prepared statement; on a server, where every execution is a round trip,
// rows are held and written many to one statement. Errors throw DbError.
class ItemInsert {
public:
    ItemInsert(TDm &dm, const QString &table, const QStringList &columns);
    ~ItemInsert();
    ItemInsert(const ItemInsert &) = delete;
    ItemInsert &operator=(const ItemInsert &) = delete;

    void Bind(int column, const QVariant &value);
    // Stores the row bound now (on a server perhaps only at the next Exec
    // or Finish).
    void Exec();
    // Writes the rows still held and lets go of the statement's read state:
    // before a commit.
    void Finish();

    // Rows one statement writes on a server.
    static int RowsPerStatement(int columns);

private:
    void prepare(QSqlQuery &q, int rows);
    void flush();

    TDm &dm_;
    QString head_;     // "INSERT INTO t(...) VALUES"
    QString rowMarks_; // "(?,?,...)"
    int columns_ = 0;
    int rowsPerStatement_ = 1;
    std::unique_ptr<QSqlQuery> q_;     // all rows of a full batch
    std::unique_ptr<QSqlQuery> tail_;  // the rows left at a Finish
    int tailRows_ = 0;
    QVector<QVariant> current_;
    QVector<QVariant> held_;           // rows waiting, row after row
};
