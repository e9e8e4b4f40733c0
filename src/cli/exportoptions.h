#pragma once
#include <QString>

#include "common/tablekind.h"
#include "common/types.h"

// Option values shared by the export commands. Each throws UsageError for a
// value it does not know.

// taobao4, taobao5, paipai, generic: the positions of the dialog's format
// list, as a TableKind.
TableKind ExportFormatArg(const QString &text);

// overwrite, merge, cancel (and ignore when allowed), as the "all" answer
// of the file-exists dialog; cancel stays cancel.
ExistingFileChoice IfExistsArg(const QString &text, bool allowIgnore);

// all, main, sub: the range of a tree export.
int TreeRangeArg(const QString &text);

// same, images, none, or (when allowed) a folder for every picture.
struct PicturesArg {
    bool exportPictures = true;
    int mode = 0; // 0 named like the CSV file, 1 "images" beside it, 2 given
    QString givenFolder;
};
PicturesArg PicturesOptionArg(const QString &text, bool allowFolder);
