// The import dialog: opening and closing with the IMPORT settings, the
// enabling rules, the file and folder pickers.
#include "importdatafrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "categorytree.h"
#include "common/settings.h"
#include "database/tdm.h"
#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "import/importrun.h"
#include "import/packageprobe.h"
#include "plangrid.h"
#include "prompt.h"

// Attaches the plan model's check column first, then builds the widgets and starts with the
// Taobao4 kind. It then connects every option to updateEnabling and each field button to its
// picker, and applies the enabling rules once.
TImportDataFrm::TImportDataFrm(TDm &dm, DataDialogHooks hooks, QWidget *parent)
    : DataDialog(dm, DoAccess::PlanTable::Import, sgImport, std::move(hooks), parent)
{
    // Every file of the plan is recognised before "&I导入": its layout, or
    // what keeps it from being imported by this dialog.
    planModel->SetRowChecker(
        [this](const DoAccess::PlanRow &row) {
            // Kind() is read each time a row is checked, so a later SetKind changes how the rows
            // are probed.
            const PackageProbe p = ProbePlanRow(row, Kind() == TableKind::Paipai ? PackageFamily::Paipai
                                                                                 : PackageFamily::Taobao);
            return PlanGridModel::RowCheck{PackageProbeSummary(p), p.message};
        },
        tr("检查结果"));
    // buildLayout has to run before the connections below, because they use the widgets it
    // creates.
    buildLayout();
    SetKind(TableKind::Taobao4);

    // Each toggle that can change an enabled state reruns updateEnabling. skuRemoveCheck is left
    // out because no rule reads its state.
    for (QCheckBox *c : {filePicturesCheck, folderPicturesCheck, fileCategory.rename, folderCategory.rename,
                         skuUpdateCheck})
        connect(c, &QCheckBox::toggled, this, &TImportDataFrm::updateEnabling);
    for (QRadioButton *r : {fileCategory.newCategory, fileCategory.existing, folderCategory.newCategory,
                            folderCategory.existing, pictureMode.sameName, pictureMode.images, pictureMode.given})
        connect(r, &QRadioButton::toggled, this, &TImportDataFrm::updateEnabling);
    connect(importFileEdit, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickImportFile);
    // The picture folder follows a typed or pasted file name until the
    // seller sets it by hand (emptying it makes it follow again).
    connect(importFileEdit->Edit(), &QLineEdit::textEdited, this, [this](const QString &path) {
        // While the folder follows the file, emptying the file name empties the picture folder as
        // well.
        if (!pictureFolderByHand_)
            pictureFolderEdit->setText(path.trimmed().isEmpty() ? QString() : DefaultPictureDir(path));
    });
    // textEdited fires only for the seller's own typing. The setText calls in this file therefore
    // never mark the folder as set by hand.
    connect(pictureFolderEdit->Edit(), &QLineEdit::textEdited, this,
            [this](const QString &folder) { pictureFolderByHand_ = !folder.trimmed().isEmpty(); });
    connect(pictureFolderEdit, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickPictureFolder);
    connect(importFolderEdit, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickImportFolder);
    connect(pictureMode.folder, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickGivenPictureFolder);
    connect(scanButton, &QPushButton::clicked, this, &TImportDataFrm::scanFolder);
    connect(clearPlanButton, &QPushButton::clicked, this, &TImportDataFrm::clearPlan);
    allowRowRemoval(planGrid, QStringLiteral("actImFileRemove"));
    connect(importButton, &QPushButton::clicked, this, &TImportDataFrm::startImport);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Run once so the starting enabled states follow the widgets' starting checks.
    updateEnabling();
}

TImportDataFrm::~TImportDataFrm() = default;

// Stores the kind that the row checker reads, and sets both the caption and its accessible name to
// match.
void TImportDataFrm::SetKind(TableKind kind)
{
    kind_ = kind;
    const QString caption = kind == TableKind::Paipai ? tr("导入数据选项—>请选择拍拍助理CSV文件(目录)导入")
                                                      : tr("导入数据选项—>请选择淘宝助理CSV文件(目录)导入");
    setWindowTitle(caption);
    setAccessibleName(caption);
}

