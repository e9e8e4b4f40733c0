#pragma once
#include <QList>
#include <QString>

#include "common/tablekind.h"
#include "common/types.h"

class TDm;

// The list of categories chosen for a multi-category export, and the plan of
// files (table ExFile) built from it.

// What CheckExportListConflict found.
enum ExportListConflict {
    elAlreadyListed = 0, // the category is listed
    elContained = 1,     // a listed category contains it
    elReplaced = 2,      // it contains listed categories; they were removed
    elUnrelated = 3,     // unrelated to every listed category
};

// Examines the list from the last item to the first: the same category ends
// the walk with 0; a listed category that the new one contains (its
// Ancestors hold the new id) is removed and the walk goes on with result 2;
// a listed category that contains the new one (its id is among the new
// one's Ancestors) ends the walk with 1. Otherwise 3.
int CheckExportListConflict(QList<TCategory> &list, const TCategory &c);

// Adds the category at the end unless it is listed or contained by a listed
// one; returns what CheckExportListConflict found. The list therefore never
// holds a category together with one of its ancestors.
int AddToExportList(QList<TCategory> &list, const TCategory &c);

// Range of a plan: which levels get files of their own.
enum ExportTreeRange {
    erAll = 0,      // the listed categories and everything below them
    erMainOnly = 1, // only the listed categories; no sub-folder is visited
    erSubOnly = 2,  // only what lies below the listed categories
};

// The choices of the multi-category page that shape the plan. Texts are
// trimmed before use.
struct ExportTreeOptions {
    QString exportFolder;
    QString prefix;              // before the name of the folder of a category's sub-categories
    QString suffix;              // after it
    int range = erAll;
    bool exportPictures = true;
    int pictureMode = 0;         // 0 folder named like the file, 1 "images" beside it, 2 given
    QString givenPictureFolder;  // mode 2
    // The Paipai assistant finds a package's files only in the folder named
    // like it, so that layout always plans mode 0.
    TableKind layout = TableKind::Taobao4;
};

// Empties ExFile and plans one CSV file per category of the list and (by
// range) of their descendants, each with its rows in BaseData:
// folder/name.csv with pictures in folder/name (mode 0), folder/images
// (mode 1) or the given folder (mode 2). Every category's sub-categories go
// into folder/prefix+name+suffix beside its package, the listed ones' too;
// with no prefix and no suffix in mode 0 (always for Paipai) the suffix is
// "_子目录", so that no package lands in a picture folder. No two
// categories get the same file or folder, and no sub-folder is a picture
// folder: when names clash (also after the cleaning of ExportFolderName,
// and without regard to case) the later category is planned as
// "name (2)", "name (3)", ... Hidden categories (of imports that did not
// finish, or are going on) get no file; visible ones beneath them do.
// Nothing is created on disk. An empty export folder, and a hidden
// category in the list, are refused (the plan is left as it was). On
// failure the rows added so far stay and `message` is
// "查询导出文件失败，原因：" + the error text.
bool PlanExportTree(TDm &dm, const QList<TCategory> &list, const ExportTreeOptions &options,
                    QString *message);

// A category name as one folder or file name: path separators become "_",
// and "." or ".." cannot climb out of the export folder.
QString ExportFolderName(const QString &name);
