#pragma once
#include <QString>

#include "common/tablekind.h"

class ProgressBar;
class TDm;
struct RunCounts;

// The import runs behind the import dialog and the command line: one
// package, or the rows of the import plan, followed by the finishing steps
// (categories made visible, 5.x rows converted to 4.x, the generic copies in
// BaseData built).

// One package. Every choice of the dialog's single-file page is a field.
struct SingleImportOptions {
    QString filePath;           // trimmed by the run
    bool newCategory = true;    // "自动生成新的分类"; else the existing one below
    int existingCategory = 0;   // "选择已有的分类" (0: none chosen)
    bool renameExisting = false; // "使用新的分类名称覆盖已有分类的名称"
    bool importPictures = true; // "导入图片"
    QString pictureDir;         // the package's picture folder
    ProgressBar *progress = nullptr;
    RunCounts *counts = nullptr; // receives what the run stored and copied; may be null
};

// Checks the options in the dialog's order and returns the refusal text, or
// empty when the run may start.
QString CheckSingleImport(const SingleImportOptions &options);

// Creates or updates the target category, imports the file and finishes the
// import. `kind` is the dialog's kind (Taobao4, Paipai); it ends at
// Taobao4 after a 5.x package. `target` receives the target category (also on
// failure, once it exists). On failure `message` holds the full failure
// text ("导入失败，原因：" ...); a refusal of CheckSingleImport is returned
// as it is. The run holds an ImportRunLock.
bool RunSingleImport(TDm &dm, TableKind &kind, const SingleImportOptions &options, int *target,
                     QString *message);

// Imports the rows of the import plan in table order into their categories;
// the upper bar counts the files, the lower one the records of each. Each
// file is recognised on its own: `kind` (Taobao4, Paipai) is the layout
// family, or with `guessKind` every file's header decides between Taobao
// and Paipai. Stops at the first failing file. Then finishes the import of
// `target` (the plan's root category); a `target` of 0 (a plan scanned at
// an earlier opening of the dialog) finishes ImportPlanRoots instead.
// Messages as for RunSingleImport; an empty plan gives the dialog's refusal
// text. The run holds an ImportRunLock; `counts` (may be null) receives what
// it did.
bool RunImportPlan(TDm &dm, TableKind &kind, int target, ProgressBar *filesBar,
                   ProgressBar *recordsBar, QString *message, bool guessKind = false,
                   RunCounts *counts = nullptr);

// The finishing steps for the target category and everything beneath it,
// in one transaction: the 5.x rows pass into the 4.x table, every row
// without a master copy gets one in BaseData, then the categories become
// visible. `kind` Taobao5 comes back as Taobao4. On failure the plain reason, and
// nothing of the steps is done.
bool FinishImport(TDm &dm, TableKind &kind, int target, QString *reason);

// "导入失败，原因：" + reason + the retry sentence and the support block.
QString ImportFailureText(const QString &reason);

// The layout of a package from its first header line: 3 for Paipai, else 1
// (Taobao; 5.x is recognised by the import itself).
TableKind GuessPackageKind(const QString &filePath);

// The picture folder a package brings by default: the folder named like the
// file when it exists, else the file's folder + "images".
QString DefaultPictureDir(const QString &filePath);

extern const QString kImportSucceeded; // "导入成功！"
extern const QString kEmptyImportPlan; // "当前没有CSV文件可导入，..."
