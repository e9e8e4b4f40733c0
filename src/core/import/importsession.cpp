#include "import/importsession.h"


#include "common/messages.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_runs.h"
#include "database/tdm.h"

namespace {

QString missingCategoryText(int cID)
{
    return Core::tr("导入的分类（编号 %1）已被删除，或已不属于本次导入，导入没有完成！").arg(cID);
}

QString missingTargetText(int cID)
{
    return Core::tr("要导入的分类（编号 %1）已不存在，导入没有完成！").arg(cID);
}

} // namespace

ImportSession::ImportSession(TDm &dm, const QString &kind, ProgressBar *waiting)
    : dm_(dm), lease_(dm, kind, waiting)
{
}

ImportSession::~ImportSession()
{
    QString ignored;
    Undo(&ignored);
}

int ImportSession::NewCategory(const QString &name, const QString &path, int pID)
{
    const int id = DoAccess::InsertRunCategory(dm_, RunId(), name, path, pID);
    owned_ << id;
    return id;
}

bool ImportSession::Claim(int cID)
{
    if (owned_.contains(cID))
        return true;
    if (!DoAccess::ClaimCategory(dm_, cID, RunId()))
        return false;
    owned_ << cID;
    return true;
}

void ImportSession::Take(int cID)
{
    if (owned_.contains(cID))
        return;
    TCategory c;
    if (!DoAccess::GetCategory(dm_, cID, &c))
        throw DbError(missingTargetText(cID));
    if (DoAccess::HiddenAmong(dm_, {cID}).isEmpty() || takeLeftover(cID))
        return;
    const DoAccess::RunRecord run = DoAccess::LiveOwnerAmong(dm_, {cID}, RunId());
    if (run.rID == 0 && takeLeftover(cID)) // its run ended just now
        return;
    throw DbError(DoAccess::CategoryInUseText(c.cName, run, Core::tr("导入")));
}

bool ImportSession::takeLeftover(int cID)
{
    // What the ended run stored there goes with the claim, as when a folder
    // scan takes a leftover over: a plan kept after a failed run and run
    // again imports each package once.
    TDm::Transaction tx(dm_);
    if (!Claim(cID))
        return false;
    DoAccess::DeleteCategoryItems(dm_, {cID});
    QString text;
    if (!DoAccess::ClearBabyNewData(dm_, {cID}, &text))
        throw DbError(text);
    tx.Commit();
    return true;
}

int ImportSession::StoreCategoryFor(int target, const QString &name, const QString &path)
{
    Take(target);
    if (owned_.contains(target))
        return target;
    for (const Staging &s : std::as_const(staging_))
        if (s.target == target)
            return s.category;
    const int id = DoAccess::InsertRunCategory(dm_, RunId(), name, path, target);
    staging_.append({id, target});
    return id;
}

bool ImportSession::IsStaging(int cID) const
{
    for (const Staging &s : staging_)
        if (s.category == cID)
            return true;
    return false;
}

void ImportSession::SetAtFinish(int cID, const QString &name, const QString &path)
{
    updates_.append({cID, name, path});
}

TIntegerArray ImportSession::expectedIds() const
{
    TIntegerArray ids = owned_;
    for (const Staging &s : staging_)
        ids << s.category;
    return ids;
}

bool ImportSession::Finish(TableKind &kind, bool show, QString *reason)
{
    return Finish(kind, show, reason, {}, false);
}

