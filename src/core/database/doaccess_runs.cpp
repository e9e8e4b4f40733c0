/*
 * Keeps the shared table Run, where each run holds a lease timed by the database clock, and
 * records which hidden categories each run owns through Category's rID. A run counts as live while
 * its rExpires is later than the dialect's now expression. InsertRun registers a run, RenewRun
 * extends its lease, and DeleteRun or DeleteDeadRuns remove it. ClaimCategory, ReleaseCategories
 * and LiveOwnerAmong move and query ownership. HasRunTables caches in dm whether the run columns
 * exist; LiveOwnerCondition, LiveRuns, DeleteDeadRuns and LiveOwnerAmong check it first, so on an
 * older database they return "1=0", an empty list, 0 or rID 0.
 */
#include "database/doaccess_runs.h"

#include "common/messages.h"
#include "database/idlist.h"
#include "database/tdm.h"

namespace {

// The order of these five columns is the order runOf reads them, so any select that uses it must
// place them together.
const QString kRunColumns =
    QStringLiteral("r.\"rID\", r.\"rKind\", r.\"rHost\", r.\"rPid\", r.\"rStarted\"");

// Reads the five run columns at first..first+4; LiveOwnerAmong passes 1 because its cID comes
// before them.
DoAccess::RunRecord runOf(TDm::Cursor &q, int first)
{
    DoAccess::RunRecord r;
    r.rID = q.Value(first).toInt();
    r.kind = q.Value(first + 1).toString();
    r.host = q.Value(first + 2).toString();
    r.pid = q.Value(first + 3).toLongLong();
    r.started = q.Value(first + 4).toString();
    return r;
}

// "r" is a live run.
QString liveRun(TDm &dm)
{
    // A run whose rExpires equals now is already dead here, which matches the <= used by
    // DeleteDeadRuns and ClaimCategory.
    return QStringLiteral("r.\"rExpires\" > %1").arg(dm.Dialect().NowMsExpr());
}

} // namespace

