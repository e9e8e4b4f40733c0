// The export dialog's runs: one category into one package, the plan of a
// category tree, and the planned files.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "common/tablekind.h"
#include "common/version.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "dialogwidgets.h"
#include "export/exportonecategory.h"
#include "export/exportplan.h"
#include "export/exportplannedfiles.h"
#include "export/exporttexts.h"
#include "exportdatafrm.h"
#include "mainfrm.h"
#include "mymessagedlgfrm.h"
#include "plangrid.h"
#include "progressruns.h"
#include "prompt.h"

QString TExportDataFrm::mainCaption() const
{
    return mainFrm_ ? mainFrm_->windowTitle() : GetAppCaption();
}

void TExportDataFrm::releaseGridReads()
{
    if (mainFrm_)
        mainFrm_->ReleaseGridReads();
}

void TExportDataFrm::reloadPlan()
{
    try {
        AdqEx->Reload();
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), QStringLiteral("读取导出文件失败，原因：") + e.message());
    }
}

void TExportDataFrm::cxButton1Click()
{
    if (pgcExport->currentWidget() == tsExDir)
        exportPlannedFiles();
    else
        exportOneCategory();
}

void TExportDataFrm::askOpenFolder(const QString &csvPath)
{
    if (AskYesNo(this, windowTitle(), ExportSucceededOpenText()))
        Prompts().OpenFolder(QFileInfo(csvPath).absolutePath());
}

void TExportDataFrm::exportOneCategory()
{
    if (cbbExFile_DataCat->currentIndex() < 0) {
        Inform(this, windowTitle(), ChooseCategoryFirstText());
        cbbExFile_DataCat->setFocus();
        return;
    }
    if (btnExFile->text().trimmed().isEmpty()) {
        Inform(this, mainCaption(), EnterExportPathFirstText());
        btnExFile->setFocus();
        return;
    }
    ExportOneOptions o;
    o.filePath = btnExFile->text();
    const QString path = ExportCsvPath(o.filePath);
    // An existing file is rewritten or merged into only when the seller
    // says so. Rewriting replaces it only once the new file is complete.
    o.existingChoice = efCancel;
    if (QFileInfo::exists(path)) {
        switch (AskYesNoCancel(this, windowTitle(), ExistingFileQuestion(), Prompt::Icon::Information)) {
        case Prompt::AnswerYes: o.existingChoice = efOverwrite; break;
        case Prompt::AnswerNo: o.existingChoice = efMerge; break;
        default: return;
        }
    }
    const int category = cbbExFile_DataCat->currentData().toInt();
    o.allCategories = category == 0;
    if (!o.allCategories)
        o.categoryIds = {category};
    o.layout = ExportKindOfIndex(cbbExFile_Type->currentIndex());
    o.checkedOnly = cbbExFile_Range->currentIndex() == 1;
    o.exportPictures = chkExFile_ImageCheck->isChecked();
    o.imageFolderMode = cbbExFile_ImageDir->currentIndex() == 0 ? 0 : 1;
    o.separateDescriptions = chkExFile_DescDefine->isChecked();

    releaseGridReads();
    const RunOutcome r = ExportOneCategoryWithProgress(this, dm_, o);
    if (r.ok())
        askOpenFolder(path);
    else if (r.result == RunOutcome::Failed)
        ShowError(this, windowTitle(), ExportFailedText(r.message));
}

void TExportDataFrm::cxButton3Click()
{
    ExportTreeOptions o;
    o.exportFolder = btnExDir->text();
    o.prefix = edtExDir_SubPreDef->text();
    o.suffix = edtExDir_SubSufDef->text();
    o.range = RgExDir_Range->ItemIndex();
    o.exportPictures = chkExDir_ImageCheck->isChecked();
    o.pictureMode = rbExDir_ImageDirSame->isChecked() ? 0 : rbExDir_ImageDirFix->isChecked() ? 1 : 2;
    o.givenPictureFolder = btnExDir_ImageDir->text();
    o.layout = ExportKindOfIndex(cbbExDir_Type->currentIndex());

    releaseGridReads();
    QString message;
    const bool ok = PlanExportTree(dm_, exportList_, o, &message);
    reloadPlan();
    if (!ok) {
        Inform(this, windowTitle(), message);
        if (btnExDir->text().trimmed().isEmpty())
            btnExDir->setFocus();
    }
}

void TExportDataFrm::cxButton4Click()
{
    releaseGridReads();
    QString message;
    if (!DoAccess::ClearExportPlan(dm_, &message))
        ShowError(this, windowTitle(), QStringLiteral("清空导出文件失败，原因：") + message);
    reloadPlan();
}

void TExportDataFrm::exportPlannedFiles()
{
    reloadPlan();
    if (AdqEx->rowCount() == 0) {
        Inform(this, windowTitle(), NoPlannedFilesText());
        return;
    }
    PlannedExportOptions o;
    o.layout = ExportKindOfIndex(cbbExDir_Type->currentIndex());
    o.separateDescriptions = chkExDir_DescDefine->isChecked();
    o.existingChoice = efOverwrite;
    o.askExisting = [this](const QString &path) { return AskExistingPlannedFile(this, path); };
    o.askContinue = [this](const QString &message) {
        return AskYesNo(this, windowTitle(), PlannedFileFailedQuestion(message));
    };

    releaseGridReads();
    PlannedExportResult result;
    const RunOutcome r = ExportPlannedFilesWithProgress(this, dm_, o, &result);
    if (r.ok()) {
        askOpenFolder(result.firstPath);
    } else if (r.result == RunOutcome::Failed && !result.cancelled && result.failedPath.isEmpty()) {
        // A failure before any file (the plan could not be read): the
        // failed files themselves were reported as the run went.
        ShowError(this, windowTitle(), ExportFailedText(r.message));
    }
}
