#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class QSqlQueryModel;
class TDm;

// The three grid queries of the main window (generic, Taobao, Paipai view)
// as statements a Qt model runs on the data module's connection.
namespace DoAccess {

enum class GridQuery { Base = 1, Baby = 2, PP = 3 };

struct GridQueryDef {
    GridQuery which;
    QString table;
    QString sql;            // one bound value: the category's cID
    QString openKeyColumn;  // the row to move to after opening
    QString refreshKeyColumn; // the row to move to after a refresh
};

const GridQueryDef &GridQueryOf(GridQuery which);

// Query scope: 0 all three, 1 the generic one, 2 the Taobao one, 3 the
// Paipai one.
QList<GridQuery> GridQueriesInScope(int scope);

// (Re)runs one grid query for the category on `model`. Throws DbError.
void OpenGridModel(TDm &dm, QSqlQueryModel &model, GridQuery which, int cID);
// Re-reads the model's query (the same category). Throws DbError.
void RefreshGridModel(TDm &dm, QSqlQueryModel &model, GridQuery which);

// The first row whose `column` equals `key`, or 0 when none does (the
// grid stays on its first row).
int RowOfKey(QSqlQueryModel &model, const QString &column, const QVariant &key);

} // namespace DoAccess
