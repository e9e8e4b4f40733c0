#include "database/item_insert.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

#include "database/sqldialect.h"
#include "database/tdm.h"

namespace {
// A server statement takes at most 65535 parameters; far fewer rows already
// make the round trips a small part of the time.
constexpr int kMaxRowsPerStatement = 200;
constexpr int kMaxParameters = 30000;
} // namespace

int ItemInsert::RowsPerStatement(int columns)
{
    return std::clamp(kMaxParameters / std::max(columns, 1), 1, kMaxRowsPerStatement);
}

ItemInsert::ItemInsert(TDm &dm, const QString &table, const QStringList &columns)
    : dm_(dm), columns_(int(columns.size())), q_(std::make_unique<QSqlQuery>(dm.Adc()))
{
    QStringList quoted;
    for (const QString &name : columns) {
        quoted << SqlDialect::Id(name);
        rowMarks_ += rowMarks_.isEmpty() ? QStringLiteral("(?") : QStringLiteral(",?");
    }
    rowMarks_ += u')';
    head_ = QStringLiteral("INSERT INTO ") + table + u'(' + quoted.join(u',') + QStringLiteral(") VALUES");
    if (dm.Dialect().IsPostgres())
        rowsPerStatement_ = RowsPerStatement(columns_);
    current_.resize(columns_);
    held_.reserve(qsizetype(rowsPerStatement_) * columns_);
    prepare(*q_, rowsPerStatement_);
}

ItemInsert::~ItemInsert() = default;

void ItemInsert::prepare(QSqlQuery &q, int rows)
{
    QString sql = head_;
    sql.reserve(head_.size() + rows * (rowMarks_.size() + 1));
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += u',';
        sql += rowMarks_;
    }
    if (!q.prepare(sql))
        throw DbError(DbErrorText(q.lastError()));
}

void ItemInsert::Bind(int column, const QVariant &value)
{
    if (rowsPerStatement_ == 1)
        q_->bindValue(column, value);
    else
        current_[column] = value;
}

void ItemInsert::Exec()
{
    if (rowsPerStatement_ == 1) {
        if (!q_->exec())
            throw DbError(DbErrorText(q_->lastError()));
        return;
    }
    held_ += current_;
    if (held_.size() >= qsizetype(rowsPerStatement_) * columns_)
        flush();
}

void ItemInsert::flush()
{
    const int rows = int(held_.size() / std::max(columns_, 1));
    if (rows == 0)
        return;
    QSqlQuery *q = q_.get();
    if (rows != rowsPerStatement_) {
        if (!tail_ || tailRows_ != rows) {
            tail_ = std::make_unique<QSqlQuery>(dm_.Adc());
            prepare(*tail_, rows);
            tailRows_ = rows;
        }
        q = tail_.get();
    }
    for (qsizetype i = 0; i < held_.size(); ++i)
        q->bindValue(int(i), held_.at(i));
    held_.clear();
    if (!q->exec())
        throw DbError(DbErrorText(q->lastError()));
}

void ItemInsert::Finish()
{
    flush();
    q_->finish();
    if (tail_)
        tail_->finish();
}
