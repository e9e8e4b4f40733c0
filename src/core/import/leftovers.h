#pragma once
#include <QList>
#include <QString>

#include "database/doaccess_runs.h"

class TDm;

// The clean-up of what unfinished imports leave behind: categories still
// hidden with their rows (also the staging categories of an interrupted
// import into an existing category, and the category of an interrupted
// conversion), rows in the 5.x transit table, and files in the picture
// store and the description store that no row names. Nothing else is
// touched: visible categories and their rows, rows whose category is
// missing, the export plan, the settings, and everything of a run that is
// going on, in any program on the database (see RunLease).

// A hidden category tree that a clean-up removes, counted from its top.
struct LeftoverTree {
    int cID = 0;           // the top of the hidden tree
    QString name;
    QString path;          // the import path (cImPath)
    int categories = 0;    // the top and every category beneath it
    qint64 items = 0;      // as DoAccess::CountCategoryItems counts them
};

// A hidden category tree left alone because a running import or
// conversion owns something in it.
struct RunningTree {
    int cID = 0;
    QString name;
    QString path;
    DoAccess::RunRecord run;
};

struct StoreFile {
    QString path;          // absolute
    qint64 bytes = 0;      // its size
    qint64 freed = 0;      // the disk space its removal frees (its blocks; none while another link holds them)
};

struct CleanupReport {
    QList<LeftoverTree> trees;
    // Hidden categories left alone because a visible category lies
    // beneath them (one the seller made under it by hand).
    QList<int> keptHidden;
    QList<RunningTree> running;
    qint64 transitRows = 0;
    QList<StoreFile> pictures;     // in the picture store
    QList<StoreFile> descriptions; // in the description store
    // A run that was going on, so that the unused store files were left
    // alone (rID 0: none; the files were looked at).
    DoAccess::RunRecord filesLeftFor;
    qint64 Bytes() const;    // the disk space freed: the files' blocks
    qint64 storeEntries = 0; // entries of the table of stored files that no row names
    bool IsEmpty() const;
};

// Finds (with `dryRun`, only finds) and removes the leftovers. The runs
// whose lease ran out are taken for dead first. Every hidden category tree
// with no visible category in it and nothing a live run owns goes with its
// rows in every item table and its import plan rows; the transit rows of
// no live run go; the database part is one transaction. Then, unless any
// run is going on (an import copies its files into the stores and enters
// them in the table of stored files before the rows that name them are
// stored), the store files that no row names go with their entries in the
// table of stored files: the clean-up registers itself as a run of its own
// for that, and imports that start meanwhile wait for it.
//
// False with the error text after a database failure. `report` lists what
// was (or would be) removed and what was left for a running import; a file
// that could not be removed is left out of it and named in `error`, the
// others still go.
bool CleanUpLeftovers(TDm &dm, bool dryRun, CleanupReport *report, QString *error);
