#include "database/doaccess_items.h"

#include "database/idlist.h"
#include "database/sqldialect.h"
#include "database/tdm.h"

namespace {

// The four item tables an item may have rows in, in the order they are
// changed.
const QStringList &itemTables()
{
    static const QStringList t = {QStringLiteral("BaseData"), QStringLiteral("BabyData"),
                                  QStringLiteral("PPData"), QStringLiteral("YAData")};
    return t;
}

// Runs one statement per item table in one transaction: all tables change
// or none does.
bool runOnItemTables(TDm &dm, const QString &sqlPattern, const QVariantList &values,
                     QString *message)
{
    return RunAtomically(dm, message, [&] {
        for (const QString &table : itemTables())
            dm.Run(sqlPattern.arg(table), values);
    });
}

// The key column of an item table.
QString keyColumnOf(TableKind kind)
{
    switch (kind) {
    case TableKind::Generic: return QStringLiteral("bID");
    case TableKind::Taobao4:
    case TableKind::Taobao5: return QStringLiteral("ID");
    default: return QStringLiteral("pID");
    }
}

} // namespace

namespace DoAccess {

TDm::Cursor SelectCategoryRows(TDm &dm, TableKind kind, int cID, const ItemSearch &search)
{
    return dm.Select(QStringLiteral("SELECT * FROM %1 WHERE \"cID\"=?%2 ORDER BY %3")
                         .arg(TableNameOfKind(kind), search.AndCondition(dm.Dialect(), kind),
                              SqlDialect::Id(keyColumnOf(kind))),
                     QVariantList{cID} + search.Values());
}

bool ClearCategoryChecks(TDm &dm, int cID, QString *message)
{
    if (message)
        message->clear();
    return runOnItemTables(dm, QStringLiteral("UPDATE %1 SET 选择=0 WHERE \"cID\"=?"), {cID}, message);
}

bool SetItemChecks(TDm &dm, TableKind kind, const TIntegerArray &bIDs, int mode, QString *message)
{
    Q_UNUSED(kind);
    if (message)
        message->clear();
    if (bIDs.isEmpty())
        return true; // nothing chosen, nothing to change
    // A toggled row reads -1 when it was unchecked (or had no mark), 0 when
    // it was checked: the export picks checked rows by 选择 = -1.
    QString value;
    switch (mode) {
    case 0: value = QStringLiteral("-1"); break;
    case 1: value = QStringLiteral("CASE WHEN 选择<>0 THEN 0 ELSE -1 END"); break;
    default: value = QStringLiteral("0"); break;
    }
    return runOnItemTables(
        dm, QStringLiteral("UPDATE %1 SET 选择=") + value + QStringLiteral(" WHERE \"bID\" IN (")
                + IdListText(bIDs) + u')',
        {}, message);
}

bool DeleteItems(TDm &dm, TableKind kind, const TIntegerArray &bIDs, QString *message)
{
    Q_UNUSED(kind);
    if (message)
        message->clear();
    if (bIDs.isEmpty())
        return true;
    return runOnItemTables(
        dm, QStringLiteral("DELETE FROM %1 WHERE \"bID\" IN (") + IdListText(bIDs) + u')', {}, message);
}

bool CategoryHasItems(TDm &dm, TableKind kind, int cID)
{
    // The 5.x table is transit only: its items live in the 4.x table.
    const TableKind k = kind == TableKind::Taobao5 ? TableKind::Taobao4 : kind;
    return !dm.Scalar(QStringLiteral("SELECT 1 FROM %1 WHERE \"cID\"=? LIMIT 1").arg(TableNameOfKind(k)), {cID})
                .isNull();
}

TIntegerArray MissingItemIds(TDm &dm, const TIntegerArray &bIDs)
{
    TIntegerArray missing;
    for (int id : bIDs) {
        bool found = false;
        for (const QString &table : itemTables()) {
            if (!dm.Scalar(QStringLiteral("SELECT \"bID\" FROM %1 WHERE \"bID\"=? LIMIT 1").arg(table), {id})
                     .isNull()) {
                found = true;
                break;
            }
        }
        if (!found)
            missing << id;
    }
    return missing;
}

} // namespace DoAccess
