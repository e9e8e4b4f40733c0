#pragma once
#include <QString>
#include <QVariant>

#include "common/backgroundcopier.h"
#include "common/runcounts.h"
#include "export/csvlayout.h"
#include "export/utf16out.h"

class StoredPictures;

// Where the companion files of the records go.
struct CsvCompanions {
    QString pictureStore;     // the application's picture store
    QString pictureFolder;    // target of the pictures (used when exportPictures)
    QString descriptionFolder; // target of the Paipai and separate generic description files
    bool exportPictures = false;
    bool separateDescriptions = false; // generic layout: 商品描述 holds a file name
    // When set, picture copies run on it beside the writing (their failures
    // are ignored anyway); the caller finishes it before the run ends.
    BackgroundCopier *copier = nullptr;
    // When set, description files copied, descriptions and pictures not
    // found in the stores are counted here (copies handed to the copier are
    // counted by it).
    RunCounts *counts = nullptr;
    // Which file of the picture store each picture name stands for; when
    // not set, the store's files are looked for by name.
    StoredPictures *pictures = nullptr;
    // The number of the record being written, for messages.
    qint64 record = 0;
};

// Appends the record of one row: its cells in the layout's order, TAB
// between them and CR LF after the last; `values` holds one stored value per
// layout column. Pictures and description files are copied on the way; a
// copy that fails is skipped. A description cell names only a file that was
// copied beside the package: when the copy fails the cell is empty. A
// description whose file cannot be found is counted as missing; a cell that
// holds the description's text itself (written in the grid) is inlined as a
// file's text would be. False with the error text when a description file
// cannot be read (or is larger than a description may be); `out` then ends
// in the unfinished record, which the caller cuts off.
bool AppendCsvRecord(Utf16Out &out, const CsvLayout &layout, const QVariant *values,
                     const CsvCompanions &companions, QString *error);
