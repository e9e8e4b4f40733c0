#pragma once
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "common/messages.h" // ProgressCaption and the other texts

// File, picture and description helpers shared by the import, the export
// and the desktop application. Pictures live in the picture store "images"
// and descriptions in the description store "desc" of the application
// folder.


// The name when it is not empty; else "download" + YYYYMMDDHHmm + ".csv".
QString DefaultExportFileName(const QString &name, const QDateTime &now = QDateTime::currentDateTime());

// The picture store and the description store (created when missing), with
// a trailing separator.
QString ImageStoreDir();
QString DescStoreDir();

// Whether a picture or file name taken from a package names a file inside
// its folder: not empty, no path separator, no "..", not absolute.
bool IsSafeLocalName(const QString &name);

// Whether a name ends in the extension of a picture type the picture store
// holds (.jpg, .gif, .png, .jpeg, .bmp, .webp, .jpe, .tif, .tiff, in any
// letter case).
bool HasPictureExtension(const QString &name);
// The file names under which the picture `name` may lie in the picture
// store, in the order they are looked for: a name that already ends in a
// picture extension as it is, then name.jpg, name.gif, name.png and the
// other picture types.
QStringList StoredPictureNames(const QString &name);
// The first of StoredPictureNames(name) that is a file in `storeDir`, or
// empty.
QString FindStoredPicture(const QString &storeDir, const QString &name);

// Every picture entry of a Taobao 新图片 value ("name:1:0:|;..."); group 1
// is the picture's name.
const QRegularExpression &PictureEntryPattern();

// The file name part of a stored path written with either separator.
QString FileNameOfPath(const QString &path);

// Whether two paths name one existing file (also through symbolic or hard
// links).
bool IsSameFile(const QString &a, const QString &b);

// Copies pictures by base name. fromTaobao (import): source/n.tbi to
// target/n.jpg; otherwise (export): the first of StoredPictureNames(n) in
// source to target/n.tbi. Returns the target path of the last picture
// copied, or empty. A name that is not a safe local name is skipped.
QString CopyImageList(const QStringList &names, const QString &sourceDir,
                      const QString &targetDir, bool fromTaobao);

// Deletes the target, creates its folder, copies. The target path on
// success, else empty. `confineTo` as for ReplaceWithCopy.
QString CopyFileReplacing(const QString &source, const QString &target, const QString &confineTo = {});

// A path in the description store at which no file exists.
QString UniqueDescPath(const QString &fileName);

// The bytes of the description file of a description text: GB18030, every
// pair of double quotes made one, followed by CR LF.
QByteArray DescriptionFileBytes(const QString &text);
// The name of the description file holding these bytes: the name-based
// GUID of the bytes, upper case in braces, with ".htm". The same
// description always gets the same name, so it is stored once, and every
// desk and engine writes the same package for it.
QString DescriptionFileName(const QByteArray &bytes);

// Writes a description into the description store under the name of its
// bytes (see DescriptionFileName; a file of that name with other bytes is
// left alone and another name is taken). Returns the path; `error` is
// empty on success. A description whose file would be larger than
// kMaxDescriptionBytes is not written (the error says so).
QString SaveDescriptionFile(const QString &text, QString *error);

// Writes a whole file: under a temporary name beside it first, which takes
// the file's name when complete, so the name never holds part of it. False
// with the system's reason.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error);
// The same for a name that holds no file yet (the usual case of an import,
// which names a file in the database before it writes it): the file is
// made under its name straight away, since nothing reads a name no row
// holds yet, and a run killed half-way leaves at most a torn file that
// the database does not name. A name that holds a file is replaced
// through WriteWholeFile.
bool WriteNewFile(const QString &path, const QByteArray &bytes, QString *error);

// Reads a description file as one line (line breaks dropped, every double
// quote doubled). A missing file, or a path that names a folder, gives
// empty text and no error (`missing`, when given, is then set). A file
// larger than kMaxDescriptionBytes is not read: the error says so.
QString LoadDescriptionFile(const QString &path, QString *error, bool *missing = nullptr);

bool ExtensionIs(const QString &fileName, const QString &extWithDot);
bool StartsWithText(const QString &prefix, const QString &text);
bool EndsWithText(const QString &suffix, const QString &text);
QString StripPrefix(const QString &prefix, const QString &text);
QString StripSuffix(const QString &suffix, const QString &text);

// Image-folder mode: 0 folder named like the CSV file, 1 "images" beside it,
// 2 a given folder.
enum ImageFolderMode { ifSameName = 0, ifImages = 1, ifGiven = 2 };
// Mode 0 without keepName strips the extension and, when `create` is set,
// makes the folder on disk.
QString ImageFolderFor(int mode, const QString &csvFolder, const QString &givenFolder,
                       bool keepName, const QString &csvFileName, bool create = true);

// 0 inline text, 1 absolute path of an .htm/.html file, 2 bare .htm/.html
// file name.
int ClassifyDetailPath(const QString &cell);
