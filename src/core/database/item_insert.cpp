#include "database/item_insert.h"

#include <QSqlError>
#include <QSqlQuery>

#include "database/sqldialect.h"
#include "database/tdm.h"

ItemInsert::ItemInsert(TDm &dm, const QString &table, const QStringList &columns)
    : q_(std::make_unique<QSqlQuery>(dm.Adc()))
{
    QStringList quoted;
    QString marks;
    for (const QString &name : columns) {
        quoted << SqlDialect::Id(name);
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    }
    const QString sql = QStringLiteral("INSERT INTO ") + table + u'(' + quoted.join(u',')
        + QStringLiteral(") VALUES(") + marks + u')';
    if (!q_->prepare(sql))
        throw DbError(DbErrorText(q_->lastError()));
}

ItemInsert::~ItemInsert() = default;

void ItemInsert::Bind(int column, const QVariant &value) { q_->bindValue(column, value); }

void ItemInsert::Exec()
{
    if (!q_->exec())
        throw DbError(DbErrorText(q_->lastError()));
}

void ItemInsert::Finish() { q_->finish(); }
