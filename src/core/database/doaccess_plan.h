#pragma once
#include <QList>
#include <QString>

class TDm;

// Plan tables of the folder import (ImFile) and the multi-category export
// (ExFile).
namespace DoAccess {

struct PlanRow {
    int id = 0;
    QString filePath;     // 文件路径
    bool pictures = false; // 导入图片 / 导出图片
    QString picturePath;  // 图片路径
    QString category;     // 分类
    QString parentCategory; // 上层分类
    int cID = 0;
};

bool AddImportPlanRow(TDm &dm, const QString &filePath, const QString &picturePath,
                      const QString &category, QString *message, bool pictures, int cID,
                      const QString &parentCategory);
// The same, handing back the id the row got (0 on failure).
int AddImportPlanRowId(TDm &dm, const QString &filePath, const QString &picturePath,
                       const QString &category, QString *message, bool pictures, int cID,
                       const QString &parentCategory);
bool AddExportPlanRow(TDm &dm, const QString &filePath, const QString &picturePath,
                      const QString &category, QString *message, bool pictures, int cID,
                      const QString &parentCategory);
bool ClearImportPlan(TDm &dm, QString *message);
bool ClearExportPlan(TDm &dm, QString *message);
// The rows in insertion order.
QList<PlanRow> ReadImportPlan(TDm &dm);
QList<PlanRow> ReadExportPlan(TDm &dm);

} // namespace DoAccess
