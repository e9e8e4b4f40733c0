#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/filecopy.h"
#include "database/doaccess_store.h"

class TDm;

// Decides under which name a file an import takes from a package is kept
// in a store, in the database (table StoreFile), where every run on every
// desk sees it:
// - a name already there with the same bytes: the file is shared;
// - a name already there with other bytes: the next free name of the same
//   family (name~2, name~3, ...) that holds no other bytes;
// - a free name: taken for these bytes.
// A file of the store that no entry stands for yet (written by an earlier
// version) is taken into the table under its name before its name is
// given to anything, so nothing already stored ever changes.
//
// Names of pictures are picture names without extension ("x" for a file
// x.jpg); descriptions are file names ("x.htm").
class StoreNaming {
public:
    // One file to be kept.
    struct Request {
        bool picture = true;
        QString wanted;     // the name the package uses
        QString extension;  // pictures: the stored file's extension with its dot
        FileDigest digest;  // of the package's file
        // Filled by Resolve:
        QString name;       // the name the row uses
        QString file;       // the stored file, relative to the application folder
        bool copy = false;  // the package's file must be copied to `file`
    };

    explicit StoreNaming(TDm &dm);

    // Names as a run would, but adds no entry: the names decided stand for
    // their bytes in this object only (a dry run that writes no file).
    void SetLookOnly(bool lookOnly) { lookOnly_ = lookOnly; }

    // Names every request whose digest is Ok() (the others keep an empty
    // name) and adds the entries the run takes. Throws DbError.
    void Resolve(const QList<Request *> &requests);

private:
    QString key(const Request &r, const QString &name) const;
    QString candidate(const Request &r, int n) const;
    // The entry a file of an earlier version gives the name, or none.
    bool adoptEarlier(const Request &r, const QString &name, DoAccess::StoredFile *out);
    // Picture files in the store by picture name (read once per run).
    const QHash<QString, QStringList> &pictureFiles();

    TDm &dm_;
    QString home_;
    QHash<QString, DoAccess::StoredFile> known_; // entries read or added
    bool pictureFilesRead_ = false;
    bool lookOnly_ = false;
    QHash<QString, QStringList> pictureFiles_;
};
