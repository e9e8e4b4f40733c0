#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "common/types.h"

class TDm;

// The runs going on now, as the database knows them: every program on the
// database (on any desk) sees the same table Run. A run owns the hidden
// categories whose rID is its key, and with them their rows. It keeps a
// lease, renewed while it works; a run whose lease ran out is taken for
// dead wherever it ran, and what it owns is left behind for the clean-up
// or a later import. Times are the database's clock. Operations throw
// DbError.
namespace DoAccess {

// One run as the others see it.
struct RunRecord {
    int rID = 0;      // 0: no run
    QString kind;     // "import", "import-folder", "convert", "cleanup"
    QString host;     // where it runs and its process, for messages only
    qint64 pid = 0;
    QString started;  // its start in its own local time ("yyyy-MM-dd HH:mm:ss")
};

// Whether the database has the table Run and the owner column of Category
// (a database of an earlier version opened for reading only has neither:
// then no run can be going on). Looked up once per connection.
bool HasRunTables(TDm &dm);

// Registers a run whose lease lasts `leaseMs` from now, unless a live run
// of one of the kinds `blockers` ("*": of any kind) exists: then 0, and
// `blocker` describes that run. Returns the run's key.
int InsertRun(TDm &dm, const RunRecord &run, qint64 leaseMs, const QStringList &blockers,
              RunRecord *blocker);
// Extends the lease of a run by `leaseMs` from now; false when its row is
// gone (another program took the run for dead and removed it).
bool RenewRun(TDm &dm, int rID, qint64 leaseMs);
void DeleteRun(TDm &dm, int rID);
// The runs whose lease has not run out, by key.
QList<RunRecord> LiveRuns(TDm &dm);
// Removes the rows of the runs whose lease ran out: they can never renew
// again, and what they own counts as left behind. Returns how many.
int DeleteDeadRuns(TDm &dm);

// A new hidden category owned by the run (tID 1); returns its cID.
int InsertRunCategory(TDm &dm, int rID, const QString &name, const QString &path, int pID);
// Takes a hidden category that no live run owns for the run `rID`; the row
// of a dead owner goes first, so that it cannot go on with it. False when
// the category is missing, visible, or owned by another live run.
bool ClaimCategory(TDm &dm, int cID, int rID);
// The categories no longer belong to any run.
void ReleaseCategories(TDm &dm, const TIntegerArray &ids);
// The categories the run owns, in cID order.
TIntegerArray RunCategoryIds(TDm &dm, int rID);
// A live run other than `self` that owns one of the categories, with that
// category in `cID`; a record with rID 0 when there is none.
RunRecord LiveOwnerAmong(TDm &dm, const TIntegerArray &ids, int self = 0, int *cID = nullptr);
// The hidden categories among `ids`, except those the run `exceptOwner`
// owns (0: none excepted), in cID order.
TIntegerArray HiddenAmong(TDm &dm, const TIntegerArray &ids, int exceptOwner = 0);
// Moves every row of the category `from` in the item tables (the transit
// table included) into the category `to`.
void MoveCategoryItems(TDm &dm, int from, int to);

// The run in the system's words: "主机 H 上的导入（进程 P，开始于 S）".
QString RunText(const RunRecord &run);
// The refusal for a category that a live run uses: "分类【name】正在被
// <RunText>使用，不能<action>！请等它结束后再试。"
QString CategoryInUseText(const QString &name, const RunRecord &run, const QString &action);

// The condition (SQL) that a category row of the alias is owned by a live
// run; "1=0" on a database without the table of runs.
QString LiveOwnerCondition(TDm &dm, const QString &alias);

} // namespace DoAccess
