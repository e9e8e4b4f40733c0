#pragma once
#include <QString>
#include <QVariant>

#include <memory>

#include "common/tablekind.h"
#include "common/types.h"
#include "database/item_queries.h"
#include "database/item_search.h"

class QSqlQuery;
class TDm;

// What the main window's grids need beyond the grid queries themselves:
// opening a query without reading all of its rows, the footer count, the
// edits a grid posts, and the check marks and deletion of every row a view
// shows for a category. Changes across the item tables are all or nothing.
namespace DoAccess {

// The table key of a grid's rows: bID, ID or pID.
QString GridKeyColumn(GridQuery which);
// The column of a row's description: 商品描述, 宝贝描述 or 商品详情.
QString GridDescriptionColumn(GridQuery which);

// Runs the grid query for the category on the data module's connection and
// hands it over unread, forward only: the grid reads rows as a view
// scrolls. With a search only the rows it finds, in the same order.
// Throws DbError.
std::unique_ptr<QSqlQuery> OpenGridQuery(TDm &dm, GridQuery which, int cID, const ItemSearch &search = {});

// The number of rows the grid query gives for the category (with a search:
// that it finds). Throws DbError.
qint64 CountGridRows(TDm &dm, GridQuery which, int cID, const ItemSearch &search = {});
// How many of them are checked. Throws DbError.
qint64 CountGridChecked(TDm &dm, GridQuery which, int cID);

// The bIDs of the category's rows in the grid's table, in grid order (rows
// without a bID are left out). Throws DbError.
TIntegerArray GridItemIds(TDm &dm, GridQuery which, int cID);

// mode 0 checks, 1 toggles, 2 unchecks every item that has a row of the
// category in the grid's table, in the four item tables at once.
bool SetGridCategoryChecks(TDm &dm, GridQuery which, int cID, int mode, QString *message);
// Deletes every item that has a row of the category in the grid's table from
// the four item tables.
bool DeleteGridCategoryItems(TDm &dm, GridQuery which, int cID, QString *message);

// The check box of one grid row (found by its table key): the item's check
// mark in the four tables, or, for a row not linked to a generic row (no
// bID), that row's alone.
bool PostGridCheck(TDm &dm, GridQuery which, const QVariant &rowKey, bool checked,
                   QString *message);
// The edited 宝贝描述 of one Taobao row (found by ID).
bool PostTaobaoDescription(TDm &dm, const QVariant &id, const QString &text, QString *message);

} // namespace DoAccess
