/*
 * Edits single cells of the plan tables, removes plan rows, and finds the categories an import
 * plan fills. SQL text is built only from the names that PlanTable and PlanFieldColumn give.
 * SetPlanField looks for the row first, so a row that was removed meanwhile is reported instead of
 * the update silently changing nothing. ImportPlanRoots takes the plan's distinct categories in
 * order and climbs each one up the Category tree.
 */
#include "database/doaccess_planrows.h"

#include <QSet>

#include "common/messages.h"
#include "database/tdm.h"

namespace DoAccess {

QString PlanFieldColumn(PlanTable table, PlanField field)
{
    switch (field) {
    case PlanField::FilePath: return QStringLiteral("文件路径");
    case PlanField::Pictures:
        return table == PlanTable::Import ? QStringLiteral("导入图片") : QStringLiteral("导出图片");
    case PlanField::PicturePath: return QStringLiteral("图片路径");
    case PlanField::Category: return QStringLiteral("分类");
    case PlanField::ParentCategory: return QStringLiteral("上层分类");
    }
    // Reached only for a value outside the enumerators; the empty name would make the UPDATE fail.
    return QString();
}

bool SetPlanField(TDm &dm, PlanTable table, int id, PlanField field, const QVariant &value,
                  QString *message)
{
    if (message)
        message->clear();
    const QString name = table == PlanTable::Import ? QStringLiteral("ImFile") : QStringLiteral("ExFile");
    // Every field except Pictures is stored as text, so a value of 5 goes in as "5".
    const QVariant stored = field == PlanField::Pictures ? QVariant(value.toBool() ? -1 : 0)
                                                         : QVariant(value.toString());
    try {
        // The table and column names come from the two enumerations above,
        // never from the caller's text.
        const bool exists =
            !dm.Scalar(QStringLiteral("SELECT id FROM %1 WHERE id=?").arg(name), {id}).isNull();
        if (!exists) {
            if (message)
                *message = PlanRowGoneText(id);
            return false;
        }
        dm.Run(QStringLiteral("UPDATE %1 SET %2=? WHERE id=?").arg(name, PlanFieldColumn(table, field)),
               {stored, id});
    } catch (const DbError &e) {
        if (message)
            *message = e.message();
        return false;
    }
    return true;
}

bool DeletePlanRows(TDm &dm, PlanTable table, const QList<int> &ids, QString *message)
{
    if (message)
        message->clear();
    const QString name = table == PlanTable::Import ? QStringLiteral("ImFile") : QStringLiteral("ExFile");
    try {
        // Each id is deleted in its own statement, so an id that is already gone deletes nothing
        // and is not an error.
        for (int id : ids)
            dm.Run(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(name), {id});
    } catch (const DbError &e) {
        if (message)
            *message = e.message();
        return false;
    }
    return true;
}

TIntegerArray ImportPlanRoots(TDm &dm)
{
    TIntegerArray categories;
    for (const QVariant &v : dm.Column(QStringLiteral("SELECT \"cID\" FROM ImFile ORDER BY id")))
        if (!categories.contains(v.toInt()))
            categories << v.toInt();
    TIntegerArray roots;
    for (int c : std::as_const(categories)) {
        // A category the plan names but Category no longer holds is skipped.
        if (dm.Scalar(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cID\"=?"), {c}).isNull())
            continue;
        QSet<int> seen{c};
        int top = c;
        for (;;) {
            // The parent is found only when its isVisible is not -1, so the climb stops below a
            // parent with -1 or at a category with no parent. For example, 5 under 3 (isVisible 0)
            // under 1 (isVisible -1) gives 3.
            const QVariant parent =
                dm.Scalar(QStringLiteral("SELECT p.\"cID\" FROM Category c JOIN Category p ON p.\"cID\"=c.\"pID\" "
                                         "WHERE c.\"cID\"=? AND p.\"isVisible\"<>-1"),
                          {top});
            // The seen set ends the climb on a pID cycle: with A under B and B under A, starting
            // from A stops at B.
            if (parent.isNull() || seen.contains(parent.toInt()))
                break;
            top = parent.toInt();
            seen.insert(top);
        }
        // Categories that share a topmost category add it only once.
        if (!roots.contains(top))
            roots << top;
    }
    return roots;
}

} // namespace DoAccess
