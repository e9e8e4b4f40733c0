#pragma once
#include <QString>
#include <QVariant>

#include "common/backgroundcopier.h"
#include "common/runcounts.h"
#include "export/csvlayout.h"
#include "export/utf16out.h"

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
    // When set, description files copied and pictures not found in the store
    // are counted here (copies handed to the copier are counted by it).
    RunCounts *counts = nullptr;
};

// Appends the record of one row: its cells in the layout's order, TAB
// between them and CR LF after the last; `values` holds one stored value per
// layout column. Pictures and description files are copied on the way; a
// copy that fails is skipped. A description cell names only a file that was
// copied beside the package: when the copy fails the cell is empty.
// False with the error text when a description file cannot be read; `out`
// then ends in the unfinished record, which the caller cuts off.
bool AppendCsvRecord(Utf16Out &out, const CsvLayout &layout, const QVariant *values,
                     const CsvCompanions &companions, QString *error);
