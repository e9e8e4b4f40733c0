#include "import/storenaming.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "common/apphome.h"
#include "common/filehelpers.h"
#include "common/storefiles.h"

namespace {

// The picture name of a file of the picture store: its name without the
// last extension.
QString pictureNameOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

StoreNaming::StoreNaming(TDm &dm) : dm_(dm), home_(AppHome::Dir()) {}

QString StoreNaming::key(const Request &r, const QString &name) const
{
    return (r.picture ? kPictureStoreName : kDescriptionStoreName) + u'/' + name;
}

QString StoreNaming::candidate(const Request &r, int n) const
{
    if (n == 0)
        return r.wanted;
    return r.picture ? OtherPictureName(r.wanted, n) : OtherDescriptionName(r.wanted, n);
}

const QHash<QString, QStringList> &StoreNaming::pictureFiles()
{
    if (!pictureFilesRead_) {
        pictureFilesRead_ = true;
        const QDir store(home_ + kPictureStoreName);
        const QStringList files = store.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &f : files)
            pictureFiles_[pictureNameOf(f)] << f;
    }
    return pictureFiles_;
}

bool StoreNaming::adoptEarlier(const Request &r, const QString &name, DoAccess::StoredFile *out)
{
    QString file;
    if (r.picture) {
        const QStringList files = pictureFiles().value(name);
        if (files.isEmpty())
            return false;
        // The file an export of an earlier version took for the name.
        file = files.first();
        for (const QString &preferred : StoredPictureNames(name)) {
            if (files.contains(preferred)) {
                file = preferred;
                break;
            }
        }
        file = kPictureStoreName + u'/' + file;
    } else {
        file = kDescriptionStoreName + u'/' + name;
        if (!QFileInfo::exists(home_ + file) && !QFileInfo(home_ + file).isSymLink())
            return false;
    }
    const FileDigest d = DigestOfFile(home_ + file);
    // A file that cannot be read still holds the name: it is never given
    // to other bytes (an empty digest matches nothing).
    *out = {key(r, name), file, d.Ok() ? d.sha256 : QString(), d.size};
    return true;
}

void StoreNaming::Resolve(const QList<Request *> &requests)
{
    struct Pending {
        Request *request;
        int n = 0;         // which name of the family: 0 the wanted one, then 2, 3, ...
        QString decided;   // the entry it was given this round
    };
    QList<Pending> pending;
    for (Request *r : requests) {
        r->name.clear();
        r->file.clear();
        r->copy = false;
        if (r->digest.Ok() && !r->wanted.isEmpty())
            pending.append({r, 0, {}});
    }
    QList<DoAccess::StoredFile> toAdd;

    while (!pending.isEmpty() || !toAdd.isEmpty()) {
        // The entries of the names wanted now, in one look.
        QStringList lookup;
        QSet<QString> looked; // the names of `lookup`, for a look that does not grow with the batch
        QSet<QString> absent;
        for (const Pending &p : std::as_const(pending)) {
            const QString k = key(*p.request, candidate(*p.request, p.n));
            if (!known_.contains(k) && !looked.contains(k)) {
                looked.insert(k);
                lookup << k;
            }
        }
        const QHash<QString, DoAccess::StoredFile> found = DoAccess::StoredFilesNamed(dm_, lookup);
        for (const QString &k : std::as_const(lookup)) {
            if (found.contains(k))
                known_.insert(k, found.value(k));
            else
                absent.insert(k);
        }

        QHash<QString, DoAccess::StoredFile> taken; // by this round, not added yet
        QList<Pending> next;
        QList<Pending> decided;
        for (Pending p : std::as_const(pending)) {
            Request &r = *p.request;
            for (;;) {
                const QString name = candidate(r, p.n);
                const QString k = key(r, name);
                DoAccess::StoredFile e;
                bool there = true;
                if (known_.contains(k))
                    e = known_.value(k);
                else if (taken.contains(k))
                    e = taken.value(k);
                else if (!absent.contains(k)) {
                    next << p; // a name of the family not looked at yet
                    break;
                } else if (adoptEarlier(r, name, &e)) {
                    taken.insert(k, e);
                    toAdd << e;
                } else {
                    there = false;
                }
                if (there) {
                    if (e.sha256 != r.digest.sha256 || e.size != r.digest.size) {
                        p.n = p.n == 0 ? 2 : p.n + 1;
                        continue;
                    }
                    // The same bytes: shared. The file is copied again only
                    // when it is not (or not wholly) there.
                    r.name = name;
                    r.file = e.file;
                    const QFileInfo fi(home_ + e.file);
                    r.copy = !taken.contains(k) && (!fi.isFile() || fi.size() != e.size);
                } else {
                    e = {k, (r.picture ? kPictureStoreName : kDescriptionStoreName) + u'/' + name + r.extension,
                         r.digest.sha256, r.digest.size};
                    taken.insert(k, e);
                    toAdd << e;
                    r.name = name;
                    r.file = e.file;
                    r.copy = true;
                }
                p.decided = k;
                decided << p;
                break;
            }
        }

        // What another run added meanwhile (on a server) goes back to the
        // choice, with that run's entry.
        QSet<QString> added;
        if (lookOnly_)
            for (const DoAccess::StoredFile &e : std::as_const(toAdd))
                added.insert(e.name);
        else
            added = DoAccess::AddStoredFiles(dm_, toAdd);
        QSet<QString> lost;
        for (const DoAccess::StoredFile &e : std::as_const(toAdd)) {
            if (added.contains(e.name))
                known_.insert(e.name, e);
            else
                lost.insert(e.name);
        }
        toAdd.clear();
        for (const Pending &p : std::as_const(decided)) {
            if (lost.contains(p.decided)) {
                p.request->name.clear();
                p.request->file.clear();
                p.request->copy = false;
                next.append({p.request, p.n, {}});
            }
        }
        pending = next;
    }
}
