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
#include "mymessagedlgfrm.h"
#include "plangrid.h"
#include "progressruns.h"
#include "prompt.h"

// Chooses the run by the visible tab, not by its index. The tree page exports the planned files,
// and any other page exports one category.
void TExportDataFrm::startExport()
{
    if (pageTabs->currentWidget() == treePage)
        exportPlannedFiles();
    else
        exportOneCategory();
}

// Offers to open the folder that holds the written CSV. Only the directory part of csvPath is
// opened.
void TExportDataFrm::askOpenFolder(const QString &csvPath)
{
    if (AskYesNo(this, windowTitle(), ExportSucceededOpenText()))
        OpenFolderOrSay(this, windowTitle(), QFileInfo(csvPath).absolutePath());
}

// Checks that a category and a file name are given, and asks about an existing file. It then
// gathers the page's options and runs the export with a progress display. Every early return
// leaves the dialog open with focus on the field to fix.
void TExportDataFrm::exportOneCategory()
{
    // Index -1 is the placeholder state, meaning nothing has been chosen yet.
    if (categoryCombo->currentIndex() < 0) {
        Inform(this, windowTitle(), ChooseCategoryFirstText());
        categoryCombo->setFocus();
        return;
    }
    if (exportFileEdit->text().trimmed().isEmpty()) {
        Inform(this, openerCaption(), EnterExportPathFirstText());
        exportFileEdit->setFocus();
        return;
    }
    ExportOneOptions o;
    o.filePath = exportFileEdit->text();
    // The existing-file test and the folder offered afterwards both use this derived CSV path, not
    // the typed text.
    const QString path = ExportCsvPath(o.filePath);
    // An existing file is rewritten or merged into only when the seller
    // says so. Rewriting replaces it only once the new file is complete.
    o.existingChoice = efCancel;
    if (QFileInfo::exists(path)) {
        o.existingChoice = AskExistingSingleFile(this, path);
        if (o.existingChoice == efCancel)
            return;
    }
    // Category data 0 selects every category. Any other value is exported as a list holding only
    // that id.
    const int category = categoryCombo->currentData().toInt();
    o.allCategories = category == 0;
    if (!o.allCategories)
        o.categoryIds = {category};
    o.layout = ExportKindOfIndex(fileFormatCombo->currentIndex());
    o.checkedOnly = rangeCombo->currentIndex() == 1;
    o.exportPictures = filePicturesCheck->isChecked();
    // Picture-folder index 0 gives mode 0, and any other index gives 1.
    o.imageFolderMode = pictureFolderCombo->currentIndex() == 0 ? 0 : 1;
    o.separateDescriptions = fileSeparateDescCheck->isChecked();

    // Each run and the planning in this file call releaseGridReads before passing dm_ on.
    releaseGridReads();
    const RunOutcome r = ExportOneCategoryWithProgress(this, dm_, o);
    // Outcomes other than ok and Failed end without a message.
    if (r.ok())
        askOpenFolder(path);
    else if (r.result == RunOutcome::Failed)
        ShowError(this, windowTitle(), ExportFailedText(r.message));
}

// Builds the export plan from the chosen categories and the tree-page options. The plan grid is
// reloaded whether or not planning succeeds, so it shows what the plan now holds.
void TExportDataFrm::planExport()
{
    ExportTreeOptions o;
    o.exportFolder = exportFolderEdit->text();
    o.prefix = subfolderPrefixEdit->text();
    o.suffix = subfolderSuffixEdit->text();
    o.range = treeRangeGroup->ItemIndex();
    o.exportPictures = treePicturesCheck->isChecked();
    // sameName gives 0, images gives 1, and any other state gives 2.
    o.pictureMode = pictureMode.sameName->isChecked() ? 0 : pictureMode.images->isChecked() ? 1 : 2;
    o.givenPictureFolder = pictureMode.folder->text();
    o.layout = ExportKindOfIndex(treeFormatCombo->currentIndex());

    releaseGridReads();
    QString message;
    const bool ok = PlanExportTree(dm_, exportList_, o, &message);
    reloadPlan();
    if (!ok) {
        Inform(this, windowTitle(), message);
        // Focus moves to the folder field only when that field is empty.
        if (exportFolderEdit->text().trimmed().isEmpty())
            exportFolderEdit->setFocus();
    }
}

void TExportDataFrm::exportPlannedFiles()
{
    // Reloads first so that the row count and the exported files match the stored plan. An empty
    // plan is reported and nothing runs.
    reloadPlan();
    if (planModel->rowCount() == 0) {
        Inform(this, windowTitle(), NoPlannedFilesText());
        return;
    }
    PlannedExportOptions o;
    o.layout = ExportKindOfIndex(treeFormatCombo->currentIndex());
    o.separateDescriptions = treeSeparateDescCheck->isChecked();
    // Overwrite is the starting choice. askExisting asks about each existing file, and askContinue
    // asks whether to go on after a file fails.
    o.existingChoice = efOverwrite;
    o.askExisting = [this](const QString &path) { return AskExistingPlannedFile(this, path); };
    o.askContinue = [this](const QString &message) {
        return AskYesNo(this, windowTitle(), PlannedFileFailedQuestion(message));
    };

    releaseGridReads();
    PlannedExportResult result;
    const RunOutcome r = ExportPlannedFilesWithProgress(this, dm_, o, &result);
    if (r.ok()) {
        // The folder offered is the one holding the first file written.
        askOpenFolder(result.firstPath);
    } else if (r.result == RunOutcome::Failed && !result.cancelled && result.failedPath.isEmpty()) {
        // A failure before any file (the plan could not be read): the
        // failed files themselves were reported as the run went.
        ShowError(this, windowTitle(), ExportFailedText(r.message));
    }
}
