/*
 * Runs the three grid queries on a QSqlQueryModel over the data module's connection. OpenGridModel
 * prepares the statement that GridQueryOf gives, binds the category and loads every row. It also
 * stores the category on the model as a dynamic property, so RefreshGridModel can rerun the query
 * without the caller keeping the cID. Callers then place the grid with RowOfKey, using
 * openKeyColumn or refreshKeyColumn. Failures are thrown as DbError.
 */
#include "database/item_queries.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include "database/tdm.h"

namespace {

// setQuery can fail even after the query ran, so the model's own error is checked as well.
void throwIfFailed(const QSqlQueryModel &model)
{
    const QSqlError e = model.lastError();
    if (e.isValid())
        throw DbError(DbErrorText(e));
}

// This dynamic property name carries the cID between OpenGridModel and RefreshGridModel.
const char *kCategoryProperty = "fwGridCategory";

} // namespace

namespace DoAccess {

const GridQueryDef &GridQueryOf(GridQuery which)
{
    static const GridQueryDef base{GridQuery::Base, QStringLiteral("BaseData"),
                                   QStringLiteral("SELECT * FROM BaseData WHERE \"cID\"=? ORDER BY \"bID\""),
                                   QStringLiteral("bID"), QStringLiteral("bID")};
    static const GridQueryDef baby{GridQuery::Baby, QStringLiteral("BabyData"),
                                   QStringLiteral("SELECT * FROM BabyData WHERE \"cID\"=? ORDER BY \"ID\""),
                                   QStringLiteral("ID"), QStringLiteral("ID")};
    // The Paipai grid is ordered by the file's own id column and found again
    // by it on open, but by the table key on refresh.
    static const GridQueryDef pp{GridQuery::PP, QStringLiteral("PPData"),
                                 QStringLiteral("SELECT * FROM PPData WHERE \"cID\"=? ORDER BY id"),
                                 QStringLiteral("id"), QStringLiteral("pID")};
    switch (which) {
    case GridQuery::Baby: return baby;
    case GridQuery::PP: return pp;
    case GridQuery::Base: break;
    }
    // Base and any value outside the enum both fall through to the generic grid.
    return base;
}

QList<GridQuery> GridQueriesInScope(int scope)
{
    switch (scope) {
    case 1: return {GridQuery::Base};
    case 2: return {GridQuery::Baby};
    case 3: return {GridQuery::PP};
    // Every scope other than 1, 2 or 3, negative numbers included, selects all three grids.
    default: return {GridQuery::Base, GridQuery::Baby, GridQuery::PP};
    }
}

void OpenGridModel(TDm &dm, QSqlQueryModel &model, GridQuery which, int cID)
{
    QSqlQuery q(dm.Adc());
    if (!q.prepare(GridQueryOf(which).sql))
        throw DbError(DbErrorText(q.lastError()));
    q.bindValue(0, cID);
    if (!q.exec())
        throw DbError(DbErrorText(q.lastError()));
    // Moving the executed query hands it to the model, and the model then reads its rows from it.
    model.setQuery(std::move(q));
    model.setProperty(kCategoryProperty, cID);
    throwIfFailed(model);
    // Rows are fetched until none remain, so rowCount is the full count and RowOfKey can search
    // every row.
    while (model.canFetchMore())
        model.fetchMore();
}

void RefreshGridModel(TDm &dm, QSqlQueryModel &model, GridQuery which)
{
    const QVariant cID = model.property(kCategoryProperty);
    // A model that was never opened has no property, so it opens category 0.
    OpenGridModel(dm, model, which, cID.isValid() ? cID.toInt() : 0);
}

int RowOfKey(QSqlQueryModel &model, const QString &column, const QVariant &key)
{
    const int col = model.record().indexOf(column);
    // A missing column gives row 0, the same answer as a key that is not found.
    if (col < 0)
        return 0;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.data(model.index(row, col)) == key)
            return row;
    return 0;
}

} // namespace DoAccess