// Loads the saved settings, then refills both category combos and clears their selection. A
// database error is shown, but the dialog goes on with whatever the combos hold.
void TImportDataFrm::FormCreate()
{
    loadSettings();

    fileCategory.combo->clear();
    folderCategory.combo->clear();
    try {
        FillCategoryCombo(dm_, fileCategory.combo, false, false);
        FillCategoryCombo(dm_, folderCategory.combo, false, true);
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), DialogTexts::ReadCategoriesFailed() + e.message());
    }
    // Nothing is chosen until the seller chooses.
    fileCategory.combo->setCurrentIndex(-1);
    folderCategory.combo->setCurrentIndex(-1);
    // "选择已有的分类" needs a category to choose from.
    if (fileCategory.combo->count() == 0)
        fileCategory.newCategory->setChecked(true);
    if (folderCategory.combo->count() == 0)
        folderCategory.newCategory->setChecked(true);
    updateEnabling();
    reloadPlan();
    target_ = 0;
}

// Copies the IMPORT settings into the widgets. saveControls writes the same fields back, so a
// field added to one needs its twin in the other.
void TImportDataFrm::loadControls()
{
    const ImportSettings &s = Settings().IMPORT;
    // Saved page indexes are clamped to the tabs that exist. For example, 5 with two tabs opens
    // page 1, and -1 opens page 0.
    pageTabs->setCurrentIndex(qBound(0, s.ImportPageIndex, pageTabs->count() - 1));
    folderOptionTabs->setCurrentIndex(qBound(0, s.ImportDirPageIndex, folderOptionTabs->count() - 1));
    (s.ImCatSel != 0 ? fileCategory.existing : fileCategory.newCategory)->setChecked(true);
    fileCategory.rename->setChecked(s.ImRepCat);
    importFileEdit->setText(s.ImFileName);
    filePicturesCheck->setChecked(s.ImImageCheck);
    pictureFolderEdit->setText(s.ImImageDir);
    // The folder counts as set by hand only when it is non-empty and differs from the default for
    // the saved file name. A saved folder equal to DefaultPictureDir(ImFileName) goes on following
    // the file name.
    pictureFolderByHand_ = !s.ImImageDir.trimmed().isEmpty() && s.ImImageDir != DefaultPictureDir(s.ImFileName);
    importFolderEdit->setText(s.ImDirName);
    subfolderPrefixEdit->setText(s.ImDir_SubPreDef);
    subfolderSuffixEdit->setText(s.ImDir_SubSufDef);
    pictureMode.folder->setText(s.ImDir_ImageDir);
    (s.ImDir_CatSel != 0 ? folderCategory.existing : folderCategory.newCategory)->setChecked(true);
    folderRangeGroup->SetItemIndex(s.ImDir_Range);
    folderCategory.rename->setChecked(s.ImDir_CatRep);
    // One of the three picture-folder choices; the first that is set.
    if (s.ImDir_ImageDirSame)
        pictureMode.sameName->setChecked(true);
    else if (s.ImDir_ImageDirFix)
        pictureMode.images->setChecked(true);
    else if (s.ImDir_ImageDirGiven)
        pictureMode.given->setChecked(true);
    else
        pictureMode.sameName->setChecked(true);
    folderPicturesCheck->setChecked(s.ImDir_ImageCheck);
    // setChecked emits toggled only when the state changes, so the rules are rerun here to cover
    // states that did not change.
    updateEnabling();
}

