#pragma once
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TDm;

// The table StoreFile: which file each name of the picture store and the
// description store stands for, with the digest of its bytes. A name, once
// there, always stands for the same bytes: a later file of the same name
// with other bytes is stored under another name. Throw DbError.
namespace DoAccess {

struct StoredFile {
    QString name;   // "images/" + picture name, "desc/" + file name
    QString file;   // relative to the application folder: "images/x.jpg"
    QString sha256;
    qint64 size = 0;
};

// The entries of the names that have one.
QHash<QString, StoredFile> StoredFilesNamed(TDm &dm, const QStringList &names);

// Adds the entries whose names are free, in one step and in name order (so
// that runs adding at the same time on a server never wait for each other
// in a circle); an entry whose name another run took meanwhile is left
// out. Returns the names added.
QSet<QString> AddStoredFiles(TDm &dm, QList<StoredFile> entries);

// The pictures whose file is not their name + ".jpg" (a Paipai picture
// keeps its own extension, ".gif", ".PNG", ...): name -> file.
QHash<QString, QString> PictureFilesOtherThanJpg(TDm &dm);

// Every entry's name and file.
QList<StoredFile> AllStoredFiles(TDm &dm);

// Removes the entries of the names.
void DeleteStoredFiles(TDm &dm, const QStringList &names);

// The description columns of the item tables whose cells hold absolute
// paths (rows of earlier versions): each is handed to `rewrite`, and a
// non-empty answer replaces it. Returns the number of cells rewritten.
qint64 RewriteDescriptionPaths(TDm &dm, const std::function<QString(const QString &)> &rewrite);

} // namespace DoAccess
