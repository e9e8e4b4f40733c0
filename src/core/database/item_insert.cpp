#include "database/item_insert.h"

#include <QSqlError>
#include <QSqlQuery>

#include "database/schemadefs.h"
#include "database/sqldialect.h"
#include "database/tdm.h"

ItemInsert::ItemInsert(TDm &dm, const QString &table, const QStringList &columns)
    : q_(std::make_unique<QSqlQuery>(dm.Adc())), held_(dm.Dialect().IsPostgres()), columns_(int(columns.size()))
{
    QStringList quoted;
    QStringList values;
    const TableDef *def = Schema::Table(table);
    for (const QString &name : columns) {
        quoted << SqlDialect::Id(name);
        if (held_)
            values << QStringLiteral("?::%1[]").arg(dm.Dialect().ValueTypeOf(def ? def->Column(name) : nullptr));
        else
            values << QStringLiteral("?");
    }
    const QString head = QStringLiteral("INSERT INTO ") + table + u'(' + quoted.join(u',') + u')';
    const QString sql = held_ ? head + QStringLiteral(" SELECT * FROM unnest(") + values.join(u',') + u')'
                              : head + QStringLiteral(" VALUES(") + values.join(u',') + u')';
    if (!q_->prepare(sql))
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
