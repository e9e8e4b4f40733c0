/*
 * Stores and reads the rows of the two plan tables, ImFile for the import and ExFile for the
 * export. Each public function only picks the table and its pictures column (导入图片 or 导出图片) and
 * hands them to one of three shared helpers, so both tables are written and read the same way. The
 * pictures flag is stored as -1 or 0 and read back as true for any nonzero value. Rows come back
 * in id order, which is the order they were added in.
 */
#include "database/doaccess_plan.h"


#include "database/tdm.h"

namespace {

// Without newId a single statement is run; with it, the insert and the reading of the new key
// share one transaction, so either both succeed or the row is not added.
bool addRow(TDm &dm, const QString &table, const QString &flagColumn, const QString &filePath,
            const QString &picturePath, const QString &category, QString *message, bool pictures,
            int cID, const QString &parentCategory, int *newId = nullptr)
{
    if (message)
        message->clear();
    const QString sql = QStringLiteral("INSERT INTO %1(文件路径,图片路径,%2,分类,上层分类,\"cID\") "
                                       "VALUES(?,?,?,?,?,?)")
                            .arg(table, flagColumn);
    // Written as -1 for true and 0 for false, the same values SetPlanField stores.
    const QVariantList values{filePath, picturePath, pictures ? -1 : 0, category, parentCategory, cID};
    if (!newId)
        return dm.Exec(sql, values, message);
    // The insert and the read of the new key belong together.
    return RunAtomically(dm, message, [&] {
        // The new row's id is taken as the largest id in the table right after the insert; on
        // failure *newId keeps the caller's value.
        dm.Run(sql, values);
        *newId = dm.Scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(table)).toInt();
    });
}

// Removes every row of the table, not only those of one category.
bool clear(TDm &dm, const QString &table, QString *message)
{
    if (message)
        message->clear();
    return dm.Exec(QStringLiteral("DELETE FROM %1").arg(table), {}, message);
}

QList<DoAccess::PlanRow> readPlan(TDm &dm, const QString &table, const QString &flagColumn)
{
    QList<DoAccess::PlanRow> rows;
    // The pictures column is selected second, so the Value indexes below follow this column order
    // and not the order of PlanRow's fields.
    TDm::Cursor q = dm.Select(
        QStringLiteral("SELECT id,文件路径,%2,图片路径,分类,上层分类,\"cID\" FROM %1 ORDER BY id")
            .arg(table, flagColumn));
    while (q.Next()) {
        DoAccess::PlanRow r;
        r.id = q.Value(0).toInt();
        r.filePath = q.Value(1).toString();
        // Any nonzero value counts as true, so the -1 that addRow writes reads back as true.
        r.pictures = q.Value(2).toInt() != 0;
        r.picturePath = q.Value(3).toString();
        r.category = q.Value(4).toString();
        r.parentCategory = q.Value(5).toString();
        r.cID = q.Value(6).toInt();
        rows << r;
    }
    return rows;
}

} // namespace

namespace DoAccess {

bool AddImportPlanRow(TDm &dm, const QString &filePath, const QString &picturePath,
                      const QString &category, QString *message, bool pictures, int cID,
                      const QString &parentCategory)
{
    return addRow(dm, QStringLiteral("ImFile"), QStringLiteral("导入图片"), filePath, picturePath,
                  category, message, pictures, cID, parentCategory);
}

int AddImportPlanRowId(TDm &dm, const QString &filePath, const QString &picturePath,
                       const QString &category, QString *message, bool pictures, int cID,
                       const QString &parentCategory)
{
    // Stays 0 when addRow fails, which gives the caller 0 as the failure value.
    int id = 0;
    if (!addRow(dm, QStringLiteral("ImFile"), QStringLiteral("导入图片"), filePath, picturePath, category,
                message, pictures, cID, parentCategory, &id))
        return 0;
    return id;
}

bool AddExportPlanRow(TDm &dm, const QString &filePath, const QString &picturePath,
                      const QString &category, QString *message, bool pictures, int cID,
                      const QString &parentCategory)
{
    return addRow(dm, QStringLiteral("ExFile"), QStringLiteral("导出图片"), filePath, picturePath,
                  category, message, pictures, cID, parentCategory);
}

bool ClearImportPlan(TDm &dm, QString *message)
{
    return clear(dm, QStringLiteral("ImFile"), message);
}

bool ClearExportPlan(TDm &dm, QString *message)
{
    return clear(dm, QStringLiteral("ExFile"), message);
}

QList<PlanRow> ReadImportPlan(TDm &dm)
{
    return readPlan(dm, QStringLiteral("ImFile"), QStringLiteral("导入图片"));
}

QList<PlanRow> ReadExportPlan(TDm &dm)
{
    return readPlan(dm, QStringLiteral("ExFile"), QStringLiteral("导出图片"));
}

} // namespace DoAccess
