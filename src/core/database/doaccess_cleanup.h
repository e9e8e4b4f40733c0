#pragma once
#include <QList>
#include <QString>

#include <functional>

#include "common/types.h"
#include "database/doaccess_runs.h"

class TDm;

// What the clean-up of unfinished imports reads and removes, and the item
// counts of the category actions. Throw DbError on a database failure.
namespace DoAccess {

struct HiddenCategory {
    int cID = 0;
    int pID = 0;
    QString cName;
    QString cImPath;
    RunRecord run; // the live run that owns it (rID 0: none, it is left behind)
};

// Every hidden category (isVisible not -1: an import that did not finish
// or is going on), in cID order.
QList<HiddenCategory> HiddenCategories(TDm &dm);

// The items of the categories: their master copies in BaseData, and the
// rows an import stored without one yet (Taobao, Paipai and Youa rows
// without bID, and the 5.x transit rows).
qint64 CountCategoryItems(TDm &dm, const TIntegerArray &ids);

// Rows left in the 5.x transit table BabyNewData: those of no category a
// live run owns.
qint64 CountTransitRows(TDm &dm);
// Removes those rows.
void ClearTransitRows(TDm &dm);

// Removes the import plan rows (ImFile) of the categories.
void DeleteImportPlanRowsOf(TDm &dm, const TIntegerArray &ids);

// How a cell names files of the stores.
enum class StoreCell {
    PictureList, // a Taobao 新图片 value: name:kind:position:|; entries
    PictureName, // a picture name, with or without its extension
    Description, // a description file path (or, for some rows, the text)
};

// Hands every non-empty cell of every item table that names a picture or a
// description file to `cell`, except the rows of the listed categories.
void ForEachStoreCell(TDm &dm, const TIntegerArray &exceptCategories,
                      const std::function<void(StoreCell kind, const QString &value)> &cell);

} // namespace DoAccess
