#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The picture store and the description store of the application folder,
// as the rows name their files, and the sizes the system accepts.
//
// Rows name store files relative to the application folder, so that a
// folder moved or copied elsewhere (a new computer, a renamed user, a
// portable folder) keeps every description: a description cell holds
// "desc/NAME". Rows written by earlier versions hold absolute paths; they
// are read as well (and rewritten once at start-up, see
// DoAccess::CreateMissingTables).

extern const QString kPictureStoreName;     // "images"
extern const QString kDescriptionStoreName; // "desc"

// Limits far above anything a real package holds: one cell of a package at
// most 16 MiB of its text (8 Mi characters), one description file at most
// 16 MiB. Beyond them the import and the export refuse, naming the row and
// the file, without reading an oversized file to find out.
constexpr qsizetype kMaxCellChars = 8 * 1024 * 1024;
constexpr qint64 kMaxDescriptionBytes = 16 * 1024 * 1024;

// "desc/NAME": the cell of a description file of the store.
QString DescriptionReference(const QString &fileName);
// Whether a cell is such a reference (a safe file name after "desc/").
bool IsDescriptionReference(const QString &cell);

// The description file a description cell names, as an absolute path in
// this application folder; empty when the cell names no file (empty, or
// the description's text itself). A reference, or a bare .htm/.html file
// name, is looked up in this folder's store. An absolute path of an earlier version is the file
// itself when it is there; when it is not and it lay in a description
// store ("…/desc/NAME": the folder was moved or copied), it is NAME in
// this folder's store.
QString DescriptionFilePath(const QString &cell);

// The reference that stands for an absolute path an earlier version
// stored, when that path lies in a description store ("…/desc/NAME");
// empty otherwise.
QString DescriptionReferenceOf(const QString &absolutePath);

// The picture store of this application folder, absolute, with a trailing
// separator (not created).
QString PictureStoreDir();
// The first of `files` (names inside the store) that is a regular file of
// the store: a plain name, and once links are followed still inside the
// store. Empty when none is. Reads nothing from the database: safe on any
// thread.
QString PictureFileInStore(const QString &storeDir, const QStringList &files);

// The name of a picture in the picture store for a wanted name taken
// before: name~2, name~3, … (the n-th other file wanted under `name`).
QString OtherPictureName(const QString &name, int n);
// The same for a description file name: a~2.htm, a~3.htm, …
QString OtherDescriptionName(const QString &fileName, int n);
