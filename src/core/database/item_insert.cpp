#include "database/item_insert.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

#include "common/messages.h"
#include "common/numbers.h"
#include "database/sqldialect.h"

namespace {

// A server takes at most this many parameters in one statement.
constexpr qsizetype kMaxParameters = 65535;

// A value as it is bound. On a server an amount is sent as the program's
// own text of it, so that the server keeps exactly the number the program
// means; a text with a NUL character cannot be sent at all (the client
// library would cut it there) and is refused.
QVariant serverValue(const QVariant &v, bool *refused)
{
    if (v.typeId() == QMetaType::Double)
        return QVariant(FormatNumber(v.toDouble()));
    if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(0)))
        *refused = true;
    return v;
}

} // namespace

ItemInsert::ItemInsert(TDm &dm, const QString &table, const QStringList &columns)
    : dm_(dm), table_(table), columns_(columns), manyRows_(dm.Dialect().IsPostgres())
{
    statement(1); // a statement the database refuses fails here, before any row
}

ItemInsert::~ItemInsert() = default;

QSqlQuery &ItemInsert::statement(int rows)
{
    auto it = statements_.find(rows);
    if (it != statements_.end())
        return **it;
    QStringList quoted, marks;
    for (const QString &name : columns_) {
        quoted << SqlDialect::Id(name);
        marks << QStringLiteral("?");
    }
    const QString tuple = u'(' + marks.join(u',') + u')';
    QStringList tuples;
    for (int i = 0; i < rows; ++i)
        tuples << tuple;
    auto q = std::make_shared<QSqlQuery>(dm_.Adc());
    if (!q->prepare(QStringLiteral("INSERT INTO %1(%2) VALUES %3")
                        .arg(table_, quoted.join(u','), tuples.join(u','))))
        throw DbError(DbErrorText(q->lastError()));
    statements_.insert(rows, q);
    return *q;
}

void ItemInsert::bindRow(QSqlQuery &q, int first, const Row &row)
{
    bool refused = false;
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        const QVariant &v = i < row.values.size() ? row.values.at(i) : QVariant();
        q.bindValue(first + int(i), manyRows_ ? serverValue(v, &refused) : v);
    }
    if (refused)
        throw RowError(NulCharacterNotStorableText(), row.record);
}

void ItemInsert::execRows(const QList<Row> &rows, qsizetype from, int count)
{
    QSqlQuery &q = statement(count);
    const int width = int(columns_.size());
    for (int r = 0; r < count; ++r)
        bindRow(q, r * width, rows.at(from + r));
    if (!q.exec()) {
        const QString text = DbErrorText(q.lastError());
        q.finish();
        throw RowError(text, count == 1 ? rows.at(from).record : 0);
    }
    q.finish();
}

void ItemInsert::Insert(const QList<Row> &rows)
{
    if (!manyRows_) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            execRows(rows, i, 1);
        return;
    }
    const qsizetype perStatement =
        std::max<qsizetype>(1, std::min<qsizetype>(kRowsPerStatement, kMaxParameters / columns_.size()));
    for (qsizetype from = 0; from < rows.size(); from += perStatement) {
        const int count = int(std::min(perStatement, rows.size() - from));
        // A refused statement leaves the server's transaction unusable: it
        // runs inside a savepoint, so that the rows can be tried again one
        // by one to find the row that is refused.
        dm_.Run(QStringLiteral("SAVEPOINT fw_rows"));
        try {
            execRows(rows, from, count);
            dm_.Run(QStringLiteral("RELEASE SAVEPOINT fw_rows"));
            continue;
        } catch (const RowError &e) {
            dm_.Run(QStringLiteral("ROLLBACK TO SAVEPOINT fw_rows"));
            if (count == 1)
                throw;
        }
        for (int r = 0; r < count; ++r) {
            try {
                execRows(rows, from + r, 1);
                dm_.Run(QStringLiteral("RELEASE SAVEPOINT fw_rows"));
                dm_.Run(QStringLiteral("SAVEPOINT fw_rows"));
            } catch (const RowError &) {
                dm_.Run(QStringLiteral("ROLLBACK TO SAVEPOINT fw_rows"));
                dm_.Run(QStringLiteral("RELEASE SAVEPOINT fw_rows"));
                throw;
            }
        }
        dm_.Run(QStringLiteral("RELEASE SAVEPOINT fw_rows"));
    }
}
