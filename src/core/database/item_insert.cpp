#include "database/item_insert.h"

#include <QSqlError>
#include <QSqlQuery>

#include "database/sqldialect.h"
#include "database/tdm.h"

ItemInsert::ItemInsert(TDm &dm, const QString &table, const QStringList &columns)
    : q_(std::make_unique<QSqlQuery>(dm.Adc())), held_(dm.Dialect().InsertsRowsInBatches()),
      columns_(int(columns.size()))
{
    if (!q_->prepare(dm.Dialect().InsertRowsSql(table, columns)))
        throw DbError(DbErrorText(q_->lastError()));
    if (held_) {
        current_.resize(columns_);
        arrays_.resize(columns_);
    }
}

ItemInsert::~ItemInsert() = default;

void ItemInsert::AppendArrayElement(QString &literal, const QVariant &value)
{
    if (value.isNull()) {
        literal += QStringLiteral("NULL");
        return;
    }
    const QString text = value.toString();
    literal += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            literal += u'\\';
        literal += c;
    }
    literal += u'"';
}

void ItemInsert::Bind(int column, const QVariant &value)
{
    if (held_)
        current_[column] = value;
    else
        q_->bindValue(column, value);
}

void ItemInsert::Exec()
{
    if (!held_) {
        if (!q_->exec())
            throw DbError(DbErrorText(q_->lastError()));
        return;
    }
    for (int i = 0; i < columns_; ++i) {
        QString &a = arrays_[i];
        a += rows_ == 0 ? u'{' : u',';
        AppendArrayElement(a, current_.at(i));
    }
    if (++rows_ >= kRowsPerStatement)
        flush();
}

void ItemInsert::flush()
{
    if (rows_ == 0)
        return;
    for (int i = 0; i < columns_; ++i) {
        arrays_[i] += u'}';
        q_->bindValue(i, arrays_.at(i));
        arrays_[i].clear();
    }
    rows_ = 0;
    if (!q_->exec())
        throw DbError(DbErrorText(q_->lastError()));
}

void ItemInsert::Finish()
{
    flush();
    q_->finish();
}
