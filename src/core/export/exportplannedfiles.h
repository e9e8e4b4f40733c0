#pragma once
#include <QString>

#include <functional>

#include "common/tablekind.h"
#include "common/types.h"
#include "export/exporttexts.h"

class ProgressBar;
class TDm;
struct RunCounts;

// The multi-category run: every row of the plan (table ExFile), in table
// order, written by WriteCsvFile. Every question of the dialog is a
// callback; the success question and opening the folder are the caller's.
struct PlannedExportOptions {
    TableKind layout = TableKind::Taobao4;
    bool separateDescriptions = true;  // generic layout only

    // The existing-file choice the run starts with. Without askExisting it
    // is the answer for every existing file.
    ExistingFileChoice existingChoice = efOverwrite;
    // Asked for a file that exists, unless the current choice is one of the
    // "all" answers (overwrite all, merge all, ignore all). Its question is
    // PlannedFileExistsQuestion(path).
    std::function<ExistingFileChoice(const QString &path)> askExisting;
    // Asked after a file failed: true goes on with the next file. Its
    // question is PlannedFileFailedQuestion(message). Without it the run
    // stops at the first failure.
    std::function<bool(const QString &message)> askContinue;

    ProgressBar *files = nullptr;   // upper bar: files done (may be null)
    ProgressBar *records = nullptr; // lower bar: records of the current file (may be null)
    QString pictureStore;           // empty: the application's picture store
    RunCounts *counts = nullptr;    // what the files written hold; may be null
};

struct PlannedExportResult {
    bool succeeded = false; // every file written or ignored; the run was not ended early
    bool cancelled = false; // ended by the cancel answer
    QString firstPath;      // 文件路径 of the first plan row
    QString message;        // why the run did not succeed (empty after a cancel)
    QString failedPath;     // the file of the last failure
    QString cancelledPath;  // the existing file at which the run was cancelled
    int written = 0;
    int skipped = 0;
    int failed = 0;
};

// Runs the plan. Returns result.succeeded. An empty plan gives
// "当前没有CSV文件可导出，…". For each row: an existing file takes the
// current choice (asking unless it is an "all" answer); cancel ends the run
// at once, ignore skips the row without moving the upper bar; then the file
// is written (range: every row of the row's category; pictures into its
// 图片路径 when 导出图片 is set). After each file that was not skipped the
// upper bar's position is the row's number and its text
// "正在导出文件(当前/总数：" + number + "/" + rows + "):" CR LF + path.
bool ExportPlannedFiles(TDm &dm, const PlannedExportOptions &options, PlannedExportResult *result);

