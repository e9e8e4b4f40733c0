#pragma once
#include <QString>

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
};

// Walks `folder` and fills the import plan: one row per package, one hidden
// category per package and per taken sub-folder. A package N.csv and a
// sub-folder prefix+N+suffix beside it share one category N, whichever is
// listed first. A category left hidden by an unfinished import of the same
// folder is taken over (emptied, moved under its new parent) instead of
// making a second one; visible categories are never touched. Entries are
// visited in name order; a folder reached twice through links is scanned
// once. Picture folders named like a package are created only when the
// plan imports pictures. Returns false with the error text on failure; the
// rows added before the failure stay.
bool ScanImportFolder(TDm &dm, const QString &folder, const QString &parentName,
                      const FolderScanOptions &options, int parentId, int depth, QString *error);
