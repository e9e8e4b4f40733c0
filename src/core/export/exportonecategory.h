#pragma once
#include <QString>

#include <functional>

#include "common/tablekind.h"
#include "common/types.h"
#include "export/writecsvfile.h"

class ProgressBar;
struct RunCounts;
class TDm;

// The export of one category (or of every category, or of the checked
// items) into one data package: what the first page of the export dialog
// and the command line's single export run. Every choice of the dialog is a
// field here; nothing asks the user.
struct ExportOneOptions {
    QString filePath;                 // as typed: trimmed, ".csv" appended unless it ends in ".csv"
    TableKind layout = TableKind::Taobao4;
    bool allCategories = false;       // "全部分类"
    TIntegerArray categoryIds;        // the chosen category, when not all
    bool checkedOnly = false;         // "勾选的数据"
    bool exportPictures = true;       // "导出图片"
    int imageFolderMode = 1;          // 0 named like the CSV file, 1 "images" beside it, 2 given
    QString givenImageFolder;         // mode 2
    bool separateDescriptions = true; // generic layout only
    ExistingFileChoice existingChoice = efOverwrite;
    std::function<ExistingFileChoice(const QString &path)> askExisting;
    ProgressBar *progress = nullptr;
    RunCounts *counts = nullptr;      // as for WriteCsvFile; may be null
    int ownRun = 0;                   // as for WriteCsvFile
};

// Runs the export. `writtenPath` receives the CSV path used (also on
// failure). Messages: "请先选择导出哪个分类..." without a category,
// "请先输入导出文件完整路径！" without a path, else those of WriteCsvFile.
bool ExportOneCategory(TDm &dm, const ExportOneOptions &options, QString *message,
                       CsvWriteStatus *status = nullptr, QString *writtenPath = nullptr);

// The CSV path of a typed path: trimmed; ".csv" appended unless the text
// ends in ".csv" exactly (so "b.CSV" becomes "b.CSV.csv").
QString ExportCsvPath(const QString &typed);

// The picture folder of a CSV file: mode 0 the folder named like it (the
// path without its extension), 1 the folder "images" beside it, 2 the given
// folder. The Paipai layout always uses mode 0: the Paipai assistant finds
// the files of a package in the folder named like it.
QString ExportPictureFolder(const QString &csvPath, TableKind layout, int mode,
                            const QString &givenFolder);
