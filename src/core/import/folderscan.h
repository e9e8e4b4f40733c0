#pragma once
#include <QList>
#include <QString>

#include "database/doaccess_plan.h"

class ImportSession;
class TDm;

// Options of a folder import scan, as the import dialog collects them.
struct FolderScanOptions {
    QString prefix;          // sub-folder name prefix ("" takes every sub-folder)
    QString suffix;          // sub-folder name suffix ("" takes every sub-folder)
    QString extension = QStringLiteral(".csv");
    int range = 0;           // 0 every folder, 1 the chosen folder only, 2 sub-folders only
    bool pictures = true;    // import pictures
    int imageMode = 0;       // 0 folder named like the file, 1 "images", 2 the given folder
    QString givenImageDir;   // for mode 2
    // Mode 0 makes a missing folder named like the package, as the import
    // dialog's scan does; the command line leaves the seller's folders
    // untouched and reports the missing folder instead.
    bool makePictureFolders = true;
};

// Walks `folder` and fills the import plan: one row per package, one hidden
// category per package and per taken sub-folder, owned by the run
// `session` (null: a run of the scan's own, which leaves them behind for
// the import that follows). A package N.csv and a sub-folder prefix+N+suffix beside it
// share one category N, whichever is listed first. A category left hidden
// by an unfinished import of the same folder (one no running import owns)
// is taken over by the run (emptied, moved under its new parent) instead of
// making a second one; visible categories and the categories of running
// imports are never touched. Entries are visited in name order; a folder
// reached twice through links is scanned once. Picture folders named like
// a package are created only when the plan imports pictures and
// makePictureFolders is set. `added`
// receives the plan rows this scan wrote (may be null). Returns false with
// the error text on failure; the rows added before the failure stay.
bool ScanImportFolder(TDm &dm, const QString &folder, const QString &parentName,
                      const FolderScanOptions &options, int parentId, int depth, QString *error,
                      ImportSession *session = nullptr, QList<DoAccess::PlanRow> *added = nullptr);

// The plan the same scan would make, written nowhere: no category, no plan
// row, no picture folder is created. Rows are numbered from 1 in the order
// the scan adds them; a row's cID is the hidden leftover the scan would
// take over, or 0 for a category it would create. `dm` may be null (no
// database yet, so nothing to take over). Returns false with the error text
// on failure; `rows` then holds the rows found before it.
bool PreviewImportFolder(TDm *dm, const QString &folder, const QString &parentName,
                         const FolderScanOptions &options, int parentId,
                         QList<DoAccess::PlanRow> *rows, QString *error);
