#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "common/tablekind.h"
#include "common/types.h"
#include "import/runlease.h"

class ProgressBar;
class TDm;

// One import run as the database knows it: its lease (RunLease) and the
// categories it owns. Nothing of an unfinished run is visible to anyone:
// its new categories are hidden, and rows meant for a category that exists
// already (an import "into" it) are stored in a hidden staging category of
// the run beneath it. The finishing step makes everything visible in one
// transaction, together with the conversions; undoing removes exactly what
// the run staged, never another run's rows. A run that ends without
// finishing leaves its hidden categories behind for the clean-up (or for a
// later folder import, which takes them over); from then on no run owns
// them.
class ImportSession {
public:
    // Registers the run (see RunLease: waits while a clean-up removes store
    // files). Throws DbError.
    ImportSession(TDm &dm, const QString &kind, ProgressBar *waiting = nullptr);
    // Undoes what is still staged (see Undo).
    ~ImportSession();
    ImportSession(const ImportSession &) = delete;
    ImportSession &operator=(const ImportSession &) = delete;

    TDm &Dm() { return dm_; }
    RunLease &Lease() { return lease_; }
    int RunId() const { return lease_.Id(); }

    // A new hidden category of the run. Throws DbError.
    int NewCategory(const QString &name, const QString &path, int pID);
    // Takes a hidden category that no live run owns (one an interrupted
    // import left) for this run. False when it is missing, visible, or
    // owned by another live run. Throws DbError.
    bool Claim(int cID);
    // Makes a category the run imports beneath its own when it is hidden
    // (a visible one stays as it is). Throws DbError with the refusal when
    // it is missing or another live run owns it.
    void Take(int cID);
    // The category the rows meant for `target` are stored in: the target
    // itself when it is (or becomes, see Take) the run's own, else a hidden
    // staging category of the run beneath it, named `name` with the import
    // path `path` (made once per target). Throws DbError.
    int StoreCategoryFor(int target, const QString &name, const QString &path);
    bool IsStaging(int cID) const;
    // The name and import path an existing category takes when the run
    // finishes (not before: a failed run leaves it as it was).
    void SetAtFinish(int cID, const QString &name, const QString &path);

    // The finishing step, in one transaction: the run must still own its
    // categories (and the categories it imports into must exist), else it
    // fails with a clear reason; the run's rows pass from 5.x into 4.x and
    // get their copies in BaseData; staged rows move into their categories
    // and the staging categories go; the names and paths of SetAtFinish are
    // written; with `show` the run's categories become visible and belong to
    // no run any more. On failure nothing of it is done. `kind` Taobao5
    // comes back as Taobao4.
    bool Finish(TableKind &kind, bool show, QString *reason);
    // The same, with `staged` called inside the transaction for every
    // staging category and its target after the rows are converted to 4.x
    // and before the staged rows get their generic copies and move (an
    // update by 商家编码 takes the rows it used away there). With `dryRun`
    // everything is done and then rolled back: true when it would have
    // finished, and the staged rows are still there (Undo removes them).
    bool Finish(TableKind &kind, bool show, QString *reason,
                const std::function<void(int staging, int target)> &staged, bool dryRun);
    // The run's own categories become visible (after Finish without show).
    bool Reveal(QString *reason);
    // The run's own categories go with their rows (a conversion's category).
    bool DropOwned(QString *reason);
    // Undoes a run that failed (or was cancelled): what it staged goes (the
    // staging categories with their rows and the description files written
    // for them), and so do the rows of its own categories that were taken
    // away meanwhile; its own categories that remain stay hidden with their
    // rows, left behind for the clean-up or a later folder import. False
    // with the reason when the database refused.
    bool Undo(QString *reason);

private:
    // Claims a hidden category an ended run left and empties it. False when
    // it cannot be claimed. Throws DbError.
    bool takeLeftover(int cID);
    struct Staging {
        int category;
        int target;
    };
    struct Update {
        int cID;
        QString name;
        QString path;
    };
    TIntegerArray expectedIds() const;

    TDm &dm_;
    RunLease lease_;
    TIntegerArray owned_;
    QList<Staging> staging_;
    QList<Update> updates_;
};
