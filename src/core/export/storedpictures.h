#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class TDm;

// Finds the file of the picture store that a picture name of the rows
// stands for, for one export run: the file the table of stored files
// names (a Paipai picture keeps its own extension: x.Jpg, x.tif, ...);
// for a name it does not hold (pictures of earlier versions), the first of
// StoredPictureNames(name) that is there; and failing that any file of the
// store named like the picture with whatever extension, in whatever letter
// case. Reads the table once (only the pictures whose file is not
// name.jpg) and the store's folder at most once.
class StoredPictures {
public:
    // `storeDir`: the picture store. Throws DbError.
    StoredPictures(TDm &dm, const QString &storeDir);
    // The file's name in the store, or empty when the store has none.
    QString Find(const QString &name);

private:
    QString store_; // with a trailing separator
    QHash<QString, QString> other_; // picture name -> file name, when not name.jpg
    bool folderRead_ = false;
    QHash<QString, QStringList> byName_; // the store's files by picture name
};
