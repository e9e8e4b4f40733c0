#pragma once
#include <QString>
#include <QVariant>

#include "common/types.h"

class TDm;

// Editing single cells of the plan tables (ImFile, ExFile) as the dialogs'
// plan grids store them, and finding the categories an import plan fills.
namespace DoAccess {

enum class PlanTable { Import, Export };

// The columns of a plan row a user may change. The key (id) and the
// category (cID) are never changed by hand.
enum class PlanField {
    FilePath,       // 文件路径
    Pictures,       // 导入图片 / 导出图片 (stored -1 / 0)
    PicturePath,    // 图片路径
    Category,       // 分类
    ParentCategory, // 上层分类
};

// The column name of a field in that table.
QString PlanFieldColumn(PlanTable table, PlanField field);

// Stores one value into the row with that id. Texts are stored as given;
// Pictures takes any value and stores -1 for true, 0 for false. False with
// the engine's text on failure, or when no such row exists any more.
bool SetPlanField(TDm &dm, PlanTable table, int id, PlanField field, const QVariant &value,
                  QString *message);

// Removes the rows with these ids from the plan (the files and the
// categories a scan made for them stay as they are). Ids no longer there
// are passed over. False with the engine's text on failure; the rows
// removed before it stay removed.
bool DeletePlanRows(TDm &dm, PlanTable table, const QList<int> &ids, QString *message);

// The categories an import of the plan fills, each taken up through its
// hidden parents to the topmost of them: the categories a finished import
// of the plan must reveal, with everything beneath them. In the order the
// plan's rows first reach them; categories that no longer exist are left
// out. Throws DbError.
TIntegerArray ImportPlanRoots(TDm &dm);

} // namespace DoAccess
