#pragma once
#include <QString>

#include "common/messages.h"
#include "import/folderscan.h"

class TDm;

// "&Q查询导入文件" of the import dialog's folder page: the root category
// (a new hidden one named after the folder, or the chosen existing one,
// which takes the folder's path and, when asked, its name), the import plan
// emptied and the folder scanned into it.
struct FolderImportOptions {
    QString folder;              // trimmed; made absolute and clean
    bool newCategory = true;     // "自动生成新的分类"
    int existingCategory = 0;    // "选择已有的分类" (0: none chosen)
    bool renameExisting = false; // "使用新的分类名称覆盖已有分类的名称"
    FolderScanOptions scan;      // prefix and suffix are trimmed
};

// The refusal of the options, or empty: no category chosen
// ("请先选择已有的分类..."), no folder given ("请先选择导入目录！"), or a
// folder that is not there ("导入目录不存在：" + path). Nothing is created
// for a refused scan.
QString CheckFolderImport(const FolderImportOptions &options);

// What a refusal of CheckFolderImport is about.
enum class FolderImportField { None, Category, Folder };
FolderImportField FolderImportRefusalField(const FolderImportOptions &options);

// Runs the scan. `target` receives the root category once it exists (also
// when the scan fails later). On failure `message` is the refusal, or
// "查询导入文件失败，原因：" + the error; the plan rows and categories added
// before a failure stay (hidden, taken over by the next scan).
bool PlanFolderImport(TDm &dm, const FolderImportOptions &options, int *target, QString *message);

// The folder as the scan uses it.
QString FolderImportPath(const QString &typed);
