#pragma once
#include <QList>
#include <QString>

#include "command.h"
#include "common/tablekind.h"
#include "common/types.h"
#include "import/packageprobe.h"

// Option values that several commands share, with the same words
// everywhere.

// The data formats: generic, taobao4, taobao5, paipai (and youa, a table
// without a package format). --kind, --format, --to, --table and the view
// of browse all take these names.
inline const QString kFormatChoices = QStringLiteral("generic|taobao4|taobao5|paipai");
TableKind FormatKind(const QString &name);

// --kind of the imports: auto (the header decides between Taobao and
// Paipai), taobao, taobao4 or taobao5 (a Taobao package; its header tells
// the series; scripts of the first command line wrote taobao), paipai.
OptionDef KindOption();
PackageFamily ImportFamily(const QString &kind);

// Pictures: --pictures same|images|none, --no-pictures (the same as
// --pictures none) and --picture-dir DIR (one folder given by path, so that
// a folder named "none" is never taken for the keyword).
struct PictureChoice {
    bool pictures = true;
    bool given = false;   // --pictures or --picture-dir was given
    int mode = 0;         // 0 the folder named like the package, 1 "images" beside it, 2 `dir`
    QString dir;          // absolute, for mode 2
};
QList<OptionDef> PictureOptions(const QString &where, const QString &defaultKeyword);
PictureChoice PictureArgs(const ParsedArgs &a, const QString &defaultKeyword);

// --if-exists: overwrite, merge, cancel (and ignore for export-tree), as
// the "all" answers of the file-exists dialog; cancel stays cancel.
OptionDef IfExistsOption(bool withIgnore);
ExistingFileChoice IfExistsArg(const ParsedArgs &a);

// --range all|main|sub of the folder import and the tree export.
OptionDef RangeOption(const QString &help);
int RangeArg(const ParsedArgs &a);

// Packages end in ".csv" in lower case, for import and export alike: the
// hint after a name that does not, and a usage error for an output name
// that ends in ".csv" in another case (which would otherwise get a second
// ".csv").
QString CsvExtensionHint(const QString &file);
void CheckCsvOutputName(const QString &path);

// A path given on the command line, absolute and clean.
QString AbsolutePath(const QString &path);
