#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Dynamic arrays of texts and of 32-bit integers.
using TStringArray = QStringList;
using TIntegerArray = QList<int>;

// The record of one category as the tree and the lists of children hold it.
struct TCategory {
    int cID = 0;
    QString cName;
    QString cImPath;
    int tID = 1;               // stored view when loaded; later the view shown
    TIntegerArray Ancestors;   // cIDs from the top down to the parent, starting with 0
};

// The object behind one entry of a category combo box.
struct TObjCat {
    int cID = 0;
    QString cName;
    QString cImPath;
};

// Existing-file choice of the export: what to do with a file that exists.
enum ExistingFileChoice {
    efOverwrite = 0,
    efMerge = 1,
    efCancel = 2,
    efOverwriteAll = 3,
    efMergeAll = 4,
    efIgnore = 5,
    efIgnoreAll = 6,
};