bool ImportSession::Finish(TableKind &kind, bool show, QString *reason,
                           const std::function<void(int staging, int target)> &staged, bool dryRun)
{
    const TIntegerArray ids = expectedIds();
    if (reason)
        reason->clear();
    const auto work = [&] {
        lease_.Renew();
        // Everything the run stored must still be its own: a category taken
        // away meanwhile (by a program that took the run for dead) fails
        // the run rather than finishing half of it.
        const TIntegerArray mine = DoAccess::RunCategoryIds(dm_, RunId());
        for (int id : ids)
            if (!mine.contains(id))
                throw DbError(missingCategoryText(id));
        for (const Staging &s : std::as_const(staging_)) {
            TCategory target;
            if (!DoAccess::GetCategory(dm_, s.target, &target))
                throw DbError(missingTargetText(s.target));
        }
        // Every row the run stored is converted, whatever layout its file
        // had: a plan may hold packages of several kinds. The master copies
        // of staged rows are made in the category they are meant for; the
        // rows themselves follow them there.
        QString text;
        if (!DoAccess::ConvertNewToOld(dm_, ids, &text)
            || !DoAccess::ConvertToBaseData(dm_, TableKind::Taobao4, owned_, &text)
            || !DoAccess::ConvertToBaseData(dm_, TableKind::Paipai, owned_, &text))
            throw DbError(text);
        for (const Staging &s : std::as_const(staging_)) {
            if (staged)
                staged(s.category, s.target);
            if (!DoAccess::ConvertToBaseData(dm_, TableKind::Taobao4, {s.category}, &text, s.target)
                || !DoAccess::ConvertToBaseData(dm_, TableKind::Paipai, {s.category}, &text, s.target))
                throw DbError(text);
            DoAccess::MoveCategoryItems(dm_, s.category, s.target);
            DoAccess::DeleteCategories(dm_, {s.category});
        }
        for (const Update &u : std::as_const(updates_))
            DoAccess::UpdateCategory(dm_, u.cID, u.name, u.path, 1);
        if (show) {
            DoAccess::ShowCategories(dm_, owned_);
            DoAccess::ReleaseCategories(dm_, owned_);
        }
    };
    try {
        TDm::Transaction tx(dm_);
        work();
        if (dryRun)
            return true; // rolled back: nothing of it stays
        tx.Commit();
    } catch (const DbError &e) {
        if (reason)
            *reason = e.message();
        return false;
    }
    staging_.clear();
    updates_.clear();
    if (show)
        owned_.clear();
    if (kind == TableKind::Taobao5)
        kind = TableKind::Taobao4;
    return true;
}

bool ImportSession::Reveal(QString *reason)
{
    const bool ok = RunAtomically(dm_, reason, [&] {
        lease_.Renew();
        DoAccess::ShowCategories(dm_, owned_);
        DoAccess::ReleaseCategories(dm_, owned_);
    });
    if (ok)
        owned_.clear();
    return ok;
}

bool ImportSession::DropOwned(QString *reason)
{
    const bool ok = RunAtomically(dm_, reason, [&] {
        // Only what is still the run's own.
        TIntegerArray ids;
        const TIntegerArray mine = DoAccess::RunCategoryIds(dm_, RunId());
        for (int id : std::as_const(owned_))
            if (mine.contains(id))
                ids << id;
        DoAccess::DeleteCategories(dm_, ids);
        QString text;
        if (!DoAccess::ClearBabyNewData(dm_, ids, &text))
            throw DbError(text);
    });
    if (ok)
        owned_.clear();
    return ok;
}

bool ImportSession::Undo(QString *reason)
{
    TIntegerArray staged;
    for (const Staging &s : std::as_const(staging_))
        staged << s.category;
    TIntegerArray vanished;
    // The rows of the run's categories are its alone (their keys are never
    // given again), also when a category itself is gone already.
    const bool ok = RunAtomically(dm_, reason, [&] {
        for (int id : std::as_const(owned_)) {
            TCategory c;
            if (!DoAccess::GetCategory(dm_, id, &c))
                vanished << id;
        }
        const TIntegerArray ids = staged + vanished;
        if (ids.isEmpty())
            return;
        DoAccess::DeleteCategories(dm_, ids);
        QString text;
        if (!DoAccess::ClearBabyNewData(dm_, ids, &text))
            throw DbError(text);
    });
    if (!ok)
        return false;
    // The description files of the rows just removed stay: they are named
    // by their bytes and may be shared with rows of other runs; the
    // clean-up removes them once no row names them.
    staging_.clear();
    for (int id : std::as_const(vanished))
        owned_.removeAll(id);
    return true;
}
