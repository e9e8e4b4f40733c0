// The import dialog's runs: the folder scan into the plan, emptying the
// plan, and the import of one file or of the plan.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "common/version.h"
#include "database/doaccess_plan.h"
#include "database/doaccess_planrows.h"
#include "database/tdm.h"
#include "dialogwidgets.h"
#include "import/folderplan.h"
#include "import/importrun.h"
#include "importdatafrm.h"
#include "plangrid.h"
#include "progressruns.h"
#include "prompt.h"

namespace {

// The chosen category of a combo, 0 when none is chosen.
int chosenCategory(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// A wait cursor while the scan walks the folder.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TImportDataFrm::scanFolder()
{
    FolderImportOptions o;
    o.folder = importFolderEdit->text();
    o.newCategory = folderCategory.newCategory->isChecked();
    o.existingCategory = chosenCategory(folderCategory.combo);
    o.renameExisting = folderCategory.rename->isChecked();
    o.scan.prefix = subfolderPrefixEdit->text();
    o.scan.suffix = subfolderSuffixEdit->text();
    o.scan.range = folderRangeGroup->ItemIndex();
    o.scan.pictures = folderPicturesCheck->isChecked();
    o.scan.imageMode = pictureMode.sameName->isChecked() ? 0 : pictureMode.images->isChecked() ? 1 : 2;
    o.scan.givenImageDir = pictureMode.folder->text();

    switch (FolderImportRefusalField(o)) {
    case FolderImportField::Category:
        Inform(this, windowTitle(), CheckFolderImport(o));
        folderCategory.combo->setFocus();
        return;
    case FolderImportField::Folder:
        Inform(this, windowTitle(), CheckFolderImport(o));
        importFolderEdit->setFocus();
        return;
    case FolderImportField::None:
        break;
    }
    releaseGridReads();
    QString message;
    int target = 0;
    bool ok = false;
    {
        WaitCursor wait;
        ok = PlanFolderImport(dm_, o, &target, &message);
    }
    if (target > 0)
        target_ = target;
    // The grid shows what the plan holds, also the rows of a scan that
    // stopped half-way.
    reloadPlan();
    if (!ok)
        Inform(this, windowTitle(), message);
}

void TImportDataFrm::startImport()
{
    if (pageTabs->currentWidget() == folderPage)
        importPlan();
    else
        importSingleFile();
}

void TImportDataFrm::importSingleFile()
{
    SingleImportOptions o;
    o.filePath = importFileEdit->text();
    o.newCategory = fileCategory.newCategory->isChecked();
    o.existingCategory = chosenCategory(fileCategory.combo);
    o.renameExisting = fileCategory.rename->isChecked();
    o.importPictures = filePicturesCheck->isChecked();
    o.pictureDir = pictureFolderEdit->text();

    const QString refusal = CheckSingleImport(o);
    if (!refusal.isEmpty()) {
        if (refusal == kChooseExistingCategory) {
            Inform(this, windowTitle(), refusal);
            fileCategory.combo->setFocus();
        } else {
            Inform(this, openerCaption(), refusal);
            const bool pictureFolder = o.importPictures && refusal.startsWith(QStringLiteral("当前导入图片目录"));
            (pictureFolder ? pictureFolderEdit : importFileEdit)->setFocus();
        }
        return;
    }
    releaseGridReads();
    const RunOutcome r = RunSingleImportWithProgress(this, dm_, kind_, o, &target_);
    if (r.ok())
        succeeded();
    else if (r.result == RunOutcome::Failed)
        ShowError(this, windowTitle(), r.message);
}

void TImportDataFrm::importPlan()
{
    reloadPlan();
    if (planModel->rowCount() == 0) {
        Inform(this, windowTitle(), kEmptyImportPlan);
        return;
    }
    releaseGridReads();
    // A plan kept from an earlier opening has no root of this dialog: the
    // run finishes the plan's own categories and the tree shows the first.
    int shown = target_;
    if (shown <= 0) {
        try {
            shown = DoAccess::ImportPlanRoots(dm_).value(0);
        } catch (const DbError &) {
            shown = 0;
        }
    }
    const RunOutcome r = RunImportPlanWithProgress(this, dm_, kind_, target_);
    if (r.ok()) {
        target_ = shown;
        succeeded();
    } else if (r.result == RunOutcome::Failed) {
        ShowError(this, windowTitle(), r.message);
    }
}

void TImportDataFrm::succeeded()
{
    if (hooks_.showCategory)
        hooks_.showCategory(target_);
    Inform(this, windowTitle(), kImportSucceeded);
    accept();
}
