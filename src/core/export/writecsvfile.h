#pragma once
#include <QString>

#include <functional>

#include "common/tablekind.h"
#include "common/types.h"

class ProgressBar;
class TDm;
struct RunCounts;

// Writes one data package: the rows of one category (or of every category)
// in one layout, with the pictures and description files beside it.
struct CsvWriteOptions {
    QString filePath;          // full path of the CSV file
    TableKind layout = TableKind::Taobao4;

    // What to do when the file exists: merge (1, 4) appends the records after
    // its last byte, without byte-order mark and header; overwrite (0, 3)
    // rewrites it; ignore (5, 6) leaves it alone; cancel (2) stops. When
    // askExisting is set it is asked instead (only when the file exists,
    // before anything else is done). A file that does not exist is always
    // written anew.
    ExistingFileChoice existingChoice = efOverwrite;
    std::function<ExistingFileChoice(const QString &path)> askExisting;

    QString pictureStore;      // empty: the application's picture store
    QString pictureFolder;     // where pictures go; empty: the folder named like the CSV file
    bool exportPictures = false;
    bool separateDescriptions = false; // generic layout: descriptions as separate files

    ProgressBar *progress = nullptr;   // may be null
    bool checkedOnly = false;          // only rows whose 选择 is -1
    TIntegerArray categoryIds;         // empty: every category
    RunCounts *counts = nullptr;       // receives what was written and copied; may be null
    // The run the export belongs to (a conversion's): its own hidden
    // category may be written. 0: none.
    int ownRun = 0;
};

enum class CsvWriteStatus {
    Written,   // the file was written
    Skipped,   // the file exists and the choice was to ignore it
    Cancelled, // the file exists and the choice was to cancel the run
    Failed,    // see the message
};

// The run, in order:
// 1. When the file exists, the existing-file choice is taken (askExisting or
//    existingChoice); ignore returns true (Skipped), cancel false (Cancelled),
//    both with an empty message and nothing done.
// 2. A hidden category among the listed ones (an import that did not
//    finish, or is going on; except the categories of `ownRun`) is refused
//    with UnfinishedImportText: nothing is written.
//    The layout's table gets the items of the listed categories (every
//    visible category when none is listed) that it lacks, from BaseData;
//    layout 2 fills BabyData and then copies the rows into the export's own
//    transit table (FillExportTransit).
// 3. The rows are counted and read with one forward-only query; none gives
//    "没有数据可以导出，请重新选择！": the file is not touched and no folder
//    is made.
// 4. The file's folder is created ("创建目录失败【folder】，原因：" + the
//    system's reason).
// 5. The file is opened and held exclusively ("打开写入文件失败！"). A new or
//    rewritten file starts with FF FE and the layout's header block; a
//    merge starts on a record boundary (a line break first when the last
//    record of the file has none). Every way of writing goes through a
//    temporary file beside the file, which takes its name only when every
//    record is written and the pictures are copied: on any failure, a
//    cancel or a kill, the name holds what it held before (nothing, for a
//    new file). What killed runs left in the file's folder, its picture
//    folder and its description folder is removed first.
// 6. One record per row; the progress bar's maximum becomes the number of
//    rows and its position grows by one per record (it is never set back, so
//    one bar can count the records of several files); the label reads
//    "当前/总数：" + position + "/" + maximum; Breathe() after every record.
//    Records are written in large checked pieces ("写入文件失败！" with the
//    system's reason, for instance a full disk); a description file that
//    cannot be read ends the run with its error text.
// 7. Layout 2 drops its transit table on every way out; when that fails
//    after an otherwise good run, the result is false with the database's
//    text.
// 8. The Paipai and the generic layout count the colour pictures of the
//    Taobao rows of the items written as pictures not carried.
// Database errors are caught and reported with their text. Returns true when
// the file was written (or skipped); `message` holds the failure text.
// `counts` gets one file and one item per record when the file was
// written, and the pictures and description files copied (also those of a
// run that failed after them: they stay, each one whole).
bool WriteCsvFile(TDm &dm, const CsvWriteOptions &options, QString *message,
                  CsvWriteStatus *status = nullptr);

// The folder named like the CSV file: its path without the extension.
QString SameNameFolder(const QString &csvPath);

