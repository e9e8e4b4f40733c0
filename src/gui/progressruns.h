#pragma once
#include <QString>

#include "common/tablekind.h"
#include "export/exportonecategory.h"
#include "export/exportplannedfiles.h"
#include "import/importrun.h"

class QWidget;
class TDm;

// The long runs shown in their progress windows: the window is created,
// captioned ("正在导入数据..." / "正在导出数据..."), shown, fed by the run,
// and closed and freed when the run ends, also after a failure. A run
// stopped with "取消" ends as a failure at that record would end it; its
// outcome is Cancelled and its message "导入已取消" or "导出已取消", which
// is shown here. Success and failure are reported by the caller.
struct RunOutcome {
    enum Result { Succeeded, Failed, Cancelled };
    Result result = Failed;
    QString message; // the failure text, or the cancel notice
    bool ok() const { return result == Succeeded; }
};

RunOutcome RunSingleImportWithProgress(QWidget *parent, TDm &dm, TableKind &kind,
                                       SingleImportOptions options, int *target);
RunOutcome RunImportPlanWithProgress(QWidget *parent, TDm &dm, TableKind &kind, int target,
                                     RunCounts *counts = nullptr);
RunOutcome ExportOneCategoryWithProgress(QWidget *parent, TDm &dm, ExportOneOptions options);
RunOutcome ExportPlannedFilesWithProgress(QWidget *parent, TDm &dm, PlannedExportOptions options,
                                          PlannedExportResult *result);
