#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "database/item_queries.h"

class TDm;

// The pictures of one item as the picture strip of the desktop program
// shows them: their names, taken from the row a grid shows, and where in
// the picture store each may lie.
namespace DoAccess {

// The columns of a grid's rows that name the item's first pictures, in
// order: 图片1 … 图片5, or for Paipai rows 图片, 图片2 … 图片5.
QStringList PictureColumns(GridQuery which);

// The names of the pictures of one grid row, in order, each once, at most
// five; `cell` gives the text of a column of the row. A cell that holds a
// path (rows of earlier versions) names the file at its end. A Taobao row
// whose picture columns are empty (a row made from a generic or Paipai
// row) names its own pictures in 新图片.
QStringList ItemPictureNames(GridQuery which, const std::function<QString(const QString &column)> &cell);

// One picture and the files of the picture store it may be, most likely
// first, as names inside the store: the file the table StoreFile gives the
// name (a Paipai picture keeps its own extension), then the name with each
// picture extension. Only plain file names: none reaches outside the store.
struct PictureFile {
    QString name;
    QStringList files;
};

// The files of the pictures, looked up in one statement. Throws DbError.
QList<PictureFile> PictureFilesOf(TDm &dm, const QStringList &names);

} // namespace DoAccess
