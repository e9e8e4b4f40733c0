#pragma once
#include <QList>
#include <QString>

class TDm;

// The clean-up of what unfinished imports leave behind: categories still
// hidden with their rows, rows in the 5.x transit table, and files in the
// picture store and the description store that no row names. Nothing else
// is touched: visible categories and their rows, rows whose category is
// missing, the export plan, the settings.

// A hidden category tree that a clean-up removes, counted from its top.
struct LeftoverTree {
    int cID = 0;           // the top of the hidden tree
    QString name;
    QString path;          // the import path (cImPath)
    int categories = 0;    // the top and every category beneath it
    qint64 items = 0;      // as DoAccess::CountCategoryItems counts them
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
    qint64 transitRows = 0;
    QList<StoreFile> pictures;     // in the picture store
    QList<StoreFile> descriptions; // in the description store
    qint64 Bytes() const;  // the disk space freed: the files' blocks
    qint64 storeEntries = 0; // entries of the table of stored files that no row names
    bool IsEmpty() const;
};

// Finds (with `dryRun`, only finds) and removes the leftovers. Every hidden
// category tree with no visible category in it goes with its rows in every
// item table and its import plan rows; the transit table is emptied; then
// the store files that no remaining row names go, with their entries in the
// table of stored files. The database part is one transaction.
//
// Nothing is done while an import runs (see ImportRunLock), in this or
// any other program: its categories are hidden, and its files arrive
// before the rows that name them. False then, with `error` naming the
// processes; false with the error text after a database failure.
// `report` lists what was (or would be) removed; a file that could not be
// removed is left out of it and named in `error`, the others still go.
bool CleanUpLeftovers(TDm &dm, bool dryRun, CleanupReport *report, QString *error);