void TImportDataFrm::saveControls()
{
    ImportSettings &s = Settings().IMPORT;
    s.ImportPageIndex = pageTabs->currentIndex();
    s.ImportDirPageIndex = folderOptionTabs->currentIndex();
    // Stored as 1 or 0, which matches the nonzero test in loadControls.
    s.ImCatSel = fileCategory.existing->isChecked() ? 1 : 0;
    s.ImRepCat = fileCategory.rename->isChecked();
    s.ImFileName = importFileEdit->text();
    s.ImImageCheck = filePicturesCheck->isChecked();
    s.ImImageDir = pictureFolderEdit->text();
    s.ImDirName = importFolderEdit->text();
    s.ImDir_SubPreDef = subfolderPrefixEdit->text();
    s.ImDir_SubSufDef = subfolderSuffixEdit->text();
    s.ImDir_ImageDir = pictureMode.folder->text();
    s.ImDir_CatSel = folderCategory.existing->isChecked() ? 1 : 0;
    s.ImDir_Range = folderRangeGroup->ItemIndex();
    s.ImDir_CatRep = folderCategory.rename->isChecked();
    // All three picture flags are written, and loadControls takes the first one that is set.
    s.ImDir_ImageDirSame = pictureMode.sameName->isChecked();
    s.ImDir_ImageDirFix = pictureMode.images->isChecked();
    s.ImDir_ImageDirGiven = pictureMode.given->isChecked();
    s.ImDir_ImageCheck = folderPicturesCheck->isChecked();
}

// Derives each enabled state from the current checks and the combo counts. It only enables and
// disables, and never changes what is checked.
void TImportDataFrm::updateEnabling()
{
    // Single file.
    pictureFolderEdit->setEnabled(filePicturesCheck->isChecked());
    // The existing-category choice needs at least one category. The combo, the rename option and
    // the SKU update follow that choice, and SKU removal also needs the update to be checked.
    fileCategory.existing->setEnabled(fileCategory.combo->count() > 0);
    fileCategory.combo->setEnabled(fileCategory.existing->isChecked());
    fileCategory.rename->setEnabled(fileCategory.existing->isChecked());
    skuUpdateCheck->setEnabled(fileCategory.existing->isChecked());
    skuRemoveCheck->setEnabled(fileCategory.existing->isChecked() && skuUpdateCheck->isChecked());
    // Folder.
    const bool pictures = folderPicturesCheck->isChecked();
    pictureMode.group->setEnabled(pictures);
    for (QRadioButton *r : {pictureMode.sameName, pictureMode.images, pictureMode.given})
        r->setEnabled(pictures);
    // The given-folder field is usable only when pictures are on and the given mode is chosen.
    pictureMode.folder->setEnabled(pictures && pictureMode.given->isChecked());
    folderCategory.existing->setEnabled(folderCategory.combo->count() > 0);
    folderCategory.combo->setEnabled(folderCategory.existing->isChecked());
    folderCategory.rename->setEnabled(folderCategory.existing->isChecked());
}

// Picks a CSV file and gives it the CSV extension. It then resets the picture folder to that
// file's default, which ends any folder set by hand.
void TImportDataFrm::pickImportFile()
{
    const QString chosen =
        Prompts().PickFile(this, tr("选择导入文件"), CsvPickerFilter(), importFileEdit->text(), false);
    // An empty result leaves both fields as they were.
    if (chosen.isEmpty())
        return;
    const QString path = WithCsvExtension(chosen);
    importFileEdit->setText(path);
    // A package picked anew brings its own picture folder when it is there.
    pictureFolderEdit->setText(DefaultPictureDir(path));
    pictureFolderByHand_ = false;
}

// The folder picker used by the three folder fields, opening at the field's current text.
QString TImportDataFrm::pickFolder(const QString &start) { return Prompts().PickFolder(this, tr("选择目录"), start); }

void TImportDataFrm::pickPictureFolder()
{
    const QString chosen = pickFolder(pictureFolderEdit->text());
    if (chosen.isEmpty())
        return;
    pictureFolderEdit->setText(chosen);
    // A folder picked here stays as set when the file name is edited later, until it is emptied or
    // a new file is picked.
    pictureFolderByHand_ = true;
}

void TImportDataFrm::pickImportFolder()
{
    const QString chosen = pickFolder(importFolderEdit->text());
    if (!chosen.isEmpty())
        importFolderEdit->setText(chosen);
}

void TImportDataFrm::pickGivenPictureFolder()
{
    const QString chosen = pickFolder(pictureMode.folder->text());
    if (!chosen.isEmpty())
        pictureMode.folder->setText(chosen);
}
