#pragma once
#include <QList>
#include <QString>

#include <functional>

#include "common/messages.h" // ImportFailureText, ImportSucceededText, EmptyImportPlanText
#include "common/tablekind.h"
#include "database/doaccess_plan.h"
#include "import/folderscan.h"
#include "import/skuupdate.h"

class ImportSession;
class ProgressBar;
class TDm;
struct RunCounts;

// The import runs behind the import dialog and the command line: one
// package, or the rows of the import plan, followed by the finishing steps
// (categories made visible, 5.x rows converted to 4.x, the generic copies in
// BaseData built). Each is a run registered in the database
// (ImportSession): nothing of it is visible before it finishes, rows meant
// for an existing category included, and no other program deletes, clears,
// takes over or cleans up what it owns meanwhile.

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
    // The run the import belongs to (a conversion's); null: a run of its own.
    ImportSession *session = nullptr;
    // The finished category stays hidden and the run's own (a conversion
    // exports it and removes it again).
    bool keepHidden = false;
    // With an existing category: its items are updated by 商家编码 (see
    // SkuUpdateOptions) instead of the package's rows added beside them.
    SkuUpdateOptions update;
};

// Checks the options in the dialog's order and returns the refusal text, or
// empty when the run may start.
QString CheckSingleImport(const SingleImportOptions &options);

// Creates the target category (or stages the rows for the existing one),
// imports the file and finishes the import. A file that is no package of
// the kind (ProbePackage) is refused before anything is created. `kind` is
// the dialog's kind (Taobao4, Paipai); it ends at Taobao4 after a 5.x
// package. `target` receives the target category (also on failure, once it
// exists). On failure `message` holds the full failure text ("导入失败，原因："
// ...); a refusal of CheckSingleImport is returned as it is. A new category of a failed run
// stays hidden with what was stored; an existing one is left as it was (the
// rows the run stored for it go again) and takes the file's path (and,
// when asked, its name) only when the run finishes.
bool RunSingleImport(TDm &dm, TableKind &kind, const SingleImportOptions &options, int *target,
                     QString *message);

// Imports the rows of the import plan in table order into their categories;
// the upper bar counts the files, the lower one the records of each. Each
// file is recognised on its own: `kind` (Taobao4, Paipai) is the layout
// family, or with `guessKind` every file's header decides between Taobao
// and Paipai. Stops at the first failing file. The plan's hidden categories
// (and the hidden ones on the way up to `target`, the plan's root; with a
// `target` of 0, a plan scanned at an earlier opening of the dialog, up to
// ImportPlanRoots) become the run's own; rows for a visible category are
// staged. The finish makes them visible. Messages as for RunSingleImport;
// an empty plan gives the dialog's refusal text; a category of the plan
// that another running import owns refuses the run. `counts` (may be null)
// receives what it did.
bool RunImportPlan(TDm &dm, TableKind &kind, int target, ProgressBar *filesBar,
                   ProgressBar *recordsBar, QString *message, bool guessKind = false,
                   RunCounts *counts = nullptr);

// A folder import in one run, as the command line does it: the root
// category (a new hidden one named after the folder, or the existing one),
// the scan into the plan, the import of exactly the rows this scan planned,
// the finish. An existing root takes the folder's path (and with
// renameExisting its name) only when the run finishes.
struct FolderRunOptions {
    QString folder;              // absolute and clean
    bool newCategory = true;
    int existingCategory = 0;
    bool renameExisting = false;
    FolderScanOptions scan;
    bool guessKind = true;       // every package's header decides its layout
    ProgressBar *files = nullptr;
    ProgressBar *records = nullptr;
    RunCounts *counts = nullptr;
    // Called with the plan once it is scanned, before the import.
    std::function<void(const QList<DoAccess::PlanRow> &plan)> planned;
};
// `root` receives the root category once it exists. On failure `message` is
// "查询导入文件失败，原因：" + the error (the scan failed) or the import's
// failure text; the run's categories stay hidden.
bool RunFolderImport(TDm &dm, TableKind &kind, const FolderRunOptions &options, int *root,
                     QString *message);

// The layout of a package from its first header line: 3 for Paipai, else 1
// (Taobao; 5.x is recognised by the import itself).
TableKind GuessPackageKind(const QString &filePath);

// The picture folder a package brings by default: the folder named like the
// file when it exists, else the file's folder + "images".
QString DefaultPictureDir(const QString &filePath);
