#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;
class TDm;

// One prepared INSERT of item rows into an item table, reused for every row
// of an import: values are bound by column position and stay bound between
// rows until they are bound again. Errors throw DbError.
class ItemInsert {
public:
    ItemInsert(TDm &dm, const QString &table, const QStringList &columns);
    ~ItemInsert();
    ItemInsert(const ItemInsert &) = delete;
    ItemInsert &operator=(const ItemInsert &) = delete;

    void Bind(int column, const QVariant &value);
    void Exec();
    // Lets go of the statement's read state (before a commit).
    void Finish();

private:
    std::unique_ptr<QSqlQuery> q_;
};