namespace DoAccess {

bool HasRunTables(TDm &dm)
{
    // A negative state means the schema has not been checked yet; the result is stored as 1 or 0,
    // and CreateMissingTables sets it back to -1.
    if (dm.RunSchemaState() < 0) {
        bool present = false;
        try {
            QStringList columns;
            for (const QVariant &v : dm.Column(dm.Dialect().ColumnNamesSql(), {QStringLiteral("Category")}))
                columns << v.toString();
            // Category must have an rID column, and Run must return a non-empty column list.
            present = columns.contains(QStringLiteral("rID"), Qt::CaseInsensitive)
                      && !dm.Column(dm.Dialect().ColumnNamesSql(), {QStringLiteral("Run")}).isEmpty();
        } catch (const DbError &) {
            // A failed lookup counts as absent instead of letting DbError escape.
            present = false;
        }
        dm.SetRunSchemaState(present ? 1 : 0);
    }
    return dm.RunSchemaState() == 1;
}

QString LiveOwnerCondition(TDm &dm, const QString &alias)
{
    if (!HasRunTables(dm))
        return QStringLiteral("1=0");
    // For alias "c" this gives EXISTS (SELECT 1 FROM Run r WHERE r."rID"=c."rID" AND r."rExpires"
    // > now).
    return QStringLiteral("EXISTS (SELECT 1 FROM Run r WHERE r.\"rID\"=%1.\"rID\" AND %2)").arg(alias, liveRun(dm));
}

int InsertRun(TDm &dm, const RunRecord &run, qint64 leaseMs, const QStringList &blockers,
              RunRecord *blocker)
{
    TDm::Transaction tx(dm);
    // With no blockers nothing is checked and the run is inserted at once.
    if (!blockers.isEmpty()) {
        QString sql = QStringLiteral("SELECT %1 FROM Run r WHERE %2").arg(kRunColumns, liveRun(dm));
        QVariantList binds;
        // "*" drops the kind filter, so any live run blocks; for {"convert","cleanup"} the filter
        // is IN (?,?) with those two binds.
        if (!blockers.contains(QStringLiteral("*"))) {
            QStringList marks;
            for (const QString &kind : blockers) {
                marks << QStringLiteral("?");
                binds << kind;
            }
            sql += QStringLiteral(" AND r.\"rKind\" IN (%1)").arg(marks.join(u','));
        }
        // When several runs block, the one with the lowest key is reported.
        sql += QStringLiteral(" ORDER BY r.\"rID\" LIMIT 1");
        TDm::Cursor q = dm.Select(sql, binds);
        if (q.Next()) {
            if (blocker)
                *blocker = runOf(q, 0);
            return 0;
        }
    }
    // The lease ends at the database's now plus leaseMs; for example, 60000 gives one minute.
    dm.Run(QStringLiteral("INSERT INTO Run(\"rKind\",\"rHost\",\"rPid\",\"rStarted\",\"rExpires\") "
                          "VALUES(?,?,?,?,%1+?)")
               .arg(dm.Dialect().NowMsExpr()),
           {run.kind, run.host, run.pid, run.started, leaseMs});
    // The new key is read back as the largest rID inside the same transaction, before the commit.
    const int id = dm.Scalar(QStringLiteral("SELECT MAX(\"rID\") FROM Run")).toInt();
    tx.Commit();
    return id;
}

bool RenewRun(TDm &dm, int rID, qint64 leaseMs)
{
    // Run's count of changed rows is 0 when no row has this key.
    return dm.Run(QStringLiteral("UPDATE Run SET \"rExpires\"=%1+? WHERE \"rID\"=?").arg(dm.Dialect().NowMsExpr()),
                  {leaseMs, rID})
           > 0;
}

void DeleteRun(TDm &dm, int rID)
{
    dm.Run(QStringLiteral("DELETE FROM Run WHERE \"rID\"=?"), {rID});
}

QList<RunRecord> LiveRuns(TDm &dm)
{
    QList<RunRecord> runs;
    if (!HasRunTables(dm))
        return runs;
    TDm::Cursor q = dm.Select(
        QStringLiteral("SELECT %1 FROM Run r WHERE %2 ORDER BY r.\"rID\"").arg(kRunColumns, liveRun(dm)));
    while (q.Next())
        runs << runOf(q, 0);
    return runs;
}

int DeleteDeadRuns(TDm &dm)
{
    if (!HasRunTables(dm))
        return 0;
    return int(dm.Run(QStringLiteral("DELETE FROM Run WHERE \"rExpires\" <= %1").arg(dm.Dialect().NowMsExpr())));
}

int InsertRunCategory(TDm &dm, int rID, const QString &name, const QString &path, int pID)
{
    TDm::Transaction tx(dm);
    // The new category is hidden (isVisible 0), has tID 1, and is owned by rID from the start.
    dm.Run(QStringLiteral("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\",\"rID\") "
                          "VALUES(?,?,?,1,0,?)"),
           {name, path, pID, rID});
    const int id = dm.Scalar(QStringLiteral("SELECT MAX(\"cID\") FROM Category")).toInt();
    tx.Commit();
    return id;
}

bool ClaimCategory(TDm &dm, int cID, int rID)
{
    TDm::Transaction tx(dm);
    // The owner whose lease ran out is removed first: it can then never
    // renew and go on storing into a category that is no longer its own.
    dm.Run(QStringLiteral("DELETE FROM Run WHERE \"rID\"=(SELECT \"rID\" FROM Category WHERE \"cID\"=?) "
                          "AND \"rExpires\" <= %1 AND \"rID\"<>?")
               .arg(dm.Dialect().NowMsExpr()),
           {cID, rID});
    // Rows with isVisible -1 are never taken. The owner must be null, the caller itself (so
    // claiming again succeeds), or a key with no Run row, which after the delete above includes an
    // owner whose lease ran out.
    const bool taken =
        dm.Run(QStringLiteral("UPDATE Category SET \"rID\"=? WHERE \"cID\"=? AND \"isVisible\"<>-1 AND "
                              "(\"rID\" IS NULL OR \"rID\"=? OR NOT EXISTS (SELECT 1 FROM Run r WHERE "
                              "r.\"rID\"=Category.\"rID\"))"),
               {rID, cID, rID})
        > 0;
    tx.Commit();
    return taken;
}

void ReleaseCategories(TDm &dm, const TIntegerArray &ids)
{
    // An empty list returns without running any statement.
    if (ids.isEmpty())
        return;
    dm.Run(QStringLiteral("UPDATE Category SET \"rID\"=NULL WHERE \"cID\" IN (%1)").arg(IdListText(ids)));
}

TIntegerArray RunCategoryIds(TDm &dm, int rID)
{
    TIntegerArray ids;
    for (const QVariant &v :
         dm.Column(QStringLiteral("SELECT \"cID\" FROM Category WHERE \"rID\"=? ORDER BY \"cID\""), {rID}))
        ids << v.toInt();
    return ids;
}

RunRecord LiveOwnerAmong(TDm &dm, const TIntegerArray &ids, int self, int *cID)
{
    RunRecord run;
    // Returns a record with rID 0 when nothing can be owned.
    if (ids.isEmpty() || !HasRunTables(dm))
        return run;
    // cID is the first column, so runOf starts at 1; ordering by cID reports the lowest owned
    // category.
    TDm::Cursor q = dm.Select(QStringLiteral("SELECT c.\"cID\", %1 FROM Category c JOIN Run r ON r.\"rID\"=c.\"rID\" "
                                             "WHERE c.\"cID\" IN (%2) AND r.\"rID\"<>? AND %3 ORDER BY c.\"cID\" LIMIT 1")
                                  .arg(kRunColumns, IdListText(ids), liveRun(dm)),
                              {self});
    if (q.Next()) {
        if (cID)
            *cID = q.Value(0).toInt();
        run = runOf(q, 1);
    }
    return run;
}

TIntegerArray HiddenAmong(TDm &dm, const TIntegerArray &ids, int exceptOwner)
{
    TIntegerArray hidden;
    if (ids.isEmpty())
        return hidden;
    QString sql = QStringLiteral("SELECT \"cID\" FROM Category WHERE \"cID\" IN (%1) AND "
                                 "(\"isVisible\" IS NULL OR \"isVisible\"<>-1)")
                      .arg(IdListText(ids));
    QVariantList binds;
    // Without run tables the owner filter is skipped, since Category may have no rID column.
    if (exceptOwner > 0 && HasRunTables(dm)) {
        sql += QStringLiteral(" AND (\"rID\" IS NULL OR \"rID\"<>?)");
        binds << exceptOwner;
    }
    for (const QVariant &v : dm.Column(sql + QStringLiteral(" ORDER BY \"cID\""), binds))
        hidden << v.toInt();
    return hidden;
}

QString RunText(const RunRecord &run)
{
    // Only "convert" and "cleanup" get words of their own; any other kind, "import-folder"
    // included, gets the import word.
    const QString what = run.kind == u"convert"   ? Core::tr("转换")
                         : run.kind == u"cleanup" ? Core::tr("清理")
                                                  : Core::tr("导入");
    // The first arg fills %1 and %2 with host and kind word; pid and start time then fill %3 and
    // %4.
    return Core::tr("主机 %1 上的%2（进程 %3，开始于 %4）").arg(run.host, what).arg(run.pid).arg(run.started);
}

QString CategoryInUseText(const QString &name, const RunRecord &run, const QString &action)
{
    return Core::tr("分类【%1】正在被%2使用，不能%3！请等它结束后再试。").arg(name, RunText(run), action);
}

void MoveCategoryItems(TDm &dm, int from, int to)
{
    TDm::Transaction tx(dm);
    // All five item tables are updated in one transaction.
    for (const char *table : {"BaseData", "BabyData", "BabyNewData", "PPData", "YAData"})
        dm.Run(QStringLiteral("UPDATE %1 SET \"cID\"=? WHERE \"cID\"=?").arg(QLatin1String(table)), {to, from});
    tx.Commit();
}

} // namespace DoAccess
